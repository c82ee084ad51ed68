#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QStyledItemDelegate>

class SidebarListbox;

// Hands every cell of a SidebarListbox to the list's own painting and gives
// every row the list's row height. An editor starts where the cell's text
// does, so the row's picture stays in view while a name is typed. It remembers the editor it made last, so
// the list can end an edit that is still open.
class SidebarListboxDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit SidebarListboxDelegate(SidebarListbox* list);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void updateEditorGeometry(
        QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The editor made last; null once it is gone.
    QWidget* LastEditor() const { return mLastEditor; }

private:
    SidebarListbox* mList;
    mutable QPointer<QWidget> mLastEditor;
};
