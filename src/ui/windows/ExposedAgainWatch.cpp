/*
 * Start creates a watcher owned by the context object, which therefore dies with the context. It
 * filters the window's events, and the first Expose while the window is exposed starts a 150 ms
 * timer. When that timer fires, the callback runs once and the watcher deletes itself. If no
 * Expose has started the timer within 3 seconds, the watcher deletes itself without calling.
 */
#include "ui/windows/ExposedAgainWatch.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QWindow>

namespace {

// Time for the window's first frame to reach the compositor.
constexpr int kDrawnMilliseconds = 150;
// Longer than a window manager takes under load.
constexpr int kGiveUpMilliseconds = 3000;

} // namespace

void ExposedAgainWatch::Start(QWindow& window, QObject& context, std::function<void()> exposed)
{
    // The context owns the new watcher, and the watcher deletes itself later.
    new ExposedAgainWatch(window, context, std::move(exposed));
}

ExposedAgainWatch::ExposedAgainWatch(QWindow& window, QObject& context, std::function<void()> exposed)
    : QObject(&context)
    , mWindow(&window)
    , mExposed(std::move(exposed))
    , mDrawn(new QTimer(this))
{
    mDrawn->setSingleShot(true);
    mDrawn->setInterval(kDrawnMilliseconds);
    connect(mDrawn, &QTimer::timeout, this, [this] {
        if (mExposed)
            std::exchange(mExposed, {})();
        deleteLater();
    });
    window.installEventFilter(this);
    QTimer::singleShot(kGiveUpMilliseconds, this, [this] {
        // A timer already running is left to finish and to delete the watcher itself.
        if (!mDrawn->isActive())
            deleteLater();
    });
}

bool ExposedAgainWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mWindow && event->type() == QEvent::Expose && mWindow->isExposed() && !mDrawn->isActive()) {
        // The filter comes off at once, so later Expose events cannot restart the timer.
        mWindow->removeEventFilter(this);
        mDrawn->start();
    }
    return QObject::eventFilter(watched, event);
}
