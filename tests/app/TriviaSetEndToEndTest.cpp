// A trivia set from its creation to a game, through the program as the start
// routine wires it: New Trivia Set makes the set and opens its editor, songs
// come from audio files chosen in the file panel, their names, hints and
// notes are typed and undone, rows are reordered and removed, the set is
// saved, closed and opened again, and the New Game window plays it.
#include "ShellFixture.h"
#include "ShellWindows.h"
#include "sets/MediaTestSupport.h"

#include "app/App.h"
#include "app/MenuCommandRouter.h"
#include "app/ProgramEntry.h"
#include "app/Startup.h"
#include "app/menuMain.h"
#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "engine/CNLGame.h"
#include "game/wndGame.h"
#include "game/wndGameSetup.h"
#include "platform/MoviePlayerVLX.h"
#include "sets/SongMediaImporter.h"
#include "sets/TriviaEditorQuestions.h"
#include "sets/TriviaSongListbox.h"
#include "sets/wndNewTriviaSet.h"
#include "sets/wndTriviaEditor.h"
#include "support/WaitFor.h"
#include "ui/controls/drawn/SidebarListbox.h"
#include "ui/controls/drawn/UtilityButtonBar.h"
#include "ui/controls/edit/TextAreaUndo.h"
#include "ui/controls/edit/TextFieldUndo.h"
#include "ui/windows/FilePanels.h"
#include "ui/windows/WindowListVLX.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

// A song player that plays nothing and remembers what it was given.
class SilentPlayer final : public MoviePlayerVLX
{
public:
    // The player keeps a reference to the caller's list, which must outlive it. Here that list is
    // the fixture's played member.
    explicit SilentPlayer(QStringList& opened)
        : mOpened(opened)
    {
    }
    bool OpenMovie(const QString& path) override
    {
        // Every path given is recorded, even one that names no file. HasMovie turns true only for
        // a path naming a regular file.
        mOpened.append(path);
        mHas = QFileInfo(path).isFile();
        return mHas;
    }
    bool HasMovie() const override { return mHas; }
    void Play() override { }
    void Stop() override { }
    void CloseMovie() override { mHas = false; }
    void SetLooping(bool) override { }

private:
    QStringList& mOpened;
    bool mHas = false;
};

using ShellWindows::Rows;

class TriviaSetEndToEndTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        InstallProgramServices();
        // Each player the program asks for writes into played. The file panels answer from the
        // front of chooses, and answer with an empty string once it is empty.
        services.MoviePlayers = [this] { return std::make_unique<SilentPlayer>(played); };
        AnswerFilePanels([this] { return chooses.isEmpty() ? QString() : chooses.takeFirst(); });
        // Full screen, random song picking and the host panel are switched off. With random
        // picking off, the game's current song can be expected to be the first row.
        for (QLatin1StringView key :
            {PreferenceKeys::FullScreen, PreferenceKeys::PickSongsAtRandom, PreferenceKeys::HostPanelEnabled})
            CorePreferences::SetPrefsValue(key, false, false);
        ASSERT_TRUE(Startup::LoadEssentials());
        ASSERT_TRUE(Startup::StandardInitialize(true, true));
        // Start-up messages are cleared, so later checks see only what the test itself caused.
        messages.clear();
    }

    void TearDown() override
    {
        for (wndTriviaEditor* editor : ShellWindows::Open<wndTriviaEditor>())
            editor->SetContentsChanged(false);
        ShellFixture::TearDown();
    }

    QString Audio(const QString& name, int tone)
    {
        const QString path = QDir(temp.path()).filePath(QStringLiteral("Music/") + name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // Tone 4 gives WavBytes(180) and tone 5 gives WavBytes(200).
        file.write(MediaTest::WavBytes(100 + 20 * tone)); // each file of its own length
        return path;
    }

    static void Select(wndTriviaEditor& editor, qint32 row)
    {
        // Going through -1 first makes the selection change even when the row asked for is already
        // selected.
        editor.lstSongs()->SetListIndex(-1);
        editor.lstSongs()->SetListIndex(row);
    }

    QStringList chooses;
    QStringList played;
};

TEST_F(TriviaSetEndToEndTest, ASetIsCreatedFilledEditedSavedReopenedAndPlayed)
{
    ASSERT_EQ(ShellWindows::Open<wndGameSetup>().size(), 1);
    wndGameSetup* wizard = ShellWindows::Open<wndGameSetup>().first();

    ShellWindows::Choose(MenuCommandVLX::GameNewTriviaSet);
    ASSERT_EQ(ShellWindows::Open<wndNewTriviaSet>().size(), 1);
    ShellWindows::Open<wndNewTriviaSet>().first()->txtName()->setText(QStringLiteral("Party Mix"));
    ShellWindows::Open<wndNewTriviaSet>().first()->btnCreate()->click();
    ASSERT_EQ(ShellWindows::Open<wndTriviaEditor>().size(), 1);
    wndTriviaEditor* editor = ShellWindows::Open<wndTriviaEditor>().first();
    const QString folder = editor->SetFolder();
    EXPECT_TRUE(Rows(*wizard->lstTriviaSet()).contains(QStringLiteral("Party Mix")));

    // Four songs from the file panel; the copies run one after the other.
    chooses = {Audio(QStringLiteral("Alpha.wav"), 4), Audio(QStringLiteral("Bravo.wav"), 5),
        Audio(QStringLiteral("Charlie.wav"), 6), Audio(QStringLiteral("Delta.wav"), 7)};
    // Each push takes one path from chooses. The wait allows up to 30000 ms for all four copies,
    // and rows are named after the files without their extension.
    for (int i = 0; i < 4; ++i)
        editor->btnAddSong()->Push();
    CANTRELO_WAIT_TRUE_FOR(!editor->MediaImporter()->IsBusy(), 30000);
    ASSERT_EQ(Rows(*editor->lstSongs()), QStringList({"Alpha", "Bravo", "Charlie", "Delta"}))
        << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(editor->ContentsChanged());

    // Typed details, one of them undone.
    Select(*editor, 0);
    // The clicks append to the existing name, so "Alpha" becomes "Alpha Theme".
    QTest::keyClicks(editor->txtSongName(), QStringLiteral(" Theme"));
    QTest::keyClicks(editor->txtHint1(), QStringLiteral("Greek"));
    editor->txtHint2()->insert(QStringLiteral("oops")); // pasted: one undo state
    // The single undo removes the whole pasted "oops", leaving Hint2 empty again.
    ASSERT_TRUE(editor->txtHint2()->RunEditCommand(EditCommandVLX::EditUndo));
    EXPECT_EQ(editor->SongAt(0).Hint2, QString());
    QTest::keyClicks(editor->txtHint2(), QStringLiteral("Letter"));
    editor->txtNotes()->SetText(QStringLiteral("Play it loud"));
    // Row 2 is still Charlie here, because nothing has been reordered yet.
    Select(*editor, 2);
    QTest::keyClicks(editor->txtHint3(), QStringLiteral("Chaplin"));

    // Delta to the top; Bravo goes, and its file with it.
    Select(*editor, 3);
    // Dropping Delta at 0 gives Delta, Alpha Theme, Bravo, Charlie. Row 2 is then Bravo, and "Yes"
    // answers the removal question.
    ASSERT_TRUE(editor->lstSongs()->DropSelectedRowsAt(0));
    Select(*editor, 2);
    answers = {QStringLiteral("Yes")};
    editor->btnDeleteSong()->Push();
    ASSERT_EQ(Rows(*editor->lstSongs()), QStringList({"Delta", "Alpha Theme", "Charlie"}));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/media/Bravo.wav")));

    ShellWindows::Choose(MenuCommandVLX::FileSave);
    EXPECT_FALSE(editor->ContentsChanged());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    editor->close();
    // The only question so far is the one from removing Bravo, so closing the saved editor asked
    // nothing.
    EXPECT_EQ(questions, QStringList{TriviaEditorQuestions::RemoveSongsText()}) << "a saved set closes unasked";

    App::Instance()->Event_OpenDocument(folder);
    ASSERT_EQ(ShellWindows::Open<wndTriviaEditor>().size(), 1);
    editor = ShellWindows::Open<wndTriviaEditor>().first();
    EXPECT_EQ(Rows(*editor->lstSongs()), QStringList({"Delta", "Alpha Theme", "Charlie"}));
    // After the reorder Alpha Theme is row 1. Its Hint3 was never typed, so it reloads empty.
    const CNLSong alpha = editor->SongAt(1);
    EXPECT_EQ(QStringList({alpha.Hint1, alpha.Hint2, alpha.Hint3, alpha.Notes}),
        QStringList({"Greek", "Letter", "", "Play it loud"}));
    EXPECT_EQ(editor->SongAt(2).Hint3, QStringLiteral("Chaplin"));
    editor->close();

    ShellWindows::BeginGame(*wizard, {QStringLiteral("Reds"), QStringLiteral("Blues")}, QStringLiteral("Party Mix"));
    ASSERT_EQ(ShellWindows::Open<wndGame>().size(), 1);
    CNLGame* game = ShellWindows::Open<wndGame>().first()->Game();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->SongCount(), 3);
    ASSERT_TRUE(game->CurrentSong().has_value());
    EXPECT_EQ(game->CurrentSong()->SongName, QStringLiteral("Delta"));
    ASSERT_FALSE(played.isEmpty());
    // Paths are compared in canonical form, so the player must have opened the copy in the set's
    // media folder, not the original file in Music.
    EXPECT_EQ(QFileInfo(played.last()).canonicalFilePath(),
        QFileInfo(folder + QStringLiteral("/media/Delta.wav")).canonicalFilePath());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}

} // namespace
