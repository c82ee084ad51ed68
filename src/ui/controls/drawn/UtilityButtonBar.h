#pragma once

#include "ui/controls/drawn/DrawnButtonVLX.h"

#include <QtCore/QVariant>
#include <QtGui/QColor>

// One segment of the strip of small buttons under a list: a light gradient
// face with an optional icon (dimmed while inactive or disabled), caption,
// pop-up arrow and border lines on any side. A segment is a push button, a
// resizer handle that asks to be moved while dragged, or a plain stretch.
// Unless Icon is set, the segment asks ProvideIcons for its icon on each paint.
class UtilityButtonBar : public DrawnButtonVLX
{
    Q_OBJECT

public:
    explicit UtilityButtonBar(QWidget* parent = nullptr);
    ~UtilityButtonBar() override;

    // An unchanged value asks for no redraw.
    void SetDrawPressed(bool value);
    // 1 left-aligned, anything else centred; shows at the next paint.
    qint32 CaptionAlignment() const { return mCaptionAlignment; }
    void SetCaptionAlignment(qint32 value) { mCaptionAlignment = value; }
    QColor BorderColor() const { return mBorderColor; }
    void SetBorderColor(const QColor& value) { mBorderColor = value; }
    std::shared_ptr<const PictureVLX> Icon() const { return mIcon; }
    void SetIcon(std::shared_ptr<const PictureVLX> icon);

    // A button raises Action (0, 0) without a pressed look; others do nothing.
    void Push();

    QString TextFont;
    qint32 TextSize = 0;
    bool IsButton = false;
    bool HasLeftBorder = false;
    bool HasBottomBorder = false;
    bool HasRightBorder = false;
    bool IsPopupButton = false;
    QVariant CaptionTag;
    bool HasTopBorder = false;
    bool IsResizerHandle = false;

Q_SIGNALS:
    void Action(qint32 x, qint32 y);
    void MouseDrag(qint32 x, qint32 y);
    void MouseUp(qint32 x, qint32 y);
    void RequestNewPosition(qint32 position);
    void DoubleClick(qint32 x, qint32 y);

protected:
    // The icon pair for this paint; null for none.
    virtual std::shared_ptr<const PictureVLX> ProvideIcons();
    // True when the owner takes the mouse-down (a plain stretch then also
    // gets the drag and the release).
    virtual bool MouseDown(qint32 x, qint32 y);

    bool Event_MouseDown(qint32 x, qint32 y);
    void Event_MouseDrag(qint32 x, qint32 y);
    void Event_MouseUp(qint32 x, qint32 y);
    void Event_DoubleClick(qint32 x, qint32 y);
    void Event_Paint(QPainter& g) override;
    void Event_Open() override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool Horizontal() const { return height() < width(); }

    qint32 mCaptionAlignment = 0;
    std::shared_ptr<const PictureVLX> pIcon;
    std::shared_ptr<const PictureVLX> pIconDisabled;
    qint32 xMouseDown = 0;
    qint32 yMouseDown = 0;
    qint32 iDownMode = 0;
    double lastClickTicks = 0;
    QColor mBorderColor = QColor(0, 0, 0);
    std::shared_ptr<const PictureVLX> mIcon;
    bool mPressTaken = false;
};
