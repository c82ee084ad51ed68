#pragma once

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

// The room a window gives to its sheets. A window shown within a window
// that has one (ShowWithin, ShowModalWithin, or ShowModal of a window it
// owns) stands inside that window as a child, centred over a dimmed backdrop
// that covers the whole window: no second native window is mapped, so the
// window system cannot stack the sheet below its window, even a full-screen
// one. While a sheet is up the window's own controls are disabled, and keys
// stay in the topmost sheet; a sheet over a sheet disables the one below.
// Keys that reach a window the sheets hold too (PassKeysFrom) go to the top
// sheet: a Wayland compositor may keep the keyboard on the window that the
// host last used, and hands it to another toplevel only when it likes.
class SheetHostVLX : public QWidget
{
    Q_OBJECT

public:
    // The window's host, made on first call; window must be a top-level widget.
    static SheetHostVLX* Install(QWidget& window);
    ~SheetHostVLX() override;
    // The host of the window that holds widget; nullptr when it has none.
    static SheetHostVLX* Of(const QWidget* widget);

    // Takes sheet in as a child, centred; the caller then shows it. The
    // backdrop stands while any sheet taken in is shown.
    void Present(QWidget& sheet);

    // While a sheet is up, the keys that reach window go to the top sheet.
    void PassKeysFrom(QWidget& window);

    // The sheets shown now, bottom first.
    QList<QWidget*> Sheets() const;
    bool HasSheet() const;

Q_SIGNALS:
    // A sheet was shown, or the last one above the window went.
    void SheetsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    explicit SheetHostVLX(QWidget& window);

    void SheetShown(QWidget& sheet);
    void SheetGone(QWidget* sheet);
    void Centre(QWidget& sheet) const;
    void DisableWindowControls();
    void EnableWindowControls();
    void PassKeyToTopSheet(QEvent* event);

    QList<QPointer<QWidget>> mStack;
    QList<QPointer<QWidget>> mDisabled;
    QList<QPointer<QWidget>> mKeySources;
};
