#pragma once

#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtWidgets/QWidget>

#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;

// The controls that the windows build at fixed bounds, each named for lookup.
// A control without a font of its own takes its parent's.

// A control of the given kind, named and placed, and nothing more.
template <typename Control> Control* PlacedControlVLX(QWidget* parent, const QString& name, const QRect& bounds)
{
    auto* control = new Control(parent);
    control->setObjectName(name);
    control->setGeometry(bounds);
    return control;
}

// A push button that is never the automatic default: the windows choose
// their default button themselves. Named only, for a layout to place it.
QPushButton* NamedPushButtonVLX(QWidget* parent, const QString& name, const QString& caption);
QPushButton* PlacedPushButtonVLX(QWidget* parent, const QString& name, const QString& caption, const QRect& bounds,
    const std::optional<QFont>& font = std::nullopt);

QCheckBox* PlacedCheckBoxVLX(QWidget* parent, const QString& name, const QString& caption, const QRect& bounds,
    bool checked = false, const std::optional<QFont>& font = std::nullopt);

// How a label shows its text, always as plain text.
struct LabelStyleVLX
{
    std::optional<QFont> Font = std::nullopt;
    Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool MultiLine = false; // wraps at word boundaries
    Qt::TextInteractionFlags Interaction = Qt::NoTextInteraction;
    std::optional<QColor> TextColor = std::nullopt;
    // A disabled label then shows its text in the palette's colour instead.
    bool GreyWhenDisabled = false;
    // A background filled in this colour, in every state.
    std::optional<QColor> Background = std::nullopt;
};

// A label named only, for a layout to place it.
QLabel* NamedLabelVLX(QWidget* parent, const QString& name, const QString& text, const LabelStyleVLX& style);
QLabel* PlacedLabelVLX(
    QWidget* parent, const QString& name, const QString& text, const QRect& bounds, const LabelStyleVLX& style);
