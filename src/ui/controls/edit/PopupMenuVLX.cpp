/*
 * Selects a combo box row from a stored value. SetPopupSelectionVLX copies the box's items into
 * Row values, and ChooseRow, which needs no widget, picks the index by tag or by text with a
 * fallback.
 */
#include "ui/controls/edit/PopupMenuVLX.h"

#include "core/VariantConversion.h"

namespace {

bool IsNumber(const QVariant& value)
{
    // A QChar also counts as a number, so it compares by value with numeric tags.
    return VariantConversion::IsNumber(value) || value.typeId() == QMetaType::Char;
}

// Numbers compare by value whatever their type; other values as QVariant does.
bool TagsEqual(const QVariant& a, const QVariant& b)
{
    if (IsNumber(a) && IsNumber(b))
        return a.toDouble() == b.toDouble();
    return a == b;
}

int FindRow(const QList<PopupMenuVLX::Row>& rows, const QVariant& value, bool byTag)
{
    const QString text = value.toString();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const bool match =
            byTag ? TagsEqual(rows.at(i).tag, value) : rows.at(i).text.compare(text, Qt::CaseInsensitive) == 0;
        if (match)
            return int(i);
    }
    return -1;
}

} // namespace

PopupMenuVLX::PopupMenuVLX(QWidget* parent)
    : QComboBox(parent)
{
}

void PopupMenuVLX::AddRowWithTagVLX(const QString& text, const QVariant& tag)
{
    addItem(text, tag);
}

int PopupMenuVLX::ChooseRow(
    const QList<Row>& rows, const QVariant& value, bool byTag, const QVariant& fallback, bool searchFallback)
{
    if (const int row = FindRow(rows, value, byTag); row >= 0)
        return row;
    if (searchFallback)
        return FindRow(rows, fallback, byTag);
    // Without a search, fallback is a row number: 2 picks row 2 in a box of at least three rows.
    // -2, or any number outside the rows, gives -1, and setCurrentIndex(-1) leaves no row
    // selected.
    const int number = fallback.toInt();
    return number >= 0 && number < rows.size() ? number : -1;
}

void PopupMenuVLX::SetPopupSelectionVLX(
    const QVariant& value, bool byTag, const QVariant& fallback, bool searchFallback)
{
    QList<Row> rows;
    for (int i = 0; i < count(); ++i)
        rows.append({itemText(i), itemData(i)});
    setCurrentIndex(ChooseRow(rows, value, byTag, fallback, searchFallback));
}
