#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class wndTriviaEditor;

// Getting media files into the set of one trivia-set editor: a new song per
// chosen or dropped file, or a new file for one song. Each file is copied
// into the set's "media" folder under its own name (made when missing), in
// one step, so a failed copy leaves nothing half-written; the editor's song
// rows are changed through its song methods, and nothing is saved.
class TriviaSetMediaImport
{
public:
    explicit TriviaSetMediaImport(wndTriviaEditor& editor);

    // The add segment: asks for a file and adds a song for it.
    void AddSong();
    // "Choose...": asks for a file and makes it the row's media file.
    void ReplaceMedia(qint32 row);
    // Files dropped on the song list: a song for each one that can be copied.
    void DropFiles(const QStringList& files);

private:
    // The media folder, made when missing; empty after the message was shown.
    QString EnsureMediaFolder(bool report);
    // Copies the file into the media folder and adds its song; the message of
    // a failure is shown only with report.
    bool AddFile(const QString& file, const QString& media, bool report);

    wndTriviaEditor& mEditor;
};
