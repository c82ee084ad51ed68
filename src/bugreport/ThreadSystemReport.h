#pragma once

#include "core/ThreadVLX.h"

#include <QtCore/QString>

#include <atomic>

// The bug reporter's worker: it first asks the report form for one redraw
// (so the progress page shows before any work), then, when ObtainProfile is
// set, builds the detailed system profile into SystemProfileResult and ends.
// It never touches a widget: a log file that cannot be read is reported
// through LogReadFailed, which the form receives on the main thread. Setting
// AskedToStop makes it end at its next step without a result.
class ThreadSystemReport : public ThreadVLX
{
    Q_OBJECT

public:
    explicit ThreadSystemReport(QObject* parent = nullptr);

    // Set before start(); read only after the thread has finished.
    bool ObtainProfile = false;
    QString SystemProfileResult;
    // The number of live widgets, counted by the creator on the main thread.
    int RuntimeObjectCount = 0;

Q_SIGNALS:
    void LogReadFailed(const QString& message);

protected:
    void run() override;
};
