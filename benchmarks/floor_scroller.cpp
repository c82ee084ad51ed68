// The floor of the running-game benchmark: a bare QWidget full screen on the
// primary screen that scrolls one line of text up by one pixel every 31 ms,
// repainting only its strip. Runs until it is killed.
#include <QtCore/QTimer>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace {

class Scroller : public QWidget
{
public:
    Scroller()
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        connect(&mTimer, &QTimer::timeout, this, [this] {
            mOffset = (mOffset + 1) % kStrip;
            update(QRect(0, 0, width(), kStrip));
        });
        mTimer.start(31);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter g(this);
        g.fillRect(event->rect(), Qt::black);
        QFont font = g.font();
        font.setPixelSize(40);
        font.setBold(true);
        g.setFont(font);
        g.setPen(Qt::white);
        g.drawText(QRect(0, kStrip - mOffset, width(), kStrip), Qt::AlignCenter, QStringLiteral("Reds: 12"));
    }

private:
    static constexpr int kStrip = 50;
    QTimer mTimer;
    int mOffset = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    Scroller scroller;
    scroller.showFullScreen();
    return QApplication::exec();
}
