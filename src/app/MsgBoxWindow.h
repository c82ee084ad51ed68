#pragma once

#include "ui/windows/WindowVLX.h"

class QLabel;
class QPushButton;

// The message box's window, 475 wide: the program icon at the left, the bold
// heading and the explanation beside it, "OK" (the default button) at the
// bottom right. Modal boxes have no close button. Never listed in the Window
// menu.
class MsgBoxWindow : public WindowVLX
{
    Q_OBJECT

public:
    explicit MsgBoxWindow(bool modal, QWidget* parent = nullptr);

    QLabel* cvsAppIcon = nullptr;
    QLabel* lblHeader = nullptr;
    QLabel* lblDescription = nullptr;
    QPushButton* btnDismiss = nullptr;

protected:
    void Event_Open() override;
};
