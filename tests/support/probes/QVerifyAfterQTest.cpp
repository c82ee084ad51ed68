// Must not compile: QTest's check, with QTest included after the header that refuses it.
#include <QtTest/QTest>

void Probe()
{
    QVERIFY(true);
}
