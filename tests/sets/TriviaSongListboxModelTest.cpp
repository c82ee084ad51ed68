// The song list's rows kept from the editor's songs, without any widget.
#include "sets/TriviaSongListboxModel.h"

#include "PlainSyncSongs.h"
#include "sets/TriviaSongModel.h"

#include <QtTest/QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Reads the text in column 0 of each row through the sidebar interface, so the checks see what the
// listbox would show rather than what the song model holds.
QStringList Rows(const SidebarListboxModel& rows)
{
    QStringList texts;
    for (qint32 row = 0; row < rows.RowCount(); ++row)
        texts.append(rows.Text(row, 0));
    return texts;
}

TEST(TriviaSongListboxModel, RowsFollowEveryChangeOfTheSongs)
{
    TriviaSongModel songs;
    songs.AppendSong(MakeSong(QStringLiteral("Alpha")));
    songs.AppendSong(MakeSong(QStringLiteral("Bravo")));
    TriviaSongListboxModel rows(songs);
    // The tester watches every insert, remove, move and data signal the listbox emits and checks
    // it against the row counts before and after. In Fatal mode an inconsistent signal ends the
    // test at once instead of only being logged.
    QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(Rows(rows), (QStringList{"Alpha", "Bravo"})) << "the songs there already";

    struct Step
    {
        const char* name;
        std::function<void()> change;
        QStringList expected;
    };
    // The steps run in order on one model, so each expected list builds on the one before. For
    // example, the move takes Charlie from row 2 to the top, which leaves Alpha at row 1 for the
    // remove step to drop.
    const QList<Step> steps = {
        {"append", [&] { songs.AppendSong(MakeSong(QStringLiteral("Charlie"))); }, {"Alpha", "Bravo", "Charlie"}},
        {"rename", [&] { songs.SetSongAt(1, MakeSong(QStringLiteral("Bravo Theme"))); },
            {"Alpha", "Bravo Theme", "Charlie"}},
        {"move", [&] { songs.MoveRows({2}, 0); }, {"Charlie", "Alpha", "Bravo Theme"}},
        {"remove", [&] { songs.RemoveRow(1); }, {"Charlie", "Bravo Theme"}},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(Rows(rows), step.expected) << step.name;
    }
    // Once every change has run, each remaining row must still carry row data and be a plain row,
    // with no header rows.
    for (qint32 row = 0; row < rows.RowCount(); ++row) {
        ASSERT_NE(rows.RowData(row), nullptr) << row;
        EXPECT_FALSE(rows.RowIsHeader(row)) << row;
        EXPECT_EQ(rows.RowType(row), SidebarListboxData::PlainRow) << row;
    }
}

} // namespace
