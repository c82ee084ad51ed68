// Reading a trivia set of 5,000 songs: through LoadXMLFile and XMLData, beside
// a bare DOM parse of the same file and the shape check that precedes it.
#include "BenchMain.h"
#include "core/XMLData.h"
#include "files/XMLDocumentLimits.h"
#include "files/XMLExtension.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtXml/QDomDocument>

#include <benchmark/benchmark.h>

namespace {

// Column order for both writing and reading: SetupFile pairs each name with the value at the same
// index.
const char* const kFields[] = {"Hint1", "Hint2", "Hint3", "FileName", "Notes", "SongName"};

// Builds the file only on the first call; the static path is the guard, and later calls return the
// same file. Both the file and the folder are removed at process exit.
QString SetupFile()
{
    static QTemporaryDir dir;
    static QString path;
    if (!path.isEmpty())
        return path;
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("root"));
    document.appendChild(root);
    QDomElement songs = document.createElement(QStringLiteral("songs"));
    root.appendChild(songs);
    for (int i = 0; i < 5000; ++i) {
        QDomNode song = songs.appendChild(document.createElement(QStringLiteral("song")));
        // The values include a non-ASCII letter and an ampersand, so the written text is not plain
        // ASCII.
        const QString values[] = {QStringLiteral("First hint of song %1").arg(i),
            QStringLiteral("Second hint, caf\u00e9 %1").arg(i), QStringLiteral("Third & last hint %1").arg(i),
            QStringLiteral("Theme %1.mp3").arg(i), QStringLiteral("Notes for the host"),
            QStringLiteral("Song number %1").arg(i)};
        for (int f = 0; f < 6; ++f)
            XMLExtension::SetString(song, QString::fromLatin1(kFields[f]), values[f], true);
    }
    path = dir.filePath(QStringLiteral("setup.xml"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // With an indent of -1, QDomDocument adds no whitespace at all, so the file holds no text
    // nodes between elements.
    file.write(document.toByteArray(-1));
    return path;
}

// The count is taken from the first child of root, the songs element, which holds 5,000 song
// children.
void BareDOMParse(benchmark::State& state)
{
    const QString path = SetupFile();
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QDomDocument document;
        document.setContent(&file);
        benchmark::DoNotOptimize(document.documentElement().firstChild().childNodes().count());
    }
}

void ShapeCheckOnly(benchmark::State& state)
{
    QFile file(SetupFile());
    file.open(QIODevice::ReadOnly);
    // The bytes are read once outside the loop, so only FindExcess is timed.
    const QByteArray bytes = file.readAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(XMLDocumentLimits::FindExcess(bytes).has_value());
}

void LoadAndReadEverySong(benchmark::State& state)
{
    const QString path = SetupFile();
    qint64 characters = 0;
    for (auto _ : state) {
        // Each iteration loads the file again and decodes all six fields of every song, 30,000
        // strings per pass.
        const XMLData data = XMLExtension::LoadXMLFile(path, false);
        const QDomNode songs = data.GetNode(QStringLiteral("songs"));
        for (QDomNode node = songs.firstChild(); !node.isNull(); node = node.nextSibling()) {
            const XMLData song(node);
            for (const char* field : kFields)
                characters += song.GetURLDecodedString(QString::fromLatin1(field), QString(), false).size();
        }
    }
    // The sum spans all iterations and is consumed once, so the decoding cannot be optimised away.
    benchmark::DoNotOptimize(characters);
}

} // namespace

BENCHMARK(BareDOMParse)->Unit(benchmark::kMillisecond);
BENCHMARK(ShapeCheckOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadAndReadEverySong)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchMain::RunInCoreApplication(argc, argv);
}
