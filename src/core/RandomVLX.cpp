/*
 * Draws bounded integers from one securely seeded 64-bit generator and serialises the draws with a
 * mutex.
 */
#include "core/RandomVLX.h"

#include <QtCore/QMutexLocker>

#include <utility>

RandomVLX::RandomVLX()
    : mGenerator(QRandomGenerator::securelySeeded())
{
}

qint32 RandomVLX::InRange(qint32 low, qint32 high)
{
    if (low > high)
        std::swap(low, high);
    // Widening to 64 bits lets the full range fit: low -2147483648 and high 2147483647 give a span
    // of 2^32.
    const quint64 span = quint64(qint64(high) - qint64(low)) + 1;
    QMutexLocker lock(&mMutex);
    return qint32(qint64(low) + qint64(mGenerator.bounded(span)));
}
