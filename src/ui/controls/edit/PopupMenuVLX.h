#pragma once

#include <QtCore/QList>
#include <QtCore/QVariant>
#include <QtWidgets/QComboBox>

// The pop-up menu of settings whose rows stand for stored values: rows carry a
// tag (the item data), and SetPopupSelectionVLX selects the row of a stored
// value by tag or by text (letter case ignored), with a fallback.
class PopupMenuVLX : public QComboBox
{
    Q_OBJECT

public:
    explicit PopupMenuVLX(QWidget* parent = nullptr);

    void AddRowWithTagVLX(const QString& text, const QVariant& tag);

    // Selects the first row that matches value. When none does: with
    // searchFallback, the first row that matches fallback the same way (else
    // none); without, fallback is a row number, -2 meaning none.
    void SetPopupSelectionVLX(const QVariant& value, bool byTag, const QVariant& fallback, bool searchFallback);

    struct Row
    {
        QString text;
        QVariant tag;
    };
    // The row that rule chooses among rows; -1 for none. A fallback row
    // number outside the rows gives -1.
    static int ChooseRow(
        const QList<Row>& rows, const QVariant& value, bool byTag, const QVariant& fallback, bool searchFallback);
};
