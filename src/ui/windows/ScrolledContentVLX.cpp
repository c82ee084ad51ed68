/*
 * Wraps a window's central widget in a scroll area so that a window made smaller than its design
 * can scroll to every control. The scroll area is recognised by its object name. FittedSize only
 * computes a window size; ScrollContent does the wrapping.
 */
#include "ui/windows/ScrolledContentVLX.h"

#include <QtWidgets/QLayout>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStyle>

#include <algorithm>

namespace ScrolledContentVLX {

namespace {

// The name marks a scroll area made here, so ScrollerOf ignores other central scroll areas.
constexpr const char* kScrollerName = "scrContent";

} // namespace

QScrollArea* ScrollerOf(const QMainWindow& window)
{
    auto* scroller = qobject_cast<QScrollArea*>(window.centralWidget());
    return scroller != nullptr && scroller->objectName() == QLatin1String(kScrollerName) ? scroller : nullptr;
}

QSize FittedSize(const QMainWindow& window, const QSize& design, const QSize& room)
{
    QSize fitted = design.boundedTo(room);
    const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window);
    // Example: design 800×600, room 1000×500, bar 15: the height is cut to 500 and the width grows
    // to min(815, 1000) = 815.
    if (design.height() > room.height())
        fitted.setWidth(std::min(design.width() + bar, room.width()));
    if (design.width() > room.width())
        fitted.setHeight(std::min(design.height() + bar, room.height()));
    return fitted;
}

void ScrollContent(QMainWindow& window)
{
    QWidget* content = window.centralWidget();
    // Calling it twice, or with no central widget, does nothing.
    if (content == nullptr || ScrollerOf(window) != nullptr)
        return;
    // Controls placed at fixed bounds give the content no minimum of its own.
    content->setMinimumSize(content->size().expandedTo(content->minimumSizeHint()));
    // The window no longer takes its content's size.
    if (window.layout() != nullptr)
        window.layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    // Taken without being deleted, so the scroll area can take it over.
    window.takeCentralWidget();
    auto* scroller = new QScrollArea();
    scroller->setObjectName(QLatin1String(kScrollerName));
    scroller->setFrameShape(QFrame::NoFrame);
    // A resizable widget fills a larger window, while its minimum size makes the bars appear in a
    // smaller one.
    scroller->setWidgetResizable(true);
    scroller->setWidget(content);
    window.setCentralWidget(scroller);
}

} // namespace ScrolledContentVLX
