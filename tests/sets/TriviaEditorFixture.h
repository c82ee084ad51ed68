#pragma once

#include "sets/TriviaEditorQuestions.h"
#include "support/QuestionAnswers.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

class wndTriviaEditor;

// Trivia-set editors opened as the application opens them, over sets written
// into a scratch folder. Messages and the editor's questions are recorded;
// each question takes the next queued answer, a button's title (No or
// Cancel when none is queued). Set-list reloads are counted.
class TriviaEditorFixture : public ::testing::Test, public CantreloTest::QuestionAnswers
{
protected:
    struct Entry
    {
        QString FileName;
        QString SongName;
        QString Hint1;
        QString Notes;
    };

    void SetUp() override;
    void TearDown() override;

    // A set folder in the scratch folder with "setup.xml" for the entries (or
    // the given text) and a media folder holding the files.
    QString MakeSet(
        const QString& name, const QList<Entry>& entries, const QStringList& mediaFiles, bool withMedia = true);
    QString MakeSetWithSetup(
        const QString& name, const QByteArray& setupXml, const QStringList& mediaFiles, bool withMedia = true);
    static QByteArray SetupXml(const QList<Entry>& entries);

    // Construct, window file, toolbar, controls, show; then what the editor
    // left until it shows (the alert of a set that failed to load).
    wndTriviaEditor* Open(const QString& folder);
    static bool IsOpen(const QPointer<wndTriviaEditor>& editor);
    static QStringList Rows(const wndTriviaEditor& editor);
    static void Select(wndTriviaEditor& editor, const QList<qint32>& rows);

    QTemporaryDir scratch;
    int reloads = 0;
    QList<QPointer<wndTriviaEditor>> editors;
};
