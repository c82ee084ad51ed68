/*
 * Builds a toolbar's context menu: an exclusive action for each entry of DisplayModeChoices and a
 * small-size toggle, each writing back into the CrossToolbarVLX through a guarded pointer. Install
 * switches the native toolbar to a custom context menu, then fills a fresh menu on each request.
 */
#include "ui/toolbar/ToolbarDisplayMenuVLX.h"

#include "ui/toolbar/CrossToolbarVLX.h"
#include "ui/toolbar/MenuPopupVLX.h"
#include "ui/toolbar/NSToolbarVLX.h"
#include "ui/toolbar/ToolbarConfigurationVLX.h"

#include <QtCore/QPointer>
#include <QtGui/QActionGroup>
#include <QtWidgets/QMenu>

namespace ToolbarDisplayMenuVLX {

namespace {

constexpr int kRegularSize = 1;
constexpr int kSmallSize = 2;

} // namespace

void Fill(QMenu& menu, CrossToolbarVLX& toolbar)
{
    // The guarded pointer lets an action do nothing once the toolbar has been destroyed.
    QPointer<CrossToolbarVLX> target(&toolbar);
    auto* modes = new QActionGroup(&menu);
    // View mode 0 is shown with mode 1 checked, since no choice offers 0.
    const int current = toolbar.ViewMode() == 0 ? 1 : toolbar.ViewMode();
    for (const ToolbarDisplayModeChoiceVLX& row : ToolbarConfigurationVLX::DisplayModeChoices) {
        QAction* item = menu.addAction(QString::fromLatin1(row.Caption));
        item->setCheckable(true);
        item->setChecked(row.Mode == current);
        item->setData(row.Mode);
        modes->addAction(item);
        QObject::connect(item, &QAction::triggered, &menu, [target, mode = row.Mode] {
            if (target)
                target->SetViewMode(mode);
        });
    }
    menu.addSeparator();
    QAction* small = menu.addAction(QStringLiteral("Use Small Size"));
    small->setCheckable(true);
    small->setChecked(toolbar.ViewSize() == kSmallSize);
    // This reacts to toggled, so unchecking sets regular size (1) rather than default (0).
    QObject::connect(small, &QAction::toggled, &menu, [target](bool on) {
        if (target)
            target->SetViewSize(on ? kSmallSize : kRegularSize);
    });
}

void Install(CrossToolbarVLX& toolbar)
{
    NSToolbarVLX* bar = toolbar.xMacToolbar.data();
    if (bar == nullptr)
        return;
    // This replaces the PreventContextMenu policy set by the NSToolbarVLX constructor.
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    QPointer<CrossToolbarVLX> target(&toolbar);
    QObject::connect(bar, &QWidget::customContextMenuRequested, bar, [bar, target](const QPoint& at) {
        if (!target)
            return;
        // The menu is rebuilt on every request and destroyed when the handler returns, so it
        // always shows the current modes.
        QMenu menu(bar);
        Fill(menu, *target);
        MenuPopupVLX::Run(menu, bar->mapToGlobal(at));
    });
}

} // namespace ToolbarDisplayMenuVLX
