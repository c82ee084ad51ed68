#include "sets/ServerSyncForm.h"

namespace ServerSyncForm {

namespace {

constexpr char kEscaped[] = "%&=,/\\][{}`~-_()*^$#!+;<>\r\n";

void AddPair(QByteArray& body, const QString& name, qsizetype row, const QString& value)
{
    if (!body.isEmpty())
        body += '&';
    body += Escape(name + QLatin1Char('[') + QString::number(row) + QLatin1Char(']'));
    body += '=';
    body += Escape(value);
}

} // namespace

QByteArray Escape(const QString& text)
{
    static const QByteArray escaped(kEscaped);
    const QByteArray bytes = text.toUtf8();
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (const char byte : bytes) {
        if (byte == ' ') {
            out += '+';
        } else if (escaped.contains(byte)) {
            out += '%';
            out += QByteArray(1, byte).toHex().toUpper();
        } else {
            out += byte;
        }
    }
    return out;
}

QByteArray Body(const QList<CNLSong>& songs)
{
    QByteArray body;
    for (qsizetype row = 0; row < songs.size(); ++row) {
        const CNLSong& song = songs.at(row);
        AddPair(body, QStringLiteral("SongName"), row, song.SongName);
        AddPair(body, QStringLiteral("Hint1"), row, song.Hint1);
        AddPair(body, QStringLiteral("Hint2"), row, song.Hint2);
        AddPair(body, QStringLiteral("Hint3"), row, song.Hint3);
        AddPair(body, QStringLiteral("FileName"), row, song.MediaFileName);
    }
    return body;
}

} // namespace ServerSyncForm
