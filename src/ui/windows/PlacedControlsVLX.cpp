/*
 * Factory functions that create controls as children of a parent widget, which then owns them.
 * Each control is given an object name for lookup and, for the placed kinds, fixed geometry.
 * Labels take their look from a LabelStyleVLX.
 */
#include "ui/windows/PlacedControlsVLX.h"

#include <QtGui/QPalette>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

QPushButton* NamedPushButtonVLX(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QPushButton* PlacedPushButtonVLX(
    QWidget* parent, const QString& name, const QString& caption, const QRect& bounds, const std::optional<QFont>& font)
{
    QPushButton* button = NamedPushButtonVLX(parent, name, caption);
    button->setGeometry(bounds);
    if (font)
        button->setFont(*font);
    return button;
}

QCheckBox* PlacedCheckBoxVLX(QWidget* parent, const QString& name, const QString& caption, const QRect& bounds,
    bool checked, const std::optional<QFont>& font)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(bounds);
    box->setChecked(checked);
    if (font)
        box->setFont(*font);
    return box;
}

QLabel* NamedLabelVLX(QWidget* parent, const QString& name, const QString& text, const LabelStyleVLX& style)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Plain text, so markup in the text shows as written.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(style.Alignment);
    label->setWordWrap(style.MultiLine);
    label->setTextInteractionFlags(style.Interaction);
    if (style.Font)
        label->setFont(*style.Font);
    // The palette is touched only when a colour is asked for, so other labels keep following their
    // parent's palette.
    if (style.TextColor || style.Background) {
        QPalette palette = label->palette();
        // Only the Active and Inactive groups change, so the Disabled group keeps the palette's
        // disabled colour.
        if (style.TextColor && style.GreyWhenDisabled) {
            palette.setColor(QPalette::Active, QPalette::WindowText, *style.TextColor);
            palette.setColor(QPalette::Inactive, QPalette::WindowText, *style.TextColor);
        } else if (style.TextColor) {
            // All colour groups change, so a disabled label keeps the same colour.
            palette.setColor(QPalette::WindowText, *style.TextColor);
        }
        if (style.Background)
            palette.setColor(QPalette::Window, *style.Background);
        label->setPalette(palette);
        // A fill only when a background colour is given; otherwise the parent shows through.
        label->setAutoFillBackground(style.Background.has_value());
    }
    return label;
}

QLabel* PlacedLabelVLX(
    QWidget* parent, const QString& name, const QString& text, const QRect& bounds, const LabelStyleVLX& style)
{
    QLabel* label = NamedLabelVLX(parent, name, text, style);
    label->setGeometry(bounds);
    return label;
}
