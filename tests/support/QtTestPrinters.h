#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <ostream>

// Readable failure messages for the Qt texts that tests compare.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}
