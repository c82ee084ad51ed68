#include "ui/windows/SheetHostVLX.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <algorithm>

namespace {

constexpr int kBackdropAlpha = 150;
const char* const kFocusProperty = "cantreloSheetFocus";

} // namespace

SheetHostVLX::SheetHostVLX(QWidget& window)
    : QWidget(&window)
{
    setObjectName(QStringLiteral("sheetHost"));
    setFocusPolicy(Qt::NoFocus);
    hide();
    window.installEventFilter(this);
}

SheetHostVLX::~SheetHostVLX()
{
    // The sheets are deleted with the host, once it is only a QWidget: their
    // going must not call back into it.
    for (QObject* child : children()) {
        disconnect(child, nullptr, this, nullptr);
        child->removeEventFilter(this);
    }
    if (!mKeySources.isEmpty() && QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeEventFilter(this);
}

SheetHostVLX* SheetHostVLX::Install(QWidget& window)
{
    if (SheetHostVLX* host = Of(&window))
        return host;
    return new SheetHostVLX(*window.window());
}

SheetHostVLX* SheetHostVLX::Of(const QWidget* widget)
{
    if (widget == nullptr)
        return nullptr;
    return widget->window()->findChild<SheetHostVLX*>(QString(), Qt::FindDirectChildrenOnly);
}

void SheetHostVLX::Present(QWidget& sheet)
{
    if (sheet.parentWidget() != this) {
        // Reparenting loses the focus the sheet's controls were given.
        sheet.setProperty(kFocusProperty, QVariant::fromValue<QObject*>(sheet.focusWidget()));
        sheet.setParent(this, Qt::Widget);
        // Drawn as the window it would have been, not in the colours of the
        // window it stands in (the game's black).
        QPalette palette = QApplication::palette(&sheet);
        palette.setResolveMask(~QPalette::ResolveMask(0));
        sheet.setPalette(palette);
        sheet.setAutoFillBackground(true);
        sheet.installEventFilter(this);
        connect(&sheet, &QObject::destroyed, this, [this] { SheetGone(nullptr); });
    }
    // Up before the sheet shows: a child of a hidden widget would not.
    if (isHidden()) {
        DisableWindowControls();
        setGeometry(parentWidget()->rect());
        show();
    }
    raise();
    Centre(sheet);
}

void SheetHostVLX::PassKeysFrom(QWidget& window)
{
    if (std::find(mKeySources.cbegin(), mKeySources.cend(), &window) != mKeySources.cend())
        return;
    mKeySources.append(&window);
    // Before the window's own filters and handlers; it may not be a window yet.
    QCoreApplication::instance()->installEventFilter(this);
}

QList<QWidget*> SheetHostVLX::Sheets() const
{
    QList<QWidget*> sheets;
    for (const QPointer<QWidget>& sheet : mStack) {
        if (sheet)
            sheets.append(sheet.data());
    }
    return sheets;
}

bool SheetHostVLX::HasSheet() const
{
    return !Sheets().isEmpty();
}

bool SheetHostVLX::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        auto* receiver = qobject_cast<QWidget*>(watched);
        if (receiver != nullptr && receiver->window() != window() && HasSheet()
            && std::find(mKeySources.cbegin(), mKeySources.cend(), receiver->window()) != mKeySources.cend()) {
            PassKeyToTopSheet(event);
            return true;
        }
        return false;
    }
    // Watching the whole application for keys, it lets every other event by at once.
    if (type != QEvent::Resize && type != QEvent::Show && type != QEvent::Hide)
        return false;
    if (watched == parentWidget()) {
        if (type == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            for (QWidget* sheet : Sheets())
                Centre(*sheet);
        }
        return false;
    }
    auto* sheet = qobject_cast<QWidget*>(watched);
    if (sheet != nullptr && sheet->parentWidget() == this) {
        if (type == QEvent::Show)
            SheetShown(*sheet);
        else if (type == QEvent::Hide && sheet->isHidden())
            SheetGone(sheet); // not when the window that holds it hides for a while
    }
    return false;
}

void SheetHostVLX::SheetShown(QWidget& sheet)
{
    if (std::find(mStack.cbegin(), mStack.cend(), &sheet) != mStack.cend())
        return;
    if (const QList<QWidget*> below = Sheets(); !below.isEmpty())
        below.last()->setEnabled(false);
    mStack.append(&sheet);
    Centre(sheet);
    sheet.raise();
    QWidget* focus = qobject_cast<QWidget*>(sheet.property(kFocusProperty).value<QObject*>());
    if (focus == nullptr || !sheet.isAncestorOf(focus) || !focus->isEnabled())
        focus = &sheet;
    focus->setFocus(Qt::OtherFocusReason);
    Q_EMIT SheetsChanged();
}

void SheetHostVLX::SheetGone(QWidget* sheet)
{
    mStack.removeIf([sheet](const QPointer<QWidget>& held) { return !held || held == sheet; });
    const QList<QWidget*> left = Sheets();
    if (!left.isEmpty()) {
        QWidget* top = left.last();
        top->setEnabled(true);
        QWidget* focus = qobject_cast<QWidget*>(top->property(kFocusProperty).value<QObject*>());
        (focus != nullptr && top->isAncestorOf(focus) ? focus : top)->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (isHidden())
        return;
    hide();
    EnableWindowControls();
    Q_EMIT SheetsChanged();
}

void SheetHostVLX::PassKeyToTopSheet(QEvent* event)
{
    QWidget* top = Sheets().constLast();
    QWidget* focus = top->focusWidget();
    QWidget* target = focus != nullptr && top->isAncestorOf(focus) && focus->isEnabled() ? focus : top;
    const auto* key = static_cast<QKeyEvent*>(event);
    QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
        key->nativeModifiers(), key->text(), key->isAutoRepeat(), key->count());
    QCoreApplication::sendEvent(target, &copy);
}

// Centred in the window; a sheet larger than the window keeps its top left
// corner in view.
void SheetHostVLX::Centre(QWidget& sheet) const
{
    const QSize size = sheet.size();
    sheet.move(std::max(0, (width() - size.width()) / 2), std::max(0, (height() - size.height()) / 2));
}

void SheetHostVLX::DisableWindowControls()
{
    const QList<QWidget*> children = parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (child != this && !child->isWindow() && child->isEnabled()) {
            child->setEnabled(false);
            mDisabled.append(child);
        }
    }
}

void SheetHostVLX::EnableWindowControls()
{
    for (const QPointer<QWidget>& child : std::exchange(mDisabled, {})) {
        if (child)
            child->setEnabled(true);
    }
}

void SheetHostVLX::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, kBackdropAlpha));
}

// Keys that the sheet leaves alone go no further: the window below does not
// act on them while a sheet is up.
void SheetHostVLX::keyPressEvent(QKeyEvent* event)
{
    event->accept();
}

void SheetHostVLX::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}
