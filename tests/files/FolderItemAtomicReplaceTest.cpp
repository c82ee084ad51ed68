/*
 * Tests saving by atomic replacement through both save paths in kSavers: ApplyXMLFile for a DOM
 * and SaveInfoToFileVLX for text. Each document carries a version and padding whose length depends
 * on that version, so WholeVersion can tell a complete file from a torn or mixed one. The cases
 * cover links and unwritable destinations, and the sweep of leftover temp files named with the
 * VLXTemp- prefix and twenty characters. They also cover saves killed part way in a child process,
 * and a small tmpfs that fills or turns read-only. The fixture's MessageRecorder collects shown
 * and logged messages, and mTemp gives a second folder that is also checked for leftovers.
 */
#include "files/FolderItemAtomicReplace.h"

#include "files/FolderItemSafeSave.h"
#include "files/XMLExtension.h"

#include "FilesTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtXml/QDomDocument>

#include <gtest/gtest.h>

#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace FilesTest;
using namespace FolderItemExtension;

namespace {

// Native bytes of the path, for the POSIX calls below.
QByteArray Path(const QString& path)
{
    return QFile::encodeName(path);
}

// Uses lstat, so a link reports its own mode rather than its target's; the links cases depend on
// this to check that a link stays a link.
mode_t ModeOf(const QString& path)
{
    struct stat info
    {
    };
    ::lstat(Path(path).constData(), &info);
    return info.st_mode;
}

// A document whose wholeness can be told: its version and the length of its
// padding, which grows with the version.
qsizetype PaddingOf(int version)
{
    // Padding cycles with version mod 7 between 150,000 and 330,066 characters. For example,
    // version 3 gives 150,000 + 3 × 30,011 = 240,033, so a file cut short or holding another
    // version fails the length check.
    return 150'000 + (version % 7) * 30'011;
}

QDomDocument Document(int version)
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("set"));
    root.setAttribute(QStringLiteral("version"), version);
    document.appendChild(root);
    // WholeVersion reads this back as the text of the padding child of the root.
    XMLExtension::SetString(root, QStringLiteral("padding"), QString(PaddingOf(version), QLatin1Char('a')), false);
    return document;
}

// The version of a whole document in the file, or -1.
int WholeVersion(const QString& file)
{
    QDomDocument document;
    // Content that does not parse, such as a file cut mid-write, gives -1.
    if (!document.setContent(ReadFile(file)))
        return -1;
    const QDomElement root = document.documentElement();
    bool ok = false;
    const int version = root.attribute(QStringLiteral("version")).toInt(&ok);
    const QString padding = root.firstChildElement(QStringLiteral("padding")).text();
    // A version that parses but comes with padding of another length also gives -1, so only one
    // complete document counts.
    return ok && padding.size() == PaddingOf(version) ? version : -1;
}

QString TempName(char fill)
{
    // A name of the exact leftover shape: the prefix and twenty copies of one character. The sweep
    // test varies the length, case and suffix around this shape.
    return QStringLiteral("VLXTemp-") + QString(20, QLatin1Char(fill));
}

// The two ways a document is saved, which share every failure but a write's.
struct Saver
{
    const char* name;
    std::function<bool(const QString& file, int version)> save;
};

// Both savers serialize the same Document, so WholeVersion reads the results of either alike.
const Saver kSavers[] = {
    {"XML",
        [](const QString& file, int version) { return XMLExtension::ApplyXMLFile(Document(version), file, false); }},
    {"text",
        [](const QString& file, int version) { return SaveInfoToFileVLX(file, Document(version).toString(), true); }},
};

class AtomicReplaceTest : public testing::Test
{
protected:
    QString Folder(const char* name)
    {
        const QString path = mDir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }

    TempFolderScope mTemp;
    QTemporaryDir mDir;
    MessageRecorder mMessages;
};

} // namespace

TEST_F(AtomicReplaceTest, ALinkIsKeptAndItsFileReplacedWhatMayNotBeWrittenIsRefused)
{
    // A refusal shows this heading and code 102's text, followed by the refused path.
    const QString access =
        QStringLiteral("Failed to save the destination file.\n\nAccessDenied (Code 102).\n\nAccess was "
                       "denied.\n\n");
    const struct
    {
        const char* name;
        // Makes the destination in set/ (with elsewhere/ beside it); the file
        // named in a refusal, or empty when the save goes through.
        std::function<QString(const QString& set, const QString& elsewhere)> make;
    } cases[] = {
        {"a link to a file",
            [](const QString& set, const QString& elsewhere) {
                // The link text is relative to set/ and lands on elsewhere/real.xml; the 0640 mode
                // is later checked to survive the save.
                WriteFile(elsewhere + QStringLiteral("/real.xml"), "old");
                ::chmod(Path(elsewhere + QStringLiteral("/real.xml")).constData(), 0640);
                ::symlink("../elsewhere/real.xml", Path(set + QStringLiteral("/setup.xml")).constData());
                return QString();
            }},
        {"a link to nothing",
            [](const QString& set, const QString&) {
                ::symlink("../elsewhere/real.xml", Path(set + QStringLiteral("/setup.xml")).constData());
                // A dangling link is refused, and nothing is created at its target.
                return set + QStringLiteral("/setup.xml");
            }},
        {"a read-only file",
            [](const QString& set, const QString&) {
                WriteFile(set + QStringLiteral("/setup.xml"), "old");
                ::chmod(Path(set + QStringLiteral("/setup.xml")).constData(), 0444);
                return set + QStringLiteral("/setup.xml");
            }},
        {"a link to a read-only file",
            [](const QString& set, const QString& elsewhere) {
                WriteFile(elsewhere + QStringLiteral("/real.xml"), "old");
                ::chmod(Path(elsewhere + QStringLiteral("/real.xml")).constData(), 0444);
                ::symlink("../elsewhere/real.xml", Path(set + QStringLiteral("/setup.xml")).constData());
                // The refusal names the link's target, not the link itself.
                return elsewhere + QStringLiteral("/real.xml");
            }},
        {"a read-only folder",
            [](const QString& set, const QString&) {
                // With set/ read-only, no file can be made beside the destination, so the save is
                // refused and names the file.
                WriteFile(set + QStringLiteral("/setup.xml"), "old");
                ::chmod(Path(set).constData(), 0555);
                return set + QStringLiteral("/setup.xml");
            }},
        {"a folder in the file's place",
            [](const QString& set, const QString&) {
                // A folder at the destination path is refused as well.
                QDir().mkpath(set + QStringLiteral("/setup.xml"));
                return set + QStringLiteral("/setup.xml");
            }},
    };
    for (const Saver& saver : kSavers) {
        for (const auto& entry : cases) {
            SCOPED_TRACE(std::string(saver.name) + ", " + entry.name);
            QTemporaryDir root;
            const QString set = root.filePath(QStringLiteral("set"));
            const QString elsewhere = root.filePath(QStringLiteral("elsewhere"));
            QDir().mkpath(set);
            QDir().mkpath(elsewhere);
            const QString destination = set + QStringLiteral("/setup.xml");
            const QString refused = entry.make(set, elsewhere);
            // Taken by lstat before the save, so a link's own mode is what gets compared
            // afterwards.
            const mode_t before = ModeOf(destination);
            // Refused cases record the named file's bytes to show afterwards that the file is
            // untouched.
            const QByteArray content = refused.isEmpty() ? QByteArray() : ReadFile(refused);
            const QStringList elsewhereBefore = QDir(elsewhere).entryList(QDir::Files);
            // Cleared for each case, so only this save's messages are compared.
            mMessages.shown.clear();
            bool saved = false;
            {
                // Only the save runs under the guard; set is made writable again right after, so
                // the checks and the temporary folder's removal can proceed.
                PermissionsEnforced enforced;
                saved = saver.save(destination, 3);
            }
            ::chmod(Path(set).constData(), 0755);

            EXPECT_EQ(ModeOf(destination), before); // a link stays a link
            // No temp file may remain on either side, whether the save went through or was
            // refused.
            EXPECT_TRUE(TempNames(set).isEmpty());
            EXPECT_TRUE(TempNames(elsewhere).isEmpty());
            if (refused.isEmpty()) {
                EXPECT_TRUE(saved);
                EXPECT_TRUE(mMessages.shown.isEmpty());
                // The link was followed: its target holds version 3 and keeps its 0640 mode.
                EXPECT_EQ(WholeVersion(elsewhere + QStringLiteral("/real.xml")), 3);
                EXPECT_EQ(ModeOf(elsewhere + QStringLiteral("/real.xml")) & 07777, 0640u);
            } else {
                EXPECT_FALSE(saved);
                EXPECT_EQ(mMessages.shown, QStringList{access + refused});
                EXPECT_EQ(ReadFile(refused), content);
                EXPECT_EQ(QDir(elsewhere).entryList(QDir::Files), elsewhereBefore); // nothing made through a link
            }
        }
    }
}

TEST_F(AtomicReplaceTest, OnlyLeftoversOfOursAreRemovedBeforeASave)
{
    const QString set = Folder("set");
    const QString outside = Folder("outside");
    int held = -1;
    const struct
    {
        const char* name;
        QString entry;
        std::function<void(const QString& path)> make;
        // Whether the save must delete this entry; only the exact-shaped plain file left by a
        // killed save is removed.
        bool removed;
    } cases[] = {
        {"a file a killed save left", TempName('k'), [](const QString& path) { WriteFile(path, "partial"); }, true},
        {"one with an extension", TempName('e') + QStringLiteral(".html"),
            [](const QString& path) { WriteFile(path, "page"); }, false},
        {"a shorter name", QStringLiteral("VLXTemp-abc"), [](const QString& path) { WriteFile(path, "x"); }, false},
        {"capitals", QStringLiteral("VLXTemp-") + QString(20, QLatin1Char('K')),
            [](const QString& path) { WriteFile(path, "x"); }, false},
        {"one a running save holds", TempName('h'),
            [&held](const QString& path) {
                WriteFile(path, "writing");
                // An exclusive flock marks the file as held by a running save. The descriptor
                // stays open until both saves are done.
                held = ::open(Path(path).constData(), O_RDONLY | O_CLOEXEC);
                ::flock(held, LOCK_EX);
            },
            false},
        {"a link", TempName('l'),
            [&outside](const QString& path) {
                // The link's target lies outside and must keep its content.
                WriteFile(outside + QStringLiteral("/target"), "kept");
                ::symlink(Path(outside + QStringLiteral("/target")).constData(), Path(path).constData());
            },
            false},
        {"a folder", TempName('d'), [](const QString& path) { QDir().mkpath(path); }, false},
        {"a file with a second name", TempName('n'),
            [&outside](const QString& path) {
                // A second hard link outside gives the file a link count of two, and such a file
                // must survive.
                WriteFile(path, "x");
                ::link(Path(path).constData(), Path(outside + QStringLiteral("/second")).constData());
            },
            false},
    };
    // Every entry is made before the saves, and the saves are expected to sweep only the first
    // entry.
    for (const auto& entry : cases)
        entry.make(set + QLatin1Char('/') + entry.entry);
    // A matching name in the temp folder is a caller's own file, and saving there must not remove
    // it.
    const QString inTemporaryFolder = mTemp.Path() + QLatin1Char('/') + TempName('t');
    WriteFile(inTemporaryFolder, "a caller's own");

    // Saving into set sweeps set; the second save does the same in the temp folder.
    ASSERT_TRUE(SaveInfoToFileVLX(set + QStringLiteral("/notes.txt"), QStringLiteral("n"), true));
    ASSERT_TRUE(SaveInfoToFileVLX(mTemp.Path() + QStringLiteral("/notes.txt"), QStringLiteral("n"), true));
    ::close(held);
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        const QFileInfo item(set + QLatin1Char('/') + entry.entry);
        // isSymLink also counts a link whose target is gone, which exists() alone would miss.
        EXPECT_EQ(item.exists() || item.isSymLink(), !entry.removed);
    }
    EXPECT_EQ(ReadFile(outside + QStringLiteral("/target")), QByteArray("kept"));
    EXPECT_TRUE(QFileInfo::exists(inTemporaryFolder));
}

TEST_F(AtomicReplaceTest, AKilledSaveLeavesTheTargetWholeAndNothingBehind)
{
    const QString set = Folder("set");
    const QString file = set + QStringLiteral("/setup.xml");
    // Version 0 is the known-whole starting point; each child writes versions from round × 100
    // upward.
    ASSERT_TRUE(SaveInfoToFileVLX(file, Document(0).toString(), true));
    // Seeded from the global generator, so each run kills at different moments.
    QRandomGenerator random(QRandomGenerator::global()->generate());
    for (int round = 1; round <= 25; ++round) {
        SCOPED_TRACE(round);
        // The child alternates the two savers by version parity and writes one byte to the pipe
        // after each finished save, so the parent can count completed saves.
        ChildProcess child([&file, round](int pipe) {
            for (int version = round * 100;; ++version) {
                if (!kSavers[version % 2].save(file, version))
                    return;
                if (::write(pipe, "s", 1) != 1)
                    return;
            }
        });
        // Kill it somewhere within one of its first saves.
        const qsizetype finished = random.bounded(0, 3);
        // Read must deliver all 0 to 2 bytes, meaning that many saves completed before the kill is
        // timed.
        ASSERT_EQ(child.Read(finished, 60'000).size(), finished);
        ::usleep(random.bounded(0, 4000)); // the moment to kill at, not a wait for anything
        child.Kill();

        const int version = WholeVersion(file);
        // Whatever the kill interrupted, the file must hold either the start version or one
        // complete child version; a torn file gives -1 and fails.
        EXPECT_TRUE(version == 0 || version >= 100) << version;
        // A fresh save, using this round's other saver, must also clear any leftover from the
        // killed one.
        ASSERT_TRUE(kSavers[round % 2].save(file, 0));
        EXPECT_EQ(WholeVersion(file), 0);
        EXPECT_TRUE(TempNames(set).isEmpty()) << TempNames(set).join(u' ').toStdString();
        EXPECT_TRUE(TempNames(mTemp.Path()).isEmpty()) << TempNames(mTemp.Path()).join(u' ').toStdString();
    }
    // Across all rounds, no message is shown to the user.
    EXPECT_TRUE(mMessages.shown.isEmpty());
}

TEST_F(AtomicReplaceTest, AFullOrReadOnlyDiskIsNamedAsTheCause)
{
    const QString disk = Folder("disk");
    const ChildRun run = RunInChild([&disk]() -> QByteArray {
        // Runs in a child so the private mount and remount stay out of the test process. 128k
        // cannot hold Document(1)'s 180,011-character padding, so the first saves fail for lack of
        // space.
        if (!MountPrivateTmpfs(disk, "size=128k"))
            return "unavailable";
        MessageRecorder messages;
        const QString xml = disk + QStringLiteral("/setup.xml");
        const QString text = disk + QStringLiteral("/notes.txt");
        WriteFile(xml, "<old/>");
        WriteFile(text, "old");
        QStringList results;
        // Each save adds three entries: the result, then the shown and the logged messages, each
        // joined by |. Both lists are cleared after.
        const auto note = [&](bool saved) {
            results << QString::number(saved) << messages.shown.join(u'|') << messages.logged.join(u'|');
            messages.shown.clear();
            messages.logged.clear();
        };
        note(XMLExtension::ApplyXMLFile(Document(1), xml, false));
        note(SaveInfoToFileVLX(text, Document(1).toString(), false));
        // Both files must still hold their old bytes, and no temp file may remain after the failed
        // saves.
        results << QString::fromUtf8(ReadFile(xml) + ReadFile(text)) << TempNames(disk).join(u' ');
        if (!RemountReadOnly(disk))
            return "unavailable";
        note(XMLExtension::ApplyXMLFile(Document(1), xml, true));
        note(SaveInfoToFileVLX(disk + QStringLiteral("/new.txt"), QStringLiteral("x"), false));
        return Pack(results);
    });
    ASSERT_TRUE(run.finished);
    // Where no tmpfs can be mounted, the test is skipped rather than failed.
    if (run.output == "unavailable")
        GTEST_SKIP() << "no private tmpfs can be mounted here";
    const QString full = QStringLiteral("No space left on disk (Code -34).\n\nThe destination disk was full.");
    const QString readOnly = QStringLiteral("Disk is read-only (Code -46).\n\nThe destination disk can only be read.");
    const QString failed = QStringLiteral("Failed to save the destination file.\n\n");
    // Fourteen entries in the order recorded. A full disk is shown for the XML save and logged
    // with errno 28 for the text save. Then come the old contents and the empty leftover list.
    // Last, read-only is logged for the XML save and shown for new.txt, each with its path.
    const QStringList expected = {
        QStringLiteral("0"),
        failed + full + QStringLiteral("\n\n") + disk + QStringLiteral("/setup.xml"),
        QString(),
        QStringLiteral("0"),
        QString(),
        QStringLiteral("There was en error writing to the destination file.\n\nError Number: 28\nError Message: No "
                       "space left on device"),
        QStringLiteral("<old/>old"),
        QString(),
        QStringLiteral("0"),
        QString(),
        failed + readOnly + QStringLiteral("\n\n") + disk + QStringLiteral("/setup.xml"),
        QStringLiteral("0"),
        failed + readOnly + QStringLiteral("\n\n") + disk + QStringLiteral("/new.txt"),
        QString(),
    };
    const QStringList results = Unpack(run.output);
    ASSERT_EQ(results.size(), expected.size()) << results.join(u'\n').toStdString();
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(results.at(i).toStdString(), expected.at(i).toStdString()) << i;
}
