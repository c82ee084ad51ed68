/*
 * Checks text encoding detection, reading and writing. ReadEncodingBitsVLX picks an encoding from
 * a device's first bytes and leaves it just after any byte order mark, and ReadRemainderVLX
 * returns the bytes from there. ReadContentsSmartVLX turns a whole file into text, and
 * WriteEncodingBitsVLX writes the mark for an encoding. The tests compare each helper with
 * hand-written bytes and round-trip text through SaveInfoToFileVLX.
 */
#include "files/FolderItemSafeSave.h"
#include "files/FolderItemTextFiles.h"

#include "FilesTestSupport.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace FilesTest;
using namespace FolderItemExtension;

TEST(FolderItemTextFiles, FindsTheEncodingByTheFirstBytes)
{
    // Each case holds the input bytes, the encoding and the position after the mark that
    // ReadEncodingBitsVLX should report, and the text ReadContentsSmartVLX should give.
    struct Case
    {
        QByteArray bytes;
        TextEncoding encoding;
        qint64 position;
        QString text; // as ReadContentsSmartVLX gives it
    };
    // Without a mark, a zero byte in second place gives UTF-16LE and a zero byte first gives
    // UTF-16BE. FF FE 00 00 counts as UTF-32LE, not as UTF-16LE followed by a zero unit. E9 alone
    // is not valid UTF-8 and decodes as Latin-1, and both CR LF and a lone CR become LF.
    const Case cases[] = {
        {QByteArray(), std::nullopt, 0, QString()},
        {QByteArray("A"), std::nullopt, 0, QStringLiteral("A")},
        {QByteArray("A\x00", 2), QStringConverter::Utf16LE, 0, QStringLiteral("A")},
        {QByteArray("\x00"
                    "A",
             2),
            QStringConverter::Utf16BE, 0, QStringLiteral("A")},
        {QByteArray("\xFF\xFE\x00\x00", 4), QStringConverter::Utf32LE, 4, QString()},
        {QByteArray("\x00\x00\xFE\xFF\x00\x00\x00"
                    "B",
             8),
            QStringConverter::Utf32BE, 4, QStringLiteral("B")},
        {QByteArray("\xFF\xFEh\x00i\x00", 6), QStringConverter::Utf16LE, 2, QStringLiteral("hi")},
        {QByteArray("\xFE\xFF"), QStringConverter::Utf16BE, 2, QString()},
        {QByteArray("\xEF\xBB\xBF"
                    "abc"),
            QStringConverter::Utf8, 3, QStringLiteral("abc")},
        {QByteArray("caf\xE9"), std::nullopt, 0, QStringLiteral("caf\u00e9")}, // not UTF-8: Latin-1
        {QByteArray("a\r\nb\rc\nd"), std::nullopt, 0, QStringLiteral("a\nb\nc\nd")},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        QBuffer buffer;
        buffer.setData(c.bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        // The buffer is left at its end first, so the expected position proves that
        // ReadEncodingBitsVLX goes back to the start by itself.
        buffer.seek(c.bytes.size());
        EXPECT_EQ(ReadEncodingBitsVLX(buffer), c.encoding);
        EXPECT_EQ(buffer.pos(), c.position);
        const TaggedBytes rest = ReadRemainderVLX(buffer, c.encoding);
        // The remainder is the input from the reported position onward, for example "abc" after
        // the three UTF-8 mark bytes.
        EXPECT_EQ(rest.bytes, c.bytes.mid(c.position));

        // The same path is rewritten for each case and read back into text preset to "stale".
        const QString path = dir.filePath(QStringLiteral("case.txt"));
        WriteFile(path, c.bytes);
        QString text = QStringLiteral("stale");
        EXPECT_TRUE(ReadContentsSmartVLX(path, text, std::nullopt, false, true, true));
        EXPECT_EQ(text, c.text);
    }
}

TEST(FolderItemTextFiles, TextsRoundTripWithEveryMark)
{
    TempFolderScope temp;
    QTemporaryDir dir;
    // The text mixes a Latin-1 letter, a CJK character, a character that needs a surrogate pair in
    // UTF-16 and a newline, so every encoding is tested beyond ASCII.
    const QString text = QStringLiteral("Line \u00e9\u4e2d\U0001F3B5\nsecond");
    const QString path = dir.filePath(QStringLiteral("round.txt"));
    struct Case
    {
        QStringConverter::Encoding encoding;
        QByteArray mark;
    };
    // UTF-8 is written with no mark and must still read back by detection alone. Plain Utf16 is
    // expected to start with the same FF FE as Utf16LE.
    const Case cases[] = {
        {QStringConverter::Utf8, QByteArray()},
        {QStringConverter::Utf16LE, QByteArray("\xFF\xFE")},
        {QStringConverter::Utf16BE, QByteArray("\xFE\xFF")},
        {QStringConverter::Utf32LE, QByteArray("\xFF\xFE\x00\x00", 4)},
        {QStringConverter::Utf32BE, QByteArray("\x00\x00\xFE\xFF", 4)},
        {QStringConverter::Utf16, QByteArray("\xFF\xFE")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.encoding));
        ASSERT_TRUE(SaveInfoToFileVLX(path, text, false, c.encoding));
        EXPECT_TRUE(ReadFile(path).startsWith(c.mark));
        QString read;
        ASSERT_TRUE(ReadContentsSmartVLX(path, read, std::nullopt, false, true, true));
        EXPECT_EQ(read, text);
    }
}

TEST(FolderItemTextFiles, AGivenEncodingRelabelsTheBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("le.txt"));
    // The file holds a UTF-16LE mark followed by single-byte text, which detection alone would not
    // decode as "ab".
    WriteFile(path,
        QByteArray("\xFF\xFE"
                   "ab",
            4));
    QString text;
    // Passing Utf8 overrides the mark: the two mark bytes are dropped and the rest decodes as
    // UTF-8.
    ASSERT_TRUE(ReadContentsSmartVLX(path, text, QStringConverter::Utf8, false, false, true));
    EXPECT_EQ(text, QStringLiteral("ab"));
}

TEST(FolderItemTextFiles, UnreadableFilesAreReportedAndGiveNoText)
{
    QTemporaryDir dir;
    MessageRecorder messages;
    QString text = QStringLiteral("stale");
    // An empty path fails and clears text. With the fourth argument false, the message is only
    // logged.
    EXPECT_FALSE(ReadContentsSmartVLX(QString(), text, std::nullopt, false, true, true));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(messages.shown.isEmpty());
    ASSERT_EQ(messages.logged,
        QStringList{QStringLiteral("The chosen file cannot be read.\n\nReadContentsSmartVLX() failed as the file was "
                                   "not found or readable.")});

    const QString locked = dir.filePath(QStringLiteral("locked.txt"));
    WriteFile(locked, "secret");
    ::chmod(QFile::encodeName(locked).constData(), 0);
    {
        PermissionsEnforced enforced;
        // With the fourth argument true, the unreadable file's message is both shown and logged,
        // with the same text.
        EXPECT_FALSE(ReadContentsSmartVLX(locked, text, std::nullopt, true, true, true));
    }
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown.first(), messages.logged.last());
    EXPECT_TRUE(messages.shown.first().endsWith(QStringLiteral("not found or readable.")));
}

TEST(FolderItemTextFiles, WritesTheMarkOfTheEncoding)
{
    struct Case
    {
        TextEncoding encoding;
        QByteArray mark;
    };
    // UTF-8, no encoding and Latin-1 write no mark, while Utf16 writes FF FE and Utf32BE writes 00
    // 00 FE FF.
    const Case cases[] = {{QStringConverter::Utf8, QByteArray()}, {std::nullopt, QByteArray()},
        {QStringConverter::Latin1, QByteArray()}, {QStringConverter::Utf16, QByteArray("\xFF\xFE")},
        {QStringConverter::Utf32BE, QByteArray("\x00\x00\xFE\xFF", 4)}};
    for (const Case& c : cases) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        WriteEncodingBitsVLX(buffer, c.encoding);
        EXPECT_EQ(buffer.data(), c.mark);
    }
}
