// The Create Trivia Set window: the set it makes, where it hands the set
// on, and the names and folders it refuses without making anything.
#include "core/AppHooks.h"
#include "core/GlobalMethods.h"
#include "core/Questions.h"
#include "platform/ApplicationInfo.h"
#include "sets/TriviaSetCreation.h"
#include "sets/TriviaSetFormat.h"
#include "sets/wndNewTriviaSet.h"
#include "support/QuestionAnswers.h"
#include "ui/controls/edit/TextFieldUndo.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QStandardPaths>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

// Every path these tests use sits under Qt's generic writable data location, which SetUp and
// TearDown delete recursively.
QString DataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString SetsFolder()
{
    // Sets live in data location / bundle identifier / "Trivia Sets". This is where a created set
    // is expected and where clashing entries are planted.
    return DataFolder() + QLatin1Char('/') + ApplicationInfo::BundleIdentifier() + QStringLiteral("/Trivia Sets");
}

// Every path below the data folder's parent, so a test sees anything made
// outside "Trivia Sets" too.
QStringList Everything()
{
    QStringList paths;
    QDirIterator it(QFileInfo(DataFolder()).absolutePath(),
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(it.next());
    // The list is sorted so that two snapshots compare equal regardless of the order the iterator
    // walks the tree.
    paths.sort();
    return paths;
}

// The fixture is also a QuestionAnswers, so its Answerer and whileAsked hook record the questions
// the window asks.
class wndNewTriviaSetTest : public testing::Test, public CantreloTest::QuestionAnswers
{
protected:
    void SetUp() override
    {
        // Each test starts with no data folder at all, so creation has to make the whole chain of
        // folders itself.
        QDir(DataFolder()).removeRecursively();
        // Messages and hook calls go into one list, so a test can check both what happened and in
        // which order.
        whileAsked = [this](
                         const Question& question) { calls.append(QStringLiteral("message: ") + FullText(question)); };
        Questions::SetAsker(Answerer());
        // Only the second and fourth hooks are filled in: one logs "reload", the other logs "open:
        // " with the path it is given. The rest are left empty.
        AppHooks::Install({{}, [this] { calls.append(QStringLiteral("reload")); }, {},
            [this](const QString& path) { calls.append(QStringLiteral("open: ") + path); }});
    }

    void TearDown() override
    {
        // Hooks and asker are cleared before the windows go, so nothing fired during teardown or
        // in later tests logs into this fixture.
        AppHooks::Install({});
        Questions::SetAsker({});
        // A QPointer to a window that has already been deleted yields null, and deleting null does
        // nothing.
        for (const QPointer<wndNewTriviaSet>& window : windows)
            delete window.data();
        // Pending deleteLater deletions run now, before the data folder is wiped.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QDir(DataFolder()).removeRecursively();
    }

    wndNewTriviaSet* Open()
    {
        auto* window = new wndNewTriviaSet();
        window->Show(true);
        windows.append(window);
        return window;
    }

    // A window counts as open while it still exists and has not marked itself closed for good.
    static bool IsOpen(const QPointer<wndNewTriviaSet>& window) { return window && !window->bClosedForSure; }

    QStringList calls;
    QList<QPointer<wndNewTriviaSet>> windows;
};

TEST_F(wndNewTriviaSetTest, ShowsItsFixedLayout)
{
    wndNewTriviaSet* window = Open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Create Trivia Set"));
    EXPECT_EQ(window->size(), QSize(439, 163));
    EXPECT_TRUE(window->HasCloseBoxVLX());
    EXPECT_FALSE(window->HasMinimizeBoxVLX());
    EXPECT_FALSE(window->HasMaximizeBoxVLX());
    EXPECT_FALSE(window->ResizeableVLX());
    EXPECT_EQ(window->lblBigInfo()->text(), QStringLiteral("Choose a unique name for the new trivia set."));
    EXPECT_EQ(window->lblSmallInfo(1)->text(), QStringLiteral("Name"));
    EXPECT_EQ(window->txtName()->maxLength(), 255);
    EXPECT_EQ(window->txtName()->geometry(), QRect(96, 89, 323, 22));
    EXPECT_TRUE(window->btnCreate()->isDefault());
    EXPECT_FALSE(window->btnCancel()->isDefault());
    // Escape is sent to the window but leaves it open; only Cancel closes it.
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(IsOpen(window)) << "Escape does not cancel";
    window->btnCancel()->click();
    EXPECT_FALSE(IsOpen(window));
    EXPECT_TRUE(calls.isEmpty());
    // Cancelling logs no hook call and leaves even the Trivia Sets folder uncreated.
    EXPECT_FALSE(QFileInfo::exists(SetsFolder())) << "Cancel makes nothing";
}

TEST_F(wndNewTriviaSetTest, ReturnCreatesTheSetWithItsFoldersThenOpensItAndRelistsTheSets)
{
    // The data folder is absent at this point, so Return must create every level down to the set.
    ASSERT_FALSE(QFileInfo::exists(DataFolder()));
    QPointer<wndNewTriviaSet> window = Open();
    QTest::keyClicks(window->txtName(), QStringLiteral("Party Night"));
    QTest::keyClick(window->txtName(), Qt::Key_Return);

    const QString set = SetsFolder() + QStringLiteral("/Party Night");
    EXPECT_FALSE(IsOpen(window));
    // The new set is opened first, and only then is the list of sets reloaded.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("open: ") + set, QStringLiteral("reload")}));
    EXPECT_TRUE(QFileInfo(set + QStringLiteral("/media")).isDir());
    EXPECT_TRUE(QDir(set + QStringLiteral("/media")).isEmpty());
    QFile setup(set + QStringLiteral("/setup.xml"));
    ASSERT_TRUE(setup.open(QIODevice::ReadOnly));
    // setup.xml must hold exactly these bytes: an empty song list with no whitespace.
    EXPECT_EQ(setup.readAll(), QByteArray("<?xml version='1.0'?><root><songs></songs></root>"));
    const auto songs = TriviaSetFormat::ReadSongs(set, TriviaSetFormat::ListMedia(set));
    ASSERT_TRUE(songs.has_value());
    EXPECT_TRUE(songs->Songs.isEmpty());
}

TEST_F(wndNewTriviaSetTest, RefusesNamesAndFoldersItCannotUseAndKeepsTheName)
{
    // These two labels only mark which failure a case expects; the loop below maps them to
    // NameTaken and SetFolderFailed and compares against the real message text.
    const QString taken = QStringLiteral("Message 3");
    const QString cannot = QStringLiteral("Message 4");
    // Names that are empty, contain a slash or colon, or are "." or ".." are refused silently. A
    // name already used by a folder, a file or a dangling link is refused as taken. The last name
    // is 255 "é" characters, 510 bytes in UTF-8, which exceeds the 255-byte name limit of common
    // file systems, so the folder cannot be made.
    const struct
    {
        const char* what;
        QString name;
        QString expected; // "" for no message
    } cases[] = {
        {"empty", QString(), QString()},
        {"a slash", QStringLiteral("../Escape"), QString()},
        {"a slash inside", QStringLiteral("a/b"), QString()},
        {"a colon", QStringLiteral("a:b"), QString()},
        {"dot", QStringLiteral("."), QString()},
        {"dot dot", QStringLiteral(".."), QString()},
        {"a set of that name", QStringLiteral("Existing Set"), taken},
        {"a file of that name", QStringLiteral("a file"), taken},
        {"a dangling link of that name", QStringLiteral("a link"), taken},
        {"a name the file system refuses", QString(255, QChar(0x00e9)), cannot},
    };
    ASSERT_TRUE(QDir().mkpath(SetsFolder() + QStringLiteral("/Existing Set/media")));
    QFile file(SetsFolder() + QStringLiteral("/a file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The link points at nothing, so it exists only as a link, yet its name must still count as
    // taken.
    ASSERT_TRUE(QFile::link(SetsFolder() + QStringLiteral("/nowhere"), SetsFolder() + QStringLiteral("/a link")));
    // The snapshot covers everything under the data folder's parent, so any file or folder a
    // refused case made anywhere would show up as a difference.
    const QStringList before = Everything();

    QPointer<wndNewTriviaSet> window = Open();
    // One window handles every case, so each refusal must leave it open with the typed name intact
    // for the next attempt.
    for (const auto& c : cases) {
        calls.clear();
        window->txtName()->setText(c.name);
        window->btnCreate()->click();
        ASSERT_TRUE(IsOpen(window)) << c.what;
        EXPECT_EQ(window->txtName()->text(), c.name) << c.what;
        EXPECT_EQ(Everything(), before) << c.what;
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(calls.isEmpty()) << c.what;
        } else {
            const auto status =
                c.expected == taken ? TriviaSetCreation::Status::NameTaken : TriviaSetCreation::Status::SetFolderFailed;
            EXPECT_EQ(calls, QStringList{QStringLiteral("message: ") + TriviaSetCreation::MessageFor(status)})
                << c.what;
        }
    }
    // The taken message begins with the request for a new name, two line ends, then the suggestion
    // to delete the existing set.
    EXPECT_TRUE(TriviaSetCreation::MessageFor(TriviaSetCreation::Status::NameTaken)
                    .startsWith(QStringLiteral("Another set with this name already exists. Please choose a new name.")
                        + GlobalMethods::EndOfLine() + GlobalMethods::EndOfLine()
                        + QStringLiteral("Alternatively, delete the existing set.")));
}

// Both windows are open before either creates anything, so the second one learns that the name is
// taken only when its Create is clicked. The three spaces are used as given, not trimmed away.
TEST_F(wndNewTriviaSetTest, ABlankNameIsANameAndASecondWindowFindsItTaken)
{
    QPointer<wndNewTriviaSet> first = Open();
    QPointer<wndNewTriviaSet> second = Open();
    first->txtName()->setText(QStringLiteral("   "));
    second->txtName()->setText(QStringLiteral("   "));
    first->btnCreate()->click();
    EXPECT_FALSE(IsOpen(first));
    EXPECT_TRUE(TriviaSetFormat::IsTriviaSet(SetsFolder() + QStringLiteral("/   ")));
    calls.clear();
    second->btnCreate()->click();
    EXPECT_TRUE(IsOpen(second));
    EXPECT_EQ(calls,
        QStringList{QStringLiteral("message: ") + TriviaSetCreation::MessageFor(TriviaSetCreation::Status::NameTaken)});
}

TEST_F(wndNewTriviaSetTest, ASetsFolderThatIsAFileIsReported)
{
    // Only the parent is created as a folder; a plain file then takes the Trivia Sets path, so
    // that folder cannot be made.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(SetsFolder()).absolutePath()));
    QFile file(SetsFolder());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QPointer<wndNewTriviaSet> window = Open();
    window->txtName()->setText(QStringLiteral("Party"));
    window->btnCreate()->click();
    EXPECT_TRUE(IsOpen(window));
    EXPECT_EQ(calls,
        QStringList{
            QStringLiteral("message: ") + TriviaSetCreation::MessageFor(TriviaSetCreation::Status::SetsFolderFailed)});
    EXPECT_TRUE(TriviaSetCreation::MessageFor(TriviaSetCreation::Status::SetsFolderFailed)
                    .startsWith(QStringLiteral("Failed to create a new trivia set as you could not create the Trivia "
                                               "Sets folder.")));
}

} // namespace
