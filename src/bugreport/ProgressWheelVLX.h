#pragma once

#include <QtWidgets/QWidget>

class QTimer;

// An indeterminate progress wheel: twelve spokes whose brightest one turns
// while the wheel is shown. It takes no input and no focus.
class ProgressWheelVLX : public QWidget
{
    Q_OBJECT

public:
    explicit ProgressWheelVLX(QWidget* parent = nullptr);

    bool IsSpinning() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer* mTimer = nullptr;
    int mStep = 0;
};
