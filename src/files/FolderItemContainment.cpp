/*
 * Decides containment by walking up from an open folder through ".." and comparing device and
 * inode numbers with the root's, never by comparing path strings; OpenFolderWithinVLX opens both
 * paths and hands back the folder's descriptor only when that walk reaches the root.
 */
#include "files/FolderItemContainment.h"

#include <QtCore/QFile>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FolderItemExtension {

namespace {

// Deeper than any real path; a bound against a file system that loops.
constexpr int kMaximumDepth = 4096;

int OpenFolder(const QString& folder)
{
    return ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

bool FolderLiesWithinVLX(int folder, int root)
{
    struct stat rootInfo
    {
    };
    if (::fstat(root, &rootInfo) != 0)
        return false;
    // A descriptor of its own is opened, so the loop can close each level it leaves without
    // closing the caller's folder.
    int current = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool within = false;
    for (int depth = 0; current >= 0 && depth < kMaximumDepth; ++depth) {
        struct stat info
        {
        };
        if (::fstat(current, &info) != 0)
            break;
        if (SameFile(info, rootInfo)) {
            within = true;
            break;
        }
        const int parent = ::openat(current, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct stat parentInfo
        {
        };
        // The walk ends when ".." cannot be opened or is the folder itself, as at the top of the
        // file system.
        const bool top = parent < 0 || ::fstat(parent, &parentInfo) != 0 || SameFile(parentInfo, info);
        ::close(current);
        current = parent;
        if (top)
            break;
    }
    if (current >= 0)
        ::close(current);
    return within;
}

int OpenFolderWithinVLX(const QString& folder, const QString& root)
{
    const int rootFd = OpenFolder(root);
    if (rootFd < 0)
        return -1;
    const int fd = OpenFolder(folder);
    // errno is saved before the containment check and close, whose calls may change it, so a
    // failed open reports its own cause.
    const int saved = errno;
    const bool within = fd >= 0 && FolderLiesWithinVLX(fd, rootFd);
    ::close(rootFd);
    if (within)
        return fd;
    if (fd >= 0) {
        ::close(fd);
        errno = EACCES;
    } else {
        errno = saved;
    }
    return -1;
}

QString ResolvedPathVLX(const QString& item)
{
    char* resolved = ::realpath(QFile::encodeName(item).constData(), nullptr);
    if (!resolved)
        return {};
    const QString path = QFile::decodeName(resolved);
    std::free(resolved);
    return path;
}

} // namespace FolderItemExtension
