#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

class SidebarListboxModel;

// The rules of the source list that need no widget: which rows a drag may
// reorder and where they land, the type-ahead search, and the numeric
// comparison of cells. Times are in ticks (sixtieths of a second).
namespace SidebarListboxRules {

// A run of rows, both ends included.
struct Section
{
    qint32 First = -1;
    qint32 Last = -1;
};

// The rows around row up to the nearest header rows (not included) or the
// ends of the list; a header row is a section of its own.
Section SectionOf(const SidebarListboxModel& model, qint32 row);

// True when dragged rows may go to newPosition: a row is selected and the
// position lies inside the selected row's section.
bool ReorderAllowed(const SidebarListboxModel& model, qint32 selectedRow, qint32 newPosition);

// The new position of the dragged rows dropped into the gap above row gap
// (RowCount for below the last row): the gap less the dragged rows above it.
qint32 DropPosition(const QList<qint32>& draggedRows, qint32 gap);

// The order of rowCount rows once the given rows are taken out and put back,
// in the order given, at newPosition (clamped) among the rows that stay.
// order[i] is the old number of the row that becomes row i.
QList<qint32> OrderAfterMove(qint32 rowCount, const QList<qint32>& rows, qint32 newPosition);

// True for a key the search never takes: one typed with a command modifier,
// Enter, Backspace, Return, the arrows and forward delete.
bool PassesKeyOn(const QString& key, bool commandHeld);

// The column the search looks in: the sorted column, else the default one;
// -1 stands for column 0, and the result lies within the columns.
qint32 SearchColumn(qint32 sortedColumn, qint32 defaultColumn, qint32 columnCount);

// The first row that is no header row and whose text in column begins with
// search, in any letter case; -1 for none.
qint32 FindRowByPrefix(const SidebarListboxModel& model, qint32 column, const QString& search);

// With at least one of the two values a number (a text counts by its
// leading number), result is 1, -1 or 0 as the first is greater, smaller or
// equal, and the answer is true; otherwise false and result is untouched.
bool CompareNumerically(const QVariant& first, const QVariant& second, qint32& result);

} // namespace SidebarListboxRules

// The text typed so far for the type-ahead search and when its last key came.
class SidebarListboxTypeAhead
{
public:
    // Takes a key typed at now into the search text: a key typed within 60
    // ticks of the last one extends it, a later one starts it anew. A repeat
    // of the text's last character within 20 ticks is not taken (false), and
    // leaves text and time as they were.
    bool Take(const QString& key, double now);

    QString LastKeyPressed;
    double LastKeyPressedAt = 0;
};
