#pragma once

#include "ui/windows/WindowVLX.h"

class ccBugReporter;

// The Report a Bug window of the Help menu: a document window with a close
// box, shown without blocking; each request opens a new one.
class wndBugReporterInteractive : public WindowVLX
{
    Q_OBJECT

public:
    explicit wndBugReporterInteractive(QWidget* parent = nullptr);

    ccBugReporter* myBugReporter() const { return mForm; }

private:
    ccBugReporter* mForm = nullptr;
};
