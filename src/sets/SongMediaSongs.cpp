/*
 * Finds a row by identity with a linear scan; null finds none.
 */
#include "sets/SongMediaSongs.h"

qint32 SongMediaSongs::RowOf(const void* identity) const
{
    if (!identity)
        return -1;
    for (qint32 row = 0; row < Count(); ++row) {
        if (RowIdentity(row) == identity)
            return row;
    }
    return -1;
}
