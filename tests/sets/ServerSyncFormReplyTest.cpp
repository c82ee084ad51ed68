// The sync's wire forms without windows or network: the posted form and
// the reading and merging of the server's XML reply.
#include "PlainSyncSongs.h"

#include "sets/ServerSyncForm.h"
#include "sets/ServerSyncReply.h"

#include <gtest/gtest.h>

namespace {

using ServerSyncReply::Options;

// An empty song list gives an empty body. Each song adds five fields, SongName, Hint1, Hint2,
// Hint3 and FileName, with its row index in brackets that are percent-encoded as %5B and %5D.
// Values are form-encoded, so "A & B" becomes "A+%26+B", and empty fields are still sent with
// nothing after '='.
TEST(ServerSyncForm, SendsFiveFieldsPerSongInRowOrderAndNothingForNoSongs)
{
    EXPECT_TRUE(ServerSyncForm::Body({}).isEmpty());
    const QByteArray body = ServerSyncForm::Body(
        {MakeSong(QStringLiteral("A & B"), QStringLiteral("h1"), {}, QStringLiteral("h3"), QStringLiteral("a.mp3")),
            MakeSong(QStringLiteral("C"))});
    EXPECT_EQ(body,
        QByteArray("SongName%5B0%5D=A+%26+B&Hint1%5B0%5D=h1&Hint2%5B0%5D=&Hint3%5B0%5D=h3"
                   "&FileName%5B0%5D=a.mp3"
                   "&SongName%5B1%5D=C&Hint1%5B1%5D=&Hint2%5B1%5D=&Hint3%5B1%5D=&FileName%5B1%5D="));
    // MakeSong fills every song's notes, so their absence from the body shows notes are never
    // posted.
    EXPECT_FALSE(body.contains("notes")) << "notes are not sent";
}

// Empty text, plain text, an unclosed tag and mismatched tags each give no value. A caller can
// therefore tell a broken reply from a reply with no songs.
TEST(ServerSyncReply, RefusesWhatIsNotXML)
{
    for (const char* body : {"", "Internal error", "<root><songs>", "<a></b>"})
        EXPECT_FALSE(ServerSyncReply::Parse(body).has_value()) << body;
}

// Only the first <songs> element under the top element is read. The song inside <other> and the
// second <songs> list are both ignored. A "SONG" element counts as a song, and a <note> does not.
// Values are percent-decoded as UTF-8, unknown children such as <Extra> are ignored, and a missing
// hint comes back empty.
TEST(ServerSyncReply, ReadsTheFirstSongsListOfAnyTopElementDecodingValues)
{
    const auto updates = ServerSyncReply::Parse(
        "<?xml version='1.0'?><reply><other><song><Index>9</Index></song></other>"
        "<songs><SONG><Index>1</Index><SongName>Rock%20%26%20Roll</SongName><Hint1>caf%C3%A9</Hint1>"
        "<Hint3>%3Cthree%3E</Hint3><Extra>x</Extra></SONG>"
        "<note>skipped</note>"
        "<song Index='4'><Index> 2 </Index></song>"
        "<song><Index>2x</Index></song><song><Index></Index></song><song/><song><Index>-1</Index></song>"
        "</songs><songs><song><Index>0</Index></song></songs></reply>");
    ASSERT_TRUE(updates.has_value());
    ASSERT_EQ(updates->size(), 6);
    EXPECT_EQ(updates->at(0).Row, 1);
    EXPECT_EQ(updates->at(0).SongName, QStringLiteral("Rock & Roll"));
    EXPECT_EQ(updates->at(0).Hint1, QStringLiteral("caf\u00e9"));
    EXPECT_EQ(updates->at(0).Hint2, QString());
    EXPECT_EQ(updates->at(0).Hint3, QStringLiteral("<three>"));
    // " 2 " reads as 2, so spaces around the number are trimmed. The Index attribute, 4, plays no
    // part.
    EXPECT_EQ(updates->at(1).Row, 2) << "the element's text counts, attributes do not";
    EXPECT_FALSE(updates->at(2).Row.has_value()) << "a text that is not a whole number names no row";
    EXPECT_FALSE(updates->at(3).Row.has_value());
    EXPECT_FALSE(updates->at(4).Row.has_value()) << "a song without Index names no row";
    // A negative number is kept at this stage. Merge is what skips it.
    EXPECT_EQ(updates->at(5).Row, -1);

    // A well-formed reply that has no songs list parses to an empty list rather than to a failure.
    const auto empty = ServerSyncReply::Parse("<root><nothing/></root>");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->isEmpty());
}

// Builds one update. The row may be std::nullopt, as when a reply's Index was missing or not a
// number.
ServerSyncReply::Update Entry(
    std::optional<qint32> row, const char* name, const char* hint1 = "", const char* hint2 = "", const char* hint3 = "")
{
    return {row, QString::fromUtf8(name), QString::fromUtf8(hint1), QString::fromUtf8(hint2), QString::fromUtf8(hint3)};
}

// The four texts one row must hold after the merge.
struct Expected
{
    const char* name;
    const char* hint1;
    const char* hint2;
    const char* hint3;
};

TEST(ServerSyncReply, MergesNamesAndHintsAsTheBoxesSay)
{
    // The three flags are passed by position. As the cases show, the first lets names change, the
    // second lets hints change, and the third limits hints to songs that have none.
    const Options all{true, true, false};
    const Options namesOnly{true, false, false};
    const Options none{false, false, false};
    const Options onlyIfEmpty{true, true, true};
    const Options onlyIfEmptyNoHints{true, false, true};
    // Row 0 starts as "One" with hints x, y, z, and row 1 starts as "Two" with no hints. Each case
    // runs on a fresh copy of that list. Hints are written as a set of three, so an empty incoming
    // hint clears the old one. "Only if empty" looks at the row as it stands at that update, so a
    // second update to the same row sees what the first one wrote. Rows 2, -1, no number and
    // 2147483647 are each counted in Skipped.
    const struct
    {
        const char* what;
        Options options;
        QList<ServerSyncReply::Update> updates;
        Expected row0;
        Expected row1;
        bool changed;
        int skipped;
    } cases[] = {
        {"everything replaces", all, {Entry(0, "New", "a", "b", "c")}, {"New", "a", "b", "c"}, {"Two", "", "", ""},
            true, 0},
        {"names only", namesOnly, {Entry(0, "New", "a", "b", "c")}, {"New", "x", "y", "z"}, {"Two", "", "", ""}, true,
            0},
        {"no box ticked", none, {Entry(0, "New", "a", "b", "c")}, {"One", "x", "y", "z"}, {"Two", "", "", ""}, false,
            0},
        {"an empty name keeps the name", all, {Entry(1, "", "a", "", "c")}, {"One", "x", "y", "z"},
            {"Two", "a", "", "c"}, true, 0},
        {"a missing hint clears it", all, {Entry(0, "", "a", "", "c")}, {"One", "a", "", "c"}, {"Two", "", "", ""},
            true, 0},
        {"only if empty: a song with hints keeps them", onlyIfEmpty,
            {Entry(0, "", "a", "b", "c"), Entry(1, "", "d", "e", "f")}, {"One", "x", "y", "z"}, {"Two", "d", "e", "f"},
            true, 0},
        {"only if empty does nothing without hints", onlyIfEmptyNoHints, {Entry(1, "", "d", "e", "f")},
            {"One", "x", "y", "z"}, {"Two", "", "", ""}, false, 0},
        {"the same row twice: the later name wins", all, {Entry(1, "First", "a"), Entry(1, "Second", "b")},
            {"One", "x", "y", "z"}, {"Second", "b", "", ""}, true, 0},
        {"the same row twice, only if empty: the first leaves hints", onlyIfEmpty,
            {Entry(1, "", "a"), Entry(1, "", "b")}, {"One", "x", "y", "z"}, {"Two", "a", "", ""}, true, 0},
        {"the same row twice, only if empty: the first leaves none", onlyIfEmpty, {Entry(1, "", ""), Entry(1, "", "b")},
            {"One", "x", "y", "z"}, {"Two", "b", "", ""}, true, 0},
        {"rows outside the list and no numbers are skipped", all,
            {Entry(2, "Out"), Entry(-1, "Out"), Entry(std::nullopt, "Out"), Entry(2147483647, "Out")},
            {"One", "x", "y", "z"}, {"Two", "", "", ""}, false, 4},
        {"a skipped entry leaves the others", all, {Entry(5, "Out"), Entry(1, "In")}, {"One", "x", "y", "z"},
            {"In", "", "", ""}, true, 1},
    };
    for (const auto& c : cases) {
        PlainSongList list;
        list.Songs = {MakeSong(QStringLiteral("One"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")),
            MakeSong(QStringLiteral("Two"))};
        PlainSyncSongs songs(list);
        const ServerSyncReply::MergeResult result = ServerSyncReply::Merge(c.updates, c.options, songs);
        // Changed is reported alongside exactly one MarkChanged call, however many rows or updates
        // were applied, and none when nothing changed.
        EXPECT_EQ(result.Changed, c.changed) << c.what;
        EXPECT_EQ(result.Skipped, c.skipped) << c.what;
        EXPECT_EQ(list.ChangedMarks, c.changed ? 1 : 0) << c.what;
        ASSERT_EQ(list.Songs.size(), 2) << c.what;
        const Expected expected[] = {c.row0, c.row1};
        for (int row = 0; row < 2; ++row) {
            const CNLSong& song = list.Songs.at(row);
            EXPECT_EQ(song.SongName, QString::fromUtf8(expected[row].name)) << c.what << " row " << row;
            EXPECT_EQ(song.Hint1, QString::fromUtf8(expected[row].hint1)) << c.what << " row " << row;
            EXPECT_EQ(song.Hint2, QString::fromUtf8(expected[row].hint2)) << c.what << " row " << row;
            EXPECT_EQ(song.Hint3, QString::fromUtf8(expected[row].hint3)) << c.what << " row " << row;
            // Notes are never touched by a merge, whatever the options are.
            EXPECT_EQ(song.Notes, QStringLiteral("notes stay home")) << c.what;
        }
    }
}

// With default Options, writing values equal to those already there still reports a change and
// marks the list once. Merge does not compare old and new values.
TEST(ServerSyncReply, AnEqualValueStillCountsAsAChange)
{
    PlainSongList list;
    list.Songs = {MakeSong(QStringLiteral("Same"), QStringLiteral("h"))};
    PlainSyncSongs songs(list);
    EXPECT_TRUE(ServerSyncReply::Merge({Entry(0, "Same", "h")}, Options{}, songs).Changed);
    EXPECT_EQ(list.ChangedMarks, 1);
}

} // namespace
