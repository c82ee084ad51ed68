#pragma once

#include "core/PictureVLX.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <cstdint>
#include <memory>

// One item of a window's toolbar, in the order the items stand. Styles: 0 push
// button, 1 separator, 2 toggle button, 3 drop-down menu button, 4 like a push
// button, 5 space, 6 flexible space. Separators and spaces have an empty
// identifier and caption.
struct CrossToolbarItemVLX
{
    CrossToolbarItemVLX(const QString& identifier, const QString& caption, const QVariant& tag,
        std::shared_ptr<const PictureVLX> icon, std::int32_t style, bool enabled, bool pushed)
        : Identifier(identifier)
        , Tag(tag)
        , Caption(caption)
        , Enabled(enabled)
        , Style(style)
        , Icon(std::move(icon))
        , Pushed(pushed)
    {
    }

    QString Identifier;
    QVariant Tag;
    QString Caption;
    bool Enabled = true;
    std::int32_t Style = 0;
    std::shared_ptr<const PictureVLX> Icon;
    bool Pushed = false;
};
