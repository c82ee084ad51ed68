/*
 * Implements the worker's side of the redraw handshake: RequestGUIUpdate throttles, then sleeps in
 * a loop until the poller calls FinishGUIUpdate or a stop is asked.
 */
#include "core/ThreadVLX.h"

#include "platform/MicrosecondClock.h"

ThreadVLX::ThreadVLX(QObject* parent)
    : QThread(parent)
{
}

void ThreadVLX::RequestGUIUpdate(bool force)
{
    if (!force && GUILastUpdateMicroseconds.load() + 250000.0 >= MicrosecondClock::Microseconds())
        return;
    GUILastUpdateMicroseconds.store(MicrosecondClock::Microseconds());
    SleepReasonFinished.store(false);
    mWaiting.store(true);
    for (;;) {
        // Stored again on each pass, so a poller that changed SleepReason sees the wait again.
        SleepReason.store(-1);
        QThread::msleep(5);
        QThread::yieldCurrentThread();
        if (SleepReasonFinished.load() || AskedToStop.load())
            break;
    }
    mWaiting.store(false);
}

bool ThreadVLX::IsWaitingForGUIUpdate() const
{
    return mWaiting.load() && SleepReason.load() == -1 && !SleepReasonFinished.load();
}

void ThreadVLX::FinishGUIUpdate()
{
    SleepReasonFinished.store(true);
}
