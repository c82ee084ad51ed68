#pragma once

#include "ui/windows/WindowVLX.h"

// Stands in for the New Game window until the game screens are part of the
// program: a plain window that says so, with the menus that work already.
class TemporaryGameSetupWindow : public WindowVLX
{
    Q_OBJECT

public:
    explicit TemporaryGameSetupWindow(QWidget* parent = nullptr);

protected:
    void Event_Open() override;
};
