// Control-height checks of WindowVLX: a layout aid that, in debugging mode,
// logs controls whose height does not match the standard height of their kind.
#include "ui/windows/WindowVLX.h"

#include "core/GlobalMethods.h"
#include "platform/DebugLog.h"
#include "ui/windows/UniversalWidgetExtension.h"

#include <QtCore/QStringList>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QToolButton>

namespace {

// The height and width a control should have. Expected starts both from the control's current
// size, so a kind of control with no rule matches itself and is never reported.
struct Expectation
{
    int Height;
    int Width;
};

bool IsSmallSystem(const QWidget* control)
{
    return UniversalExtension::IsSmallSystemFontVLX(control->font());
}

bool IsSystem(const QWidget* control)
{
    return UniversalExtension::IsSystemFontVLX(control->font());
}

// Picks a rule by the control's class, testing the kinds in this order. An editable QComboBox is
// caught before the general QComboBox branch, so it gets its own rule. Example: a push button in
// the small system font that is 22 high expects 19. A push button in any other font keeps its own
// height and passes.
Expectation Expected(QWidget* control)
{
    Expectation e{control->height(), control->width()};
    if (qobject_cast<QPushButton*>(control) != nullptr) {
        if (IsSmallSystem(control))
            e.Height = 19;
    } else if (auto* bevel = qobject_cast<QToolButton*>(control)) {
        if (IsSmallSystem(control) && !bevel->text().isEmpty())
            e.Height = 20;
    } else if (auto* combo = qobject_cast<QComboBox*>(control); combo != nullptr && combo->isEditable()) {
        if (control->height() != 20)
            e.Height = 19;
    } else if (qobject_cast<QSlider*>(control) != nullptr) {
        e.Height = 23;
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        // Labels are expected at the height that GetBestHeightVLX reports for them.
        e.Height = UniversalExtension::GetBestHeightVLX(label);
    } else if (qobject_cast<QCheckBox*>(control) != nullptr) {
        e.Height = 20;
    } else if (qobject_cast<QComboBox*>(control) != nullptr) {
        e.Height = IsSmallSystem(control) ? 19 : 20;
    } else if (qobject_cast<QRadioButton*>(control) != nullptr) {
        e.Height = 20;
    } else if (UniversalExtension::ControlClassMatchesVLX(control, QStringLiteral("HelpButtonVLX"))) {
        // The help button is checked as a pair: if either the height or the width is off, both
        // expectations become 24 and 25.
        if (control->height() != 24 || control->width() != 25)
            e = Expectation{24, 25};
    }
    return e;
}

// Labels of several lines pass at any whole number of standard line heights.
bool LabelPassesByLines(const QLabel* label)
{
    // Example: a system-font label 34 high passes, since 34 % 17 == 0. A label in neither system
    // font never passes this way. A height of 0 passes in either system font.
    const int h = label->height();
    if (IsSystem(label))
        return h % 17 == 0;
    if (IsSmallSystem(label))
        return h % 14 == 0;
    return false;
}

QString Location(const QWidget* control)
{
    QStringList names;
    // Walks up from the parent to the window, leaving out unnamed widgets and names starting with
    // "qt_". Each name is prepended, so the outermost comes first, and the window title is put in
    // front last.
    for (const QWidget* p = control->parentWidget(); p != nullptr && !p->isWindow(); p = p->parentWidget()) {
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(u"qt_"))
            names.prepend(p->objectName());
    }
    names.prepend(control->window()->windowTitle());
    return names.join(u'.');
}

} // namespace

// Empty body: no height is adjusted here.
void WindowVLX::AdjustControlHeightForWin32VLX(QWidget*)
{
}

// Logs only in debugging mode. It skips canvases, labels that show a pixmap, and widgets whose
// exact class is QWidget. Subclasses of QWidget are still checked.
void WindowVLX::DebugCheckControlHeightsMacVLX(QWidget* control)
{
    if (control == nullptr || !GlobalMethods::DebuggingEnabledVLX())
        return;
    if (control->inherits("CanvasVLX"))
        return;
    if (auto* label = qobject_cast<QLabel*>(control); label != nullptr && !label->pixmap().isNull())
        return; // an image well
    const auto* label = qobject_cast<QLabel*>(control);
    if (label == nullptr && control->metaObject() == &QWidget::staticMetaObject)
        return; // a plain container, not a control
    const Expectation e = Expected(control);
    // For labels, the text is added to the log line so that the control can be found.
    const QString tail = label != nullptr ? QStringLiteral("; Contents: ") + label->text() : QString();
    const QString where = Location(control) + u'.' + control->objectName() + tail;
    // A label with a wrong best height still passes when its height is a whole number of lines.
    if (control->height() != e.Height && !(label != nullptr && LabelPassesByLines(label))) {
        DebugLog::Write(
            QStringLiteral("Invalid Control Height (is: %1; should be: %2) on ").arg(control->height()).arg(e.Height)
            + where);
    }
    // Widths are checked only while Alt is held. Since Expected mostly keeps the current width,
    // only the help button's width rule can report here.
    if ((QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier) && control->width() != e.Width) {
        DebugLog::Write(
            QStringLiteral("Invalid Control Width (is: %1; should be: %2) on ").arg(control->width()).arg(e.Width)
            + where);
    }
}
