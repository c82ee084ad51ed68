#pragma once

#include "ui/toolbar/ToolbarConfigurationVLX.h"
#include "ui/windows/WindowVLX.h"

#include <QtCore/QPointer>

class CrossToolbarVLX;
class QCheckBox;
class QComboBox;
class QPushButton;
class ToolbarItemListVLX;

// The sheet in which the user customises a window's toolbar: its items (by
// dragging, or with Add, Remove, Move Left and Move Right), the default set,
// the display mode and the small size. Every change shows in the toolbar at
// once (and is stored when the toolbar autosaves); Done closes the sheet.
class wndCustomizeToolbar : public WindowVLX
{
    Q_OBJECT

public:
    wndCustomizeToolbar(CrossToolbarVLX& toolbar, QWidget* parent);

    const ToolbarConfigurationVLX& Configuration() const;
    ToolbarItemListVLX* ToolbarList() const;
    ToolbarItemListVLX* AllowedItemsList() const;
    ToolbarItemListVLX* DefaultSetList() const;

private:
    void AddEntry(ToolbarItemListVLX& list, const QString& identifier) const;
    void FillLists(int selectedToolbarRow);
    void UpdateButtons();
    // Shows the changed configuration in the toolbar and the lists.
    void Changed(int selectedToolbarRow);

    void btnAdd_Action();
    void btnRemove_Action();
    void MoveSelected(int by);

    QPointer<CrossToolbarVLX> mToolbar;
    ToolbarConfigurationVLX mModel;
    ToolbarItemListVLX* mToolbarList;
    ToolbarItemListVLX* mAllowedList;
    ToolbarItemListVLX* mDefaultList;
    QPushButton* mAdd;
    QPushButton* mRemove;
    QPushButton* mMoveLeft;
    QPushButton* mMoveRight;
    QPushButton* mUseDefaultSet;
    QComboBox* mShow;
    QCheckBox* mSmallSize;
    QPushButton* mDone;
};
