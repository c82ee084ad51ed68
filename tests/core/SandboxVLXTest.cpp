/*
 * Checks SandboxVLX bookmark text. CreateBookmarkDataVLX yields one line: a file URL, then
 * "_bookmark:", a two-digit kind and the data. RestoreFileFromBookmarkData resolves that text to
 * the file even after the file has been renamed. Texts that carry no usable data fall back to
 * their file URL, and texts that are not file URLs restore to an empty string. lastError reports a
 * failed restore.
 */
#include "core/SandboxVLX.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>

#include <gtest/gtest.h>

namespace {

// Writes one byte so that a real file exists for the bookmark to point at; the results of open and
// write are not checked.
QString MakeFile(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("x");
    return path;
}

} // namespace

TEST(SandboxVLX, BookmarkTextIsOneLineOfKindTwoAndFindsTheFileAfterARename)
{
    QTemporaryDir dir;
    // A long name makes the data longer than one Base64 line; the name also holds the marker.
    const QString name = QStringLiteral("a_bookmark:%1 song.mp3").arg(QString(80, QLatin1Char('n')));
    const QString file = MakeFile(dir.filePath(name));
    const QString text = SandboxVLX::CreateBookmarkDataVLX(file);

    EXPECT_FALSE(SandboxVLX::useSecutiryScopedBookmarks());
    EXPECT_TRUE(SandboxVLX::lastError().isEmpty());
    EXPECT_TRUE(text.startsWith(QStringLiteral("file:///")));
    EXPECT_FALSE(text.contains(QLatin1Char('\n')));
    // lastIndexOf skips the copy of the marker inside the file name. The 10 characters of
    // "_bookmark:" are followed by the kind, "02" here.
    EXPECT_EQ(text.mid(text.lastIndexOf(QStringLiteral("_bookmark:")) + 10, 2), QStringLiteral("02"));
    // The marker and kind take 12 characters. More than 76 + 12 means the data is longer than one
    // 76-character Base64 line, yet the text still has no line break.
    EXPECT_GT(text.size() - text.lastIndexOf(QStringLiteral("_bookmark:")), 76 + 12);
    EXPECT_EQ(SandboxVLX::RestoreFileFromBookmarkData(text), file);

    const QString renamed = dir.filePath(QStringLiteral("renamed.mp3"));
    ASSERT_TRUE(QFile::rename(file, renamed));
    // The same text now resolves to the renamed file, so the data, not the URL, located it.
    EXPECT_EQ(SandboxVLX::RestoreFileFromBookmarkData(text), renamed);
}

TEST(SandboxVLX, TextsThatCarryNoUsableDataResolveByTheirFileURL)
{
    QTemporaryDir dir;
    const QString file = MakeFile(dir.filePath(QStringLiteral("b.mp3")));
    const QString url = QString::fromUtf8(QUrl::fromLocalFile(file).toEncoded());

    struct Case
    {
        QString text;
        QString expected;
    };
    const Case cases[] = {
        {url, file}, // no marker: the whole text
        {url + QStringLiteral("_bookmark:03AAAA"), file}, // unknown kind
        {url + QStringLiteral("_bookmark:01AAAA"), file}, // security-scoped: not here
        {QStringLiteral("http://127.0.0.1/b.mp3_bookmark:03"), QString()}, // only file: URLs
        {QStringLiteral("/etc/passwd"), QString()}, // not a URL at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(SandboxVLX::RestoreFileFromBookmarkData(c.text), c.expected);
    }
}

TEST(SandboxVLX, AFailedRestoreLeavesItsTextUntilTheNextCreation)
{
    QTemporaryDir dir;
    const QString file = MakeFile(dir.filePath(QStringLiteral("c.mp3")));
    const QString url = QString::fromUtf8(QUrl::fromLocalFile(file).toEncoded());

    // Data of kind 02 that fails to restore still resolves by the URL and sets lastError.
    EXPECT_EQ(SandboxVLX::RestoreFileFromBookmarkData(url + QStringLiteral("_bookmark:02bm90IG91cnM=")), file);
    EXPECT_EQ(SandboxVLX::lastError(), QStringLiteral("Failed to restore bookmark from QV Save Data."));
    EXPECT_EQ(SandboxVLX::RestoreFileFromBookmarkData(SandboxVLX::CreateBookmarkDataVLX(file)), file);
    // After a creation and a successful restore, lastError is empty again.
    EXPECT_TRUE(SandboxVLX::lastError().isEmpty());
}
