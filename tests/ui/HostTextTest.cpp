// What the host's machine needs to show and speak the text of a set: fonts
// for emoji and East Asian scripts, and an offline speech engine.
#include "ui/windows/UniversalWidgetExtension.h"

#include <QtGui/QGlyphRun>
#include <QtGui/QGuiApplication>
#include <QtGui/QTextLayout>
#include <QtTextToSpeech/QTextToSpeech>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Glyph 0 is the "missing glyph" box.
int MissingGlyphs(const QString& text)
{
    QTextLayout layout(text, UniversalExtension::SystemFontVLX());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int missing = 0;
    const QList<QGlyphRun> runs = layout.glyphRuns();
    for (const QGlyphRun& run : runs) {
        const QList<quint32> glyphs = run.glyphIndexes();
        missing += static_cast<int>(std::count(glyphs.begin(), glyphs.end(), 0u));
    }
    return missing;
}

TEST(HostText, EmojiAndEastAsianHintsShowWithoutBoxes)
{
    const char* const samples[] = {
        "Theme of the 🚀 show 🎵😀",
        "日本のアニメ",
        "中文歌曲",
        "한국 드라마",
    };
    for (const char* sample : samples) {
        SCOPED_TRACE(sample);
        EXPECT_EQ(MissingGlyphs(QString::fromUtf8(sample)), 0);
    }
}

TEST(HostText, StartSpeakingHasAnOfflineVoice)
{
    EXPECT_TRUE(QTextToSpeech::availableEngines().contains(QStringLiteral("flite")))
        << QTextToSpeech::availableEngines().join(u' ').toStdString();
    QTextToSpeech speech(QStringLiteral("flite"));
    EXPECT_NE(speech.state(), QTextToSpeech::Error);
    EXPECT_FALSE(speech.availableVoices().isEmpty());
}

} // namespace
