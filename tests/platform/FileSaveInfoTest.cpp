#include "platform/FileSaveInfo.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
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
    EXPECT_EQ(FileSaveInfo::GetRelative(record), renamed);

    Write(original, "new file at the old place"); // a new inode
    ASSERT_TRUE(QFile::remove(renamed));
    EXPECT_EQ(FileSaveInfo::GetRelative(record), original);

    ASSERT_TRUE(QFile::remove(original));
    EXPECT_TRUE(FileSaveInfo::GetRelative(record).isEmpty());
}

TEST(FileSaveInfo, RelativeRecordsNeedTheirFolderAndForeignDataFindsNothing)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("sub"));
    const QString file = dir.filePath(QStringLiteral("sub/c.txt"));
    Write(file, "c");
    const QByteArray record = FileSaveInfo::GetSaveInfo(file, dir.path());
    EXPECT_FALSE(record.contains(dir.path().toUtf8()));
    EXPECT_EQ(FileSaveInfo::GetRelative(record, dir.path()), file);
    EXPECT_TRUE(FileSaveInfo::GetRelative(record).isEmpty());

    EXPECT_TRUE(FileSaveInfo::GetSaveInfo(dir.filePath(QStringLiteral("missing"))).isEmpty());
    for (const QByteArray& foreign : {QByteArray(), QByteArray("/etc/passwd"), QByteArray("{\"path\":\"/etc\"}"),
                                      QByteArray("\x00\x01garbage", 9)})
        EXPECT_TRUE(FileSaveInfo::GetRelative(foreign).isEmpty());
}
