#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

class ServerSyncSongs;

// The server's answer to a sync: an XML document whose top element (any
// name) holds a "songs" element with one "song" element per update (letter
// case ignored), each naming its row in "Index" and carrying "SongName",
// "Hint1", "Hint2" and "Hint3", all percent-encoded as in "setup.xml".
// Widget-free.
namespace ServerSyncReply {

struct Update
{
    // The row the entry names; nothing when its Index is missing or not a
    // whole number.
    std::optional<qint32> Row;
    QString SongName;
    QString Hint1;
    QString Hint2;
    QString Hint3;
};

// The updates in document order; an empty list when the document holds no
// "songs" or it holds no "song". Nothing when the body is not XML.
std::optional<QList<Update>> Parse(const QByteArray& body);

struct Options
{
    bool UpdateSongNames = true;
    bool UpdateSongHints = true;
    bool HintsReplaceOnlyIfEmpty = false;
};

struct MergeResult
{
    bool Changed = false;
    // Entries whose row is not a row of the list, or not a number.
    int Skipped = 0;
};

// Applies the updates in order: a non-empty name replaces the song's name
// (when names are updated); the three hints replace the song's hints together,
// empty ones included (when hints are updated and, with
// HintsReplaceOnlyIfEmpty, only while the song has no hint at all). Entries
// naming no row of the list touch nothing. Marks the songs changed when any
// value was written, even one equal to the old.
MergeResult Merge(const QList<Update>& updates, const Options& options, ServerSyncSongs& songs);

} // namespace ServerSyncReply
