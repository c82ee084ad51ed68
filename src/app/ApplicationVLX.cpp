#include "app/ApplicationVLX.h"

#include "app/App.h"

#include <exception>

ApplicationVLX::ApplicationVLX(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool ApplicationVLX::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        if (App* app = App::Instance())
            app->Event_UnhandledException(QString::fromLocal8Bit(error.what()));
        throw;
    } catch (...) {
        if (App* app = App::Instance())
            app->Event_UnhandledException(QStringLiteral("unknown exception"));
        throw;
    }
}
