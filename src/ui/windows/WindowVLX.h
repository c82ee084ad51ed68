#pragma once

#include "ui/windows/MenuCommandVLX.h"
#include "ui/windows/WindowFileVLX.h"
#include "ui/windows/WindowMenuBindingVLX.h"
#include "ui/windows/WindowModalityVLX.h"
#include "ui/windows/WindowPlacementVLX.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QMainWindow>

#include <functional>

class QAction;
class QPainter;
class QPushButton;
class QScreen;
class QToolBar;
class TimerWindowResizeRefresh;
class TimerWindowResizeWait;

// Base class of every window of the program. It turns Qt's window events into
// its own signals of the design's names (Open, Activate, Deactivate, Moved,
// Restore, EnableMenuItems, Maximize, Close, Resized, Resizing,
// PositioningComplete, Paint), always after its own work (Resized and Resizing
// before it), keeps the window's state (maximized, active, closed for sure,
// Window-menu membership) and handles the Minimize, Zoom and Close commands.
// Its other concerns are members that its operations of those concerns
// call: its placement within the screens a WindowPlacementVLX, its showing
// and modality a WindowModalityVLX, the file it stands for a WindowFileVLX,
// its menu commands a WindowMenuBindingVLX. Each works through what the
// window offers in public. A window is known by a process-unique integer id
// (Handle), never by its native handle.
//
// Subclasses connect to their own signals (Event_ handlers) and do not
// override Qt's event handlers that this class uses (showEvent, closeEvent,
// changeEvent, moveEvent, resizeEvent, paintEvent); a window that may refuse
// to close overrides CancelClose.
class WindowVLX : public QMainWindow
{
    Q_OBJECT

public:
    enum class FrameTypeVLX {
        Document = 0,
        MovableModal = 1,
        ModalDialog = 2,
        Floating = 3,
        PlainBox = 4,
        ShadowedBox = 5,
        Rounded = 6,
        GlobalFloating = 7,
        Sheet = 8,
        Metal = 9,
        ModelessDialog = 11,
    };

    explicit WindowVLX(QWidget* parent = nullptr);
    ~WindowVLX() override;

    // Process-unique id of this window, never 0.
    int Handle() const;

    FrameTypeVLX FrameType() const;
    void SetFrameType(FrameTypeVLX type);

    void setVisible(bool visible) override;

    // Every widget of the window, in creation order (nested ones included).
    QList<QWidget*> Controls() const;

    // State that other parts of the program read and set.
    bool IsMaximizedVLX = false;
    bool IncludeInWindowMenu = true;
    bool bClosedForSure = false;
    bool IsActive = false;
    bool HasHiddenFloaters = false;
    bool HideFloatersWhenShowWithin = true;
    // ShowWithin makes the window modal to the whole program, not only to
    // the window it is shown within.
    bool ApplicationModalWhenShowWithin = false;

    bool IsRestoring() const;
    QList<int> HiddenWindowHandles() const;

    // Showing. Show and ShowWithin free the window once it has closed;
    // ShowModal and ShowModalWithin leave it to its caller, which reads its
    // answers after the call has returned.
    virtual void Show(bool bringToFront = true);
    virtual void ShowWithin(QWidget* parent, int unused = -1);
    virtual void ShowModalWithin(QWidget* parent);
    virtual void ShowModal();

    // What answers a modal window in place of its modal loop (part of the
    // question service the application installs; tests answer through it
    // instead of blocking): while it is set, ShowModal and ShowModalWithin
    // show the window, call it (it may press buttons or read labels) and
    // close the window when it was left open. Empty: the window's own loop.
    using ModalAnswer = WindowModalityVLX::ModalAnswer;
    static void SetModalAnswer(ModalAnswer answer);

    // Return and Enter press the default button, Esc the cancel button; a
    // window without one ignores the key.
    void SetDefaultButtonVLX(QPushButton* button);
    void SetCancelButtonVLX(QPushButton* button);

    // The quit sequence asks every window before it closes any: true keeps
    // the program running with every window as it was. QuitCancelled tells a
    // window that agreed that the program keeps running after all. The
    // defaults ask nothing.
    virtual bool CancelQuit();
    virtual void QuitCancelled();

    // The Minimize, Zoom and Close commands; each returns true (handled).
    virtual bool WindowMinimize_Action();
    virtual bool WindowZoom_Action();
    virtual bool FileClose_Action();

    // Menu commands are bound by command id; the application dispatches a
    // chosen item to the front window with HandleMenuCommandVLX, which returns
    // false when the window binds no handler to the command.
    void BindMenuHandler(MenuCommandVLX command, std::function<bool()> handler);
    bool HandleMenuCommandVLX(MenuCommandVLX command);

    // Finds an item of the application's menu bar; installed by the
    // application at start-up. Without it no item is found.
    static void SetMenuItemLookup(std::function<QAction*(MenuCommandVLX)> lookup);
    // The menu bar's item of the command; nullptr without a lookup.
    static QAction* MenuItemVLX(MenuCommandVLX command);

    // Runs the window's menu enabling (the application calls it before a menu
    // of the front window opens): enables Minimize, Zoom and Close where the
    // window has the matching button, then raises EnableMenuItems.
    void Event_EnableMenuItems();

    virtual void MinimizeVLX();
    virtual void MaximizeVLX();
    virtual bool IsMinimizedVLX() const;
    // Brings the window forward on Windows; does nothing on this system.
    virtual void Win32BringSelfForemostVLX();

    // The file the window stands for; empty for none. With
    // "ResolveFileLocationsExtensively" on, the file as it is now (found
    // again after a rename within its folder); off, exactly the file last set.
    virtual QString GetWindowFileVLX() const;
    virtual void SetWindowFileVLX(const QString& path);

    virtual void ResetUndo();

    // The first tool bar of the window; nullptr when it has none.
    virtual QToolBar* GetToolbarVLX() const;

    virtual bool ResizeableVLX() const;
    virtual void SetResizeableVLX(bool value);
    // Whether the window has asked to stand full screen, even while the
    // window system has not yet made it so: no frame is fitted around it.
    virtual bool WantsFullScreenVLX() const;
    virtual bool HasCloseBoxVLX() const;
    virtual void SetHasCloseBoxVLX(bool value);
    virtual bool HasMinimizeBoxVLX() const;
    virtual void SetHasMinimizeBoxVLX(bool value);
    virtual bool HasMaximizeBoxVLX() const;
    virtual void SetHasMaximizeBoxVLX(bool value);

    // Placement, in global coordinates of the window's content area. A
    // window that cannot be resized keeps its content's size when a menu bar
    // shows in it: the bar comes on top, and SetHeight sets the content's
    // height.
    int Top() const;
    int Left() const;
    int Width() const;
    int Height() const;
    virtual void SetTop(int value);
    virtual void SetLeft(int value);
    virtual void SetWidth(int value);
    virtual void SetHeight(int value);

    // Clamps and applies the given values (an empty text leaves that value
    // alone) and raises PositioningComplete once the window has taken them, or
    // after five seconds.
    virtual void PositionWindowStrVLX(
        const QString& top, const QString& left, const QString& width, const QString& height);
    virtual void SetWindowCenterVLX();
    // Centres the window over another window, kept within the available
    // area of the screen that holds the other window's middle.
    void CentreOverVLX(const QWidget* other);
    virtual int ScreenIndexVLX() const;
    // The screen the window is put on whenever it is shown: the one set here,
    // else the one that holds most of the window (ScreenIndexVLX) once it has
    // been placed, else that of the window it belongs to. Qt is told before
    // the window is mapped (QWindow::setScreen), since a Wayland compositor
    // ignores positions; positions still place it on X11.
    void SetScreenVLX(QScreen* screen);
    QScreen* TargetScreenVLX() const;
    // Tells Qt the window's screen (TargetScreenVLX); showing does it too.
    void PutOnTargetScreen();
    // Takes the window off the screen and maps it again in the given state;
    // the hide meanwhile is no close and ends no modal loop.
    void MapAnewInStateVLX(Qt::WindowStates state);
    // Makes screen the window's screen and centres the window on it; a
    // window shown moves there at once.
    void MoveToScreenVLX(QScreen* screen);
    // Room for the title bar above the window: its own once it is mapped,
    // else that of another window shown, else a usual one where the window
    // system draws decorations.
    int TitleBarAllowanceVLX() const;
    virtual int GetWindowFrameHeight() const;
    virtual void GetWindowRect(int& top, int& left, int& width, int& height) const;
    virtual int GetWindowMenuBarHeightVLX() const;
    virtual void PositioningCompleteVLX();

    // Run on every control when a window or panel opens.
    static void AdjustControlHeightForWin32VLX(QWidget* control);
    static void DebugCheckControlHeightsMacVLX(QWidget* control);

    // The window's timers, made with it; they act on the window while it
    // is open.
    TimerWindowResizeWait* ResizeWaitTimer() const;
    TimerWindowResizeRefresh* ResizeRefreshTimer() const;

Q_SIGNALS:
    void Activate();
    void Deactivate();
    void Open();
    void Moved();
    void Restore();
    void EnableMenuItems();
    void Maximize();
    void Close();
    void Resized();
    void Resizing();
    void PositioningComplete();
    void Paint(QPainter& g);

protected:
    // Return true to refuse a close; the window then stays open.
    virtual bool CancelClose();

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    virtual void AddMenuHandlers();

    virtual void Event_Deactivate();
    virtual void Event_Open();
    virtual void Event_Maximize();
    virtual void Event_Restore();
    virtual void Event_Close();
    virtual void Event_Resized();
    virtual void Event_Resizing();
    virtual void Event_Moved();
    virtual void Event_Activate();

private:
    void InitializeWindow();
    void ActivateDeactivate();
    void ApplyWindowFlags();
    void ApplyWindowManagerHints();
    void RefuseMinimize();

    int mHandle;
    FrameTypeVLX mFrameType = FrameTypeVLX::Document;
    bool mResizeable = true;
    bool mCloseBox = true;
    bool mMinimizeBox = true;
    bool mMaximizeBox = true;
    bool isRestoring = false;
    bool mOpened = false;
    bool HasInitialized = false;
    TimerWindowResizeWait* tmrWindowResizeWait = nullptr;
    TimerWindowResizeRefresh* tmrWindowResizeRefresh = nullptr;
    WindowMenuBindingVLX mMenuBinding;
    // Qt's create() is protected: the placement makes the native window
    // through this, to give it its screen before it is mapped.
    WindowPlacementVLX mPlacement{*this, [this] { create(); }};
    WindowModalityVLX mModality{*this, mPlacement};
    WindowFileVLX mFile;
    QPointer<QPushButton> mDefaultButton;
    QPointer<QPushButton> mCancelButton;
};
