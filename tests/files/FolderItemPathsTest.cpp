/*
 * Checks the path helpers of FolderItemExtension against real folders made inside a temporary
 * directory. It covers stepping into sub-items one name at a time, finding support files in a
 * program bundle folder or in the user's data folder, splitting and swapping file extensions, and
 * abbreviating the home folder. The support-file test points ApplicationInfo at a bundle folder,
 * then resets it to an empty string before it checks the per-user branch.
 */
#include "files/FolderItemPaths.h"

#include "FilesTestSupport.h"
#include "platform/ApplicationInfo.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace FilesTest;
using namespace FolderItemExtension;

// GetSubFolderItem is expected to return the base unchanged when no names are given. It returns an
// empty string when the base is the root or empty. Only the folder of the last item has to exist:
// "a/b" resolves because "a" was made, though "b" never was, while "x/b" fails because "x" is
// missing.
TEST(FolderItemPaths, WalksOneNameAtATimeAndNeedsTheFolderOfTheItem)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("a"));
    const QString base = dir.path();
    EXPECT_EQ(GetSubFolderItem(base, {}), base);
    EXPECT_EQ(GetSubFolderItem(QStringLiteral("/"), {}), QString());
    EXPECT_EQ(GetSubFolderItem(QString(), {QStringLiteral("a")}), QString());
    EXPECT_EQ(GetSubFolderItem(base, {QStringLiteral("a"), QStringLiteral("b")}), base + QStringLiteral("/a/b"));
    EXPECT_EQ(GetSubFolderItem(base, {QStringLiteral("x"), QStringLiteral("b")}), QString());
    // Each name is tried below the real folder "a", so a refusal can only come from the name
    // itself ("..", ".", empty or holding a slash), not from a missing parent.
    for (const char* unsafe : {"..", ".", "", "a/../../etc"})
        EXPECT_EQ(GetSubFolderItem(base + QStringLiteral("/a"), {QString::fromLatin1(unsafe)}), QString()) << unsafe;
}

// Builds a bundle folder with Resources and Frameworks inside a holder folder, plus a file and a
// framework beside the bundle, then points ApplicationInfo at the bundle.
TEST(FolderItemPaths, FindsSupportFilesForTheUserAndInTheProgramsFolders)
{
    QTemporaryDir dir;
    const QString holder = dir.path();
    const QString bundle = holder + QStringLiteral("/cantrelo");
    QDir().mkpath(bundle + QStringLiteral("/Resources/HTML"));
    QDir().mkpath(bundle + QStringLiteral("/Frameworks/Sparkle.framework"));
    QDir().mkpath(holder + QStringLiteral("/Frameworks/Other.framework"));
    WriteFile(bundle + QStringLiteral("/Resources/HTML/releasenotes.html"), "notes");
    WriteFile(holder + QStringLiteral("/beside.txt"), "beside");
    ApplicationInfo::SetBundleFolder(bundle);

    // With the first argument false, names are looked up under the bundle's Resources folder, and
    // passing no names gives Resources itself.
    EXPECT_EQ(GetLocalSupportFile(false, {QStringLiteral("HTML"), QStringLiteral("releasenotes.html")}),
        bundle + QStringLiteral("/Resources/HTML/releasenotes.html"));
    EXPECT_EQ(GetLocalSupportFile(false), bundle + QStringLiteral("/Resources"));
    // A name absent from Resources falls back to the folder holding the bundle. That fallback path
    // is returned even when the file is missing there too, as missing.txt shows.
    EXPECT_EQ(GetLocalSupportFile(false, {QStringLiteral("beside.txt")}), holder + QStringLiteral("/beside.txt"));
    EXPECT_EQ(GetLocalSupportFile(false, {QStringLiteral("missing.txt")}), holder + QStringLiteral("/missing.txt"));
    // GetFramework answers with the path under the bundle's Frameworks folder, even for a
    // framework that exists only beside the bundle.
    EXPECT_EQ(
        GetFramework(QStringLiteral("Sparkle.framework")), bundle + QStringLiteral("/Frameworks/Sparkle.framework"));
    EXPECT_EQ(GetFramework(QStringLiteral("Other.framework")), bundle + QStringLiteral("/Frameworks/Other.framework"));
    EXPECT_FALSE(QFileInfo::exists(GetFramework(QStringLiteral("Other.framework")))); // never beside the program
    ApplicationInfo::SetBundleFolder(QString());

    // With the first argument true, the support folder is the generic data location plus the
    // bundle identifier. It is removed first so the next checks start from a missing folder.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString support = data + QLatin1Char('/') + ApplicationInfo::BundleIdentifier();
    QDir(support).removeRecursively();
    // The support folder itself is returned while it is missing, but a name under it yields an
    // empty string until the folder exists. After that the joined path comes back even though
    // "Trivia Sets" was never made.
    EXPECT_EQ(GetLocalSupportFile(true), support);
    EXPECT_EQ(GetLocalSupportFile(true, {QStringLiteral("Trivia Sets")}), QString());
    QDir().mkpath(support);
    EXPECT_EQ(GetLocalSupportFile(true, {QStringLiteral("Trivia Sets")}), support + QStringLiteral("/Trivia Sets"));
}

// FileNameWithoutExtension cuts at the last dot unless that dot starts the name. So ".hidden"
// stays whole, "..x" keeps ".", "name." loses only the dot, and "a.tar.gz" loses only ".gz".
TEST(FolderItemPaths, FileNamesAndExtensions)
{
    const struct
    {
        const char* name;
        const char* stem;
    } stems[] = {{"song", "song"}, {".hidden", ".hidden"}, {".hidden.txt", ".hidden"}, {"a.b.mp3", "a.b"}, {"..x", "."},
        {"name.", "name"}, {"a.tar.gz", "a.tar"}};
    for (const auto& c : stems)
        EXPECT_EQ(FileNameWithoutExtension(QString::fromLatin1(c.name)), QString::fromLatin1(c.stem)) << c.name;

    EXPECT_EQ(FileNameWithNewExtension(QStringLiteral("song.mp3"), QStringLiteral(".tmp")), QStringLiteral("song.tmp"));
    // A 296-character stem plus ".txt" is 300 characters. FileNameWithNewExtension is expected to
    // trim the stem to 251 characters, so the result with ".tmp" is 255 characters long.
    const QString longName = QString(296, QLatin1Char('x')) + QStringLiteral(".txt");
    EXPECT_EQ(FileNameWithNewExtension(longName, QStringLiteral(".tmp")),
        QString(251, QLatin1Char('x')) + QStringLiteral(".tmp"));
}

TEST(FolderItemPaths, HomeIsAbbreviatedOnlyAtAPathBoundary)
{
    const QString home = QDir::cleanPath(QDir::homePath());
    EXPECT_EQ(UnixPathVLX(home, true), QStringLiteral("~"));
    EXPECT_EQ(UnixPathVLX(home + QStringLiteral("/Music/a.mp3"), true), QStringLiteral("~/Music/a.mp3"));
    // "home2" shares the home path as a prefix but names another folder, so it must be left whole.
    // Passing false as the second argument turns abbreviation off altogether.
    EXPECT_EQ(UnixPathVLX(home + QStringLiteral("2/a.mp3"), true), home + QStringLiteral("2/a.mp3"));
    EXPECT_EQ(UnixPathVLX(home + QStringLiteral("/Music/a.mp3"), false), home + QStringLiteral("/Music/a.mp3"));
    EXPECT_EQ(UnixPathVLX(QStringLiteral("/etc/hosts"), true), QStringLiteral("/etc/hosts"));
    EXPECT_EQ(UnixPathVLX(QString(), true), QString());

    // IsSameFileVLX is expected to compare cleaned paths: "." and "y/.." segments drop out, an
    // empty path matches nothing, and letter case counts.
    EXPECT_FALSE(IsSameFileVLX(QStringLiteral("/a"), QString()));
    EXPECT_TRUE(IsSameFileVLX(QStringLiteral("/x/a"), QStringLiteral("/x/./y/../a")));
    EXPECT_FALSE(IsSameFileVLX(QStringLiteral("/x/a"), QStringLiteral("/x/A")));
}
