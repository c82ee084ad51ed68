#pragma once

#include <QtWidgets/QListWidget>

// One row of toolbar items in the customisation sheet: the toolbar's items,
// the items it may hold, or its default set. Dragged entries carry the item's
// identifier (or, from the toolbar row, its position; from the default set,
// the whole set). The toolbar row takes items, the default set and its own
// entries at a position; the row of allowed items takes entries dragged off
// the toolbar. Drops only raise signals: the sheet changes its configuration
// and refills the rows.
class ToolbarItemListVLX : public QListWidget
{
    Q_OBJECT

public:
    enum class Role { Toolbar, AllowedItems, DefaultSet };

    static const QString ItemMimeType;
    static const QString PositionMimeType;
    static const QString DefaultSetMimeType;

    ToolbarItemListVLX(Role role, QWidget* parent);

    // Adds an entry that stands for the identifier.
    QListWidgetItem* AddEntry(const QString& identifier, const QString& label, const QIcon& icon, int width);
    QString IdentifierAt(int row) const;
    // The position before which a drop at the point (in the viewport) puts an item.
    int DropPosition(const QPoint& at) const;
    // What a drag of the row carries.
    QMimeData* MimeDataForRow(int row) const;

Q_SIGNALS:
    void ItemDropped(const QString& identifier, int position);
    void ItemMoved(int from, int position);
    void DefaultSetDropped();
    void ItemDraggedOff(int row);

protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Positions count only within the sheet that made them.
    bool Accepts(const QDropEvent* event) const;

    Role mRole;
};
