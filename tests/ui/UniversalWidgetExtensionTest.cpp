/*
 * Checks the menu helpers of UniversalExtension. AddSeparatorVLX puts a disabled separator in the
 * menu, and AppendVLX appends an action after it and returns that same action, set from its
 * arguments. The assertions fix the argument order as text, data, enabled, icon, checked, object
 * name and AutoEnable. A null icon leaves the action without one, and a null menu yields nullptr.
 */
#include "ui/windows/UniversalWidgetExtension.h"

#include "core/PictureVLX.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

TEST(UniversalWidgetExtension, MenuItemsAppendWithTheirSettings)
{
    QMenu menu;
    UniversalExtension::AddSeparatorVLX(&menu);
    PictureVLX icon;
    icon.Pic = QImage(16, 16, QImage::Format_ARGB32);
    icon.Pic.fill(Qt::red);
    QAction* item = UniversalExtension::AppendVLX(
        &menu, QStringLiteral("Speak"), 7, false, &icon, true, QStringLiteral("EditSpeak"), true);
    // With checked false the action is not even made checkable, and its AutoEnable property reads
    // false.
    QAction* plain = UniversalExtension::AppendVLX(
        &menu, QStringLiteral("Stop"), QVariant(), true, nullptr, false, QString(), false);

    ASSERT_EQ(menu.actions().size(), 3);
    EXPECT_TRUE(menu.actions().at(0)->isSeparator());
    EXPECT_FALSE(menu.actions().at(0)->isEnabled());
    ASSERT_EQ(menu.actions().at(1), item);
    EXPECT_EQ(item->text(), QStringLiteral("Speak"));
    EXPECT_EQ(item->data().toInt(), 7);
    EXPECT_FALSE(item->isEnabled());
    EXPECT_TRUE(item->isChecked());
    EXPECT_FALSE(item->icon().isNull());
    EXPECT_EQ(item->objectName(), QStringLiteral("EditSpeak"));
    EXPECT_TRUE(item->property("AutoEnable").toBool());
    EXPECT_TRUE(plain->icon().isNull());
    EXPECT_FALSE(plain->isCheckable());
    EXPECT_FALSE(plain->property("AutoEnable").toBool());
    EXPECT_EQ(
        UniversalExtension::AppendVLX(nullptr, QStringLiteral("x"), {}, true, nullptr, false, {}, false), nullptr);
}
