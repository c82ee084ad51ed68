#pragma once

#include "app/MenuCommandRouter.h"
#include "app/ProgramEntry.h"
#include "app/menuMain.h"
#include "core/SidebarListboxModel.h"
#include "game/wndGameSetup.h"
#include "ui/controls/drawn/SidebarListbox.h"
#include "ui/controls/drawn/UtilityButtonBar.h"
#include "ui/windows/MenuCommandVLX.h"
#include "ui/windows/WindowListVLX.h"
#include "ui/windows/WindowVLX.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

// What shell tests ask of the running program: its open windows, a list's
// rows, and menu commands and a game's start chosen as a user would.
namespace ShellWindows {

// The visible windows of a type that are not closing.
template <typename T> QList<T*> Open()
{
    QList<T*> found;
    for (WindowVLX* window : WindowListVLX::Windows()) {
        if (auto* typed = qobject_cast<T*>(window); typed != nullptr && !typed->bClosedForSure && typed->isVisible())
            found.append(typed);
    }
    return found;
}

// The first column's text of every row.
inline QStringList Rows(const SidebarListbox& list)
{
    QStringList rows;
    for (qint32 row = 0; row < list.ListCount(); ++row)
        rows.append(list.Model().Text(row, 0));
    return rows;
}

// Runs the enabling pass and triggers the command's menu item, which must be enabled.
inline void Choose(MenuCommandVLX command)
{
    ProgramEntry::Router()->RunEnablingPass();
    QAction* item = menuMain::Get()->Item(command);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
}

// As a host would: "+" and each team's name typed in place, Return after the
// last, Next, the set, Begin.
inline void BeginGame(wndGameSetup& wizard, const QStringList& teams, const QString& set)
{
    for (const QString& name : teams) {
        wizard.btnAddTeam()->Push();
        QLineEdit* cell = nullptr;
        for (QLineEdit* open : wizard.lstTeams()->findChildren<QLineEdit*>()) {
            if (open->isVisible())
                cell = open;
        }
        ASSERT_NE(cell, nullptr);
        QTest::keyClicks(cell, name);
        if (name == teams.last()) {
            QTest::keyClick(cell, Qt::Key_Return);
            QCoreApplication::sendPostedEvents();
        }
    }
    QTest::mouseClick(wizard.btnNext(), Qt::LeftButton);
    const QStringList sets = Rows(*wizard.lstTriviaSet());
    ASSERT_TRUE(sets.contains(set)) << sets.join(QLatin1Char('|')).toStdString();
    wizard.lstTriviaSet()->SetListIndex(static_cast<qint32>(sets.indexOf(set)));
    ASSERT_EQ(wizard.btnNext()->text(), QStringLiteral("Begin"));
    QTest::mouseClick(wizard.btnNext(), Qt::LeftButton);
}

} // namespace ShellWindows
