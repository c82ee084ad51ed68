/*
 * Holds one process-wide menu runner, set through SetRunner, which Run uses in place of the modal
 * exec whenever one is installed.
 */
#include "ui/toolbar/MenuPopupVLX.h"

#include <QtWidgets/QMenu>

namespace MenuPopupVLX {

namespace {

Runner& Installed()
{
    static Runner runner;
    return runner;
}

} // namespace

QAction* Run(QMenu& menu, const QPoint& at)
{
    return Installed() ? Installed()(menu, at) : RunModally(menu, at);
}

QAction* RunModally(QMenu& menu, const QPoint& at)
{
    return menu.exec(at);
}

void SetRunner(Runner runner)
{
    Installed() = std::move(runner);
}

} // namespace MenuPopupVLX
