/*
 * Builds the sync form as an ordered list of name and value fields, five per song in row order,
 * and hands that list to FormEncoding::Body for escaping and joining.
 */
#include "sets/ServerSyncForm.h"

#include "platform/FormEncoding.h"

namespace ServerSyncForm {

namespace {

void AddField(FormEncoding::Fields& fields, const QString& name, qsizetype row, const QString& value)
{
    // The row is zero-based, so the third song's first hint is named "Hint1[2]".
    fields.append({name + QLatin1Char('[') + QString::number(row) + QLatin1Char(']'), value});
}

} // namespace

QByteArray Body(const QList<CNLSong>& songs)
{
    FormEncoding::Fields fields;
    // Room for exactly the five fields each song adds.
    fields.reserve(songs.size() * 5);
    for (qsizetype row = 0; row < songs.size(); ++row) {
        const CNLSong& song = songs.at(row);
        AddField(fields, QStringLiteral("SongName"), row, song.SongName);
        AddField(fields, QStringLiteral("Hint1"), row, song.Hint1);
        AddField(fields, QStringLiteral("Hint2"), row, song.Hint2);
        AddField(fields, QStringLiteral("Hint3"), row, song.Hint3);
        AddField(fields, QStringLiteral("FileName"), row, song.MediaFileName);
    }
    return FormEncoding::Body(fields);
}

} // namespace ServerSyncForm
