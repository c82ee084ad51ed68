/*
 * Checks the helpers that create labels, push buttons and checkboxes with a given name and
 * geometry. Labels show plain text with no text interaction and take their colours from a
 * LabelStyleVLX. Buttons and checkboxes inherit the parent's font unless one is passed.
 */
#include "ui/windows/PlacedControlsVLX.h"

#include <QtGui/QPalette>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

// Labels show outside text as it stands, and a style's text colour holds for
// a disabled label unless the style lets it grey.
TEST(PlacedControlsTest, LabelsShowPlainTextInTheirStylesColours)
{
    QWidget window;
    // The palette's own disabled text colour must differ from black, or the first two cases could
    // not be told apart.
    const QColor paletteDisabled = QLabel(&window).palette().color(QPalette::Disabled, QPalette::WindowText);
    ASSERT_NE(paletteDisabled, QColor(Qt::black));
    const struct
    {
        const char* name;
        LabelStyleVLX style;
        QColor enabledText;
        QColor disabledText;
        bool filled;
    } cases[] = {
        {"black throughout", {.TextColor = QColor(Qt::black)}, Qt::black, Qt::black, false},
        {"black that greys", {.TextColor = QColor(Qt::black), .GreyWhenDisabled = true}, Qt::black, paletteDisabled,
            false},
        {"white on black", {.TextColor = QColor(Qt::white), .Background = QColor(Qt::black)}, Qt::white, Qt::white,
            true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The markup and the ampersand in the text show whether it is displayed as plain text
        // rather than parsed.
        QLabel* label = PlacedLabelVLX(
            &window, QStringLiteral("lblInfo"), QStringLiteral("<b>Tom & Jerry</b>"), {5, 6, 70, 14}, c.style);
        EXPECT_EQ(label->objectName(), QStringLiteral("lblInfo"));
        EXPECT_EQ(label->geometry(), QRect(5, 6, 70, 14));
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->textInteractionFlags(), Qt::NoTextInteraction);
        EXPECT_EQ(label->palette().color(QPalette::Active, QPalette::WindowText), c.enabledText);
        EXPECT_EQ(label->palette().color(QPalette::Inactive, QPalette::WindowText), c.enabledText);
        EXPECT_EQ(label->palette().color(QPalette::Disabled, QPalette::WindowText), c.disabledText);
        // Only a style with a background fills it, and that background colour holds in the
        // disabled state too.
        EXPECT_EQ(label->autoFillBackground(), c.filled);
        if (c.filled) {
            EXPECT_EQ(label->palette().color(QPalette::Disabled, QPalette::Window), QColor(Qt::black));
        }
    }
}

TEST(PlacedControlsTest, ButtonsAreNeverTheAutomaticDefaultAndKeepTheParentsFontUnlessGivenOne)
{
    QWidget window;
    QFont bold = window.font();
    bold.setBold(true);
    // No font is passed here, so the button must not have a font set on it.
    QPushButton* plain = PlacedPushButtonVLX(&window, QStringLiteral("btnA"), QStringLiteral("A"), {1, 2, 80, 20});
    QPushButton* styled =
        PlacedPushButtonVLX(&window, QStringLiteral("btnB"), QStringLiteral("B"), {1, 30, 80, 20}, bold);
    QCheckBox* box =
        PlacedCheckBoxVLX(&window, QStringLiteral("chkC"), QStringLiteral("C"), {1, 60, 80, 18}, true, bold);
    EXPECT_FALSE(plain->autoDefault());
    // WA_SetFont is off when no font was set on the widget itself, so the button follows its
    // parent's font.
    EXPECT_FALSE(plain->testAttribute(Qt::WA_SetFont));
    EXPECT_TRUE(styled->font().bold());
    EXPECT_EQ(styled->geometry(), QRect(1, 30, 80, 20));
    // The true argument makes the checkbox start out checked.
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(box->font().bold());
    EXPECT_EQ(box->objectName(), QStringLiteral("chkC"));
}
