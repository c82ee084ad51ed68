/*
 * Writes small trivia sets to disk for the tests. SetupXml builds the setup.xml text for a list of
 * songs, and MakeSet creates the set folder, writes that text and fills a media folder with a few
 * bytes per named file.
 */
#include "GameSetFixture.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QUrl>

namespace GameSetFixture {

QString SetupXml(const QList<SongSpec>& songs)
{
    QString xml = QStringLiteral("<?xml version='1.0'?><root><songs>");
    const auto element = [](const QString& name, const QString& value) {
        // Each value is percent-encoded before it goes between tags, so "A & B" becomes
        // "A%20%26%20B" and cannot break the XML.
        return QStringLiteral("<%1>%2</%1>").arg(name, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    };
    for (const SongSpec& song : songs) {
        xml += QStringLiteral("<song>") + element(QStringLiteral("Hint1"), song.SongName + QStringLiteral(" hint 1"))
            + element(QStringLiteral("Hint2"), song.SongName + QStringLiteral(" hint 2"))
            + element(QStringLiteral("Hint3"), song.SongName + QStringLiteral(" hint 3"))
            + element(QStringLiteral("FileName"), song.FileName)
            + element(QStringLiteral("Notes"), song.SongName + QStringLiteral(" notes"))
            + element(QStringLiteral("SongName"), song.SongName) + QStringLiteral("</song>");
    }
    return xml + QStringLiteral("</songs></root>");
}

QString MakeSet(
    const QString& folder, const QString& name, const QString& setupXml, bool withMedia, const QStringList& mediaFiles)
{
    const QString set = QDir(folder).filePath(name);
    QDir().mkpath(set);
    // A null text writes no setup.xml, while an empty but non-null text writes an empty file.
    if (!setupXml.isNull()) {
        QFile file(QDir(set).filePath(QStringLiteral("setup.xml")));
        if (file.open(QIODevice::WriteOnly))
            file.write(setupXml.toUtf8());
    }
    // Without withMedia there is no media folder at all, and mediaFiles is ignored; the refusal
    // cases use this to make the media folder missing.
    if (withMedia) {
        const QString media = QDir(set).filePath(QStringLiteral("media"));
        QDir().mkpath(media);
        for (const QString& mediaFile : mediaFiles) {
            QFile file(QDir(media).filePath(mediaFile));
            if (file.open(QIODevice::WriteOnly))
                file.write("RIFF");
        }
    }
    return set;
}

} // namespace GameSetFixture
