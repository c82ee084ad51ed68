#pragma once

#include <QtWidgets/QProxyStyle>

// The application's style with one difference: the icons of the extension
// buttons of menu bars and toolbars (shown only when their items do not fit)
// are made when first drawn. Every menu bar asks for them when it is made,
// and making them reads the style's images through every image plugin, which
// costs more than showing the first window.
class DeferredToolbarIconsStyle final : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(
        StandardPixmap icon, const QStyleOption* option = nullptr, const QWidget* widget = nullptr) const override;
};
