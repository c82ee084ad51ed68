#pragma once

#include "core/XMLData.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtXml/QDomDocument>
#include <QtXml/QDomNode>

#include <atomic>

// Joins XML documents to the rest of the program: loading files and texts
// into an XMLData view of the document element (an empty view when nothing
// could be read, never an error), saving documents safely, and two small
// helpers. External entities are never fetched. Main thread only, but for
// the loading of a file under a LoadControl.
namespace XMLExtension {

// Files above this many bytes are loaded only after asking (LargeXMLQuestion)
// or as a remembered answer says ("WarnLargeXML", "SkipLargeXML").
inline constexpr qint64 LargeXMLThreshold = 50000000;

// The document element of the XML file; an empty view for a missing, skipped
// or malformed file. A malformed file is reported in the message box only
// with showErrors.
XMLData LoadXMLFile(const QString& file, bool showErrors);

// A file's load on a worker thread, shared with the main thread: whether a
// large file may be read (asked beforehand with MayLoadLargeFile, as no
// question can be asked there), the request to stop, and how far it came.
struct LoadControl
{
    bool LargeFileAllowed = false;
    std::atomic<bool> Stop{false};
    std::atomic<qint64> BytesParsed{0};
    std::atomic<qint64> BytesTotal{0};
};

// Main thread: whether the file may be loaded, asking as LoadXMLFile does
// when it is above LargeXMLThreshold. True for any other file.
bool MayLoadLargeFile(const QString& file);

// LoadXMLFile without errors shown, for any thread: the same checks and
// parser, a large file read only when the control allows it, and a stop
// request ending the load at the next step or block of parsed bytes (giving
// an empty view).
XMLData LoadXMLFile(const QString& file, LoadControl& control);

// The same for a text; an empty text is not parsed.
XMLData LoadXMLStr(const QString& text, bool showErrors);

// Replaces destination by the document in one step
// (FolderItemExtension::ReplaceFileVLX). Failures are written to the debug
// log (silent) or shown, naming their cause, and give false. Type and creator codes belong
// to another platform and are accepted for callers' sake only.
bool ApplyXMLFile(const QDomDocument& document, const QString& destination, bool silent,
    const QString& typeCode = QString(), const QString& creatorCode = QString());

// The same, with the write held within the folder (see ReplaceFileVLX).
bool ApplyXMLFileWithin(const QDomDocument& document, const QString& destination, const QString& within, bool silent);

// Appends a child element holding one text, percent-encoded (UTF-8) when asked.
void SetString(QDomNode& node, const QString& name, const QString& value, bool urlEncode);

// The date in the user's abbreviated date format and the short or long time format.
QString NiceDateVLX(const QDateTime& date, bool shortTime);

} // namespace XMLExtension
