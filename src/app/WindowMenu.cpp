#include "app/WindowMenu.h"

#include "app/menuMain.h"
#include "ui/windows/WindowListVLX.h"
#include "ui/windows/WindowVLX.h"

#include <QtCore/QPointer>
#include <QtGui/QAction>

namespace GlobalMethods {

namespace {

bool gWindowMenuSetup = false;
QList<QPointer<QAction>> gWindowMenuItems;

bool IsListed(const WindowVLX* window)
{
    const WindowVLX::FrameTypeVLX frame = window->FrameType();
    return window->isVisible()
        && (frame == WindowVLX::FrameTypeVLX::Document || frame == WindowVLX::FrameTypeVLX::Metal)
        && window->IncludeInWindowMenu;
}

void EnableIfPresent(menuMain& bar, const char* name)
{
    if (QAction* item = bar.Item(QString::fromLatin1(name)))
        item->setEnabled(true);
}

} // namespace

void CreateWindowMenuEnable()
{
    menuMain* bar = menuMain::Get();
    if (bar == nullptr)
        return;
    if (!gWindowMenuSetup) {
        if (QAction* templ = bar->Item(QStringLiteral("WindowArray"), 0))
            templ->setVisible(false);
        gWindowMenuSetup = true;
    }

    for (qsizetype i = gWindowMenuItems.size() - 1; i >= 0; --i) {
        if (gWindowMenuItems.at(i))
            bar->RemoveWindowArray(gWindowMenuItems.at(i));
    }
    gWindowMenuItems.clear();

    const QList<WindowVLX*> windows = WindowListVLX::Windows();
    for (qsizetype position = 0; position < windows.size(); ++position) {
        WindowVLX* window = windows.at(position);
        if (!IsListed(window))
            continue;
        QAction* entry = bar->AppendWindowArray();
        if (entry == nullptr)
            continue;
        QString title = window->windowTitle();
        entry->setText(title.replace(QLatin1Char('&'), QLatin1String("&&")));
        const bool minimized = window->IsMinimizedVLX();
        entry->setCheckable(true);
        entry->setChecked(position == 0 && !minimized);
        entry->setData(window->Handle());
        entry->setEnabled(true);
        if (!minimized)
            EnableIfPresent(*bar, "WindowBringAlltoFront");
        gWindowMenuItems.append(entry);
    }
}

void EnableGlobalMenuItems()
{
    menuMain* bar = menuMain::Get();
    if (bar == nullptr)
        return;
    for (const char* name : {"EditSpecialCharactersCarbon", "HelpCheckforUpdates", "HelpAbout", "HelpHelp",
             "HelpReleaseNotes", "HelpReportaBug"})
        EnableIfPresent(*bar, name);
}

void BringAllWindowsToFront()
{
    const QList<WindowVLX*> windows = WindowListVLX::Windows();
    // Back to front, so the front window ends on top and active.
    for (qsizetype i = windows.size() - 1; i >= 0; --i) {
        WindowVLX* window = windows.at(i);
        if (!window->isVisible() || window->IsMinimizedVLX())
            continue;
        window->raise();
        if (i == 0)
            window->activateWindow();
    }
}

void ResetWindowMenuForTesting()
{
    menuMain* bar = menuMain::Get();
    for (const QPointer<QAction>& entry : gWindowMenuItems) {
        if (bar != nullptr && entry)
            bar->RemoveWindowArray(entry);
    }
    gWindowMenuItems.clear();
    gWindowMenuSetup = false;
}

} // namespace GlobalMethods
