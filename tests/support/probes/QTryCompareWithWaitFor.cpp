// Must not compile: QTest's wait, beside the waits of WaitFor.h.
#include "support/WaitFor.h"

void Probe()
{
    int value = 1;
    CANTRELO_WAIT_EQ_FOR(value, 1, 10);
    QTRY_COMPARE_WITH_TIMEOUT(value, 1, 10);
}
