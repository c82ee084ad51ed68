#pragma once

#include "ui/controls/drawn/DrawnButtonVLX.h"

// A drawn push button in the textured style: a rounded grey gradient face
// with a dark border and a centred caption with a light shadow, darker while
// pressed. Controls 22 points high or less, at their first paint, get the
// small 19-point face and the small system font; others the 23-point face.
class TexturedButtonVLX : public DrawnButtonVLX
{
    Q_OBJECT

public:
    explicit TexturedButtonVLX(QWidget* parent = nullptr);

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

private:
    bool HasInitialized = false;
    bool small_version = false;
};
