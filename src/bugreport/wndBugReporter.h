#pragma once

#include "ui/windows/WindowVLX.h"

class ccBugReporter;

// The crash Report a Bug window: movable modal, without a close box; it is
// closed by the form's own buttons. Its openers fill the form and show it
// with ShowModal.
class wndBugReporter : public WindowVLX
{
    Q_OBJECT

public:
    explicit wndBugReporter(QWidget* parent = nullptr);

    ccBugReporter* myBugReporter() const { return mForm; }

private:
    ccBugReporter* mForm = nullptr;
};
