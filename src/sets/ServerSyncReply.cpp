/*
 * Turns the server's XML reply into Update records and merges them into a ServerSyncSongs. Parse
 * reads each "song" child of the first "songs" element through XMLData's URL-decoding getter.
 * Merge checks each entry's row against a snapshot taken from Songs(), writes through SetSongName
 * and SetHints, and calls MarkChanged once at the end if anything was written.
 */
#include "sets/ServerSyncReply.h"

#include "core/XMLData.h"
#include "files/XMLExtension.h"
#include "sets/ServerSyncSongs.h"

#include <QtXml/QDomElement>

namespace ServerSyncReply {

namespace {

QString Value(const XMLData& song, const char* name)
{
    // A missing field gives the empty QString passed as the default.
    return song.GetURLDecodedString(QString::fromLatin1(name), QString(), false);
}

std::optional<qint32> RowOf(const QString& index)
{
    bool ok = false;
    // Whitespace is trimmed first, so " 3 " gives row 3; "3.0", "x" or "" give nothing.
    const qint32 row = index.trimmed().toInt(&ok);
    return ok ? std::optional<qint32>(row) : std::nullopt;
}

bool HasNoHints(const CNLSong& song)
{
    return song.Hint1.isEmpty() && song.Hint2.isEmpty() && song.Hint3.isEmpty();
}

} // namespace

std::optional<QList<Update>> Parse(const QByteArray& body)
{
    const XMLData top = XMLExtension::LoadXMLStr(QString::fromUtf8(body), false);
    if (!top.Exists())
        return std::nullopt;
    QList<Update> updates;
    // Without a "songs" child the element is null and the loop below never runs, giving an empty
    // list.
    const QDomElement list = top.GetNode(QString()).firstChildElement(QStringLiteral("songs"));
    for (QDomNode child = list.firstChild(); !child.isNull(); child = child.nextSibling()) {
        // Text, comments and other elements are skipped; "SONG" is accepted too.
        if (!child.isElement() || child.nodeName().compare(QLatin1String("song"), Qt::CaseInsensitive) != 0)
            continue;
        const XMLData song(child);
        updates.append({RowOf(Value(song, "Index")), Value(song, "SongName"), Value(song, "Hint1"),
            Value(song, "Hint2"), Value(song, "Hint3")});
    }
    return updates;
}

MergeResult Merge(const QList<Update>& updates, const Options& options, ServerSyncSongs& songs)
{
    MergeResult result;
    // Names and hints written here are read back from this copy, so a second
    // entry for the same row sees what the first one left.
    QList<CNLSong> current = songs.Songs();
    for (const Update& update : updates) {
        // On a 5-song list, Index 5, -1 or a missing Index are counted and skipped.
        if (!update.Row || *update.Row < 0 || *update.Row >= current.size()) {
            ++result.Skipped;
            continue;
        }
        const qint32 row = *update.Row;
        CNLSong& song = current[row];
        if (options.UpdateSongNames && !update.SongName.isEmpty()) {
            song.SongName = update.SongName;
            songs.SetSongName(row, update.SongName);
            result.Changed = true;
        }
        // HasNoHints reads the working copy. With HintsReplaceOnlyIfEmpty, a second entry for a
        // row is refused after the first wrote any non-empty hint.
        if (options.UpdateSongHints && (!options.HintsReplaceOnlyIfEmpty || HasNoHints(song))) {
            song.Hint1 = update.Hint1;
            song.Hint2 = update.Hint2;
            song.Hint3 = update.Hint3;
            songs.SetHints(row, update.Hint1, update.Hint2, update.Hint3);
            result.Changed = true;
        }
    }
    // One MarkChanged call for the whole batch, however many rows were written.
    if (result.Changed)
        songs.MarkChanged();
    return result;
}

} // namespace ServerSyncReply
