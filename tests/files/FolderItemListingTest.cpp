/*
 * Tests file-size text, folder listing and deletion, revealing, and icons. FormatFileSize is
 * checked against a table of byte counts and units. The ListingTest fixture builds root holding a
 * file, a subfolder, a hidden file, a link to the file and a link to the outside folder. These are
 * used for PopulateFilesFromFolder and recursivelyDeleteFolder. The reveal test swaps in a handler
 * and a beep hook, and the icon test uses a real PNG.
 */
#include "files/FolderItemDeletion.h"
#include "files/FolderItemListing.h"

#include "FilesTestSupport.h"
#include "platform/WorkspaceReveal.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace FilesTest;
using namespace FolderItemExtension;

TEST(FolderItemListing, FormatsSizesInTheirUnit)
{
    struct Case
    {
        double bytes;
        int unit;
        const char* text;
    };
    // -1 gives "--" in any unit. Unit 0 picks the unit by size in steps of 1000, so 999,999 shows
    // as "1,000 KB" and 1,234,567 as "1.2 MB". -2048 shows its size, and unit 10 gives empty text.
    const Case cases[] = {
        {-1, 0, "--"},
        {-1, 5, "--"},
        {0, 0, "0 bytes"},
        {1, 0, "1 byte"},
        {999, 0, "999 bytes"},
        {1000, 0, "1 KB"},
        {999999, 0, "1,000 KB"},
        {1e6, 0, "1.0 MB"},
        {1234567, 0, "1.2 MB"},
        {2.5e9, 0, "2.5 GB"},
        {5e15, 0, "5,000.0 TB"},
        {-2048, 0, "2 KB"},
        {2048, 3, "2 KiB"},
        {1099511627776.0, 9, "1.0 TiB"},
        {5e7, 0, "50.0 MB"},
        {1536, 1, "1,536 bytes"},
        {1048576, 5, "1.0 MiB"},
        {100, 10, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFileSize(c.bytes, c.unit), QString::fromLatin1(c.text)) << c.bytes << " unit " << c.unit;
}

namespace {

// root/ a, s/ b, .x, link-to-a, link-to-outside (a folder beside root)
class ListingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        root = mDir.filePath(QStringLiteral("root"));
        outside = mDir.filePath(QStringLiteral("outside"));
        QDir().mkpath(root + QStringLiteral("/s"));
        QDir().mkpath(outside);
        WriteFile(root + QStringLiteral("/a"), "a");
        WriteFile(root + QStringLiteral("/s/b"), "b");
        WriteFile(root + QStringLiteral("/.x"), "x");
        WriteFile(outside + QStringLiteral("/keep"), "keep");
        QFile::link(root + QStringLiteral("/a"), root + QStringLiteral("/link-a"));
        QFile::link(outside, root + QStringLiteral("/link-out"));
    }

    QStringList Listed(const QString& folder, bool all)
    {
        QStringList result{QStringLiteral("present")};
        // One flag is passed for all three options, so false and true compare the narrowest and
        // the widest listing.
        PopulateFilesFromFolder(folder, result, all, all, all);
        result.removeFirst(); // appended to, never emptied
        for (QString& item : result)
            item = QDir(mDir.path()).relativeFilePath(item);
        return result;
    }

    QTemporaryDir mDir;
    QString root;
    QString outside;
};

} // namespace

TEST_F(ListingTest, ListsBreadthFirstWithoutFollowingLinks)
{
    // Without the flags only the regular files a and s/b appear. With them, root itself, the
    // hidden file, both links and s join, and neither link is entered.
    EXPECT_EQ(Listed(root, false), QStringList({QStringLiteral("root/a"), QStringLiteral("root/s/b")}));
    EXPECT_EQ(Listed(root, true),
        QStringList(
            {QStringLiteral("root"), QStringLiteral("root/.x"), QStringLiteral("root/a"), QStringLiteral("root/link-a"),
                QStringLiteral("root/link-out"), QStringLiteral("root/s"), QStringLiteral("root/s/b")}));
    // A file or a missing path lists nothing.
    EXPECT_TRUE(Listed(root + QStringLiteral("/.x"), false).isEmpty());
    EXPECT_TRUE(Listed(mDir.filePath(QStringLiteral("missing")), true).isEmpty());
}

TEST_F(ListingTest, DeletingAFolderRemovesLinksButNothingTheyPointTo)
{
    // Gives 0, and 0 again once root is gone; outside/keep surviving shows link-out was removed,
    // not followed.
    EXPECT_EQ(recursivelyDeleteFolder(root), 0);
    EXPECT_FALSE(QFileInfo::exists(root));
    EXPECT_EQ(ReadFile(outside + QStringLiteral("/keep")), QByteArray("keep"));
    EXPECT_EQ(recursivelyDeleteFolder(root), 0); // already gone
}

TEST_F(ListingTest, AnUnreadableFolderIsNeitherListedNorDeleted)
{
    ::chmod(QFile::encodeName(root).constData(), 0);
    {
        // Root has mode 0 here, so the listing is empty and deletion returns -1. The mode is
        // restored before checking that a survives.
        PermissionsEnforced enforced;
        EXPECT_TRUE(Listed(root, true).isEmpty());
        EXPECT_EQ(recursivelyDeleteFolder(root), -1);
    }
    ::chmod(QFile::encodeName(root).constData(), 0755);
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("/a")));
}

TEST_F(ListingTest, RevealShowsExistingItemsAndBeepsForMissingOnes)
{
    QStringList shown;
    int beeps = 0;
    // The handler records each path it is asked to show, and the hook counts beeps.
    WorkspaceReveal::SetHandler([&](const QString& path, const std::function<void()>&) { shown << path; });
    SetBeepHook([&] { ++beeps; });
    RevealVLX(root + QStringLiteral("/a"));
    RevealVLX(root + QStringLiteral("/missing"));
    RevealVLX(QString());
    WorkspaceReveal::SetHandler({});
    SetBeepHook({});
    EXPECT_EQ(shown, QStringList{root + QStringLiteral("/a")});
    // The missing path and the empty path each beep once.
    EXPECT_EQ(beeps, 2);
}

TEST_F(ListingTest, IconsNeedAnExistingFileAndThumbnailsShowPictures)
{
    const QString picture = root + QStringLiteral("/cover.png");
    QImage image(64, 32, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));
    // A 64×32 picture asked for at 16 with method 4 keeps its aspect ratio, giving 16×8.
    const QImage thumbnail = IconVLX(picture, 16, false, 4);
    EXPECT_EQ(thumbnail.size(), QSize(16, 8));
    EXPECT_EQ(IconVLX(picture, 16, false, -1), IconVLX(picture, 16, true, 3));
    // A missing file gives a null image for every method.
    for (int method : {-1, 1, 2, 3, 4, 5})
        EXPECT_TRUE(IconVLX(root + QStringLiteral("/missing.png"), 16, false, method).isNull()) << method;
}
