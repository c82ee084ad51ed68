/*
 * Wraps an editable QComboBox so its owner gets one TextChanged signal, focus signals and a
 * first-show Open signal. Each change Qt reports is recorded in mLastChangedText, so a later check
 * on losing the focus, or on request, can tell whether an unreported change is pending. Typed keys
 * first try completion against the rows. Presses on the box or its line edit take the focus before
 * the MouseDown hook sees them.
 */
#include "ui/controls/edit/ComboBoxBugFix.h"

#include "ui/controls/edit/ComboCompletionVLX.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QLineEdit>

ComboBoxBugFix::ComboBoxBugFix(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(true);
    setCompleter(nullptr);
    // Choosing a row sets the text; typed texts are not added as rows.
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->installEventFilter(this);
    connect(this, &QComboBox::editTextChanged, this, &ComboBoxBugFix::FrameworkTextChanged);
}

void ComboBoxBugFix::FrameworkTextChanged()
{
    mLastChangedText = Text();
    Q_EMIT TextChanged();
}

void ComboBoxBugFix::RaiseNeededTextChange()
{
    // Catches changes Qt never reported, such as ones made while the box's signals were blocked.
    if (Text() != mLastChangedText)
        Q_EMIT TextChanged();
}

void ComboBoxBugFix::AddRowWithTagVLX(const QString& text, const QVariant& tag)
{
    // Adding the first row would make it the current one and replace the
    // text; the box keeps its text, and nothing changed that needs reporting.
    const QString current = Text();
    // Blocks every signal of the box, so neither the index change nor the text change of the add
    // and the restore reaches listeners.
    const QSignalBlocker blocker(this);
    addItem(text, tag);
    if (Text() != current)
        SetText(current);
}

QString ComboBoxBugFix::Text() const
{
    return lineEdit()->text();
}

void ComboBoxBugFix::SetText(const QString& text)
{
    setEditText(text);
}

int ComboBoxBugFix::SelStart() const
{
    const QLineEdit* edit = lineEdit();
    // Without a selection this is the caret position, and SelLength is 0.
    return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
}

int ComboBoxBugFix::SelLength() const
{
    return int(lineEdit()->selectedText().size());
}

void ComboBoxBugFix::SetSelection(int start, int length)
{
    // A length of 0 or less only places the caret at start.
    if (length > 0)
        lineEdit()->setSelection(start, length);
    else
        lineEdit()->setCursorPosition(start);
}

bool ComboBoxBugFix::Complete(const QString& key)
{
    QStringList rows;
    for (int i = 0; i < count(); ++i)
        rows.append(itemText(i));
    const auto result = ComboCompletionVLX::Complete(Text(), SelStart(), SelLength(), key, rows);
    if (!result)
        return false;
    // The text goes through setEditText, so TextChanged is raised, and the added tail stays
    // selected for the next key to replace.
    SetText(result->text);
    SetSelection(result->selStart, result->selLength);
    return true;
}

void ComboBoxBugFix::keyPressEvent(QKeyEvent* event)
{
    // Keys with Ctrl, Alt or Meta skip completion; a completion consumes the key because its
    // result already holds the typed character.
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!shortcut && Complete(event->text())) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

bool ComboBoxBugFix::MouseDown(QMouseEvent*)
{
    return false;
}

bool ComboBoxBugFix::HandleMouseDown(QMouseEvent* event)
{
    if (!mFocus.HasFocus())
        setFocus(Qt::MouseFocusReason);
    return MouseDown(event);
}

bool ComboBoxBugFix::eventFilter(QObject* watched, QEvent* event)
{
    // Clicks on the text part reach the line edit, not the box.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress)
        return HandleMouseDown(static_cast<QMouseEvent*>(event));
    return QComboBox::eventFilter(watched, event);
}

void ComboBoxBugFix::mousePressEvent(QMouseEvent* event)
{
    if (HandleMouseDown(event))
        return;
    QComboBox::mousePressEvent(event);
}

void ComboBoxBugFix::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    if (mFocus.FocusIn(*event))
        Q_EMIT GotFocus();
}

void ComboBoxBugFix::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    // Only focus losses that EditFocusVLX counts raise anything, and a pending text change is
    // reported before LostFocus.
    if (!mFocus.FocusOut(*event))
        return;
    RaiseNeededTextChange();
    Q_EMIT LostFocus();
}

void ComboBoxBugFix::showEvent(QShowEvent* event)
{
    QComboBox::showEvent(event);
    if (!mOpened) {
        mOpened = true;
        Q_EMIT Open();
    }
}
