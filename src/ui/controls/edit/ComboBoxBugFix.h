#pragma once

#include "ui/controls/edit/EditFocusVLX.h"

#include <QtWidgets/QComboBox>

// The editable combo box of the shared library. It completes typed text from
// its rows by its own rule (ComboCompletionVLX; Qt's completer is switched
// off), makes sure a change of the text reaches TextChanged at the latest when
// the box loses the focus or on RaiseNeededTextChange, takes the focus when
// clicked, and adds a row with its tag in one call.
class ComboBoxBugFix : public QComboBox
{
    Q_OBJECT

public:
    explicit ComboBoxBugFix(QWidget* parent = nullptr);

    // The text as it stood when the box last reported a change of its own.
    const QString& LastChangedText() const { return mLastChangedText; }
    // Raises TextChanged when the text differs from LastChangedText.
    void RaiseNeededTextChange();
    void AddRowWithTagVLX(const QString& text, const QVariant& tag);

    QString Text() const;
    void SetText(const QString& text);
    int SelStart() const;
    int SelLength() const;
    void SetSelection(int start, int length);
    bool HasFocus() const { return mFocus.HasFocus(); }

Q_SIGNALS:
    void TextChanged();
    void GotFocus();
    void LostFocus();
    // The first time the box is shown.
    void Open();

protected:
    // A mouse press on the box, after it has taken the focus; true consumes it.
    virtual bool MouseDown(QMouseEvent* event);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FrameworkTextChanged();
    bool HandleMouseDown(QMouseEvent* event);
    bool Complete(const QString& key);

    QString mLastChangedText;
    EditFocusVLX mFocus;
    bool mOpened = false;
};
