#pragma once

#include <QtWidgets/QToolBar>

class ButtonInterfaceVLX;
class CrossToolbarVLX;
class QToolButton;
struct CrossToolbarItemVLX;

// The fallback toolbar: a tool bar of plain tool buttons, one per record,
// that passes presses and menu choices to its ButtonInterface.
class KelToolbarVLX : public QToolBar
{
    Q_OBJECT

public:
    explicit KelToolbarVLX(QWidget* parent = nullptr);

    ButtonInterfaceVLX* ButtonInterface = nullptr;

    void AddItemVLX(CrossToolbarVLX* toolbar, const CrossToolbarItemVLX& record);

private:
    void Event_Action(QToolButton* item);
    void Event_DropDownMenuAction(QToolButton* item, QAction* chosen);
};
