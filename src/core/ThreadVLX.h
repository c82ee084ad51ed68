#pragma once

#include <QtCore/QString>
#include <QtCore/QThread>

#include <atomic>

// The base of the program's worker threads. A subclass does its work in
// run(); the window that shows it polls it from a timer on the main thread.
// The worker writes its status and progress fields and calls RequestGUIUpdate,
// which waits until the window has redrawn: the poller, finding
// IsWaitingForGUIUpdate() true, shows the fields and calls FinishGUIUpdate().
// The status texts are written by the worker only, and read by the poller only
// while the worker waits. A window that closes sets AskedToStop, which also
// ends a pending wait, and lets the thread finish; nothing kills it.
class ThreadVLX : public QThread
{
    Q_OBJECT

public:
    explicit ThreadVLX(QObject* parent = nullptr);

    // Asks the window to redraw and waits, in 5 ms sleeps, until it has or
    // until AskedToStop is set. Unforced requests within 250,000 microseconds
    // (MicrosecondClock) of the last granted one return at once.
    void RequestGUIUpdate(bool force);

    // The poller's side of the handshake.
    bool IsWaitingForGUIUpdate() const;
    void FinishGUIUpdate();

    std::atomic<bool> WantsToCloseWindow{false};
    std::atomic<bool> AskedToStop{false};
    QString LastMajorStatus;
    std::atomic<qint32> ProgressMaximum{0};
    std::atomic<qint32> ProgressValue{0};
    QString LastMinorStatus;
    std::atomic<qint32> SleepReason{0}; // -1: waiting for the window to redraw
    std::atomic<bool> SleepReasonFinished{false};
    std::atomic<double> GUILastUpdateMicroseconds{0.0};

private:
    std::atomic<bool> mWaiting{false};
};
