/*
 * Checks the temporary-file and replacement helpers. GetTempFolderItemVLX names or creates a
 * temporary item, ApplyTempFile moves a finished temporary file over its destination, and
 * SaveInfoToFileVLX writes text through to a file. In the fixture, mTemp provides the temporary
 * folder that Path() names, mDir holds destinations, and mMessages collects shown and logged
 * messages. Most tests end by checking that no temporary names remain in either folder.
 */
#include "files/FolderItemSafeSave.h"

#include "FilesTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace FilesTest;
using namespace FolderItemExtension;

namespace {

// Returns a zero-filled stat when stat fails, so a missing file reads as mode 0 rather than as
// garbage.
struct stat StatOf(const QString& path)
{
    struct stat info
    {
    };
    ::stat(QFile::encodeName(path).constData(), &info);
    return info;
}

// A group other than the user's own that this process may give a file.
gid_t OtherGroup()
{
    // Root may give any group, so it picks a group id that differs from its effective one. Other
    // users may only give a group they belong to, so the first listed group that is not the
    // effective group is taken. -1 means there is none, and the caller then skips the chown.
    if (::geteuid() == 0)
        return ::getegid() == 1 ? 2 : 1;
    gid_t groups[64];
    const int count = ::getgroups(64, groups);
    for (int i = 0; i < count; ++i) {
        if (groups[i] != ::getegid())
            return groups[i];
    }
    return static_cast<gid_t>(-1);
}

class SafeSaveTest : public testing::Test
{
protected:
    // A finished temporary file holding the content.
    QString Temp(const QByteArray& content)
    {
        // With true the item is created at once, so its name is taken before WriteFile fills it.
        const QString path = GetTempFolderItemVLX(true, QString());
        WriteFile(path, content);
        return path;
    }

    TempFolderScope mTemp;
    QTemporaryDir mDir;
    MessageRecorder mMessages;
};

} // namespace

TEST_F(SafeSaveTest, TemporaryItemsAreNamedAndCreatedExclusively)
{
    // With false only a name is chosen: it lies in the temporary folder but must not exist yet.
    const QString chosen = GetTempFolderItemVLX(false, QString());
    EXPECT_EQ(QFileInfo(chosen).path(), QDir::cleanPath(mTemp.Path()));
    EXPECT_TRUE(QFileInfo(chosen).fileName().contains(QRegularExpression(QStringLiteral("^VLXTemp-[a-z0-9]{20}$"))));
    EXPECT_FALSE(QFileInfo::exists(chosen));

    // With true the item is made empty, with mode 0600 and the given suffix after the 20 random
    // characters.
    const QString created = GetTempFolderItemVLX(true, QStringLiteral(".xml"));
    EXPECT_TRUE(
        QFileInfo(created).fileName().contains(QRegularExpression(QStringLiteral("^VLXTemp-[a-z0-9]{20}\\.xml$"))));
    EXPECT_EQ(QFileInfo(created).size(), 0);
    EXPECT_EQ(StatOf(created).st_mode & 0777, 0600u);
}

TEST_F(SafeSaveTest, ANewDestinationIsCreatedWithTheUsualModeAndTheTemporaryFileGoes)
{
    QString destination = mDir.filePath(QStringLiteral("setup.xml"));
    const QString temp = Temp("new");
    ASSERT_TRUE(ApplyTempFile(temp, destination, false));
    EXPECT_EQ(ReadFile(destination), QByteArray("new"));
    EXPECT_FALSE(QFileInfo::exists(temp));
    // umask can only be read by setting it, so 022 is set briefly and the old mask is put back.
    // With a mask of 022 the expected mode is 0666 & ~022 = 0644.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    EXPECT_EQ(StatOf(destination).st_mode & 0777, 0666 & ~mask);
    EXPECT_TRUE(TempNames(mDir.path()).isEmpty());
    EXPECT_TRUE(mMessages.shown.isEmpty());
}

TEST_F(SafeSaveTest, AReplacedFileKeepsItsModeAndGroup)
{
    QString destination = mDir.filePath(QStringLiteral("setup.xml"));
    WriteFile(destination, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(destination).constData(), 0640), 0);
    // When no other group is available the file keeps its own group, and the st_gid check still
    // holds.
    const gid_t group = OtherGroup();
    if (group != static_cast<gid_t>(-1)) {
        ASSERT_EQ(::chown(QFile::encodeName(destination).constData(), static_cast<uid_t>(-1), group), 0);
    }
    const struct stat before = StatOf(destination);

    ASSERT_TRUE(ApplyTempFile(Temp("new content"), destination, false));
    const struct stat after = StatOf(destination);
    EXPECT_EQ(ReadFile(destination), QByteArray("new content"));
    // The 07777 mask also covers the setuid, setgid and sticky bits, so none of them may appear
    // after the replacement.
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_NE(after.st_ino, before.st_ino); // replaced in one step, not rewritten
    EXPECT_TRUE(TempNames(mTemp.Path()).isEmpty());
    EXPECT_TRUE(TempNames(mDir.path()).isEmpty());
}

TEST_F(SafeSaveTest, AFailedReplacementReportsAndLeavesTheOldFile)
{
    const QString folder = mDir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QString destination = folder + QStringLiteral("/setup.xml");
    WriteFile(destination, "old content");
    const QString temp = Temp("new content");
    // A 0555 folder lets the old file be read but not removed or replaced, so ApplyTempFile fails
    // at deleting the pre-existing destination.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    {
        PermissionsEnforced enforced;
        EXPECT_FALSE(ApplyTempFile(temp, destination, false));
    }
    ::chmod(QFile::encodeName(folder).constData(), 0755);

    // The folder gets 0755 back first so QTemporaryDir can remove it. The old content, the
    // unchanged destination string and the empty folder show that the failure left nothing half
    // done.
    EXPECT_EQ(ReadFile(destination), QByteArray("old content"));
    EXPECT_EQ(destination, folder + QStringLiteral("/setup.xml"));
    EXPECT_TRUE(TempNames(folder).isEmpty());
    ASSERT_EQ(mMessages.shown.size(), 1);
    EXPECT_EQ(mMessages.shown.first(),
        QStringLiteral("Failed to delete pre-existing destination file.\n\n"
                       "AccessDenied (Code 102).\n\nAccess was denied.\n\n")
            + destination);
}

TEST_F(SafeSaveTest, MissingArgumentsAndMissingFoldersAreReportedOnTheirChannel)
{
    // With the last argument true, the null destination's message went to the log. With false, the
    // missing source's message was shown.
    QString none;
    EXPECT_FALSE(ApplyTempFile(Temp("x"), none, true));
    QString destination = mDir.filePath(QStringLiteral("a.txt"));
    EXPECT_FALSE(ApplyTempFile(QString(), destination, false));
    ASSERT_EQ(mMessages.logged, QStringList{QStringLiteral("The destination location could not be found.")});
    ASSERT_EQ(mMessages.shown, QStringList{QStringLiteral("The source file could not be found.")});

    // Here the destination's folder does not exist, so the copy fails. The logged message ends
    // with both paths, and the temporary file stays in place.
    QString nowhere = mDir.filePath(QStringLiteral("no/such/folder.txt"));
    const QString temp = Temp("x");
    EXPECT_FALSE(ApplyTempFile(temp, nowhere, true));
    ASSERT_EQ(mMessages.logged.size(), 2);
    EXPECT_TRUE(mMessages.logged.last().startsWith(
        QStringLiteral("Failed to copy temporary file to destination file.\n\nDestDoesNotExistError (Code 100).")));
    EXPECT_TRUE(mMessages.logged.last().endsWith(QStringLiteral("From: ") + temp + QStringLiteral("\nTo: ") + nowhere));
    EXPECT_TRUE(QFileInfo::exists(temp)); // the caller's file is the caller's
}

TEST_F(SafeSaveTest, SavingATextWritesTheMarkOfItsEncoding)
{
    const QString file = mDir.filePath(QStringLiteral("notes.txt"));
    // UTF-8 is saved without a byte order mark and é becomes C3 A9, while UTF-16LE begins with FF
    // FE.
    ASSERT_TRUE(SaveInfoToFileVLX(file, QStringLiteral("h\u00e9"), true));
    EXPECT_EQ(ReadFile(file), QByteArray("h\xC3\xA9"));
    ASSERT_TRUE(SaveInfoToFileVLX(file, QStringLiteral("hi"), true, QStringConverter::Utf16LE));
    EXPECT_EQ(ReadFile(file), QByteArray("\xFF\xFEh\x00i\x00", 6));
    EXPECT_TRUE(TempNames(mTemp.Path()).isEmpty());

    const QString locked = mDir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    ::chmod(QFile::encodeName(locked).constData(), 0555);
    {
        PermissionsEnforced enforced;
        // Even with the last argument false, the failed replacement in the read-only folder is
        // shown once.
        EXPECT_FALSE(SaveInfoToFileVLX(locked + QStringLiteral("/new.txt"), QStringLiteral("x"), false));
    }
    ::chmod(QFile::encodeName(locked).constData(), 0755);
    EXPECT_EQ(mMessages.shown.size(), 1); // replacement failures are always shown
    EXPECT_TRUE(TempNames(mTemp.Path()).isEmpty()); // nothing is left behind
}

TEST_F(SafeSaveTest, AFailedWriteIsReportedByTheShowErrorsFlag)
{
    const QString file = mDir.filePath(QStringLiteral("a.txt"));
    WriteFile(file, "old");
    // The file size limit is set inside the child run, whose result comes back packed as a list of
    // strings.
    const ChildRun run = RunInChild([&file] {
        // Files may not grow past 4 KB here: the write fails with EFBIG.
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit
        {
        };
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        MessageRecorder messages;
        // 10000 characters exceed the 4096-byte limit. With false, the failure is logged and
        // nothing is shown, and the saved flag packs as "0".
        const bool saved = SaveInfoToFileVLX(file, QString(10000, QLatin1Char('x')), false);
        return Pack({QString::number(saved), messages.shown.join(u'|'), messages.logged.join(u'|')});
    });
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(Unpack(run.output),
        (QStringList{QStringLiteral("0"), QString(),
            QStringLiteral("There was en error writing to the destination file.\n\n"
                           "Error Number: 27\nError Message: File too large")}));
    // The old content survives and no temporary name remains beside it, so the failed write never
    // touched the destination.
    EXPECT_EQ(ReadFile(file), QByteArray("old"));
    EXPECT_TRUE(TempNames(mDir.path()).isEmpty());
}

TEST_F(SafeSaveTest, NoNameIsChosenWhereItsUseCannotBeTold)
{
    // lstat in a folder that cannot be searched fails with EACCES, not ENOENT.
    ::chmod(QFile::encodeName(mTemp.Path()).constData(), 0);
    // The call must return within the time limit given to RunInChild, and the empty output means
    // that no name was offered.
    const ChildRun run = RunInChild(
        [] {
            PermissionsEnforced enforced;
            return GetTempFolderItemVLX(false, QString()).toUtf8();
        },
        20'000);
    ::chmod(QFile::encodeName(mTemp.Path()).constData(), 0700);
    ASSERT_TRUE(run.finished); // it used to draw names for ever
    EXPECT_TRUE(run.output.isEmpty()) << run.output.toStdString();
}
