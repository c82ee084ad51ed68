#include "ui/controls/drawn/SidebarListboxDelegate.h"

#include "ui/controls/drawn/SidebarListbox.h"

SidebarListboxDelegate::SidebarListboxDelegate(SidebarListbox* list)
    : QStyledItemDelegate(list)
    , mList(list)
{
}

void SidebarListboxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    if (index.parent().isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    mList->PaintCell(*painter, option.rect, index.row(), index.column());
}

QSize SidebarListboxDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), mList->RowHeight());
}

QWidget* SidebarListboxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    mLastEditor = editor;
    return editor;
}
