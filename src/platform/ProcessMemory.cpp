/*
 * Tunes glibc's malloc to keep up to 64 MiB of freed memory and use a single arena, and trims free
 * heap pages on request.
 */
#include "platform/ProcessMemory.h"

#include <malloc.h>

namespace ProcessMemory {

namespace {

constexpr int kKeptBytes = 64 * 1024 * 1024;

} // namespace

void KeepFreedMemoryForReuse()
{
    ::mallopt(M_TRIM_THRESHOLD, kKeptBytes);
    ::mallopt(M_ARENA_MAX, 1);
}

void ReturnFreedMemory()
{
    ::malloc_trim(0);
}

} // namespace ProcessMemory
