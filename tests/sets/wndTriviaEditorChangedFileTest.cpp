// Saving a set whose "setup.xml" another program changed after the editor
// read it: the editor asks before it replaces the file, and Cancel keeps both
// the file and the edits.
#include "TriviaEditorFixture.h"

#include "sets/wndTriviaEditor.h"
#include "ui/controls/edit/TextFieldUndo.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>

#include <functional>

namespace {

class wndTriviaEditorChangedFileTest : public TriviaEditorFixture
{
protected:
    QString OneSongSet()
    {
        // The song is named "One" and uses one.wav, whose file is created. "One" is the text that
        // the in-place rewrite case replaces in setup.xml.
        return MakeSet(QStringLiteral("Quiz"), {{QStringLiteral("one.wav"), QStringLiteral("One"), {}, {}}},
            {QStringLiteral("one.wav")});
    }

    static QString SetupPath(const QString& folder) { return folder + QStringLiteral("/setup.xml"); }

    static QByteArray Setup(const QString& folder)
    {
        QFile file(SetupPath(folder));
        // A missing or unreadable setup.xml reads as an empty array, so a comparison after the
        // file is removed sees empty contents.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void Write(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        // Truncate makes shorter content replace the whole old file rather than only its start.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    // Leaves an editor holding an unsaved edit: the first song is selected and its first hint set
    // to "mine", the text later checks look for in the saved file.
    wndTriviaEditor* OpenAndEdit(const QString& folder)
    {
        wndTriviaEditor* editor = Open(folder);
        Select(*editor, {0});
        editor->txtHint1()->setText(QStringLiteral("mine"));
        return editor;
    }
};

TEST_F(wndTriviaEditorChangedFileTest, ASaveOverAFileChangedSinceItWasReadAsksFirst)
{
    // Each case changes the file in a different way, and each must make the next save ask. The
    // first rewrites it at once with the same size ("One" becomes "Two"). The second puts a new
    // file at the path by rename. The third only moves the modification time ahead while the bytes
    // stay the same.
    const struct
    {
        const char* name;
        std::function<void(const QString& folder)> change;
    } cases[] = {
        {"rewritten in place, same size, at once",
            [](const QString& folder) {
                QByteArray content = Setup(folder);
                content.replace("One", "Two");
                Write(SetupPath(folder), content);
            }},
        {"replaced by another program's save",
            [](const QString& folder) {
                Write(folder + QStringLiteral("/other.tmp"),
                    SetupXml({{QStringLiteral("one.wav"), QStringLiteral("Theirs"), {}, {}}}));
                ASSERT_TRUE(QFile::remove(SetupPath(folder)));
                ASSERT_TRUE(QFile::rename(folder + QStringLiteral("/other.tmp"), SetupPath(folder)));
            }},
        {"touched a minute later",
            [](const QString& folder) {
                QFile file(SetupPath(folder));
                // The file is opened only so setFileTime can act on it; nothing is written, so its
                // bytes stay as they were.
                ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                ASSERT_TRUE(
                    file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = OneSongSet();
        wndTriviaEditor* editor = OpenAndEdit(folder);
        c.change(folder);
        // The bytes of the changed file are kept so the Cancel check can show that the refused
        // save left them untouched.
        const QByteArray theirs = Setup(folder);
        questions.clear();
        // answers holds the replies the fixture gives to the editor's questions, taken in order.
        answers = {QStringLiteral("Cancel")};
        EXPECT_FALSE(editor->SaveConfig());
        EXPECT_EQ(questions, QStringList{TriviaEditorQuestions::ReplaceChangedFileText()});
        EXPECT_EQ(Setup(folder), theirs) << "their file is kept";
        EXPECT_TRUE(editor->ContentsChanged()) << "and so are the edits";
        // A save that was refused must not start a reload of the set lists.
        EXPECT_EQ(reloads, 0);

        answers = {QStringLiteral("Save Anyway")};
        // Save Anyway writes over their file and clears the changed flag. The save after it must
        // not ask, because the editor's own write is now the version it counts as read.
        EXPECT_TRUE(editor->SaveConfig());
        EXPECT_TRUE(Setup(folder).contains("mine"));
        EXPECT_FALSE(editor->ContentsChanged());
        questions.clear();
        EXPECT_TRUE(editor->SaveConfig()) << "its own save is no change by another";
        EXPECT_TRUE(questions.isEmpty());
        delete editor;
        // The successful saves counted reloads, so the counter is reset before the next case
        // checks it for zero.
        reloads = 0;
        QDir(folder).removeRecursively();
    }
    // messages gathers every message box shown; no case may show one.
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(wndTriviaEditorChangedFileTest, OnlyAFileThatIsThereAndDiffersAsks)
{
    const QString folder = OneSongSet();
    wndTriviaEditor* editor = OpenAndEdit(folder);
    // The first save writes the edit; the second finds the file as the editor left it, so neither
    // asks.
    EXPECT_TRUE(editor->SaveConfig());
    EXPECT_TRUE(editor->SaveConfig());
    EXPECT_TRUE(questions.isEmpty()) << "unchanged";

    // A file that is gone holds nobody's work.
    ASSERT_TRUE(QFile::remove(SetupPath(folder)));
    // With setup.xml gone, the save writes a fresh file without a question.
    EXPECT_TRUE(editor->SaveConfig());
    EXPECT_TRUE(questions.isEmpty()) << questions.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Setup(folder).contains("mine"));
    delete editor;

    // Opened without one, the set gets one from another program.
    ASSERT_TRUE(QFile::remove(SetupPath(folder)));
    // Reopened with no setup.xml present, the editor has no file on record. One that appears
    // afterwards still counts as changed and makes the save ask.
    editor = Open(folder);
    questions.clear();
    Write(SetupPath(folder), SetupXml({{QStringLiteral("one.wav"), QStringLiteral("Theirs"), {}, {}}}));
    answers = {QStringLiteral("Cancel")};
    EXPECT_FALSE(editor->SaveConfig());
    EXPECT_EQ(questions, QStringList{TriviaEditorQuestions::ReplaceChangedFileText()});
    EXPECT_TRUE(Setup(folder).contains("Theirs"));
}

// From the close question: Save over a changed file asks, and Cancel there
// keeps the editor open with its edits.
TEST_F(wndTriviaEditorChangedFileTest, CancelAfterSaveOnClosingKeepsTheEditorOpen)
{
    const QString folder = OneSongSet();
    QPointer<wndTriviaEditor> editor = OpenAndEdit(folder);
    Write(SetupPath(folder), SetupXml({{QStringLiteral("one.wav"), QStringLiteral("Theirs"), {}, {}}}));
    questions.clear();
    answers = {QStringLiteral("Save"), QStringLiteral("Cancel")};
    editor->close();
    EXPECT_EQ(questions,
        QStringList({TriviaEditorQuestions::SaveChangesText(), TriviaEditorQuestions::ReplaceChangedFileText()}));
    EXPECT_TRUE(IsOpen(editor));
    EXPECT_TRUE(editor->ContentsChanged());
    EXPECT_TRUE(Setup(folder).contains("Theirs"));
    editor->SetContentsChanged(false);
}

} // namespace
