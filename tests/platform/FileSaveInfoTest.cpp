/*
 * Tests FileSaveInfo records. GetSaveInfo turns an existing file's path, optionally relative to a
 * folder, into a record of bytes, and GetRelative turns the record back into the file's current
 * path or an empty string. A file found at the recorded path is taken first. After a rename the
 * file is found by its identity, but only while its size and modification time still match the
 * record, so a newcomer given a deleted file's inode is not taken for it. Records are compact JSON
 * objects, and foreign or malformed bytes find nothing.
 */
#include "platform/FileSaveInfo.h"

#include "support/ReusedInode.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void Write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

TEST(FileSaveInfo, FindsTheFileAtItsPathAfterARenameAndAfterAReplacement)
{
    QTemporaryDir dir;
    const QString original = dir.filePath(QStringLiteral("a.txt"));
    Write(original, "a");
    const QByteArray record = FileSaveInfo::GetSaveInfo(original);
    ASSERT_FALSE(record.isEmpty());
    EXPECT_EQ(FileSaveInfo::GetRelative(record), original);

    const QString renamed = dir.filePath(QStringLiteral("b.txt"));
    ASSERT_TRUE(QFile::rename(original, renamed));
    // The recorded path is gone, so the renamed file is found through its identity.
    EXPECT_EQ(FileSaveInfo::GetRelative(record), renamed);

    Write(original, "new file at the old place"); // a new inode
    ASSERT_TRUE(QFile::remove(renamed));
    // A file at the recorded path is taken even though it is a different inode from the one
    // recorded.
    EXPECT_EQ(FileSaveInfo::GetRelative(record), original);

    ASSERT_TRUE(QFile::remove(original));
    // With neither the recorded path nor the recorded identity left, the record finds nothing.
    EXPECT_TRUE(FileSaveInfo::GetRelative(record).isEmpty());
}

TEST(FileSaveInfo, RelativeRecordsNeedTheirFolderAndForeignDataFindsNothing)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("sub"));
    const QString file = dir.filePath(QStringLiteral("sub/c.txt"));
    Write(file, "c");
    const QByteArray record = FileSaveInfo::GetSaveInfo(file, dir.path());
    // The record keeps only the path below the folder, so the folder's own path is absent and the
    // record finds nothing when read without the folder.
    EXPECT_FALSE(record.contains(dir.path().toUtf8()));
    EXPECT_EQ(FileSaveInfo::GetRelative(record, dir.path()), file);
    EXPECT_TRUE(FileSaveInfo::GetRelative(record).isEmpty());

    EXPECT_TRUE(FileSaveInfo::GetSaveInfo(dir.filePath(QStringLiteral("missing"))).isEmpty());
    // An empty array, a bare path, a JSON object naming an existing folder and binary bytes each
    // give an empty path rather than an error.
    for (const QByteArray& foreign :
        {QByteArray(), QByteArray("/etc/passwd"), QByteArray("{\"path\":\"/etc\"}"), QByteArray("\x00\x01garbage", 9)})
        EXPECT_TRUE(FileSaveInfo::GetRelative(foreign).isEmpty());
}

namespace {

// A record of a.txt, then a.txt gone and a newcomer b.txt on its device and
// inode: the record finds nothing, neither the newcomer nor the old path.
// Skipped when the newcomer could not be made.
void ExpectNewcomerNotTaken(bool (*makeNewcomer)(const QString&, const QString&))
{
    QTemporaryDir dir;
    const QString original = dir.filePath(QStringLiteral("a.txt"));
    Write(original, "a");
    const QByteArray record = FileSaveInfo::GetSaveInfo(original);
    const QString newcomer = dir.filePath(QStringLiteral("b.txt"));
    // GTEST_SKIP only returns from this helper, so a caller that needs the case to run has to
    // check IsSkipped itself.
    if (!makeNewcomer(original, newcomer))
        GTEST_SKIP() << "the file system gave the inode to no newcomer";
    ASSERT_TRUE(QFileInfo::exists(newcomer));

    EXPECT_TRUE(FileSaveInfo::GetRelative(record).isEmpty());
}

} // namespace

TEST(FileSaveInfo, ANewcomerGivenTheInodeOfADeletedFileIsNotTakenForIt)
{
    ExpectNewcomerNotTaken(&ReusedInode::DeleteAndReuse);
}

TEST(FileSaveInfo, ARenamedFileIsFollowedOnlyWithItsSizeAndTime)
{
    ExpectNewcomerNotTaken(&ReusedInode::RenameAndChange);
    // A skip is turned into a failure here, so the rename variant cannot pass without a newcomer
    // actually being made.
    ASSERT_FALSE(IsSkipped());

    QTemporaryDir dir;
    const QString original = dir.filePath(QStringLiteral("c.txt"));
    // The content keeps its size below, so only the time differs.
    Write(original, "same size");
    const QByteArray record = FileSaveInfo::GetSaveInfo(original);
    const QString renamed = dir.filePath(QStringLiteral("d.txt"));
    ASSERT_TRUE(QFile::rename(original, renamed));
    EXPECT_EQ(FileSaveInfo::GetRelative(record), renamed);

    // Same size, another time.
    QFile file(renamed);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Moving the modification time back 60 seconds leaves the size alone, so the mismatch below
    // comes from the time alone.
    ASSERT_TRUE(file.setFileTime(
        file.fileTime(QFileDevice::FileModificationTime).addSecs(-60), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_TRUE(FileSaveInfo::GetRelative(record).isEmpty());

    // A record written before sizes and times were kept follows no rename.
    QJsonObject old = QJsonDocument::fromJson(FileSaveInfo::GetSaveInfo(renamed)).object();
    old.remove(QStringLiteral("size"));
    old.remove(QStringLiteral("modified"));
    const QByteArray oldRecord = QJsonDocument(old).toJson(QJsonDocument::Compact);
    EXPECT_EQ(FileSaveInfo::GetRelative(oldRecord), renamed);
    ASSERT_TRUE(QFile::rename(renamed, original));
    EXPECT_TRUE(FileSaveInfo::GetRelative(oldRecord).isEmpty());
}

TEST(FileSaveInfo, RecordsOfOddNamesAreTheJSONObjectsTheyReadBackAs)
{
    QTemporaryDir dir;
    // The names hold JSON-special characters, control characters, non-ASCII text and bytes that
    // are not valid UTF-8, which QString::fromUtf8 turns into replacement characters.
    const QString names[] = {QStringLiteral("plain.m4a"), QStringLiteral("quote\" back\\slash"),
        QStringLiteral("line\nbreak\ttab\x01\x1f"), QStringLiteral("café 日本 😀"),
        QString::fromUtf8("\xff\xfe not UTF-8")};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString file = dir.filePath(name);
        Write(file, "x");
        // Each name is recorded both as an absolute path and relative to the folder.
        for (const QString& folder : {QString(), dir.path()}) {
            const QByteArray record = FileSaveInfo::GetSaveInfo(file, folder);
            QJsonParseError error{};
            const QJsonDocument document = QJsonDocument::fromJson(record, &error);
            ASSERT_EQ(error.error, QJsonParseError::NoError) << record.toStdString();
            // Equality with the compact re-serialization shows the record is already in Qt's
            // compact JSON form, byte for byte.
            EXPECT_EQ(record, document.toJson(QJsonDocument::Compact));
            EXPECT_EQ(FileSaveInfo::GetRelative(record, folder), file);
        }
    }
}
