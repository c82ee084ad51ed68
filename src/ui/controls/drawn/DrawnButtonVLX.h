#pragma once

#include "ui/controls/drawn/CanvasVLX.h"

#include <QtGui/QFont>

// The state the drawn buttons share: a caption with its text styles, the
// press the mouse holds on the button, the pressed look that press or
// DrawPressed gives, and a redraw when the window's activation or the enabled
// state changes.
class DrawnButtonVLX : public CanvasVLX
{
    Q_OBJECT

public:
    explicit DrawnButtonVLX(QWidget* parent = nullptr);

    QString Caption() const { return mCaption; }
    void SetCaption(const QString& caption);
    bool DrawPressed() const { return mDrawPressed; }
    void SetDrawPressed(bool value);
    bool TextBold() const { return mTextBold; }
    void SetTextBold(bool value);
    bool TextItalic() const { return mTextItalic; }
    void SetTextItalic(bool value);
    bool TextUnderline() const { return mTextUnderline; }
    void SetTextUnderline(bool value);

protected:
    // The edges count as inside: x = width and y = height are inside too.
    bool Inside(qint32 x, qint32 y) const;
    // A press starts inside the button and repaints it at once.
    void BeginPress();
    // Ends the press at (x, y) and repaints at once; true when it ended inside.
    bool EndPress(qint32 x, qint32 y);
    // A press held inside the button, or DrawPressed.
    bool LooksPressed() const { return (MouseIn && MousePressed) || mDrawPressed; }
    // The active window's enabled button shows its full-strength look.
    bool LooksActive() const { return isActiveWindow() && isEnabled(); }
    // The named control font with the caption's text styles.
    QFont CaptionFont(const QString& name, qint32 size) const;

    void changeEvent(QEvent* event) override;

    bool MousePressed = false;
    bool MouseIn = false;

private:
    template <typename T> void StoreAndRedraw(T& field, const T& value)
    {
        field = value;
        update();
    }

    QString mCaption;
    bool mDrawPressed = false;
    bool mTextBold = false;
    bool mTextItalic = false;
    bool mTextUnderline = false;
};
