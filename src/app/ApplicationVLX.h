#pragma once

#include <QtWidgets/QApplication>

// The program's QApplication: an exception that escapes an event handler
// reaches the application object's UnhandledException event instead of
// leaving the event loop.
class ApplicationVLX : public QApplication
{
    Q_OBJECT

public:
    ApplicationVLX(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Hands the exception being handled (call it inside a catch block) to the
    // application object's UnhandledException event, which ends the process.
    static void ReportCurrentException();
};
