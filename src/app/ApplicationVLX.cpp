/*
 * Routes any exception escaping Qt's event dispatch to App::Event_UnhandledException through
 * ReportCurrentException, then rethrows it; nothing is reported before an App instance exists.
 */
#include "app/ApplicationVLX.h"

#include "app/App.h"
#include "bugreport/BugReporterCrash.h"

ApplicationVLX::ApplicationVLX(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool ApplicationVLX::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportCurrentException();
        throw;
    }
}

void ApplicationVLX::ReportCurrentException()
{
    if (App* app = App::Instance())
        app->Event_UnhandledException(BugReporter::CurrentException());
}
