// Saving a set's song list writes only inside the set: a "setup.xml" that
// links elsewhere in the set is followed, one that leads out is replaced by a
// regular file of the set, and what it named keeps its bytes.
#include "sets/TriviaSetWriter.h"

#include "sets/TriviaSetFormat.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Returns an empty array when the file cannot be opened, so a missing file reads as empty.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void Link(const char* target, const QString& link)
{
    // The name is encoded the way QFile encodes file names, so the link lands where QFile will
    // look for it.
    ASSERT_EQ(::symlink(target, QFile::encodeName(link).constData()), 0);
}

bool IsLink(const QString& path)
{
    struct stat info
    {
    };
    // lstat looks at the link itself, not its target, so a link to a missing file still counts as
    // a link.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

QList<CNLSong> TwoSongs()
{
    CNLSong first;
    first.SongName = QStringLiteral("First");
    first.MediaFileName = QStringLiteral("one.wav");
    CNLSong second;
    second.SongName = QStringLiteral("Second & last");
    // The second song has an ampersand and an accented hint, so the save has to escape and encode
    // text that must read back unchanged; this song has no media file.
    second.Hint1 = QStringLiteral("caf\u00e9");
    return {first, second};
}

QStringList SongNames(const QString& set)
{
    QStringList names;
    const auto list = TriviaSetFormat::ReadSongs(set, TriviaSetFormat::ListMedia(set));
    // A failed read gives an empty list, so the comparison of names then fails visibly.
    for (const TriviaSetFormat::SongEntry& entry : list ? list->Songs : QList<TriviaSetFormat::SongEntry>())
        names.append(entry.Song.SongName);
    return names;
}

} // namespace

TEST(TriviaSetWriterTest, ASaveWritesOnlyInsideTheSet)
{
    // The bytes of the file outside the set, which no save may change.
    const QByteArray victim = "#!/bin/sh\necho victim\n";
    const struct
    {
        const char* name;
        std::function<void(const QString& set)> make;
        bool setupStaysALink;
        const char* written; // the file in the set that holds the songs
    } cases[] = {
        {"a setup file that links out of the set",
            [](const QString& set) { Link("../outside/victim.sh", set + QStringLiteral("/setup.xml")); }, false,
            "setup.xml"},
        {"one that links out by way of another link in the set",
            [](const QString& set) {
                // setup.xml leads to other.xml, which leads out of the set; although both links
                // are inside the set, the chain still counts as leading out.
                Link("../outside/victim.sh", set + QStringLiteral("/other.xml"));
                Link("other.xml", set + QStringLiteral("/setup.xml"));
            },
            false, "setup.xml"},
        {"one that links to a missing file outside",
            [](const QString& set) { Link("../outside/new.xml", set + QStringLiteral("/setup.xml")); }, false,
            "setup.xml"},
        {"one that links to a file inside the set",
            [](const QString& set) {
                // Only in this case does setup.xml stay a link, and the songs are written to its
                // target, kept/songs.xml.
                QDir().mkpath(set + QStringLiteral("/kept"));
                Write(set + QStringLiteral("/kept/songs.xml"), "<root><songs/></root>");
                Link("kept/songs.xml", set + QStringLiteral("/setup.xml"));
            },
            true, "kept/songs.xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        const QString set = root.filePath(QStringLiteral("Set"));
        const QString outside = root.filePath(QStringLiteral("outside"));
        QDir().mkpath(set + QStringLiteral("/media"));
        QDir().mkpath(outside);
        Write(outside + QStringLiteral("/victim.sh"), victim);
        c.make(set);

        ASSERT_TRUE(TriviaSetWriter::SaveSongs(set, TwoSongs(), true));

        EXPECT_EQ(Read(outside + QStringLiteral("/victim.sh")), victim);
        // The outside folder must still hold only victim.sh, which shows that the link to the
        // missing new.xml was not followed to create that file.
        EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("victim.sh")});
        EXPECT_EQ(IsLink(set + QStringLiteral("/setup.xml")), c.setupStaysALink);
        const QString written = set + QLatin1Char('/') + QString::fromLatin1(c.written);
        EXPECT_FALSE(IsLink(written));
        // Reading setup.xml follows a kept link, so both paths give the same bytes; in the other
        // cases they are the same file.
        EXPECT_EQ(Read(written), Read(set + QStringLiteral("/setup.xml")));
        EXPECT_EQ(SongNames(set), QStringList({QStringLiteral("First"), QStringLiteral("Second & last")}));
    }
}
