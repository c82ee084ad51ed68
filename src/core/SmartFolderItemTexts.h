#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>
#include <QtCore/QStringView>

// The texts a file reference stores about its file, written by hand at a
// fraction of the cost of Qt's general code, byte for byte as Qt writes them:
// every reference of a set makes them (benchmarks/core_encoding.cpp).
namespace SmartFolderItemTexts {

// The path with a backslash before each character a POSIX shell would not
// read as itself (all but letters, digits and "_-./+,:@%=").
QString ShellEscaped(const QString& path);
// The path a shell-escaped text stands for.
QString ShellUnescaped(const QString& text);

// The file: URL of a path, fully encoded, as QUrl::fromLocalFile(path).toEncoded().
QString FileURL(const QString& path);

// Every byte but letters, digits and "-._~" as "%XX", as QByteArray::toPercentEncoding.
QByteArray PercentEncoded(const QByteArray& data);
// The same for the text's UTF-8 form, as QUrl::toPercentEncoding.
QByteArray PercentEncoded(const QString& text);

// The most characters that one UTF-16 unit of a text becomes when encoded
// (one byte of data becomes three at most).
inline constexpr qsizetype kMostEncodedPerUnit = 9;
// The same two forms written at out, which has room for them; the end of
// what was written.
char* WritePercentEncoded(char* out, QByteArrayView data);
char* WritePercentEncoded(char* out, QStringView text);

} // namespace SmartFolderItemTexts
