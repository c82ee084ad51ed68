#pragma once

#include <QtWidgets/QWidgetAction>

class ButtonInterfaceVLX;

// An item of the native toolbar: a button, or a space that carries one of the
// standard identifiers. It keeps its own enabled state (no automatic
// validation) and reports a press by its identifier.
class NSToolbarItemVLX : public QWidgetAction
{
    Q_OBJECT

public:
    static const QString FlexibleSpaceItemIdentifier;
    static const QString SpaceItemIdentifier;
    static const QString SeparatorItemIdentifier;

    NSToolbarItemVLX(const QString& identifier, QObject* parent);

    ButtonInterfaceVLX* ButtonInterface = nullptr;
    bool IsToggleButton = false;

    QString itemIdentifier() const;
    QString paletteLabel() const;
    void setPaletteLabel(const QString& label);

    bool Enabled() const;
    void SetEnabled(bool value);

    // Whether the item is to be shown enabled.
    bool validate() const;

private:
    void Event_Action();

    QString mIdentifier;
    QString mPaletteLabel;
    bool mEnabled = true;
};
