/*
 * run asks for one redraw, gathers the detailed sources, and formats them into
 * SystemProfileResult.
 */
#include "bugreport/ThreadSystemReport.h"

#include "bugreport/BugReporter.h"
#include "bugreport/SystemProfileSources.h"

ThreadSystemReport::ThreadSystemReport(QObject* parent)
    : ThreadVLX(parent)
{
}

void ThreadSystemReport::run()
{
    RequestGUIUpdate(true);
    if (!ObtainProfile || AskedToStop.load())
        return;
    SystemProfileSources sources = SystemProfileSources::Gather(true, AskedToStop, RuntimeObjectCount);
    // A stop after gathering discards the snapshot, so SystemProfileResult stays empty.
    if (AskedToStop.load())
        return;
    if (!sources.logReadFailure.isEmpty())
        Q_EMIT LogReadFailed(sources.logReadFailure);
    SystemProfileResult = BugReporter::GetSystemProfile(sources, true);
}
