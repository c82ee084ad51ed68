// Writes the sample trivia set into the folder given on the command line: one
// WAV file per song in media/ and the song list in setup.xml.
#include "MelodySynth.h"
#include "SampleSongs.h"

#include <QtCore/QDir>
#include <QtCore/QSaveFile>
#include <QtCore/QTextStream>
#include <QtCore/QUrl>

#include <cstdio>

namespace {

// QSaveFile writes to a temporary file and replaces the target only on commit. A failed open, a
// short write or a failed commit therefore leaves any earlier file in place; each failure is
// reported and gives false.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The value is percent-encoded, so markup characters, spaces and non-ASCII letters never reach the
// XML as they are. For example, "Ode to Joy" is written as "Ode%20to%20Joy", and readers of
// setup.xml must decode it.
QByteArray Element(const char* name, const QString& value)
{
    return QByteArray("<") + name + '>' + QUrl::toPercentEncoding(value) + "</" + name + '>';
}

} // namespace

int main(int argc, char** argv)
{
    // A wrong argument count exits with 2; every other failure exits with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <trivia set folder>\n", argv[0]);
        return 2;
    }
    const QDir set(QString::fromLocal8Bit(argv[1]));
    // mkpath also creates the set folder itself when it is missing.
    if (!set.mkpath(QStringLiteral("media"))) {
        std::fprintf(stderr, "Cannot create %s/media\n", argv[1]);
        return 1;
    }
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root><songs>\n";
    for (const SampleSong& song : SampleSongs()) {
        const QByteArray wav = MelodySynth::RenderWav(song.Melody, song.BeatsPerMinute);
        // The first failing song ends the run. WAV files already written stay, and setup.xml is
        // not written.
        if (wav.isEmpty()) {
            std::fprintf(stderr, "Cannot render the melody of %s\n", qPrintable(song.SongName));
            return 1;
        }
        if (!WriteFile(set.filePath(QStringLiteral("media/") + song.FileName), wav))
            return 1;
        xml += "<song>" + Element("Hint1", song.Hint1) + Element("Hint2", song.Hint2) + Element("Hint3", song.Hint3)
            + Element("FileName", song.FileName) + Element("Notes", song.Notes) + Element("SongName", song.SongName)
            + "</song>\n";
    }
    xml += "</songs></root>\n";
    // setup.xml is written only after every WAV file has succeeded.
    return WriteFile(set.filePath(QStringLiteral("setup.xml")), xml) ? 0 : 1;
}
