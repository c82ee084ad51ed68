/*
 * PrintTo overloads that GoogleTest finds for these Qt types, so failed comparisons show the
 * quoted text, the list joined with commas, or the rectangle and size numbers.
 */
#pragma once

#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <ostream>

// Readable failure messages for the Qt values the window tests compare.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}

// Position first, then width x height.
inline void PrintTo(const QRect& r, std::ostream* out)
{
    *out << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << "x" << r.height() << ')';
}

inline void PrintTo(const QSize& s, std::ostream* out)
{
    *out << "QSize(" << s.width() << "x" << s.height() << ')';
}
