// The trivia-set editor's songs without any widget: their order and
// identities, the changed flag, removal with the files it may delete,
// reordering, the merge of a sync reply and what Save writes.
#include "sets/TriviaSongModel.h"

#include "MediaTestSupport.h"
#include "PlainSyncSongs.h"
#include "core/Questions.h"
#include "core/SmartFolderItemVLX.h"
#include "sets/ServerSyncReply.h"
#include "sets/TriviaEditorSyncSongs.h"
#include "sets/TriviaSetFormat.h"
#include "support/QuestionAnswers.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Song names in the model's current row order, so a reorder shows up as a different list.
QStringList Names(const TriviaSongModel& model)
{
    QStringList names;
    for (const CNLSong& song : model.Songs())
        names.append(song.SongName);
    return names;
}

// Appends one song per name, in the order given, so each append emits SongAppended with the new
// row's index.
void Fill(TriviaSongModel& model, const QStringList& names)
{
    for (const QString& name : names)
        model.AppendSong(MakeSong(name));
}

TEST(TriviaSongModel, RowsKeepTheirIdentityAndReadEmptyOutOfBounds)
{
    TriviaSongModel model;
    // The spies are attached before Fill so that they also count the three appends.
    QSignalSpy appended(&model, &TriviaSongModel::SongAppended);
    QSignalSpy changed(&model, &TriviaSongModel::SongChanged);
    QSignalSpy removed(&model, &TriviaSongModel::SongRemoved);
    QSignalSpy flag(&model, &TriviaSongModel::ChangedFlagSet);
    Fill(model, {"A", "B", "C"});
    ASSERT_EQ(appended.size(), 3);
    // The third append reports row 2, the index the new song lands at.
    EXPECT_EQ(appended.last().at(0).toInt(), 2);

    // The identity is an opaque pointer that is only compared. It must stay with the song through
    // edits and moves and end when the song is removed.
    const void* b = model.RowIdentity(1);
    ASSERT_NE(b, nullptr);
    model.SetSongAt(1, MakeSong(QStringLiteral("Bee")));
    EXPECT_EQ(model.RowIdentity(1), b) << "a changed song is the same row";
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 1);

    // Neither AppendSong nor SetSongAt raises the changed flag, and the flag spy confirms that no
    // ChangedFlagSet is emitted for them.
    EXPECT_FALSE(model.IsChanged()) << "adding and changing leave the flag to the editor";

    // The rows are A, Bee, C. Taking row 1 out leaves A, C, and putting it at position 2, the end,
    // gives A, C, Bee.
    model.MoveRows({1}, 2);
    EXPECT_EQ(Names(model), QStringList({"A", "C", "Bee"}));
    EXPECT_EQ(model.RowOf(b), 2) << "the identity moves with its song";

    model.RemoveRow(2);
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(model.RowOf(b), -1) << "a removed song is gone";
    EXPECT_EQ(model.RowOf(nullptr), -1);

    // Only two songs are left, so row 2 is now out of range, like -1 and 99. Reads return an empty
    // song and a null identity. Writes and removals do nothing and emit nothing, which the
    // unchanged spy counts below confirm.
    for (const qint32 row : {-1, 2, 99}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(model.SongAt(row).SongName, QString());
        EXPECT_EQ(model.RowIdentity(row), nullptr);
        model.SetSongAt(row, MakeSong(QStringLiteral("X")));
        model.RemoveRow(row);
    }
    EXPECT_EQ(Names(model), QStringList({"A", "C"}));
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(removed.size(), 1);
    // The flag spy has been counting from the start, so its one signal can only come from
    // MoveRows.
    EXPECT_EQ(flag.size(), 1) << "only the move set the flag";
}

TEST(TriviaSongModel, MovingRowsPutsThemAtTheNewPositionAndMarksTheChange)
{
    // Each case starts from a fresh A, B, C, D. The selected rows are taken out and inserted
    // together at the clamped position. For example, {0, 2} to 1 leaves B, D, and inserting A, C
    // at 1 gives B, A, C, D. Out-of-range and repeated rows are dropped, so {9, 3, -1, 3} moves
    // only D. A row moved back to its own place still counts as a reorder.
    const struct
    {
        const char* name;
        QList<qint32> rows;
        qint32 newPosition;
        QStringList expected;
        bool reordered;
    } cases[] = {
        {"one row to the top", {2}, 0, {"C", "A", "B", "D"}, true},
        {"one row to the end", {0}, 3, {"B", "C", "D", "A"}, true},
        {"rows apart, together in their order", {0, 2}, 1, {"B", "A", "C", "D"}, true},
        {"a position past the end is the end", {1}, 40, {"A", "C", "D", "B"}, true},
        {"a negative position is the top", {3}, -5, {"D", "A", "B", "C"}, true},
        {"a row back to its own place", {1}, 1, {"A", "B", "C", "D"}, true},
        {"rows that do not exist are left out", {9, 3, -1, 3}, 0, {"D", "A", "B", "C"}, true},
        {"no rows", {}, 0, {"A", "B", "C", "D"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TriviaSongModel model;
        Fill(model, {"A", "B", "C", "D"});
        QSignalSpy reordered(&model, &TriviaSongModel::Reordered);
        model.MoveRows(c.rows, c.newPosition);
        EXPECT_EQ(Names(model), c.expected);
        ASSERT_EQ(reordered.size(), c.reordered ? 1 : 0);
        if (c.reordered) {
            QStringList fromOrder;
            // The Reordered payload lists, for each new row, the row number it came from; for {2}
            // to 0 it is 2, 0, 1, 3. Mapping those numbers back through the original names must
            // give the expected order.
            for (const qint32 from : reordered.at(0).at(0).value<QList<qint32>>())
                fromOrder.append(QStringList({"A", "B", "C", "D"}).at(from));
            EXPECT_EQ(fromOrder, c.expected) << "the order names each row's old number";
        }
        // The flag is expected in every case, including the empty list that emits no Reordered.
        EXPECT_TRUE(model.IsChanged()) << "a drag marks the set changed";
    }
}

TEST(TriviaSongModel, RemovingASongMayDeleteOnlyAFileNoStayingSongUses)
{
    QTemporaryDir dir;
    const QString set = dir.filePath(QStringLiteral("Set"));
    const QString media = set + QStringLiteral("/media");
    QDir().mkpath(media);
    // Each song gets a real file holding "data" in the set's media folder, so FileToDelete can
    // find the file on disk.
    auto songWith = [&](const QString& name, const QString& file) {
        CNLSong song = MakeSong(name, {}, {}, {}, file);
        song.MediaFile = SmartFolderItemVLX::Create(QFileInfo(MediaTest::Write(media + '/' + file, "data")));
        return song;
    };
    const struct
    {
        const char* name;
        qint32 row;
        QList<qint32> removed;
        const char* expected; // the file in the media folder, or empty
    } cases[] = {
        {"a file of its own", 0, {0}, "a.wav"},
        {"a file another song keeps", 1, {1}, ""},
        {"a shared file whose songs all go", 1, {1, 2}, "shared.wav"},
        {"removed rows name the others that go", 2, {0, 1, 2}, "shared.wav"},
        {"a song with no file", 3, {3}, ""},
        {"no such row", 7, {7}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TriviaSongModel model;
        // A has a file of its own, B and C share one file, and D has none. The fourth song has no
        // file.
        model.AppendSong(songWith(QStringLiteral("A"), QStringLiteral("a.wav")));
        model.AppendSong(songWith(QStringLiteral("B"), QStringLiteral("shared.wav")));
        model.AppendSong(songWith(QStringLiteral("C"), QStringLiteral("shared.wav")));
        model.AppendSong(MakeSong(QStringLiteral("D")));
        // FileToDelete returns a file only when every song that uses it is among the removed rows.
        // Removing only B keeps shared.wav because C stays. Removing B and C, or A, B and C, frees
        // it.
        const QString file = model.FileToDelete(c.row, c.removed, set);
        // Only the file name is compared, because the model builds the full path itself.
        EXPECT_EQ(file.isEmpty() ? QString() : QFileInfo(file).fileName(), QString::fromLatin1(c.expected));
        // FileToDelete only answers the question; it removes no song.
        EXPECT_EQ(model.Count(), 4) << "asking deletes nothing";
    }
}

TEST(TriviaSongModel, ASyncReplyMergesIntoTheSongsAndMarksThemChangedOnce)
{
    TriviaSongModel model;
    Fill(model, {"A", "B", "C"});
    QList<qint32> written;
    bool cleared = false;
    // The writer logs each row it is handed and then writes through SetSongAt. This lets the check
    // see how many writes the merge makes and in what order, while the second callback only
    // records that the selection was cleared.
    TriviaEditorSyncSongs songs(
        model,
        [&](qint32 row, const CNLSong& song) {
            written.append(row);
            model.SetSongAt(row, song);
        },
        [&cleared] { cleared = true; });
    QSignalSpy flag(&model, &TriviaSongModel::ChangedFlagSet);

    // Only the first update can apply. Index 7 is past the three songs and the third update has no
    // index at all, so the merge skips both and reports Skipped as 2.
    const QList<ServerSyncReply::Update> updates{
        {1, QStringLiteral("Bee"), QStringLiteral("h1"), {}, QStringLiteral("h3")},
        {7, QStringLiteral("nobody"), {}, {}, {}},
        {std::nullopt, QStringLiteral("no index"), {}, {}, {}},
    };
    const ServerSyncReply::MergeResult result = ServerSyncReply::Merge(updates, {}, songs);
    EXPECT_TRUE(result.Changed);
    EXPECT_EQ(result.Skipped, 2);
    EXPECT_EQ(Names(model), QStringList({"A", "Bee", "C"}));
    EXPECT_EQ(model.SongAt(1).Hint3, QStringLiteral("h3"));
    // The merge replaces only what the reply carries; the song's Notes survive untouched.
    EXPECT_EQ(model.SongAt(1).Notes, QStringLiteral("notes stay home"));
    EXPECT_EQ(written, QList<qint32>({1, 1})) << "the name, then the hints";
    EXPECT_TRUE(model.IsChanged());
    // Two writes reached row 1, yet the changed flag was set with a single signal.
    EXPECT_EQ(flag.size(), 1);
    songs.ClearSelection();
    EXPECT_TRUE(cleared);

    TriviaSongModel plain;
    Fill(plain, {"A"});
    // With empty callbacks, writes go straight into the model and ClearSelection has nothing to
    // call; neither may fail.
    TriviaEditorSyncSongs direct(plain, {}, {});
    direct.SetSongName(0, QStringLiteral("Ay"));
    direct.ClearSelection();
    EXPECT_EQ(Names(plain), QStringList({"Ay"})) << "with no writer the model takes the song itself";
}

TEST(TriviaSongModel, SaveWritesTheSongsInTheirOrderAndClearsTheFlag)
{
    QTemporaryDir dir;
    const QString set = dir.filePath(QStringLiteral("Set"));
    QDir().mkpath(set + QStringLiteral("/media"));
    TriviaSongModel model;
    Fill(model, {"A", "B", "C"});
    // The move both gives the saved songs a non-default order and raises the flag that Save must
    // clear.
    model.MoveRows({2}, 0);
    ASSERT_TRUE(model.IsChanged());

    ASSERT_TRUE(model.Save(set));
    EXPECT_FALSE(model.IsChanged());
    // The songs are read back through the set format's own reader, so the order is checked as
    // stored on disk: C, A, B.
    const auto read = TriviaSetFormat::ReadSongs(set, TriviaSetFormat::ListMedia(set));
    ASSERT_TRUE(read.has_value());
    QStringList names;
    for (const TriviaSetFormat::SongEntry& entry : read->Songs)
        names.append(entry.Song.SongName);
    EXPECT_EQ(names, QStringList({"C", "A", "B"}));

    // The answerer records each question's text in messages instead of showing a box, so the
    // failed save's report can be counted.
    CantreloTest::QuestionAnswers answered;
    const QStringList& messages = answered.messages;
    Questions::SetAsker(answered.Answerer());
    model.SetChanged(true);
    // The parent folder "missing" does not exist, so writing the set fails and Save returns false
    // with exactly one message.
    EXPECT_FALSE(model.Save(dir.filePath(QStringLiteral("missing/Set"))));
    EXPECT_TRUE(model.IsChanged()) << "a failed save keeps the changes marked";
    EXPECT_EQ(messages.size(), 1);
    // The asker is reset so that later tests do not record into this test's answerer.
    Questions::SetAsker({});
}

} // namespace
