// Writes and deletions held within a folder: a link there is followed only
// to a regular file inside, any other link is replaced (or deleted) itself,
// and a folder that leads out is refused; nothing outside changes.
#include "files/FolderItemContainment.h"

#include "files/FolderItemAtomicReplace.h"
#include "files/FolderItemDeletion.h"

#include "FilesTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace FilesTest;
using namespace FolderItemExtension;

namespace {

// Native bytes of the path, for the POSIX calls.
QByteArray EncodedPath(const QString& path)
{
    return QFile::encodeName(path);
}

// lstat sees a link's own type and mode; the result is 0 when nothing is at the path, which the
// deletion test reads as gone.
mode_t LinkMode(const QString& path)
{
    struct stat info
    {
    };
    return ::lstat(EncodedPath(path).constData(), &info) == 0 ? info.st_mode : 0;
}

// ASSERT_EQ returns only from this helper, so a failed link records a failure while the test goes
// on.
void Link(const char* target, const QString& link)
{
    ASSERT_EQ(::symlink(target, EncodedPath(link).constData()), 0) << link.toStdString();
}

// Every item below the folder with its bytes (files) or its link text.
QMap<QString, QByteArray> Snapshot(const QString& folder)
{
    QMap<QString, QByteArray> items;
    const QDir dir(folder);
    // Hidden and system entries are included so nothing can change unseen. Each entry maps its
    // name to its link text, to "folder", or to its bytes with the octal mode, so a mode change
    // counts as a change.
    for (const QFileInfo& item :
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (item.isSymLink())
            items.insert(item.fileName(), "-> " + EncodedPath(item.symLinkTarget()));
        else if (item.isDir())
            items.insert(item.fileName(), "folder");
        else
            items.insert(item.fileName(),
                ReadFile(item.filePath()) + " mode " + QByteArray::number(LinkMode(item.filePath()) & 07777, 8));
    }
    return items;
}

class ContainmentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        set = mRoot.filePath(QStringLiteral("set"));
        outside = mRoot.filePath(QStringLiteral("outside"));
        // set/data gives room for nested links; victim.sh, mode 0750, is the file outside that no
        // write may reach.
        QDir().mkpath(set + QStringLiteral("/data"));
        QDir().mkpath(outside);
        WriteFile(outside + QStringLiteral("/victim.sh"), "#!/bin/sh\necho victim\n");
        ::chmod(EncodedPath(outside + QStringLiteral("/victim.sh")).constData(), 0750);
    }

    TempFolderScope mTemp;
    QTemporaryDir mRoot;
    QString set;
    QString outside;
};

} // namespace

TEST_F(ContainmentTest, AReplacementWithinTheSetFollowsOnlyLinksInsideAndReplacesTheOthers)
{
    const QByteArray content = "<root><songs/></root>";
    // The mode expected wherever the destination ends up as a fresh file rather than a followed
    // link's target.
    const mode_t newMode = NewFileModeVLX();
    const struct
    {
        const char* name;
        std::function<void(const QString& set)> make;
        const char* destination; // relative to the root
        const char* within;
        const char* written; // the file that then holds the content; empty when refused
        mode_t kind; // what the destination is afterwards
        mode_t mode; // the written file's mode
    } cases[] = {
        {"an ordinary file",
            [](const QString& s) {
                WriteFile(s + QStringLiteral("/setup.xml"), "old");
                ::chmod(EncodedPath(s + QStringLiteral("/setup.xml")).constData(), 0640);
            },
            "set/setup.xml", "set", "set/setup.xml", S_IFREG, 0640},
        {"no file yet", [](const QString&) {}, "set/setup.xml", "set", "set/setup.xml", S_IFREG, newMode},
        {"a link leading out", [](const QString& s) { Link("../outside/victim.sh", s + QStringLiteral("/setup.xml")); },
            "set/setup.xml", "set", "set/setup.xml", S_IFREG, newMode},
        {"a link by way of a link inside",
            [](const QString& s) {
                // Two links inside chain to a file outside; the destination is replaced rather
                // than followed.
                Link("../outside/victim.sh", s + QStringLiteral("/alias.xml"));
                Link("alias.xml", s + QStringLiteral("/setup.xml"));
            },
            "set/setup.xml", "set", "set/setup.xml", S_IFREG, newMode},
        {"a link to nothing outside",
            [](const QString& s) { Link("../outside/none.xml", s + QStringLiteral("/setup.xml")); }, "set/setup.xml",
            "set", "set/setup.xml", S_IFREG, newMode},
        {"a link to a folder outside", [](const QString& s) { Link("../outside", s + QStringLiteral("/setup.xml")); },
            "set/setup.xml", "set", "set/setup.xml", S_IFREG, newMode},
        {"a link to a file inside",
            [](const QString& s) {
                WriteFile(s + QStringLiteral("/data/real.xml"), "old");
                ::chmod(EncodedPath(s + QStringLiteral("/data/real.xml")).constData(), 0640);
                // The only case whose link survives: it ends at a regular file inside, which takes
                // the content and keeps its 0640 mode.
                Link("data/real.xml", s + QStringLiteral("/setup.xml"));
            },
            "set/setup.xml", "set", "set/data/real.xml", S_IFLNK, 0640},
        {"a set reached through a link",
            [](const QString& s) {
                WriteFile(s + QStringLiteral("/setup.xml"), "old");
                // alias beside set names set, so the destination path passes through a link;
                // within is alias too, and the content lands in set/setup.xml.
                Link("set", s + QStringLiteral("/../alias"));
            },
            "alias/setup.xml", "alias", "set/setup.xml", S_IFREG, newMode},
        {"a folder leading out", [](const QString& s) { Link("../../outside", s + QStringLiteral("/data/sub")); },
            "set/data/sub/victim.sh", "set", "", S_IFLNK, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a clean set; alias is removed because one case makes it.
        QDir(set).removeRecursively();
        QFile::remove(mRoot.filePath(QStringLiteral("alias")));
        QDir().mkpath(set + QStringLiteral("/data"));
        c.make(set);
        // Snapshot taken before the replace, so any change outside, a mode included, fails the
        // case.
        const QMap<QString, QByteArray> before = Snapshot(outside);
        const QString destination = mRoot.filePath(QString::fromLatin1(c.destination));

        const ReplaceOutcome outcome =
            ReplaceFileVLX(destination, content, mRoot.filePath(QString::fromLatin1(c.within)));

        EXPECT_EQ(Snapshot(outside), before) << "nothing outside the set changes";
        EXPECT_TRUE(TempNames(set).isEmpty());
        EXPECT_TRUE(TempNames(set + QStringLiteral("/data")).isEmpty());
        // An empty written marks refusal, here the folder under data that leads out: the step is
        // Refused with EACCES.
        if (*c.written == 0) {
            EXPECT_EQ(outcome.step, ReplaceStep::Refused);
            EXPECT_EQ(outcome.errorNumber, EACCES);
            continue;
        }
        ASSERT_TRUE(outcome.Succeeded()) << static_cast<int>(outcome.step) << " " << outcome.errorNumber;
        // kind shows whether the destination is still a link, so it was followed, or is now a
        // regular file, so the link was replaced.
        EXPECT_EQ(LinkMode(destination) & S_IFMT, c.kind);
        const QString written = mRoot.filePath(QString::fromLatin1(c.written));
        EXPECT_EQ(ReadFile(written), content);
        EXPECT_EQ(LinkMode(written) & 07777, c.mode);
    }
}

TEST_F(ContainmentTest, WithoutAFolderToStayInALinkIsStillFollowedWhereverItLeads)
{
    Link("../outside/victim.sh", set + QStringLiteral("/setup.xml"));
    // With no folder to stay in, the replace follows the link out and writes victim.sh itself.
    ASSERT_TRUE(ReplaceFileVLX(set + QStringLiteral("/setup.xml"), QByteArrayView("new")).Succeeded());
    EXPECT_EQ(LinkMode(set + QStringLiteral("/setup.xml")) & S_IFMT, static_cast<mode_t>(S_IFLNK));
    EXPECT_EQ(ReadFile(outside + QStringLiteral("/victim.sh")), QByteArray("new"));
}

TEST_F(ContainmentTest, ADeletionWithinTheSetRemovesALinkNeverWhatItNames)
{
    WriteFile(set + QStringLiteral("/data/own.wav"), "own");
    // out.wav leads out, in.wav stays inside, and away is a folder link that leads out.
    Link("../../outside/victim.sh", set + QStringLiteral("/data/out.wav"));
    Link("own.wav", set + QStringLiteral("/data/in.wav"));
    Link("../../outside", set + QStringLiteral("/data/away"));
    QDir().mkpath(set + QStringLiteral("/data/folder"));
    const struct
    {
        const char* name;
        const char* item; // in set/data
        int result;
        bool gone;
    } cases[] = {
        {"a link to a file inside", "in.wav", 0, true},
        {"a file", "own.wav", 0, true},
        {"a link leading out", "out.wav", 0, true},
        {"a folder", "folder", EISDIR, false},
        {"an item of a folder leading out", "away/victim.sh", EACCES, false},
        {"a missing item", "none.wav", ENOENT, false},
    };
    // One snapshot serves every case, since no deletion may change anything outside.
    const QMap<QString, QByteArray> before = Snapshot(outside);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString item = set + QStringLiteral("/data/") + QString::fromLatin1(c.item);
        // The result is 0 on success or an errno value.
        EXPECT_EQ(DeleteItemWithinVLX(item, set), c.result);
        // A missing item is absent before and after, so it counts as gone even though the result
        // is ENOENT.
        EXPECT_EQ(LinkMode(item) == 0, c.gone || c.result == ENOENT);
        EXPECT_EQ(Snapshot(outside), before);
    }
}
