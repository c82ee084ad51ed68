#include "ui/controls/drawn/SidebarListboxDelegate.h"

#include "ui/controls/drawn/SidebarListbox.h"

#include <algorithm>

SidebarListboxDelegate::SidebarListboxDelegate(SidebarListbox* list)
    : QStyledItemDelegate(list)
    , mList(list)
{
}

void SidebarListboxDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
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

QWidget* SidebarListboxDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    mLastEditor = editor;
    return editor;
}

void SidebarListboxDelegate::updateEditorGeometry(
    QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    if (index.parent().isValid())
        return;
    // The painted text starts at the text indent (4 points left of it in the
    // cell's text area, which starts 4 points inside the cell); the editor's
    // frame and margin take about 2 points.
    const int left = std::max(0, mList->GetRowTextIndent(index.row(), index.column()) - 2);
    QRect bounds = editor->geometry();
    bounds.setLeft(std::min(option.rect.left() + left, bounds.right()));
    editor->setGeometry(bounds);
}
