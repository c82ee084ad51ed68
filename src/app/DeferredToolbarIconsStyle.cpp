/*
 * Proxy style that hands out the two toolbar extension-button icons as placeholders. standardIcon
 * wraps those two in a DeferredIconEngine that holds the base style and the icon id. The engine
 * asks the base style for the real icon on its first paint, pixmap or size query, keeps it, and
 * forwards every later call to it. All other icons come straight from QProxyStyle.
 */
#include "app/DeferredToolbarIconsStyle.h"

#include <QtCore/QPointer>
#include <QtGui/QIconEngine>
#include <QtGui/QPainter>

namespace {

// Stands for the base style's icon and asks for it on first use.
class DeferredIconEngine final : public QIconEngine
{
public:
    DeferredIconEngine(const QStyle* style, QStyle::StandardPixmap icon)
        : mStyle(style)
        , mIcon(icon)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    QString iconName() override { return Icon().name(); }
    // Reports null only when the style is gone and nothing was loaded, so a placeholder is not
    // null before first use.
    bool isNull() override { return mStyle == nullptr && mLoaded.isNull(); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    QIconEngine* clone() const override
    {
        // A clone shares the style pointer and any icon already loaded, so a copy made after first
        // use does not ask the style again.
        auto* copy = new DeferredIconEngine(mStyle, mIcon);
        copy->mLoaded = mLoaded;
        return copy;
    }

private:
    const QIcon& Icon()
    {
        // A null result from the style is not cached, so the next call asks again; once the
        // QPointer is cleared, an unloaded icon stays empty.
        if (mLoaded.isNull() && mStyle != nullptr)
            mLoaded = mStyle->standardIcon(mIcon);
        return mLoaded;
    }

    // QPointer becomes null when the style is destroyed, so no call goes to a deleted style.
    QPointer<const QStyle> mStyle;
    QStyle::StandardPixmap mIcon;
    QIcon mLoaded;
};

} // namespace

QIcon DeferredToolbarIconsStyle::standardIcon(
    StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
        return QIcon(new DeferredIconEngine(baseStyle(), icon));
    return QProxyStyle::standardIcon(icon, option, widget);
}
