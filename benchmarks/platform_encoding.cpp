// The hand-written encoders of the platform layer beside Qt's own, on the
// texts they meet: a song's form field (FormEncoding's server escaping
// against QUrl::toPercentEncoding made to give the same bytes) and a file's
// save-info record (FileSaveInfo against QJsonDocument's compact object).
#include "BenchMain.h"
#include "platform/FileSaveInfo.h"
#include "platform/FormEncoding.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QUrl>

#include <benchmark/benchmark.h>

namespace {

// The field texts every escape benchmark cycles through, built once on first call so that the
// timed loops pay nothing for constructing them.
const QStringList& FieldTexts()
{
    static const QStringList texts = {
        QStringLiteral("Don't Stop Me Now (Live, 1979)"),
        QStringLiteral("The singer's first hit & her last"),
        QStringLiteral("Caf\u00E9 del Mar \u2013 Ibiza"),
        QStringLiteral("Track 07 - Intro.m4a"),
        QStringLiteral("SongName[12]"),
    };
    return texts;
}

// Qt's encoder keeping all but the listed characters, a blank then as "+":
// the server's form but for a byte 0, which Qt writes as "%00".
QByteArray QtListedEscape(const QString& text)
{
    // Built once: every byte from 1 to 255 except the listed ones, so toPercentEncoding leaves
    // those bytes as they are, including a blank and each UTF-8 byte of a non-ASCII character.
    static const QByteArray kept = [] {
        QByteArray bytes;
        for (int c = 1; c < 256; ++c) {
            if (!QByteArrayView("%&=,/\\][{}`~-_()*^$#!+;<>\r\n").contains(char(c)))
                bytes += char(c);
        }
        return bytes;
    }();
    // The include list forces the unreserved "-", "_" and "~" to be encoded as well. The blanks
    // become "+" only after encoding, so a literal "+" is already "%2B" by then: "The singer's
    // first hit & her last" gives "The+singer's+first+hit+%26+her+last".
    return QUrl::toPercentEncoding(text, kept, "-_~").replace(' ', '+');
}

void BM_FormEscapeHandWritten(benchmark::State& state)
{
    const QStringList& texts = FieldTexts();
    qsizetype n = 0;
    // n++ modulo the list size walks the texts in turn, so a run mixes all of them instead of
    // repeating one.
    for (auto _ : state)
        benchmark::DoNotOptimize(FormEncoding::Escape(texts.at(n++ % texts.size())));
}
BENCHMARK(BM_FormEscapeHandWritten);

void BM_FormEscapeQt(benchmark::State& state)
{
    const QStringList& texts = FieldTexts();
    // The Qt path is timed only once it has given the same bytes as FormEncoding::Escape for every
    // text; otherwise the benchmark ends with an error before any timing.
    for (const QString& text : texts) {
        if (QtListedEscape(text) != FormEncoding::Escape(text)) {
            state.SkipWithError("Qt's escaping differs");
            return;
        }
    }
    qsizetype n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(QtListedEscape(texts.at(n++ % texts.size())));
}
BENCHMARK(BM_FormEscapeQt);

const QString kPath = QStringLiteral("/home/ann/Trivia Sets/Party \u00E9t\u00E9 2024/media/Song \"12\".m4a");
const FileSaveInfo::Identity kIdentity{2049, 1234567, 4404019, 1718000000123456789, false};

QByteArray QtSaveInfo(const QString& path, const FileSaveInfo::Identity& identity)
{
    // Keys are listed in alphabetical order, the order in which QJsonObject keeps them. The
    // identity numbers go in as quoted strings, and only "version" is a JSON number, so that the
    // compact output can be compared byte for byte with SaveInfoFor.
    const QJsonObject record{
        {QStringLiteral("device"), QString::number(identity.device)},
        {QStringLiteral("format"), QStringLiteral("cantrelo-saveinfo")},
        {QStringLiteral("inode"), QString::number(identity.inode)},
        {QStringLiteral("modified"), QString::number(identity.modified)},
        {QStringLiteral("path"), path},
        {QStringLiteral("size"), QString::number(identity.size)},
        {QStringLiteral("version"), 1},
    };
    return QJsonDocument(record).toJson(QJsonDocument::Compact);
}

void BM_SaveInfoHandWritten(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(FileSaveInfo::SaveInfoFor(kPath, kIdentity));
}
BENCHMARK(BM_SaveInfoHandWritten);

void BM_SaveInfoQJsonDocument(benchmark::State& state)
{
    if (QtSaveInfo(kPath, kIdentity) != FileSaveInfo::SaveInfoFor(kPath, kIdentity)) {
        state.SkipWithError("QJsonDocument's record differs");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(QtSaveInfo(kPath, kIdentity));
}
BENCHMARK(BM_SaveInfoQJsonDocument);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain::RunInCoreApplication(argc, argv);
}
