#pragma once

#include <QtCore/QMutex>
#include <QtCore/QRandomGenerator>

// A random generator seeded from the system's entropy source; the program
// shares one (GlobalMethods::MasterRandom). Safe to use from any thread.
class RandomVLX
{
public:
    RandomVLX();

    // An integer from low to high, both included (the bounds may come in
    // either order).
    qint32 InRange(qint32 low, qint32 high);

private:
    QMutex mMutex;
    QRandomGenerator64 mGenerator;
};
