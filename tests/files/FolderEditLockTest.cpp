/*
 * Tests a per-folder edit lock. LockFilePath maps any spelling of a folder to a single lock file
 * under the runtime location. Those spellings include a trailing slash, a ".." step, or a path
 * through a linked parent. Acquire gives at most one live lock object per folder and reports why
 * it failed through its out parameter. Resetting the held pointer removes the lock file, and after
 * Release or reset the next Acquire succeeds. A leftover lock file whose first line names an
 * exited process does not block Acquire.
 */
#include "files/FolderEditLock.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Result = FolderEditLock::Result;

class FolderEditLockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        set = QDir(temp.path()).filePath(QStringLiteral("Sets/Quiz"));
        ASSERT_TRUE(QDir().mkpath(set));
    }

    QTemporaryDir temp;
    QString set;
};

TEST_F(FolderEditLockTest, EveryPathToTheFolderNamesOneLockInTheRuntimeFolder)
{
    // Linked becomes a second name for Sets, so Linked/Quiz reaches the same folder by another
    // path.
    ASSERT_TRUE(QFile::link(
        QDir(temp.path()).filePath(QStringLiteral("Sets")), QDir(temp.path()).filePath(QStringLiteral("Linked"))));
    const QString lock = FolderEditLock::LockFilePath(set);
    EXPECT_TRUE(lock.startsWith(
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/app.cantrelo.Cantrelo/")))
        << lock.toStdString();
    // Each spelling resolves to the same folder and so must give the same lock path; the sibling
    // Other must give a different one.
    for (const QString& path : {set + QStringLiteral("/"), set + QStringLiteral("/../Quiz"),
             QDir(temp.path()).filePath(QStringLiteral("Linked/Quiz"))})
        EXPECT_EQ(FolderEditLock::LockFilePath(path), lock) << path.toStdString();
    const QString other = QDir(temp.path()).filePath(QStringLiteral("Sets/Other"));
    ASSERT_TRUE(QDir().mkpath(other));
    EXPECT_NE(FolderEditLock::LockFilePath(other), lock);
}

TEST_F(FolderEditLockTest, ALockIsHeldUntilItIsReleasedOrItsObjectGoes)
{
    // Seeded with a value Acquire must overwrite, so the later checks prove Acquire set it.
    Result result = Result::Unavailable;
    std::unique_ptr<FolderEditLock> held = FolderEditLock::Acquire(set, result);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(result, Result::Locked);
    // The same folder spelled through ".." is still refused, so the lock follows the folder rather
    // than the string.
    EXPECT_EQ(FolderEditLock::Acquire(set + QStringLiteral("/../Quiz"), result), nullptr);
    EXPECT_EQ(result, Result::HeldElsewhere);
    held.reset();
    EXPECT_FALSE(QFileInfo::exists(FolderEditLock::LockFilePath(set)));
    held = FolderEditLock::Acquire(set, result);
    ASSERT_NE(held, nullptr);
    held->Release();
    EXPECT_NE(FolderEditLock::Acquire(set, result), nullptr);
    EXPECT_EQ(result, Result::Locked);
}

// A program that died holding the lock leaves its file behind; however
// recent, it holds nothing back.
TEST_F(FolderEditLockTest, TheLockOfAProgramThatDiedIsTakenOver)
{
    Result result = Result::Unavailable;
    std::unique_ptr<FolderEditLock> held = FolderEditLock::Acquire(set, result);
    ASSERT_NE(held, nullptr);
    const QString path = FolderEditLock::LockFilePath(set);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = file.readAll().split('\n');
    file.close();

    QProcess gone;
    gone.start(QStringLiteral("/bin/true"), {});
    ASSERT_TRUE(gone.waitForStarted());
    // The number is read while the process is running; once waitForFinished returns, it names a
    // process that has exited.
    const qint64 deadPid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    // The file as that program left it: its number in place of this one's.
    held.reset();
    lines[0] = QByteArray::number(deadPid);
    // Resetting the lock removed its file, so opening it for writing makes the leftover again with
    // the dead number on its first line.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lines.join('\n'));
    file.close();

    EXPECT_NE(FolderEditLock::Acquire(set, result), nullptr);
    EXPECT_EQ(result, Result::Locked);
}

} // namespace
