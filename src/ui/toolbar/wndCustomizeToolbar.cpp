/*
 * Keeps a copy of the toolbar's configuration in mModel and edits that copy from drags onto the
 * three ToolbarItemListVLX rows and from the buttons. After each edit the model accepts, Changed
 * applies the model to the toolbar, and FillLists rebuilds the rows, restores the selections and
 * lets UpdateButtons enable the buttons. AddEntry takes labels and icons for space items from the
 * helpers below, and for other items from the toolbar's xMacToolbar item of the same identifier.
 * The constructor fills the rows, sizes each to one line of entries and widens the sheet to the
 * widest row, then connects the signals.
 */
#include "ui/toolbar/wndCustomizeToolbar.h"

#include "ui/toolbar/CrossToolbarVLX.h"
#include "ui/toolbar/NSToolbarItemVLX.h"
#include "ui/toolbar/NSToolbarVLX.h"
#include "ui/toolbar/ToolbarConfigurationVLX.h"
#include "ui/toolbar/ToolbarItemListVLX.h"
#include "ui/windows/PlacedControlsVLX.h"
#include "ui/windows/UniversalWidgetExtension.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

#include <algorithm>

namespace {

constexpr int kIconSide = 32;
constexpr int kWidestLabel = 110;

// Any identifier that is neither a flexible space nor a separator reads "Space", so AddEntry calls
// this only after IsSpaceItem.
QString SpaceLabel(const QString& identifier)
{
    if (identifier == ToolbarConfigurationVLX::FlexibleSpaceItemIdentifier)
        return QStringLiteral("Flexible Space");
    if (identifier == ToolbarConfigurationVLX::SeparatorItemIdentifier)
        return QStringLiteral("Separator");
    return QStringLiteral("Space");
}

// A dashed outline for a space (wider for a flexible one), a line for a separator.
QIcon SpaceIcon(const QString& identifier, double scale, const QColor& color)
{
    // The pixmap has device pixels, but its pixel ratio makes the painter work in the 32-unit
    // logical grid. At scale 2 it is 64 x 64, and the coordinates below still centre on (16, 16).
    QPixmap pixmap(QSize(kIconSide, kIconSide) * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, 1.5);
    if (identifier == ToolbarConfigurationVLX::SeparatorItemIdentifier) {
        painter.setPen(pen);
        painter.drawLine(QPointF(16, 4), QPointF(16, 28));
        return QIcon(pixmap);
    }
    pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    const bool flexible = identifier == ToolbarConfigurationVLX::FlexibleSpaceItemIdentifier;
    // Both boxes centre on (16, 16): the flexible one spans x 2 to 30, the fixed one x 8 to 24.
    const QRectF box = flexible ? QRectF(2, 8, 28, 16) : QRectF(8, 8, 16, 16);
    painter.drawRoundedRect(box, 3, 3);
    if (flexible) {
        pen.setStyle(Qt::SolidLine);
        painter.setPen(pen);
        painter.drawLine(QPointF(8, 16), QPointF(24, 16));
        // Arrowheads at both ends of the line drawn above.
        painter.drawPolyline(QPolygonF({QPointF(11, 13), QPointF(8, 16), QPointF(11, 19)}));
        painter.drawPolyline(QPolygonF({QPointF(21, 13), QPointF(24, 16), QPointF(21, 19)}));
    }
    return QIcon(pixmap);
}

// Wide enough for the label on one line, or for its widest word when the
// line would be too long.
int EntryWidth(const QFontMetrics& metrics, const QString& label)
{
    // Example: a label 140 wide exceeds 110, so the widest word counts, say 70, giving max(70, 32)
    // + 16 = 86. A label 20 wide gives max(20, 32) + 16 = 48.
    int width = metrics.horizontalAdvance(label);
    if (width > kWidestLabel) {
        width = 0;
        for (const QString& word : label.split(QLatin1Char(' ')))
            width = std::max(width, metrics.horizontalAdvance(word));
    }
    return std::max(width, kIconSide) + 16;
}

} // namespace

// mModel is a value member, so edits go to this copy until Changed applies it to the toolbar.
wndCustomizeToolbar::wndCustomizeToolbar(CrossToolbarVLX& toolbar, QWidget* parent)
    : WindowVLX(parent)
    , mToolbar(&toolbar)
    , mModel(toolbar.Configuration())
{
    setObjectName(QStringLiteral("wndCustomizeToolbar"));
    setWindowTitle(QStringLiteral("Customize Toolbar"));
    SetFrameType(FrameTypeVLX::Sheet);
    SetHasCloseBoxVLX(false);
    SetHasMinimizeBoxVLX(false);
    SetHasMaximizeBoxVLX(false);
    IncludeInWindowMenu = false;

    auto* content = new QWidget(this);
    setCentralWidget(content);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 16, 20, 16);

    layout->addWidget(NamedLabelVLX(content, QStringLiteral("lblHelp"),
        QStringLiteral("Drag items into the toolbar to add them, along it to move them, or off it "
                       "to remove them. Or choose an item and use the buttons."),
        {.MultiLine = true}));

    layout->addWidget(NamedLabelVLX(content, QString(), QStringLiteral("Toolbar:"), {}));
    mToolbarList = new ToolbarItemListVLX(ToolbarItemListVLX::Role::Toolbar, content);
    mToolbarList->setObjectName(QStringLiteral("lstToolbar"));
    layout->addWidget(mToolbarList);

    auto* buttons = new QHBoxLayout;
    mAdd = NamedPushButtonVLX(content, QStringLiteral("btnAdd"), QStringLiteral("Add"));
    mRemove = NamedPushButtonVLX(content, QStringLiteral("btnRemove"), QStringLiteral("Remove"));
    mMoveLeft = NamedPushButtonVLX(content, QStringLiteral("btnMoveLeft"), QStringLiteral("Move Left"));
    mMoveRight = NamedPushButtonVLX(content, QStringLiteral("btnMoveRight"), QStringLiteral("Move Right"));
    mUseDefaultSet = NamedPushButtonVLX(content, QStringLiteral("btnUseDefaultSet"), QStringLiteral("Use Default Set"));
    for (QPushButton* button : {mAdd, mRemove, mMoveLeft, mMoveRight})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(mUseDefaultSet);
    layout->addLayout(buttons);

    layout->addWidget(NamedLabelVLX(content, QString(), QStringLiteral("Items:"), {}));
    mAllowedList = new ToolbarItemListVLX(ToolbarItemListVLX::Role::AllowedItems, content);
    mAllowedList->setObjectName(QStringLiteral("lstAllowedItems"));
    layout->addWidget(mAllowedList);

    layout->addWidget(NamedLabelVLX(content, QString(), QStringLiteral("Default set:"), {}));
    mDefaultList = new ToolbarItemListVLX(ToolbarItemListVLX::Role::DefaultSet, content);
    mDefaultList->setObjectName(QStringLiteral("lstDefaultSet"));
    layout->addWidget(mDefaultList);

    auto* line = new QFrame(content);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(NamedLabelVLX(content, QString(), QStringLiteral("Show:"), {}));
    mShow = new QComboBox(content);
    mShow->setObjectName(QStringLiteral("popShow"));
    for (const ToolbarDisplayModeChoiceVLX& row : ToolbarConfigurationVLX::DisplayModeChoices)
        mShow->addItem(QString::fromLatin1(row.Caption), row.Mode);
    // A DisplayMode of 0 selects the choice whose data is 1. When findData finds nothing it
    // returns -1, and the max falls back to the first choice.
    mShow->setCurrentIndex(std::max(0, mShow->findData(mModel.DisplayMode == 0 ? 1 : mModel.DisplayMode)));
    bottom->addWidget(mShow);
    bottom->addSpacing(12);
    mSmallSize = new QCheckBox(QStringLiteral("Use small size"), content);
    mSmallSize->setObjectName(QStringLiteral("chkSmallSize"));
    // Only SizeMode 2 checks the box; toggling it writes 2 or 1.
    mSmallSize->setChecked(mModel.SizeMode == 2);
    bottom->addWidget(mSmallSize);
    bottom->addStretch();
    mDone = NamedPushButtonVLX(content, QStringLiteral("btnDone"), QStringLiteral("Done"));
    bottom->addWidget(mDone);
    layout->addLayout(bottom);
    SetDefaultButtonVLX(mDone);
    SetCancelButtonVLX(mDone);

    // The default row is filled only here, because FillLists never touches it.
    for (const QString& identifier : mModel.DefaultItems())
        AddEntry(*mDefaultList, identifier);
    // -1 leaves no toolbar row selected.
    FillLists(-1);

    // Each row is one line of entries, as high as an entry; the widest of
    // the toolbar's rows sets the sheet's width.
    int widest = 0;
    for (ToolbarItemListVLX* list : {mToolbarList, mAllowedList, mDefaultList}) {
        int height = 0;
        int width = 0;
        for (int row = 0; row < list->count(); ++row) {
            height = std::max(height, list->item(row)->sizeHint().height());
            width += list->item(row)->sizeHint().width() + 2 * list->spacing();
        }
        // An empty row, as the toolbar row may start, still gets room for an icon, two text lines
        // and 10 pixels.
        if (height == 0)
            height = kIconSide + 2 * list->fontMetrics().lineSpacing() + 10;
        // Items added beyond the sheet's width scroll along the toolbar's row.
        const int scrollBar = list == mToolbarList ? list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
        list->setFixedHeight(height + 2 * list->spacing() + 2 * list->frameWidth() + 4 + scrollBar);
        // Each row's width is the sum of its entries' widths plus spacing on both sides of each.
        // The widest of all three rows becomes the minimum width of the toolbar and default rows.
        widest = std::max(widest, width + 2 * list->frameWidth() + 8);
    }
    mToolbarList->setMinimumWidth(widest);
    mDefaultList->setMinimumWidth(widest);
    // The size the layout asks for: adjustSize would keep the sheet within
    // two thirds of a small screen (a laptop at scale 2), down to a minimum
    // at which its rows overlap. Showing keeps it inside the screen.
    resize(sizeHint());
    // The size is fixed after resize has taken the layout's size hint.
    SetResizeableVLX(false);

    // A selection change in either row can change which buttons apply.
    connect(mToolbarList, &QListWidget::currentRowChanged, this, &wndCustomizeToolbar::UpdateButtons);
    connect(mAllowedList, &QListWidget::currentRowChanged, this, &wndCustomizeToolbar::UpdateButtons);
    connect(mAdd, &QPushButton::clicked, this, &wndCustomizeToolbar::btnAdd_Action);
    connect(mRemove, &QPushButton::clicked, this, &wndCustomizeToolbar::btnRemove_Action);
    connect(mMoveLeft, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
    connect(mMoveRight, &QPushButton::clicked, this, [this] { MoveSelected(1); });
    connect(mUseDefaultSet, &QPushButton::clicked, this, [this] {
        mModel.UseDefaultItems();
        Changed(-1);
    });
    // The drop position is an insert-before index, so the new item ends up at that row, which is
    // then selected.
    connect(mToolbarList, &ToolbarItemListVLX::ItemDropped, this, [this](const QString& identifier, int position) {
        if (mModel.Add(identifier, position))
            Changed(position);
    });
    // The position is counted in the list before the move. Moving right lands one row earlier once
    // the item leaves its old place: from 1 with position 4 ends at row 3.
    connect(mToolbarList, &ToolbarItemListVLX::ItemMoved, this, [this](int from, int position) {
        if (mModel.Move(from, position))
            Changed(position > from ? position - 1 : position);
    });
    connect(mToolbarList, &ToolbarItemListVLX::DefaultSetDropped, this, [this] {
        mModel.UseDefaultItems();
        Changed(-1);
    });
    // A toolbar entry dropped on the allowed row is removed from the toolbar, leaving nothing
    // selected.
    connect(mAllowedList, &ToolbarItemListVLX::ItemDraggedOff, this, [this](int row) {
        if (mModel.Remove(row))
            Changed(-1);
    });
    // activated fires only on the user's choice. The current toolbar row is passed so that it
    // stays selected after the refill.
    connect(mShow, &QComboBox::activated, this, [this] {
        mModel.DisplayMode = mShow->currentData().toInt();
        Changed(mToolbarList->currentRow());
    });
    connect(mSmallSize, &QCheckBox::toggled, this, [this](bool small) {
        mModel.SizeMode = small ? 2 : 1;
        Changed(mToolbarList->currentRow());
    });
    // Done only closes the sheet, because every edit has already reached the toolbar through
    // Changed.
    connect(mDone, &QPushButton::clicked, this, &QWidget::close);
}

const ToolbarConfigurationVLX& wndCustomizeToolbar::Configuration() const
{
    return mModel;
}

ToolbarItemListVLX* wndCustomizeToolbar::ToolbarList() const
{
    return mToolbarList;
}

ToolbarItemListVLX* wndCustomizeToolbar::AllowedItemsList() const
{
    return mAllowedList;
}

ToolbarItemListVLX* wndCustomizeToolbar::DefaultSetList() const
{
    return mDefaultList;
}

// When the toolbar is gone or has no item for the identifier, the entry has an empty label and a
// null icon, and its width comes out as 32 + 16 = 48.
void wndCustomizeToolbar::AddEntry(ToolbarItemListVLX& list, const QString& identifier) const
{
    QString label;
    QIcon icon;
    if (ToolbarConfigurationVLX::IsSpaceItem(identifier)) {
        label = SpaceLabel(identifier);
        icon = SpaceIcon(identifier, devicePixelRatioF(), palette().color(QPalette::WindowText));
    } else if (mToolbar && mToolbar->xMacToolbar) {
        if (const NSToolbarItemVLX* item = mToolbar->xMacToolbar->itemForItemIdentifier(identifier)) {
            label = item->text();
            icon = item->icon();
        }
    }
    list.AddEntry(identifier, label, icon, EntryWidth(list.fontMetrics(), label));
}

void wndCustomizeToolbar::FillLists(int selectedToolbarRow)
{
    // The allowed row's selection is read before the refill and set again afterwards.
    const int allowedRow = mAllowedList->currentRow();
    mToolbarList->clear();
    for (const QString& identifier : mModel.Items())
        AddEntry(*mToolbarList, identifier);
    // The allowed row is filled only while it is empty, that is on the first call, and is kept
    // after that.
    if (mAllowedList->count() == 0) {
        for (const QString& identifier : mModel.AllowedItems())
            AddEntry(*mAllowedList, identifier);
    }
    // QListWidget::clear leaves no current row, so an out-of-range request, including -1, leaves
    // the toolbar row unselected.
    if (selectedToolbarRow >= 0 && selectedToolbarRow < mToolbarList->count())
        mToolbarList->setCurrentRow(selectedToolbarRow);
    if (allowedRow >= 0)
        mAllowedList->setCurrentRow(allowedRow);
    UpdateButtons();
}

void wndCustomizeToolbar::UpdateButtons()
{
    const int row = mToolbarList->currentRow();
    const int count = mToolbarList->count();
    const QString chosen = mAllowedList->IdentifierAt(mAllowedList->currentRow());
    // Add needs an allowed entry whose identifier is non-empty and that the model accepts.
    mAdd->setEnabled(!chosen.isEmpty() && mModel.CanAdd(chosen));
    mRemove->setEnabled(row >= 0 && row < count);
    // With 3 items and row 2 selected, Remove and Move Left are enabled and Move Right is not. Row
    // 0 disables Move Left.
    mMoveLeft->setEnabled(row > 0 && row < count);
    mMoveRight->setEnabled(row >= 0 && row < count - 1);
    // Use Default Set is disabled while the items already equal the default set.
    mUseDefaultSet->setEnabled(mModel.Items() != mModel.DefaultItems());
}

void wndCustomizeToolbar::Changed(int selectedToolbarRow)
{
    // mToolbar is a QPointer, so the toolbar is skipped once it is destroyed. The model and the
    // rows still update.
    if (mToolbar)
        mToolbar->ApplyConfiguration(mModel);
    FillLists(selectedToolbarRow);
}

void wndCustomizeToolbar::btnAdd_Action()
{
    const QString chosen = mAllowedList->IdentifierAt(mAllowedList->currentRow());
    const int row = mToolbarList->currentRow();
    // The item goes after the selected row, or at the end with none selected. For example, row 2
    // gives position 3, and Changed selects the new item there.
    const int position = row >= 0 ? row + 1 : mToolbarList->count();
    if (mModel.Add(chosen, position))
        Changed(position);
}

void wndCustomizeToolbar::btnRemove_Action()
{
    const int row = mToolbarList->currentRow();
    if (mModel.Remove(row))
        Changed(std::min(row, int(mModel.Items().size()) - 1));
}

void wndCustomizeToolbar::MoveSelected(int by)
{
    const int row = mToolbarList->currentRow();
    // Move takes an insert-before position in the old list. Left goes before row - 1. Right goes
    // before row + 2, which lands at row + 1 after the item leaves: row 1 gives Move(1, 3) and
    // ends at 2.
    if (mModel.Move(row, by < 0 ? row - 1 : row + 2))
        Changed(row + by);
}
