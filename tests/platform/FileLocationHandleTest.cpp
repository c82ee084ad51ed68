/*
 * Checks that a FileLocationHandle built from an existing path keeps track of that same item, not
 * of the path. It does so across a rename, a move into another folder and a file move, and reports
 * an empty path once the item is deleted, even if a new file then appears at the old path. Each
 * handle is made before its item changes, and CurrentPath and IsAt are asked afterwards. A handle
 * made from a missing path holds nothing, and one made from a symbolic link holds the link's
 * target.
 */
#include "platform/FileLocationHandle.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

bool MakeFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

} // namespace

TEST(FileLocationHandleTest, FollowsTheHeldItemAcrossRenamesAndMovesUntilItIsDeleted)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // canonicalPath resolves any links in the temporary folder's own path, so the paths the handle
    // reports can equal the ones built here.
    const QString root = QDir(dir.path()).canonicalPath();
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/a/Quiz Night/media")));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/b/deeper")));
    ASSERT_TRUE(MakeFile(root + QStringLiteral("/a/song.mp3")));

    struct Case
    {
        const char* name;
        QString original;
        QString moved; // empty: deleted
    };
    // The cases run in order and each starts where the one before left its item: the second moves
    // the folder the first renamed, and the fourth deletes the file the third moved. Their names
    // use spaces, parentheses and a non-ASCII letter.
    const Case cases[] = {
        {"folder renamed in place", root + QStringLiteral("/a/Quiz Night"), root + QStringLiteral("/a/Quiz Night 2")},
        {"folder moved to another folder", root + QStringLiteral("/a/Quiz Night 2"),
            root + QStringLiteral("/b/deeper/Quiz Night ü")},
        {"file moved", root + QStringLiteral("/a/song.mp3"), root + QStringLiteral("/b/song (1).mp3")},
        {"file deleted", root + QStringLiteral("/b/song (1).mp3"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each handle lives for one case only and is made while its item is still at the original
        // path.
        const FileLocationHandle handle(c.original);
        ASSERT_TRUE(handle.IsHeld());
        EXPECT_TRUE(handle.IsAt(c.original));
        EXPECT_EQ(handle.CurrentPath(), c.original);
        if (c.moved.isEmpty()) {
            ASSERT_TRUE(QFile::remove(c.original));
            ASSERT_TRUE(MakeFile(c.original)); // a newcomer at the old path is not the held file
            EXPECT_TRUE(handle.CurrentPath().isEmpty());
        } else {
            ASSERT_TRUE(QDir().rename(c.original, c.moved));
            EXPECT_EQ(handle.CurrentPath(), c.moved);
        }
        // Whether the item moved or was deleted, the original path no longer names what the handle
        // holds.
        EXPECT_FALSE(handle.IsAt(c.original));
    }

    const FileLocationHandle none(root + QStringLiteral("/missing"));
    EXPECT_FALSE(none.IsHeld());
    EXPECT_TRUE(none.CurrentPath().isEmpty());
    // A handle that holds nothing is at no path, not even an existing folder.
    EXPECT_FALSE(none.IsAt(root));
}

TEST(FileLocationHandleTest, AFollowedLinkHoldsItsTarget)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = QDir(dir.path()).canonicalPath();
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/target")));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/target"), root + QStringLiteral("/link")));
    const FileLocationHandle handle(root + QStringLiteral("/link"));
    // IsAt still accepts the link's path, while CurrentPath resolves to the target folder.
    EXPECT_TRUE(handle.IsAt(root + QStringLiteral("/link")));
    EXPECT_EQ(handle.CurrentPath(), root + QStringLiteral("/target"));
}
