/*
 * Implements the list views of the customisation sheet in three roles: toolbar row, allowed items
 * and default set. Drags carry one mime type chosen by role. Drops change nothing in the list
 * itself; they are decoded into signals for the sheet to act on. The toolbar row accepts all three
 * kinds, the allowed row only toolbar positions (an item dragged off), and the default set accepts
 * none.
 */
#include "ui/toolbar/ToolbarItemListVLX.h"

#include <QtCore/QMimeData>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>

#include <optional>

namespace {

constexpr int kIdentifierRole = Qt::UserRole;

// A position names the sheet it comes from, so a drop from another sheet's
// toolbar row is refused.
QByteArray SheetToken(const QWidget* list)
{
    // Rows of the same sheet share their parent widget, so they produce the same token.
    return QByteArray::number(quintptr(list->parentWidget()), 16);
}

std::optional<int> PositionFrom(const QMimeData& mime, const QWidget* list)
{
    // Position data is the sheet token, a space and a row. Data with another token, another number
    // of parts or a non-numeric row gives nothing.
    const QList<QByteArray> parts = mime.data(ToolbarItemListVLX::PositionMimeType).split(' ');
    if (parts.size() != 2 || parts.at(0) != SheetToken(list))
        return std::nullopt;
    bool ok = false;
    const int row = parts.at(1).toInt(&ok);
    return ok ? std::optional<int>(row) : std::nullopt;
}

} // namespace

const QString ToolbarItemListVLX::ItemMimeType = QStringLiteral("application/x-cantrelo-toolbar-item");
const QString ToolbarItemListVLX::PositionMimeType = QStringLiteral("application/x-cantrelo-toolbar-position");
const QString ToolbarItemListVLX::DefaultSetMimeType = QStringLiteral("application/x-cantrelo-toolbar-default-set");

ToolbarItemListVLX::ToolbarItemListVLX(Role role, QWidget* parent)
    : QListWidget(parent)
    , mRole(role)
{
    setViewMode(QListView::IconMode);
    setIconSize(QSize(32, 32));
    setFlow(QListView::LeftToRight);
    // Only the allowed row wraps and scrolls; the toolbar and default rows stay on one line.
    setWrapping(role == Role::AllowedItems);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setWordWrap(true);
    setSpacing(4);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    // The default set can only be dragged from, never dropped onto.
    setDragDropMode(role == Role::DefaultSet ? QAbstractItemView::DragOnly : QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    // Drops arrive at the viewport, in its coordinates.
    viewport()->setAcceptDrops(role != Role::DefaultSet);
    setDropIndicatorShown(false);
    setVerticalScrollBarPolicy(role == Role::AllowedItems ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

QListWidgetItem* ToolbarItemListVLX::AddEntry(
    const QString& identifier, const QString& label, const QIcon& icon, int width)
{
    auto* entry = new QListWidgetItem(icon, label, this);
    entry->setData(kIdentifierRole, identifier);
    entry->setToolTip(label);
    entry->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    const QFontMetrics metrics(font());
    // The height is the icon, two text lines and 10 pixels. Example: a 32-pixel icon with 15-pixel
    // line spacing gives 72; the width comes from the caller.
    entry->setSizeHint(QSize(width, iconSize().height() + 2 * metrics.lineSpacing() + 10));
    return entry;
}

QString ToolbarItemListVLX::IdentifierAt(int row) const
{
    const QListWidgetItem* entry = item(row);
    return entry != nullptr ? entry->data(kIdentifierRole).toString() : QString();
}

int ToolbarItemListVLX::DropPosition(const QPoint& at) const
{
    // Returns the first entry whose center lies right of the point. Example: centers at 20, 60 and
    // 100 with x = 70 give 2; a point past the last center gives count().
    for (int row = 0; row < count(); ++row) {
        if (at.x() < visualItemRect(item(row)).center().x())
            return row;
    }
    return count();
}

QMimeData* ToolbarItemListVLX::MimeDataForRow(int row) const
{
    if (row < 0 || row >= count())
        return nullptr;
    auto* mime = new QMimeData;
    // The toolbar row sends a position, the allowed row an identifier, and the default set an
    // empty marker whose type alone says what was dragged.
    switch (mRole) {
    case Role::Toolbar:
        mime->setData(PositionMimeType, SheetToken(this) + ' ' + QByteArray::number(row));
        break;
    case Role::AllowedItems:
        mime->setData(ItemMimeType, IdentifierAt(row).toUtf8());
        break;
    case Role::DefaultSet:
        mime->setData(DefaultSetMimeType, QByteArray());
        break;
    }
    return mime;
}

QStringList ToolbarItemListVLX::mimeTypes() const
{
    return {ItemMimeType, PositionMimeType, DefaultSetMimeType};
}

QMimeData* ToolbarItemListVLX::mimeData(const QList<QListWidgetItem*>& items) const
{
    // Only the first item is dragged, which matches the single selection mode.
    return items.isEmpty() ? nullptr : MimeDataForRow(row(items.first()));
}

bool ToolbarItemListVLX::Accepts(const QDropEvent* event) const
{
    const QMimeData* mime = event->mimeData();
    if (mime == nullptr)
        return false;
    // A position from another sheet is refused in every role.
    if (mime->hasFormat(PositionMimeType) && !PositionFrom(*mime, this))
        return false;
    switch (mRole) {
    case Role::Toolbar:
        return mime->hasFormat(ItemMimeType) || mime->hasFormat(PositionMimeType)
            || mime->hasFormat(DefaultSetMimeType);
    case Role::AllowedItems:
        // A toolbar position dropped on the allowed row means the item is dragged off the toolbar.
        return mime->hasFormat(PositionMimeType);
    case Role::DefaultSet:
        break;
    }
    return false;
}

void ToolbarItemListVLX::dragEnterEvent(QDragEnterEvent* event)
{
    if (Accepts(event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ToolbarItemListVLX::dragMoveEvent(QDragMoveEvent* event)
{
    if (Accepts(event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

// The drop is always taken as a copy, so the view never removes the dragged
// entry itself.
void ToolbarItemListVLX::dropEvent(QDropEvent* event)
{
    const QMimeData* mime = event->mimeData();
    if (!Accepts(event)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The drop point is in viewport coordinates, which matches visualItemRect.
    const int position = DropPosition(event->position().toPoint());
    if (mRole == Role::AllowedItems)
        Q_EMIT ItemDraggedOff(*PositionFrom(*mime, this));
    else if (mime->hasFormat(PositionMimeType))
        Q_EMIT ItemMoved(*PositionFrom(*mime, this), position);
    else if (mime->hasFormat(ItemMimeType))
        Q_EMIT ItemDropped(QString::fromUtf8(mime->data(ItemMimeType)), position);
    else
        Q_EMIT DefaultSetDropped();
}
