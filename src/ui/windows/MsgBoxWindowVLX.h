#pragma once

#include "ui/windows/WindowVLX.h"

class QLabel;
class QPushButton;
class QScrollArea;

// What the two message box windows share: the program's icon, a bold heading,
// a smaller explanation under it and one "OK" button, laid out in a window
// 475 pixels wide that grows with its text. Neither window can be resized,
// minimised or zoomed, and neither is listed in the Window menu.
class MsgBoxWindowVLX : public WindowVLX
{
    Q_OBJECT

public:
    QWidget* cvsAppIcon() const;
    QLabel* lblHeader() const;
    QLabel* lblDescription() const;
    QPushButton* btnDismiss() const;

    // Fills the labels, places the explanation and the button below the text
    // and sets the window's height last (the message box service's steps),
    // then centres the box over the window it speaks for (on that window's
    // screen while it is not shown). An empty heading hides the heading label. A box that would be taller than
    // the available area of its screen is cut to it, and its explanation
    // scrolls.
    void FillAndSizeVLX(const QString& heading, const QString& explanation);

    // The window a box shown now belongs to: the innermost MsgBoxOwnerVLX's,
    // else the frontmost visible window; nullptr for none.
    static WindowVLX* OwnerOfNewBox();

    // The explanation's scroll area; nullptr while the explanation fits.
    QScrollArea* DescriptionScroller() const;

protected:
    explicit MsgBoxWindowVLX(FrameTypeVLX frame, bool closeBox, QWidget* parent);

    void Event_Open() override;

private:
    void btnDismiss_Action();
    const WindowVLX* WindowSpokenFor() const;
    QRect ScreenArea() const;
    void CentreOn(const QRect& area);

    QWidget* mIcon = nullptr;
    QLabel* mHeader = nullptr;
    QLabel* mDescription = nullptr;
    QPushButton* mDismiss = nullptr;
    QScrollArea* mScroller = nullptr;
};

// While one lives, message boxes stand on the screen of the given window
// rather than on that of the front window: the game screen's results belong
// on the screen the room sees, whichever window the host pressed End Game in.
class MsgBoxOwnerVLX
{
public:
    explicit MsgBoxOwnerVLX(WindowVLX* owner);
    ~MsgBoxOwnerVLX();
    MsgBoxOwnerVLX(const MsgBoxOwnerVLX&) = delete;
    MsgBoxOwnerVLX& operator=(const MsgBoxOwnerVLX&) = delete;

    // The innermost living owner's window; nullptr when none.
    static WindowVLX* Current();

private:
    QPointer<WindowVLX> mOwner;
    MsgBoxOwnerVLX* mOuter;
};

// The modal message box: ShowModal returns once "OK" has closed it.
class wndMsgBoxModal : public MsgBoxWindowVLX
{
    Q_OBJECT

public:
    explicit wndMsgBoxModal(QWidget* parent = nullptr);
};

// The non-modal message box: a document window with a close box that comes to
// the front when shown; several can be open at once.
class wndMsgBox : public MsgBoxWindowVLX
{
    Q_OBJECT

public:
    explicit wndMsgBox(QWidget* parent = nullptr);

    void Show(bool bringToFront = true) override;
};
