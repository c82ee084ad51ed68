/*
 * Tests FormEncoding's two escapings and its joining of fields into a form body. The default
 * escaping turns a space into a plus sign and percent-escapes a fixed set of punctuation,
 * including - _ and ~. It passes dots, colons, quotes, tabs and non-ASCII bytes through raw.
 * Percent escaping encodes the UTF-8 bytes of everything except letters, digits and the unreserved
 * characters - _ . ~. Body escapes each name and value, joins each pair with = and the pairs with
 * &, in the order given.
 */
#include "platform/FormEncoding.h"

#include <gtest/gtest.h>

namespace {

using FormEncoding::Escaping;

TEST(FormEncoding, EscapesEachCharacterAsTheServerAndQtReadIt)
{
    const struct
    {
        const char* text;
        const char* listed;
        const char* percent;
    } cases[] = {
        {"Ann & Bo", "Ann+%26+Bo", "Ann%20%26%20Bo"},
        {"a=b+c", "a%3Db%2Bc", "a%3Db%2Bc"},
        {"   ", "+++", "%20%20%20"},
        {"SongName[0]", "SongName%5B0%5D", "SongName%5B0%5D"},
        {"50% off", "50%25+off", "50%25%20off"},
        {"%26", "%2526", "%2526"},
        {"line\r\nnext\tend", "line%0D%0Anext\tend", "line%0D%0Anext%09end"},
        {"%&=,/\\][{}`~-_()*^$#!+;<>", "%25%26%3D%2C%2F%5C%5D%5B%7B%7D%60%7E%2D%5F%28%29%2A%5E%24%23%21%2B%3B%3C%3E",
            "%25%26%3D%2C%2F%5C%5D%5B%7B%7D%60~-_%28%29%2A%5E%24%23%21%2B%3B%3C%3E"},
        {"a.b:c?d\"e'f|g@h", "a.b:c?d\"e'f|g@h", "a.b%3Ac%3Fd%22e%27f%7Cg%40h"},
        {"Zo\xC3\xAB \xE6\x97\xA5\xF0\x9F\x8E\xB5", "Zo\xC3\xAB+\xE6\x97\xA5\xF0\x9F\x8E\xB5",
            "Zo%C3%AB%20%E6%97%A5%F0%9F%8E%B5"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(FormEncoding::Escape(text), QByteArray(c.listed)) << c.text;
        EXPECT_EQ(FormEncoding::Escape(text, Escaping::Percent), QByteArray(c.percent)) << c.text;
    }
    // A byte 0 goes as it is in the server's form.
    const QString withZero = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    // The NUL passes into the default form as a raw byte, so the expected array needs an explicit
    // length of 3; a bare literal would end at the NUL.
    EXPECT_EQ(FormEncoding::Escape(withZero), QByteArray("a\0b", 3));
    EXPECT_EQ(FormEncoding::Escape(withZero, Escaping::Percent), QByteArray("a%00b"));
}

TEST(FormEncoding, JoinsTheFieldsInOrderKeepingEmptyNamesAndValues)
{
    // No fields give an empty body, not a lone separator.
    EXPECT_TRUE(FormEncoding::Body({}).isEmpty());
    const FormEncoding::Fields fields = {
        {QStringLiteral("k_1"), QStringLiteral("a b")},
        {QStringLiteral("empty"), QString()},
        {QString(), QStringLiteral("x")},
        {QStringLiteral("a=b"), QStringLiteral("1&2")},
    };
    // The two bodies differ only where the escapings differ: k_1 becomes k%5F1 and the space
    // becomes + in the default form, while Percent keeps the underscore and writes %20.
    EXPECT_EQ(FormEncoding::Body(fields), QByteArray("k%5F1=a+b&empty=&=x&a%3Db=1%262"));
    EXPECT_EQ(FormEncoding::Body(fields, Escaping::Percent), QByteArray("k_1=a%20b&empty=&=x&a%3Db=1%262"));
    // Fields whose name and value are both empty still keep their = and the & between them.
    EXPECT_EQ(FormEncoding::Body({{QString(), QString()}, {QString(), QString()}}), QByteArray("=&="));
}

} // namespace
