/*
 * Prepares each trivia-editor test with fresh preferences, the question recorder installed as
 * asker and a reload counter hooked into AppHooks, and TearDown undoes all three. Helpers write
 * set folders into the scratch folder, open editors through the same steps the application uses,
 * and read or change the song list's rows and selection. Every editor that is opened is tracked in
 * editors so that TearDown can delete those still alive.
 */
#include "TriviaEditorFixture.h"

#include "core/AppHooks.h"
#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "core/Questions.h"
#include "sets/TriviaSongListbox.h"
#include "sets/wndTriviaEditor.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QUrl>

void TriviaEditorFixture::SetUp()
{
    ASSERT_TRUE(scratch.isValid());
    CorePreferences::ResetForTesting();
    CorePreferences::Load();
    // Clears the saved editor window and the R1 toolbar layout so that geometry or toolbars from
    // an earlier test do not carry over.
    CorePreferences::SetPrefsValue(PreferenceKeys::WindowTriviaEditor, QString());
    CorePreferences::SetPrefsDictionaryValue(
        QString(PreferenceKeys::ToolbarConfigurationPrefix) + QStringLiteral("wndTriviaEditor.R1"), std::nullopt);
    Questions::SetAsker(Answerer());
    // Only the second hook is given; it counts set-list reloads into reloads.
    AppHooks::Install({{}, [this] { ++reloads; }, {}, {}});
}

void TriviaEditorFixture::TearDown()
{
    // The QPointer is null for editors that already deleted themselves, and deleting null does
    // nothing.
    for (const QPointer<wndTriviaEditor>& editor : editors)
        delete editor.data();
    // Runs pending deleteLater calls now so no editor outlives the hooks, asker and preferences
    // reset below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    AppHooks::Install({});
    Questions::SetAsker({});
    CorePreferences::ResetForTesting();
}

QByteArray TriviaEditorFixture::SetupXml(const QList<Entry>& entries)
{
    QByteArray xml = "<?xml version='1.0'?><root><songs>";
    const auto value = [](const char* name, const QString& text) {
        // Each value is percent-encoded, e.g. a song name "A & B" is written as "A%20%26%20B";
        // Hint2 and Hint3 are always empty.
        return QByteArray("<") + name + ">" + QUrl::toPercentEncoding(text) + "</" + name + ">";
    };
    for (const Entry& entry : entries) {
        xml += "<song>" + value("Hint1", entry.Hint1) + value("Hint2", {}) + value("Hint3", {})
            + value("FileName", entry.FileName) + value("Notes", entry.Notes) + value("SongName", entry.SongName)
            + "</song>";
    }
    return xml + "</songs></root>";
}

QString TriviaEditorFixture::MakeSetWithSetup(
    const QString& name, const QByteArray& setupXml, const QStringList& mediaFiles, bool withMedia)
{
    const QString folder = scratch.filePath(name);
    EXPECT_TRUE(QDir().mkpath(folder));
    QFile setup(folder + QStringLiteral("/setup.xml"));
    EXPECT_TRUE(setup.open(QIODevice::WriteOnly));
    setup.write(setupXml);
    setup.close();
    if (withMedia) {
        EXPECT_TRUE(QDir().mkpath(folder + QStringLiteral("/media")));
        for (const QString& file : mediaFiles) {
            QFile media(folder + QStringLiteral("/media/") + file);
            EXPECT_TRUE(media.open(QIODevice::WriteOnly));
            // A few bytes so that each media file exists and is not empty.
            media.write("RIFF");
        }
    }
    return folder;
}

QString TriviaEditorFixture::MakeSet(
    const QString& name, const QList<Entry>& entries, const QStringList& mediaFiles, bool withMedia)
{
    return MakeSetWithSetup(name, SetupXml(entries), mediaFiles, withMedia);
}

wndTriviaEditor* TriviaEditorFixture::Open(const QString& folder)
{
    auto* editor = new wndTriviaEditor();
    editors.append(editor);
    editor->SetWindowFileVLX(folder);
    editor->ToolbarInitialize();
    editor->ConfigureControls();
    editor->Show(true);
    // Delivers calls queued on the editor, such as the load-failure alert it defers until it
    // shows.
    QCoreApplication::sendPostedEvents(editor, QEvent::MetaCall);
    return editor;
}

bool TriviaEditorFixture::IsOpen(const QPointer<wndTriviaEditor>& editor)
{
    // An editor counts as open only while it still exists, has not marked itself closed for sure,
    // and is visible.
    return editor && !editor->bClosedForSure && editor->isVisible();
}

QStringList TriviaEditorFixture::Rows(const wndTriviaEditor& editor)
{
    QStringList rows;
    for (qint32 row = 0; row < editor.lstSongs()->ListCount(); ++row)
        rows.append(editor.lstSongs()->Model().Text(row, 0));
    return rows;
}

void TriviaEditorFixture::Select(wndTriviaEditor& editor, const QList<qint32>& rows)
{
    // The list index is set to -1 before the given rows are marked, so that an earlier selection
    // is not kept.
    editor.lstSongs()->SetListIndex(-1);
    for (qint32 row : rows)
        editor.lstSongs()->SetSelected(row, true);
}
