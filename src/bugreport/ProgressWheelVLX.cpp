/*
 * Draws an indeterminate progress wheel of twelve spokes around the widget's centre. A timer runs
 * only while the widget is shown; every 80 ms it advances mStep and asks for a repaint. paintEvent
 * then fades each spoke by how far it trails mStep.
 */
#include "bugreport/ProgressWheelVLX.h"

#include <QtCore/QTimer>
#include <QtGui/QPainter>

namespace {

constexpr int kSpokes = 12;
constexpr int kStepMs = 80;

} // namespace

ProgressWheelVLX::ProgressWheelVLX(QWidget* parent)
    : QWidget(parent)
    , mTimer(new QTimer(this))
{
    setFocusPolicy(Qt::NoFocus);
    // Clicks pass through to whatever lies beneath the wheel.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    mTimer->setInterval(kStepMs);
    connect(mTimer, &QTimer::timeout, this, [this] {
        // The step wraps within 0 to 11, so it never grows past the spoke count.
        mStep = (mStep + 1) % kSpokes;
        update();
    });
}

bool ProgressWheelVLX::IsSpinning() const
{
    // This is true only between a show and the next hide.
    return mTimer->isActive();
}

void ProgressWheelVLX::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(width(), height());
    g.translate(width() / 2.0, height() / 2.0);
    QPen pen(Qt::black);
    pen.setWidthF(side / 11.0);
    pen.setCapStyle(Qt::RoundCap);
    for (int i = 0; i < kSpokes; ++i) {
        // The spoke of the current step is darkest; the others fade behind it.
        const int age = (mStep - i + kSpokes) % kSpokes;
        QColor colour(Qt::black);
        // Age 0 gives full opacity and age 11 gives 0.25. For example, with mStep 3 and spoke 5
        // the age is (3-5+12)%12 = 10, so alpha is 1-0.75*10/11, about 0.32.
        colour.setAlphaF(1.0 - 0.75 * age / (kSpokes - 1));
        pen.setColor(colour);
        g.setPen(pen);
        g.save();
        // Spokes sit 30 degrees apart. Each runs from 22% to 42% of the shorter side, measured out
        // from the centre.
        g.rotate(360.0 * i / kSpokes);
        g.drawLine(QPointF(0, -side * 0.22), QPointF(0, -side * 0.42));
        g.restore();
    }
}

void ProgressWheelVLX::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    mTimer->start();
}

void ProgressWheelVLX::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    mTimer->stop();
}
