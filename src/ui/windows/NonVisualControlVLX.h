#pragma once

// A control without a view of its own (a QObject child of its window), which
// the window opens after its visible controls and closes after its own Close.
class NonVisualControlVLX
{
public:
    virtual ~NonVisualControlVLX() = default;

    virtual void Event_Open() = 0;
    virtual void Event_Close() = 0;
};
