/*
 * Checks that SmartFolderItemTexts writes exactly the texts Qt writes for awkward paths. The file
 * URL form must match QUrl::fromLocalFile(...).toEncoded(). The percent forms must match
 * QUrl::toPercentEncoding and QByteArray::toPercentEncoding. The shell form is checked against
 * hand-written escapes and must read back to the same path.
 */
#include "core/SmartFolderItemTexts.h"

#include <QtCore/QUrl>

#include <gtest/gtest.h>

namespace {

// Paths whose stored texts must stay as Qt has always written them.
QStringList OddPaths()
{
    // The list covers spaces, percent signs, reserved URL and shell characters, non-Latin and
    // astral characters, tabs and newlines, the root, a UNC-like path, a relative path, a null
    // string, lone high and low surrogates, an embedded NUL and a noncharacter.
    QStringList paths = {
        QStringLiteral("/media/My Song.m4a"),
        QStringLiteral("/media/100% live #1?.mp3"),
        QStringLiteral("/media/Caf\u00e9 \u00fcber \u65e5\u672c.wav"),
        QStringLiteral("/media/") + QString::fromUcs4(U"\U0001F3B5 party \U0001F600.mp3"),
        QStringLiteral("/media/back\\slash \"double\" 'single' `tick`.mp3"),
        QStringLiteral("/media/[x] {y} <z> |a| ^b^ ~c~ &d; $e! (f)*+,=:@.mp3"),
        QStringLiteral("/media/tab\there\nline"),
        QStringLiteral("/"),
        QStringLiteral("//server/share/a b"),
        QStringLiteral("relative/a b"),
        QString(),
        QStringLiteral("/lone ") + QChar(0xD800) + QStringLiteral(" high"),
        QStringLiteral("/lone ") + QChar(0xDC00) + QStringLiteral(" low"),
        QStringLiteral("/nul") + QChar(0) + QStringLiteral("byte"),
        QStringLiteral("/not a character ") + QChar(0xFFFE),
    };
    // A path holding every Latin-1 code point from 1 to 0xFF, with 0 left to the NUL case above.
    QString everyLatin1 = QStringLiteral("/");
    for (char16_t c = 1; c < 0x100; ++c)
        everyLatin1 += QChar(c);
    paths.append(everyLatin1);
    return paths;
}

} // namespace

TEST(SmartFolderItemTextsTest, URLAndPercentFormsAreThoseQtWrites)
{
    for (const QString& path : OddPaths()) {
        SCOPED_TRACE(path.toStdString());
        // The expected URL is decoded from UTF-8, because toEncoded gives bytes.
        EXPECT_EQ(SmartFolderItemTexts::FileURL(path), QString::fromUtf8(QUrl::fromLocalFile(path).toEncoded()));
        EXPECT_EQ(SmartFolderItemTexts::PercentEncoded(path), QUrl::toPercentEncoding(path));
        // Checks the byte overload too, on the UTF-8 form, so both overloads must agree with Qt
        // for the same path.
        const QByteArray bytes = path.toUtf8();
        EXPECT_EQ(SmartFolderItemTexts::PercentEncoded(bytes), bytes.toPercentEncoding());
    }
    // Every byte value 0 to 255, including ones that are not valid UTF-8 alone.
    QByteArray everyByte;
    for (int byte = 0; byte < 256; ++byte)
        everyByte += char(byte);
    EXPECT_EQ(SmartFolderItemTexts::PercentEncoded(everyByte), everyByte.toPercentEncoding());
}

TEST(SmartFolderItemTextsTest, ShellFormEscapesAllButPlainCharactersAndReadsBack)
{
    // Each case is checked both ways: the path escapes to the text, and the text unescapes to the
    // path.
    const struct
    {
        QString path;
        QString escaped;
    } cases[] = {
        {QStringLiteral("/media/My Song.m4a"), QStringLiteral("/media/My\\ Song.m4a")},
        {QStringLiteral("/a_b-c.d/e+f,g:h@i%j=k"), QStringLiteral("/a_b-c.d/e+f,g:h@i%j=k")},
        {QStringLiteral("/it's \"#1\"?"), QStringLiteral("/it\\'s\\ \\\"\\#1\\\"\\?")},
        {QStringLiteral("/back\\slash`$(x)&;|*~"), QStringLiteral("/back\\\\slash\\`\\$\\(x\\)\\&\\;\\|\\*\\~")},
        {QStringLiteral("/Caf\u00e9 \u65e5\u672c"), QStringLiteral("/Caf\u00e9\\ \u65e5\u672c")},
        // Each half of a surrogate pair is escaped on its own, as it always was.
        {QStringLiteral("/") + QString::fromUcs4(U"\U0001F3B5"),
            QStringLiteral("/\\") + QChar(0xD83C) + QStringLiteral("\\") + QChar(0xDFB5)},
        {QStringLiteral("/tab\there"), QStringLiteral("/tab\\\there")},
        {QString(), QString()},
    };
    // Letters, digits and _-.,+:@%=/ stay as they are, and every other character, including
    // non-ASCII ones, gets a backslash before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(SmartFolderItemTexts::ShellEscaped(c.path), c.escaped);
        EXPECT_EQ(SmartFolderItemTexts::ShellUnescaped(c.escaped), c.path);
    }
    // Covers the odd paths that have no hand-written expected text; escaping and then unescaping
    // must give the path back unchanged.
    for (const QString& path : OddPaths())
        EXPECT_EQ(SmartFolderItemTexts::ShellUnescaped(SmartFolderItemTexts::ShellEscaped(path)), path);
}
