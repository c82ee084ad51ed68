/*
 * Checks that DeferredToolbarIconsStyle, wrapping a new instance of the current application style,
 * gives the same standard icons as a second instance of that style. For each of three icons it
 * compares the available sizes and the 16×16 pixels, then checks that a copied icon still draws
 * the same 32×32 image.
 */
#include "app/DeferredToolbarIconsStyle.h"

#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleFactory>

#include <gtest/gtest.h>

TEST(DeferredToolbarIconsStyle, GivesTheBaseStylesIconsWhenDrawn)
{
    const QString name = QApplication::style()->name();
    // The wrapper gets its own instance of the style; base is a separate instance used only to
    // produce the expected icons.
    DeferredToolbarIconsStyle style(QStyleFactory::create(name));
    std::unique_ptr<QStyle> base(QStyleFactory::create(name));
    for (QStyle::StandardPixmap icon : {QStyle::SP_ToolBarHorizontalExtensionButton,
             QStyle::SP_ToolBarVerticalExtensionButton, QStyle::SP_MessageBoxWarning}) {
        SCOPED_TRACE(int(icon));
        const QIcon deferred = style.standardIcon(icon);
        const QIcon expected = base->standardIcon(icon);
        EXPECT_FALSE(deferred.isNull());
        EXPECT_EQ(deferred.availableSizes(), expected.availableSizes());
        EXPECT_EQ(deferred.pixmap(16, 16).toImage(), expected.pixmap(16, 16).toImage());
        // A copy made before the first use still draws the icon.
        const QIcon copy = QIcon(style.standardIcon(icon));
        EXPECT_EQ(copy.pixmap(32, 32).toImage(), expected.pixmap(32, 32).toImage());
    }
}
