/*
 * Copies media files that the user chooses or drops into the set's media folder, and turns each
 * copy into a song row of the editor. AddSong and DropFiles both go through EnsureMediaFolder and
 * then AddFile. AddFile refuses a name that is already taken in any letter case, copies the file
 * through ReplaceFileVLX, and appends a row built by SongFor. ReplaceMedia copies only when the
 * chosen file lies outside the media folder, and it keeps the row's other values. Each path that
 * changes rows marks the editor's contents changed. Messages are a heading, a blank line, then an
 * explanation.
 */
#include "sets/TriviaSetMediaImport.h"

#include "core/GlobalMethods.h"
#include "core/SmartFolderItemVLX.h"
#include "files/FolderItemAtomicReplace.h"
#include "files/FolderItemPaths.h"
#include "sets/wndTriviaEditor.h"
#include "ui/windows/FilePanels.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cerrno>
#include <unistd.h>

namespace {

QString Message(const QString& heading, const QString& explanation)
{
    // Two line ends leave one blank line between the heading and the explanation.
    return heading + GlobalMethods::EndOfLine() + GlobalMethods::EndOfLine() + explanation;
}

void Show(const QString& heading, const QString& explanation)
{
    GlobalMethods::MsgBoxVLX(Message(heading, explanation), false, true);
}

// Whether an item of the media folder already has the name, letter case ignored.
bool NameTaken(const QString& media, const QString& name)
{
    // Hidden and System entries are listed too, so dot-named items and links also block a name.
    // Case is ignored because ReadSongs matches FileName to media ignoring case, so a second name
    // that differs only in case could never be reached.
    const QStringList entries =
        QDir(media).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Streams the source into the new file.
bool CopyInto(const QString& source, const QString& destination)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // The source is read in chunks of 1 << 20 bytes (1 MiB), so a large media file is never held
    // in memory whole. The callback's false, with errno set, is what makes the outcome fail.
    const FolderItemExtension::ReplaceOutcome outcome = FolderItemExtension::ReplaceFileVLX(destination, [&in](int fd) {
        QByteArray chunk;
        while (!(chunk = in.read(1 << 20)).isEmpty()) {
            if (!FolderItemExtension::WriteAllVLX(fd, chunk))
                return false;
        }
        // An empty read means either the end of the file or a failure; this check tells them
        // apart. It sets EIO so that a failed read carries a cause, as a failed write does.
        if (in.error() != QFileDevice::NoError) {
            errno = EIO;
            return false;
        }
        return true;
    });
    return outcome.Succeeded();
}

CNLSong SongFor(const QString& copy)
{
    CNLSong song;
    song.MediaFileName = QFileInfo(copy).fileName();
    song.SongName = FolderItemExtension::FileNameWithoutExtension(song.MediaFileName);
    // The reference points at the copy in the media folder, never at the file that was chosen.
    song.MediaFile = SmartFolderItemVLX::Create(QFileInfo(copy));
    return song;
}

QString ChooseMediaFile()
{
    return FolderItemExtension::GetOpenFileSW(QStringLiteral("Select a Media File"), QString(), QString(), {});
}

} // namespace

TriviaSetMediaImport::TriviaSetMediaImport(wndTriviaEditor& editor)
    : mEditor(editor)
{
}

QString TriviaSetMediaImport::EnsureMediaFolder(bool report)
{
    // An empty MediaFolder gives no place to create, so the user is asked to make the folder.
    const QString media = mEditor.MediaFolder();
    if (media.isEmpty()) {
        if (report)
            Show(QStringLiteral("Failed to locate the media folder for this trivia set."),
                QStringLiteral("Please create this folder manually."));
        return {};
    }
    // QDir::mkdir makes only the last level; a missing set folder makes this fail.
    if (!QFileInfo(media).isDir() && !QDir().mkdir(media)) {
        if (report)
            Show(QStringLiteral("Failed to create the media folder for this trivia set."),
                QStringLiteral("Please create this folder manually."));
        return {};
    }
    return media;
}

bool TriviaSetMediaImport::AddFile(const QString& file, const QString& media, bool report)
{
    const QString name = QFileInfo(file).fileName();
    // An existing name is refused rather than overwritten, so another song's media is never
    // replaced by an add.
    if (NameTaken(media, name)) {
        if (report)
            Show(QStringLiteral("A file with this name already exists in the media folder and could not be replaced."),
                QStringLiteral("Please delete this file manually and try again."));
        return false;
    }
    const QString destination = QDir(media).filePath(name);
    if (!CopyInto(file, destination)) {
        if (report)
            Show(QStringLiteral("Failed to copy this file to the media folder."), QStringLiteral("Please try again."));
        return false;
    }
    mEditor.AddSongRow(SongFor(destination));
    return true;
}

void TriviaSetMediaImport::AddSong()
{
    const QString file = ChooseMediaFile();
    if (file.isEmpty())
        return;
    const QString media = EnsureMediaFolder(true);
    if (!media.isEmpty() && AddFile(file, media, true))
        mEditor.SetContentsChanged(true);
}

void TriviaSetMediaImport::ReplaceMedia(qint32 row)
{
    const QString file = ChooseMediaFile();
    if (file.isEmpty())
        return;
    // This is a copy of the row's song: only MediaFile and MediaFileName are replaced, so the
    // hints, notes and song name stay as they were.
    CNLSong song = mEditor.SongAt(row);
    const QString current = song.MediaFile ? song.MediaFile->GetFile() : QString();
    // Choosing the row's current file again does nothing: there is no copy and no change mark.
    if (!current.isEmpty() && QFileInfo(current).absoluteFilePath() == QFileInfo(file).absoluteFilePath())
        return;
    const QString media = EnsureMediaFolder(true);
    if (media.isEmpty())
        return;
    const QString destination = QDir(media).filePath(QFileInfo(file).fileName());
    // A file that already lies in the media folder is taken as it is.
    const bool inMedia =
        QFileInfo(QFileInfo(file).absolutePath()).canonicalFilePath() == QFileInfo(media).canonicalFilePath();
    if (!inMedia && !CopyInto(file, destination)) {
        Show(QStringLiteral("Failed to copy this file to the media folder."), QStringLiteral("Please try again."));
        return;
    }
    // Either way the song names an item of the media folder: the chosen file itself when it is
    // already there, otherwise the new copy.
    const CNLSong copied = SongFor(inMedia ? file : destination);
    song.MediaFile = copied.MediaFile;
    song.MediaFileName = copied.MediaFileName;
    mEditor.SetSongAt(row, song);
    mEditor.SetContentsChanged(true);
}

void TriviaSetMediaImport::DropFiles(const QStringList& files)
{
    // The folder's own failure is still reported, once. Each file's failures are silent, so
    // dropping many files does not raise a message box for each one.
    const QString media = EnsureMediaFolder(true);
    if (media.isEmpty())
        return;
    bool added = false;
    for (const QString& file : files) {
        // Folders and other items that are not files are skipped without a word.
        if (QFileInfo(file).isFile() && AddFile(file, media, false))
            added = true;
    }
    if (added)
        mEditor.SetContentsChanged(true);
}
