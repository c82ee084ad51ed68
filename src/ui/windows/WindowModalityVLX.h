#pragma once

#include <QtCore/QList>

#include <functional>

class QEventLoop;
class QWidget;
class WindowPlacementVLX;
class WindowVLX;

// How one WindowVLX is shown: on its own, within another window (as a
// window-modal sheet, or inside it where that window takes sheets,
// SheetHostVLX), or in a modal loop, with the floating windows hidden
// meanwhile and shown again when it closes. It works through the window's
// public operations, so that a subclass's Show is the one called, and
// through the window's placement for a full-screen owner.
class WindowModalityVLX
{
public:
    using ModalAnswer = std::function<void(WindowVLX&)>;

    WindowModalityVLX(WindowVLX& window, WindowPlacementVLX& placement);

    // The window's operations of the same names.
    void Show(bool bringToFront);
    void ShowWithin(QWidget* parent);
    void ShowModalWithin(QWidget* parent);
    void ShowModal();
    static void SetModalAnswer(ModalAnswer answer);

    // Ends the modal loop the window runs in, if any: the window has
    // closed, hidden or gone.
    void EndModalLoop();
    // Shows again the floating windows it hid that are still hidden.
    void ShowHiddenFloaters();
    QList<int> HiddenWindowHandles() const;

private:
    void ShowAndBringForward(bool bringToFront);
    void HideFloaters();
    void AttachTo(QWidget* parent);
    void RunModalLoop();
    void RunModalLoopOverOwner();

    WindowVLX& mWindow;
    WindowPlacementVLX& mPlacement;
    QList<int> mHiddenWindowHandles;
    QEventLoop* mModalLoop = nullptr;
    bool mInModalHook = false;
};
