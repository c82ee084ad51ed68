/*
 * A text edit that keeps its own undo history. Qt's undo is turned off, and mRecorder stores
 * states: the plain text, plus the HTML and alignment codes in a styled area. States are recorded
 * from textChanged and stepped back by UndoAction or the undo keys. In single-line mode a trailing
 * line ending is cut off and Return raises Action instead. Focus events pass through EditFocusVLX
 * so popups raise no focus signals, and the first show resets the history and raises Open.
 */
#include "ui/controls/edit/TextAreaUndo.h"

#include "ui/controls/edit/ParagraphAlignmentVLX.h"
#include "ui/controls/edit/UndoKeysVLX.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QScrollBar>

TextAreaUndo::TextAreaUndo(QWidget* parent)
    : QTextEdit(parent)
{
    // With Qt's own undo off, only mRecorder holds history, and an undo key never acts twice.
    setUndoRedoEnabled(false);
    setAcceptRichText(mStyled);
    connect(this, &QTextEdit::textChanged, this, &TextAreaUndo::TextChangePass);
    // History starts from the empty text here. showEvent resets it again when the area is first
    // shown with its content.
    ResetHistory();
}

UndoStateVLX TextAreaUndo::CurrentState() const
{
    // A plain area records only its text, leaving the styled and alignment parts empty.
    if (!mStyled)
        return {Text(), {}, {}};
    return {Text(), toHtml(), ParagraphAlignmentVLX::Join(ParaghraphAlignments())};
}

void TextAreaUndo::ResetHistory()
{
    if (mDisableUndo)
        return;
    mRecorder.Reset(CurrentState());
}

void TextAreaUndo::TextChangePass()
{
    const QString current = Text();
    if (!mDisableUndo) {
        // The last text follows a restored state too, so that typing the text
        // that was stepped back from is recorded again.
        if (mRecorder.IsUndoing()) {
            mRecorder.SetLastText(current);
        } else if (current != mRecorder.LastText()) {
            mRecorder.RecordIfChanged(CurrentState());
            mRecorder.SetLastText(current);
        }
    }
    if (!mMultiLine) {
        // SetText re-enters TextChangePass through textChanged, which records the shortened text.
        // This outer call then emits TextChange once more.
        if (const int cut = TrailingLineEndingLengthVLX(current); cut > 0) {
            SetText(current.left(current.size() - cut));
            moveCursor(QTextCursor::End);
            // Scrolling back to the top keeps the single line in view.
            verticalScrollBar()->setValue(0);
            Q_EMIT Action();
        }
    }
    Q_EMIT TextChange();
}

void TextAreaUndo::UndoAction()
{
    if (isReadOnly() || mDisableUndo)
        return;
    // The scroll position is saved so that the restore, which rewrites the text and moves the
    // caret, leaves the view where it was.
    const int scroll = verticalScrollBar()->value();
    mRecorder.StepBack([this](const UndoStateVLX& state) {
        if (mStyled) {
            setHtml(state.styled);
            SetParaghraphAlignments(ParagraphAlignmentVLX::Split(state.alignments));
        } else {
            SetText(state.text);
        }
        moveCursor(QTextCursor::End);
    });
    if (verticalScrollBar()->value() != scroll)
        verticalScrollBar()->setValue(scroll);
}

QString TextAreaUndo::Text() const
{
    return toPlainText();
}

void TextAreaUndo::SetText(const QString& value)
{
    setPlainText(value);
}

QString TextAreaUndo::SelText() const
{
    QString text = textCursor().selectedText();
    // selectedText marks line breaks with U+2029 and U+2028; both become '\n' so that callers see
    // ordinary line ends.
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

void TextAreaUndo::SetSelText(const QString& value)
{
    QTextCursor cursor = textCursor();
    cursor.insertText(value);
    setTextCursor(cursor);
}

int TextAreaUndo::SelStart() const
{
    return textCursor().selectionStart();
}

int TextAreaUndo::SelLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void TextAreaUndo::Select(int start, int length)
{
    // characterCount includes the final paragraph separator, so end is the last valid caret
    // position: "abc" has a count of 4 and an end of 3.
    const int end = document()->characterCount() - 1;
    QTextCursor cursor(document());
    cursor.setPosition(qBound(0, start, end));
    // A negative length counts as 0, and positions are clamped: Select(10, 5) on "abc" selects
    // nothing at 3.
    cursor.setPosition(qBound(0, start + qMax(0, length), end), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void TextAreaUndo::SetSelStart(int start)
{
    Select(start, 0);
}

void TextAreaUndo::SetSelLength(int length)
{
    // The new length runs from the present selection start.
    Select(SelStart(), length);
}

void TextAreaUndo::AppendText(const QString& text)
{
    // A separate cursor is used, so the visible caret and selection stay where they are.
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

void TextAreaUndo::Paste()
{
    paste();
}

QList<qint32> TextAreaUndo::ParaghraphAlignments() const
{
    QList<qint32> codes;
    if (!mStyled)
        return codes;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        codes.append(ParagraphAlignmentVLX::ToCode(block.blockFormat().alignment()));
    return codes;
}

void TextAreaUndo::SetParaghraphAlignments(const QList<qint32>& values)
{
    if (!mStyled)
        return;
    qsizetype i = 0;
    // The loop stops at whichever runs out first, blocks or codes; extra blocks keep their
    // alignment.
    for (QTextBlock block = document()->begin(); block.isValid() && i < values.size(); block = block.next(), ++i) {
        QTextCursor cursor(block);
        QTextBlockFormat format;
        format.setAlignment(ParagraphAlignmentVLX::FromCode(values.at(i)));
        // Merging changes only the alignment and keeps the block's other format.
        cursor.mergeBlockFormat(format);
    }
}

void TextAreaUndo::SetStyled(bool styled)
{
    mStyled = styled;
    setAcceptRichText(styled);
}

void TextAreaUndo::SetMultiLine(bool multiLine)
{
    mMultiLine = multiLine;
    setLineWrapMode(multiLine ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    setVerticalScrollBarPolicy(multiLine ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// No key is handled here. A true result would make keyPressEvent accept the key and stop.
bool TextAreaUndo::KeyDown(QKeyEvent*)
{
    return false;
}

void TextAreaUndo::keyPressEvent(QKeyEvent* event)
{
    // The line end is worked out before KeyDown, so Action is raised even when KeyDown takes the
    // key.
    const bool lineEnd = !mMultiLine && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
    if (lineEnd)
        Q_EMIT Action();
    if (KeyDown(event)) {
        event->accept();
        return;
    }
    // Typed into a single-line area, the line ending would only be cut off
    // again, and Action raised a second time.
    if (lineEnd) {
        event->accept();
        return;
    }
    // The undo keys are taken before the base class sees them, since Qt's own undo is off.
    if (HandleUndoKeysVLX(event, [this] { UndoAction(); }))
        return;
    QTextEdit::keyPressEvent(event);
}

void TextAreaUndo::focusInEvent(QFocusEvent* event)
{
    QTextEdit::focusInEvent(event);
    if (mFocus.FocusIn(*event))
        Q_EMIT GotFocus();
}

void TextAreaUndo::focusOutEvent(QFocusEvent* event)
{
    QTextEdit::focusOutEvent(event);
    // A popup leaves the area its selection too.
    if (!mFocus.FocusOut(*event))
        return;
    // Without mKeepSelectionOnLosingFocus, a real loss of focus collapses the selection to its
    // start.
    if (!mKeepSelectionOnLosingFocus && SelLength() > 0)
        SetSelStart(SelStart());
    Q_EMIT LostFocus();
}

void TextAreaUndo::showEvent(QShowEvent* event)
{
    QTextEdit::showEvent(event);
    // Only the first show resets the history; later shows keep it.
    if (!mOpened) {
        mOpened = true;
        ResetHistory();
        Q_EMIT Open();
    }
}
