#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

// The body of an application/x-www-form-urlencoded POST: one "name=value"
// pair per field in the given order, joined by "&", names and values escaped.
namespace FormEncoding {

using Fields = QList<QPair<QString, QString>>;

enum class Escaping {
    // As the maker's server reads its forms: each of
    // "%&=,/\][{}`~-_()*^$#!+;<>", carriage return and line feed becomes "%"
    // and two upper-case hex digits, each blank "+"; every other character
    // goes as its UTF-8 bytes.
    Listed,
    // Every UTF-8 byte but letters, digits and "-._~" as "%XX"
    // (QUrl::toPercentEncoding).
    Percent,
};

// A name or value as the body carries it.
QByteArray Escape(const QString& text, Escaping escaping = Escaping::Listed);

// The whole body; empty for no fields.
QByteArray Body(const Fields& fields, Escaping escaping = Escaping::Listed);

} // namespace FormEncoding
