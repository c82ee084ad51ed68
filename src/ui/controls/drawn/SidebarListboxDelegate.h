#pragma once

#include <QtWidgets/QStyledItemDelegate>

class SidebarListbox;

// Hands every cell of a SidebarListbox to the list's own painting and gives
// every row the list's row height.
class SidebarListboxDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit SidebarListboxDelegate(SidebarListbox* list);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    SidebarListbox* mList;
};
