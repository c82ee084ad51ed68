#pragma once

#include "ui/windows/WindowVLX.h"

#include <QtCore/QStringList>

// Records the order in which a window's setters are called, each passed on to
// the base window.
class SetterOrderWindow : public WindowVLX
{
public:
    QStringList Calls;

    void SetTop(int v) override
    {
        Calls << QStringLiteral("Top");
        WindowVLX::SetTop(v);
    }
    void SetLeft(int v) override
    {
        Calls << QStringLiteral("Left");
        WindowVLX::SetLeft(v);
    }
    void SetWidth(int v) override
    {
        Calls << QStringLiteral("Width");
        WindowVLX::SetWidth(v);
    }
    void SetHeight(int v) override
    {
        Calls << QStringLiteral("Height");
        WindowVLX::SetHeight(v);
    }
};
