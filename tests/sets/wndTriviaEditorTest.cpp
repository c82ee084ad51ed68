// The trivia-set editor over real set folders: opening and its messages, the
// detail page following the selection, editing with undo, saving and
// reopening, a failed save, and the unsaved-changes question on closing.
#include "TriviaEditorFixture.h"

#include "core/SmartFolderItemVLX.h"
#include "sets/TriviaSetFormat.h"
#include "sets/TriviaSongListbox.h"
#include "sets/wndServerSync.h"
#include "sets/wndTriviaEditor.h"
#include "ui/controls/drawn/UtilityButtonBar.h"
#include "ui/controls/edit/TextAreaUndo.h"
#include "ui/controls/edit/TextFieldUndo.h"
#include "ui/windows/WindowListVLX.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include <csignal>
#include <sys/resource.h>

namespace {

// Adds set builders and readers to the editor fixture; each test opens an editor on a set folder
// and then checks the fixture's collected messages, questions, answers and reload count.
class wndTriviaEditorTest : public TriviaEditorFixture
{
protected:
    // Three songs: one with its file, one whose name comes from its file,
    // one whose file is missing from the media folder.
    QString ThreeSongSet()
    {
        // Each song lists its file, name, first hint and notes; the last list names the files
        // placed in the media folder. "intro.theme.wav" differs from the second song's
        // "Intro.Theme.WAV" only in letter case, and gone.wav is left out, so the third song has
        // no file.
        return MakeSet(QStringLiteral("Quiz"),
            {{QStringLiteral("one.wav"), QStringLiteral("One"), QStringLiteral("first"), QStringLiteral("note")},
                {QStringLiteral("Intro.Theme.WAV"), QString(), {}, {}},
                {QStringLiteral("gone.wav"), QStringLiteral("Gone"), {}, {}}},
            {QStringLiteral("one.wav"), QStringLiteral("intro.theme.wav")});
    }

    // Reads setup.xml as raw bytes so tests compare exactly what reached disk; a file that cannot
    // be opened reads as an empty array instead of failing here.
    static QByteArray Setup(const QString& folder)
    {
        QFile file(folder + QStringLiteral("/setup.xml"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The tests read page 0 as no selection, 1 as several songs and 2 as one song's fields.
    static int Page(const wndTriviaEditor& editor) { return editor.panSongDetails()->currentIndex(); }
};

TEST_F(wndTriviaEditorTest, OpensWithEverySongListedAndTheDetailPageFollowsTheSelection)
{
    wndTriviaEditor* editor = Open(ThreeSongSet());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(questions.isEmpty());
    // The second song has no stored name, so its row shows the file name less its last extension:
    // "Intro.Theme.WAV" becomes "Intro.Theme", and the inner dot stays.
    EXPECT_EQ(Rows(*editor), QStringList({"One", "Intro.Theme", "Gone"}));
    EXPECT_FALSE(editor->ContentsChanged());
    // The "[*]" placeholder stays in the title; Qt shows it as an asterisk only while
    // isWindowModified is true.
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Trivia Editor \u2014 Quiz[*]"));
    EXPECT_FALSE(editor->isWindowModified());
    EXPECT_EQ(Page(*editor), 0);
    EXPECT_EQ(editor->panSongDetails()->currentWidget(), editor->lblNoSelection());
    EXPECT_EQ(editor->lblNoSelection()->text(), QStringLiteral("No song selected"));
    EXPECT_FALSE(editor->btnDeleteSong()->isEnabled());
    EXPECT_TRUE(editor->SongAt(1).MediaFile != nullptr) << "the file name matches whatever its letter case";
    EXPECT_TRUE(editor->SongAt(2).MediaFile == nullptr);

    // One selected row turns to page 2 and fills every field from that song.
    Select(*editor, {0});
    EXPECT_EQ(Page(*editor), 2);
    EXPECT_EQ(editor->txtSongName()->text(), QStringLiteral("One"));
    EXPECT_EQ(editor->txtHint1()->text(), QStringLiteral("first"));
    EXPECT_EQ(editor->txtNotes()->Text(), QStringLiteral("note"));
    EXPECT_EQ(editor->lblFileName()->text(), QStringLiteral("one.wav"));
    EXPECT_TRUE(editor->btnDeleteSong()->isEnabled());
    EXPECT_FALSE(editor->ContentsChanged()) << "selecting changes nothing";

    Select(*editor, {2});
    EXPECT_EQ(editor->lblFileName()->text(), QStringLiteral("gone.wav")) << "a missing file keeps its stored name";
    // Two rows show page 1, and delete stays enabled, so it works on several songs at once.
    Select(*editor, {0, 2});
    EXPECT_EQ(Page(*editor), 1);
    EXPECT_EQ(editor->panSongDetails()->currentWidget(), editor->lblMultiSelected());
    EXPECT_EQ(editor->lblMultiSelected()->text(), QStringLiteral("Multiple songs selected"));
    EXPECT_TRUE(editor->btnDeleteSong()->isEnabled());
    Select(*editor, {});
    EXPECT_EQ(Page(*editor), 0);
    EXPECT_FALSE(editor->btnDeleteSong()->isEnabled());
}

// Each case writes its own setup bytes; withMedia false leaves the media folder out. An unparsable
// or empty file asks the load-failed question and shows no rows, while a missing media folder
// reports a message and still lists the song.
TEST_F(wndTriviaEditorTest, WhatASetLacksIsReportedBeforeTheEditorShows)
{
    const QString media = QStringLiteral("Failed to locate the media folder for this trivia set.");
    const struct
    {
        const char* name;
        QByteArray setup;
        bool withMedia;
        QStringList messages;
        QStringList questions;
        QStringList rows;
    } cases[] = {
        {"a new set", "<?xml version='1.0'?><root><songs></songs></root>", true, {}, {}, {}},
        {"no media folder", SetupXml({{QStringLiteral("a.wav"), QStringLiteral("A"), {}, {}}}), false, {media}, {},
            {"A"}},
        {"no document", "<root><songs>", true, {}, {TriviaEditorQuestions::LoadFailedText()}, {}},
        {"an empty file", "", true, {}, {TriviaEditorQuestions::LoadFailedText()}, {}},
    };
    // The fixture keeps messages and questions across opens, so both are cleared before each case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        questions.clear();
        wndTriviaEditor* editor = Open(MakeSetWithSetup(QString::fromLatin1(c.name), c.setup, {}, c.withMedia));
        // Only the first line of each message is compared, so detail text below the heading may
        // vary.
        QStringList headings;
        for (const QString& message : std::as_const(messages))
            headings.append(message.section(QLatin1Char('\n'), 0, 0));
        EXPECT_EQ(headings, c.messages);
        EXPECT_EQ(questions, c.questions);
        EXPECT_EQ(Rows(*editor), c.rows);
        EXPECT_FALSE(editor->ContentsChanged());
        EXPECT_EQ(Page(*editor), 0);
    }
}

TEST_F(wndTriviaEditorTest, EditedFieldsGoIntoTheSongAndUndoTakesThemBack)
{
    wndTriviaEditor* editor = Open(ThreeSongSet());
    Select(*editor, {1});
    // The typed "!" lands after the name, and both the row and the song take it at once.
    QTest::keyClicks(editor->txtSongName(), QStringLiteral("!"));
    EXPECT_EQ(Rows(*editor).at(1), QStringLiteral("Intro.Theme!")) << "the row follows the name at once";
    EXPECT_EQ(editor->SongAt(1).SongName, QStringLiteral("Intro.Theme!"));
    EXPECT_TRUE(editor->ContentsChanged());

    // Text set from code, not typed, still reaches the song.
    editor->txtHint2()->setText(QStringLiteral("Second"));
    editor->txtNotes()->SetText(QStringLiteral("Loud\nintro"));
    EXPECT_EQ(editor->SongAt(1).Hint2, QStringLiteral("Second"));
    EXPECT_EQ(editor->SongAt(1).Notes, QStringLiteral("Loud\nintro"));
    EXPECT_EQ(Rows(*editor).at(1), QStringLiteral("Intro.Theme!")) << "a hint leaves the row alone";

    // Undo in the name field removes the "!", and the row follows again; the assertion stops the
    // test if no undo step was recorded.
    ASSERT_TRUE(editor->txtSongName()->RunEditCommand(EditCommandVLX::EditUndo));
    EXPECT_EQ(editor->txtSongName()->text(), QStringLiteral("Intro.Theme"));
    EXPECT_EQ(Rows(*editor).at(1), QStringLiteral("Intro.Theme"));
    // SetText was recorded as an undoable step, so undo returns the notes to empty.
    ASSERT_TRUE(editor->txtNotes()->RunEditCommand(EditCommandVLX::EditUndo));
    EXPECT_EQ(editor->SongAt(1).Notes, QString());

    // Undo starts over with each song: it never brings another song's text.
    Select(*editor, {0});
    editor->txtHint1()->RunEditCommand(EditCommandVLX::EditUndo);
    EXPECT_EQ(editor->SongAt(0).Hint1, QStringLiteral("first"));
    // Song 1's second hint, set before the switch, is untouched by the undo run on song 0.
    EXPECT_EQ(editor->SongAt(1).Hint2, QStringLiteral("Second"));
}

// The song's name and hints hold 255 characters, its notes 1,024: text
// typed or pasted past that is cut at the limit, and text of exactly the
// limit is kept whole, in the field and in the song.
TEST_F(wndTriviaEditorTest, EachDetailFieldKeepsTextUpToItsLimitAndCutsTheRest)
{
    wndTriviaEditor* editor = Open(ThreeSongSet());
    Select(*editor, {0});
    const struct
    {
        const char* field;
        QWidget* control;
        int limit;
        // A pointer to the CNLSong member that the control writes, read as SongAt(0).*stored.
        QString CNLSong::*stored;
    } fields[] = {
        {"song name", editor->txtSongName(), 255, &CNLSong::SongName},
        {"first hint", editor->txtHint1(), 255, &CNLSong::Hint1},
        {"second hint", editor->txtHint2(), 255, &CNLSong::Hint2},
        {"third hint", editor->txtHint3(), 255, &CNLSong::Hint3},
        {"notes", editor->txtNotes(), 1024, &CNLSong::Notes},
    };
    // The single-line fields are TextFieldUndo; any other control is taken as the notes'
    // TextAreaUndo.
    const auto textOf = [](QWidget* control) {
        if (auto* field = qobject_cast<TextFieldUndo*>(control))
            return field->text();
        return static_cast<TextAreaUndo*>(control)->Text();
    };
    const auto clear = [](QWidget* control) {
        if (auto* field = qobject_cast<TextFieldUndo*>(control))
            field->clear();
        else
            static_cast<TextAreaUndo*>(control)->clear();
    };
    // The text goes through the clipboard, so the limit is checked on pasted text as well as on
    // typed keys.
    const auto paste = [](QWidget* control, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        if (auto* field = qobject_cast<TextFieldUndo*>(control))
            field->paste();
        else
            static_cast<TextAreaUndo*>(control)->paste();
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.field);
        f.control->setFocus();
        // For the 255 limit this is 254 'a' and a final 'z', 255 in all; the 'z' shows that the
        // last character kept is not dropped.
        const QString exact = QString(f.limit - 1, QLatin1Char('a')) + QLatin1Char('z');
        clear(f.control);
        paste(f.control, exact);
        EXPECT_EQ(textOf(f.control), exact) << "exactly the limit is kept";
        EXPECT_EQ(editor->SongAt(0).*f.stored, exact);
        // Two more keys at the limit must leave both the field and the song unchanged.
        QTest::keyClicks(f.control, QStringLiteral("xy"));
        EXPECT_EQ(textOf(f.control), exact) << "typing at the limit adds nothing";
        EXPECT_EQ(editor->SongAt(0).*f.stored, exact);

        clear(f.control);
        // For the notes this is 1,024 'b' and the 14 characters of "past the limit", 1,038 in all;
        // the field and the song keep the 1,024 'b' only.
        paste(f.control, QString(f.limit, QLatin1Char('b')) + QStringLiteral("past the limit"));
        EXPECT_EQ(textOf(f.control), QString(f.limit, QLatin1Char('b'))) << "a longer paste is cut at the limit";
        EXPECT_EQ(editor->SongAt(0).*f.stored, QString(f.limit, QLatin1Char('b')));
    }
}

TEST_F(wndTriviaEditorTest, SavingWritesEverySongInOrderAndAReopeningReadsThemBack)
{
    const QString folder = ThreeSongSet();
    wndTriviaEditor* editor = Open(folder);
    Select(*editor, {0});
    // Ampersand, angle brackets, percent sign, an accented letter and a newline must be escaped or
    // encoded in XML and still read back unchanged.
    const QString tricky = QStringLiteral("Rock & <Roll> 100% caf\u00e9\nline");
    editor->txtSongName()->setText(QStringLiteral("Rock & Roll"));
    editor->txtHint3()->setText(tricky);
    Select(*editor, {2});
    // The third song's name is emptied; on reopening it comes back as "gone".
    editor->txtSongName()->setText(QString());
    EXPECT_TRUE(editor->isWindowModified()) << "the title bar marks unsaved changes";

    // A good save clears the changed state and the window mark, and rebuilds the New Game lists
    // once.
    EXPECT_TRUE(editor->SaveConfig());
    EXPECT_FALSE(editor->ContentsChanged());
    EXPECT_FALSE(editor->isWindowModified());
    EXPECT_EQ(reloads, 1) << "the New Game lists are rebuilt";
    EXPECT_TRUE(messages.isEmpty());
    const QByteArray saved = Setup(folder);
    // Counted on the raw bytes: an empty Hint2 must be written as an open and a close tag, because
    // a self-closing "<Hint2/>" would not be counted.
    EXPECT_EQ(saved.count("<song>"), 3);
    EXPECT_EQ(saved.count("<Hint2>"), 3) << "six values for every song, empty ones too";
    EXPECT_TRUE(saved.contains("<SongName>Intro.Theme</SongName>")) << "a name taken from the file is written";

    // The first editor is deleted before the folder opens again, so the second reads only what
    // reached disk.
    delete editor;
    wndTriviaEditor* reopened = Open(folder);
    EXPECT_EQ(Rows(*reopened), QStringList({"Rock & Roll", "Intro.Theme", "gone"}))
        << "an emptied name comes back as the file name less its extension";
    EXPECT_EQ(reopened->SongAt(0).Hint3, tricky);
    EXPECT_EQ(reopened->SongAt(2).MediaFileName, QStringLiteral("gone.wav")) << "a missing file's name is kept";
}

TEST_F(wndTriviaEditorTest, AFailedSaveKeepsTheOldFileWholeAndTheEditsUnsaved)
{
    const QString folder = ThreeSongSet();
    const QByteArray before = Setup(folder);
    wndTriviaEditor* editor = Open(folder);
    Select(*editor, {0});
    // 1,000 characters of notes make the document far larger than the 64-byte limit set below.
    editor->txtNotes()->SetText(QString(1000, QLatin1Char('n')));

    // No file may grow past a few bytes while the editor saves.
    std::signal(SIGXFSZ, SIG_IGN);
    // The current limits are kept so they can be restored right after each save.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // The soft limit drops to 64 bytes; with SIGXFSZ ignored, a write past it fails with an error
    // instead of ending the process.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit is lowered only around the save, so the test's own reads and the fixture are not
    // bound by it.
    const bool written = editor->SaveConfig();
    ::setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_FALSE(written);
    // The old file must keep every byte, and the listing, which includes hidden files, must hold
    // setup.xml alone.
    EXPECT_EQ(Setup(folder), before);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"setup.xml"})
        << "no temporary file stays";
    EXPECT_TRUE(editor->ContentsChanged());
    EXPECT_EQ(editor->SongAt(0).Notes.size(), 1000);
    // A failed save neither rebuilds the New Game lists nor clears the edits.
    EXPECT_EQ(reloads, 0);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith(QStringLiteral("Failed to save"))) << messages.first().toStdString();

    // From the close question the editor stays open.
    answers = {QStringLiteral("Save")};
    ::setrlimit(RLIMIT_FSIZE, &small);
    // The limit is lowered again so the Save answer fails too; the editor then stays open, still
    // changed, and the file keeps its old bytes.
    editor->close();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_TRUE(IsOpen(editor));
    EXPECT_TRUE(editor->ContentsChanged());
    EXPECT_EQ(Setup(folder), before);
}

TEST_F(wndTriviaEditorTest, ASetupFileLinkedOutOfTheSetIsRecreatedInsideAndItsTargetKept)
{
    const QString folder = MakeSetWithSetup(QStringLiteral("Linked"), "", {});
    // A file outside the set folder, whose bytes are checked after the save.
    const QString victim = scratch.filePath(QStringLiteral("outside/victim.sh"));
    QDir().mkpath(scratch.filePath(QStringLiteral("outside")));
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\necho victim\n");
    }
    QFile::remove(folder + QStringLiteral("/setup.xml"));
    // setup.xml becomes a relative link that climbs out of the set folder to the outside file.
    ASSERT_TRUE(QFile::link(QStringLiteral("../outside/victim.sh"), folder + QStringLiteral("/setup.xml")));

    wndTriviaEditor* editor = Open(folder);
    // Opening through the link reads the script as a setup document, which fails, so the
    // load-failed question is asked.
    EXPECT_EQ(questions, QStringList{TriviaEditorQuestions::LoadFailedText()});
    // The save must leave the outside file's bytes as they were and put a regular setup.xml in the
    // folder, holding an empty songs element.
    ASSERT_TRUE(editor->SaveConfig());
    EXPECT_TRUE(messages.isEmpty());

    QFile target(victim);
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), QByteArray("#!/bin/sh\necho victim\n"));
    EXPECT_FALSE(QFileInfo(folder + QStringLiteral("/setup.xml")).isSymLink());
    EXPECT_TRUE(Setup(folder).contains("<songs/>")) << Setup(folder).constData();
    delete editor;
    questions.clear();
    // Reopening must read the rewritten file without asking anything.
    Open(folder);
    EXPECT_TRUE(questions.isEmpty()) << "the set reads again";
}

TEST_F(wndTriviaEditorTest, ClosingAsksOnlyWithUnsavedChangesAndEachAnswerDoesWhatItSays)
{
    const QString folder = ThreeSongSet();
    // The QPointer turns null when a closed editor is destroyed, so later checks never touch a
    // deleted object.
    QPointer<wndTriviaEditor> editor = Open(folder);
    editor->close();
    EXPECT_FALSE(IsOpen(editor));
    EXPECT_TRUE(questions.isEmpty()) << "an unchanged editor closes without asking";

    editor = Open(folder);
    Select(*editor, {0});
    editor->txtHint1()->setText(QStringLiteral("edited"));
    // The sync sheet is found among all open windows by its parent being this editor.
    editor->SyncWithServer();
    QPointer<wndServerSync> sheet;
    for (WindowVLX* window : WindowListVLX::Windows()) {
        if (auto* found = qobject_cast<wndServerSync*>(window); found != nullptr && found->wParent == editor)
            sheet = found;
    }
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isVisible());

    answers = {QStringLiteral("Cancel")};
    editor->close();
    // A sheet already deleted also counts as closed.
    EXPECT_TRUE(!sheet || sheet->bClosedForSure) << "the editor's sync sheet closes before the question";
    EXPECT_EQ(questions, QStringList{TriviaEditorQuestions::SaveChangesText()});
    EXPECT_TRUE(IsOpen(editor));
    EXPECT_TRUE(editor->ContentsChanged());
    EXPECT_EQ(editor->SongAt(0).Hint1, QStringLiteral("edited"));

    // Don't Save closes the editor and leaves the file without the edit.
    answers = {QStringLiteral("Don't Save")};
    editor->close();
    EXPECT_FALSE(IsOpen(editor));
    EXPECT_FALSE(Setup(folder).contains("edited"));

    editor = Open(folder);
    Select(*editor, {0});
    editor->txtHint1()->setText(QStringLiteral("kept"));
    // Save writes the edit and then closes.
    answers = {QStringLiteral("Save")};
    editor->close();
    EXPECT_FALSE(IsOpen(editor));
    EXPECT_TRUE(Setup(folder).contains("kept"));
}

} // namespace
