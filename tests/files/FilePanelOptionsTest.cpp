/*
 * Checks the file-type helpers: extension lists are split on semicolons, trimmed and stripped of
 * one leading dot, default save names are shortened to 255 characters while keeping their
 * extension, and a type with no extensions matches any path.
 */
#include "files/FilePanelOptions.h"

#include <gtest/gtest.h>

using namespace FolderItemExtension;

TEST(FilePanelOptions, ExtensionsLoseBlanksAndOneLeadingDot)
{
    // "..x" loses only one dot and becomes ".x", and the repeated "mp3" stays in the list.
    const QList<FileTypeVLX> types = {{QStringLiteral("Audio"), QStringLiteral(" .mp3 ; .m4a;wav")},
        {QStringLiteral("Odd"), QStringLiteral("..x;mp3")}};
    EXPECT_EQ(AllowedExtensions(types),
        QStringList({QStringLiteral("mp3"), QStringLiteral("m4a"), QStringLiteral("wav"), QStringLiteral(".x"),
            QStringLiteral("mp3")}));
    EXPECT_TRUE(AllowedExtensions({}).isEmpty());
}

TEST(FilePanelOptions, DefaultSaveNamesKeepTheirExtensionWithin255Characters)
{
    const QString stem(296, QLatin1Char('r'));
    // 296 + 4 = 300 characters become 251 + ".txt" = 255, so the stem is cut and the extension
    // kept.
    EXPECT_EQ(
        ShortenedSaveName(stem + QStringLiteral(".txt")), QString(251, QLatin1Char('r')) + QStringLiteral(".txt"));
    // A name with no extension is cut to 255 characters.
    EXPECT_EQ(ShortenedSaveName(QString(300, QLatin1Char('n'))), QString(255, QLatin1Char('n')));
    EXPECT_EQ(ShortenedSaveName(QStringLiteral("Bug Report.txt")), QStringLiteral("Bug Report.txt"));
    EXPECT_EQ(ShortenedSaveName(QString()), QString());
}

TEST(FilePanelOptions, AFileMatchesATypeByItsExtensionAndEveryFileATypeWithNone)
{
    const struct
    {
        const char* extensions;
        const char* path;
        bool matches;
    } cases[] = {
        {"", "/tmp/no-extension", true},
        {"", "/tmp/song.m4a", true},
        {"m4a; .mp3", "/tmp/Song.MP3", true},
        {"m4a; .mp3", "/tmp/song.m4a", true},
        {"m4a; .mp3", "/tmp/song.wav", false},
        {"m4a", "/tmp/m4a", false},
    };
    // Case does not matter ("Song.MP3" matches "mp3"), and a file named like an extension but with
    // no dot does not match it.
    for (const auto& c : cases) {
        const FileTypeVLX type{QStringLiteral("songs"), QString::fromLatin1(c.extensions)};
        EXPECT_EQ(type.Matches(QString::fromLatin1(c.path)), c.matches) << c.extensions << " " << c.path;
    }
}
