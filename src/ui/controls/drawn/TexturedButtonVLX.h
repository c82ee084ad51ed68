#pragma once

#include "ui/controls/drawn/CanvasVLX.h"

// A drawn push button in the textured style: a rounded grey gradient face
// with a dark border and a centred caption with a light shadow, darker while
// pressed. Controls 22 points high or less, at their first paint, get the
// small 19-point face and the small system font; others the 23-point face.
class TexturedButtonVLX : public CanvasVLX
{
    Q_OBJECT

public:
    explicit TexturedButtonVLX(QWidget* parent = nullptr);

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

    // Raises Action (0, 0) as a click would; the face does not change.
    void Push();
    // Chooses the size variant from the height, once.
    void InitializeControl();
    bool IsSmall() const { return small_version; }

Q_SIGNALS:
    void Action(qint32 x, qint32 y);

protected:
    void Event_Paint(QPainter& g) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool Inside(const QPoint& point) const;

    QString mCaption;
    bool MousePressed = false;
    bool MouseIn = false;
    bool HasInitialized = false;
    bool small_version = false;
    bool mDrawPressed = false;
    bool mTextBold = false;
    bool mTextItalic = false;
    bool mTextUnderline = false;
};
