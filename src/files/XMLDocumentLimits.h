#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

// Limits on the shape of an XML document, checked in one pass before the DOM
// is built: the DOM builder slows down with the square of the nesting depth
// and of the attributes on one element, and the recursive walks over a
// document (serialising it, "//" queries) need the depth bounded. The limits
// lie far above any document the program reads or writes. The pass finds the
// markup character by character where that is exact (no DTD, characters one
// per byte or a text), a twentieth of the cost of a QXmlStreamReader pass,
// which checks every other document.
namespace XMLDocumentLimits {

inline constexpr int MaxDepth = 256;
inline constexpr int MaxAttributesPerElement = 1024;
inline constexpr qint64 MaxElements = 2'000'000;

struct Excess
{
    QString Reason; // what went past its limit, for the log
    qint64 Line = 0; // where the scan stopped
};

// The first limit that the document passes, or nothing. A document that is
// not well-formed is not reported here: the DOM builder reports it.
std::optional<Excess> FindExcess(const QByteArray& bytes);
std::optional<Excess> FindExcess(const QString& text);

} // namespace XMLDocumentLimits
