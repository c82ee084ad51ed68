#pragma once

#include "game/GameCanvas.h"

// The image push button of the game screen. It tracks the mouse and tells
// its owner which look to draw (State: 0 normal, 1 pressed, 2 hover,
// 3 disabled); the owner draws the face in its Paint handler. Action comes
// once for each press released over the button, before the repaint that
// follows it. A disabled button takes no press and raises no Action.
class ButtonCanvas : public GameCanvas
{
    Q_OBJECT

public:
    explicit ButtonCanvas(QWidget* parent = nullptr);

    int State() const;

    // The mouse steps, in the button's own coordinates; the Qt mouse events
    // land here.
    bool Event_MouseDown(int x, int y);
    void Event_MouseDrag(int x, int y);
    void Event_MouseUp(int x, int y);
    void Event_MouseMove(int x, int y);
    void Event_MouseEnter();
    void Event_MouseExit();

Q_SIGNALS:
    void Action();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool Inside(int x, int y) const;

    bool mMouseDown = false;
    bool mMouseInside = false;
};
