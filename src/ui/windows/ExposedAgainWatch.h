#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>

class QTimer;
class QWindow;

// Calls back once, a moment after the window system has put a window that
// was mapped anew on the screen again (its first expose), so that a window
// mapped after it stands above it; gives up when none comes within a few
// seconds. The watch ends with the context object.
class ExposedAgainWatch : public QObject
{
public:
    static void Start(QWindow& window, QObject& context, std::function<void()> exposed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ExposedAgainWatch(QWindow& window, QObject& context, std::function<void()> exposed);

    QPointer<QWindow> mWindow;
    std::function<void()> mExposed;
    QTimer* mDrawn;
};
