/*
 * Tests how PreferencesDomain handles a scope path that is not a plain file. A FIFO must never be
 * opened in either scope, whether it is the path itself, the target of a link, or a file swapped
 * for a FIFO after it was read. A link may be written through only when it leads to a regular file
 * or to a missing file in a folder that exists. Each refusal must be logged once, with a line that
 * begins with the path as given, and the run goes on from memory. SpecialFiles makes the FIFOs and
 * sockets and reports what kind of file sits at a path.
 */
#include "platform/PreferencesDomain.h"

#include "platform/DebugLog.h"
#include "support/QtTestPrinters.h"
#include "support/SpecialFiles.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

using PreferencesDomain::Scope;
using SpecialFiles::KindAt;

class PreferencesFileKindsTest : public testing::Test
{
protected:
    ~PreferencesFileKindsTest() override
    {
        DebugLog::SetObserverForTesting({});
        PreferencesDomain::SetFilePath(Scope::CurrentUser, QString());
        PreferencesDomain::SetFilePath(Scope::AllUsers, QString());
    }

    // Gives a path inside the fixture's temporary folder.
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
};

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QJsonObject ReadJsonFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

std::string Joined(const QStringList& lines)
{
    return lines.join(u'\n').toStdString();
}

TEST_F(PreferencesFileKindsTest, AFifoIsNeverOpenedNorWrittenInEitherScope)
{
    enum class Setup { Fifo, LinkToFifo, FifoAfterRead };
    const struct
    {
        const char* name;
        Setup setup;
    } cases[] = {
        {"a FIFO", Setup::Fifo},
        {"a link to a FIFO", Setup::LinkToFifo},
        {"a file replaced by a FIFO during the run", Setup::FifoAfterRead},
    };
    // Each setup is run in both scopes, with a new folder for each pairing.
    for (const Scope scope : {Scope::CurrentUser, Scope::AllUsers}) {
        for (const auto& entry : cases) {
            SCOPED_TRACE(std::string(entry.name) + (scope == Scope::AllUsers ? ", all users" : ", current user"));
            QTemporaryDir folder;
            const QString fifo = folder.filePath(QStringLiteral("node"));
            // Only the link case uses a separate name, prefs.json, which leads to the node. In the
            // other cases the path is the node itself.
            const QString file =
                entry.setup == Setup::LinkToFifo ? folder.filePath(QStringLiteral("prefs.json")) : fifo;
            if (entry.setup == Setup::FifoAfterRead) {
                ASSERT_TRUE(WriteFile(file, R"({"Kept": {"type": "text", "value": "read"}})"));
            } else {
                ASSERT_TRUE(SpecialFiles::MakeFifo(fifo));
            }
            if (entry.setup == Setup::LinkToFifo) {
                ASSERT_TRUE(QFile::link(fifo, file));
            }
            QStringList logged;
            DebugLog::SetObserverForTesting([&](const QString& line) { logged << line; });

            QElapsedTimer clock;
            clock.start();
            bool released = false;
            {
                PreferencesDomain::SetFilePath(scope, file);
                // The releaser watches the FIFO. Whatever it reports as released must still be
                // false at the end.
                std::optional<SpecialFiles::FifoReleaser> releaser;
                if (entry.setup == Setup::FifoAfterRead) {
                    EXPECT_EQ(
                        PreferencesDomain::CopyValue(QStringLiteral("Kept"), scope), QVariant(QStringLiteral("read")));
                    // The FIFO replaces the file only after the read, so the domain already holds
                    // the value it read.
                    ASSERT_TRUE(QFile::remove(file));
                    ASSERT_TRUE(SpecialFiles::MakeFifo(fifo));
                    releaser.emplace(fifo);
                } else {
                    releaser.emplace(fifo);
                    // The path cannot be read, so this fails.
                    EXPECT_FALSE(PreferencesDomain::Synchronize(scope)); // it could not be read
                    EXPECT_FALSE(PreferencesDomain::CopyValue(QStringLiteral("Kept"), scope).isValid());
                }
                PreferencesDomain::SetValue(QStringLiteral("New"), 7, scope);
                // Each Synchronize after that is refused too, and the values stay in memory.
                EXPECT_FALSE(PreferencesDomain::Synchronize(scope));
                PreferencesDomain::SetValue(QStringLiteral("Later"), true, scope);
                EXPECT_FALSE(PreferencesDomain::Synchronize(scope));
                // The run goes on from memory.
                EXPECT_EQ(PreferencesDomain::CopyValue(QStringLiteral("New"), scope), QVariant(7));
                PreferencesDomain::SetValue(QStringLiteral("Unsaved"), 1, scope);
                // This runs any posted events while the FIFO is still in place, before the path is
                // cleared.
                QCoreApplication::sendPostedEvents();
                PreferencesDomain::SetFilePath(scope, QString()); // as at quit
                released = releaser->Released();
            }
            // Opening a FIFO for reading waits until a writer appears. The time bound makes any
            // such wait fail the case.
            EXPECT_LT(clock.elapsed(), 2000);
            EXPECT_FALSE(released) << "the FIFO was opened for reading";
            // The FIFO, and the link in that case, must still be there and of the same kind.
            EXPECT_EQ(KindAt(fifo), QStringLiteral("fifo"));
            if (entry.setup == Setup::LinkToFifo) {
                EXPECT_EQ(KindAt(file), QStringLiteral("link"));
            }
            // No other entry, such as a temporary or moved-aside file, may appear in the folder.
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size(),
                entry.setup == Setup::LinkToFifo ? 2 : 1);
            // Several calls were refused, but only one line may be logged.
            ASSERT_EQ(logged.size(), 1) << Joined(logged);
            EXPECT_TRUE(logged.first().startsWith(
                QStringLiteral("The preferences file ") + file + QStringLiteral(" is not a regular file.")))
                << logged.first().toStdString();
            DebugLog::SetObserverForTesting({});
        }
    }
}

TEST_F(PreferencesFileKindsTest, WritesGoThroughALinkOnlyToARegularFileOrAMissingOneInAFolder)
{
    const QString socket = Path("socket");
    // A listening socket supplies a path that is neither a regular file nor missing.
    const int listening = SpecialFiles::MakeSocket(socket);
    ASSERT_GE(listening, 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("store")));
    // The regular target starts with a Kept entry, which must still be there after New is written
    // through the link.
    ASSERT_TRUE(WriteFile(Path("store/regular.json"), R"({"Kept": {"type": "text", "value": "read"}})"));
    const struct
    {
        const char* name;
        const char* target;
        bool written;
        // This is null when the write is allowed and no log line is checked.
        const char* refusal; // the end of the logged line when refused
    } cases[] = {
        {"to a regular file", "store/regular.json", true, nullptr},
        {"to a missing file in a folder", "store/missing.json", true, nullptr},
        {"to a socket", "socket", false, " is not a regular file."},
        {"to a missing file in a missing folder", "absent/prefs.json", false, " is a link to \""},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        const QString target = Path(entry.target);
        const QString link = Path("link.json");
        // The link from the previous case is removed so that a new link can be made to this case's
        // target.
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(target, link));
        // The kind is noted beforehand, so that a refused target can be shown to be unchanged.
        const QString kindBefore = KindAt(target);
        QStringList logged;
        DebugLog::SetObserverForTesting([&](const QString& line) { logged << line; });
        PreferencesDomain::SetFilePath(Scope::CurrentUser, link);

        PreferencesDomain::SetValue(QStringLiteral("New"), QStringLiteral("written"), Scope::CurrentUser);
        EXPECT_EQ(PreferencesDomain::Synchronize(Scope::CurrentUser), entry.written);
        // The path is cleared before the files are checked, as at quit.
        PreferencesDomain::SetFilePath(Scope::CurrentUser, QString());
        DebugLog::SetObserverForTesting({});

        EXPECT_EQ(KindAt(link), QStringLiteral("link"));
        if (entry.written) {
            EXPECT_EQ(KindAt(target), QStringLiteral("file"));
            EXPECT_EQ(ReadJsonFile(target).value(QLatin1String("New")).toObject().value(QLatin1String("value")),
                QStringLiteral("written"));
        } else {
            EXPECT_EQ(KindAt(target), kindBefore);
            // A refused write must not create the missing folder.
            EXPECT_FALSE(QFileInfo::exists(Path("absent")));
        }
        if (entry.refusal) {
            ASSERT_EQ(logged.size(), 1) << Joined(logged);
            // The log line names the link, not the target it leads to.
            EXPECT_TRUE(logged.first().startsWith(
                QStringLiteral("The preferences file ") + link + QString::fromLatin1(entry.refusal)))
                << logged.first().toStdString();
        }
    }
    // Writing through the link to the regular file added New and kept the Kept entry that was
    // already there.
    EXPECT_EQ(
        ReadJsonFile(Path("store/regular.json")).value(QLatin1String("Kept")).toObject().value(QLatin1String("value")),
        QStringLiteral("read"));
    SpecialFiles::CloseSocket(listening);
}

} // namespace
