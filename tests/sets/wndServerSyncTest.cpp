// The sync sheet against a local server: a reply that merges, every way a
// request can fail (each changes nothing and leaves Sync usable), and the
// sheet closed while a request is under way.
#include "PlainSyncSongs.h"

#include "core/GlobalMethods.h"
#include "core/Questions.h"
#include "sets/ServerSyncClient.h"
#include "sets/ServerSyncForm.h"
#include "sets/wndServerSync.h"
#include "support/LocalHTTPServer.h"
#include "support/ProgramLoad.h"
#include "support/QuestionAnswers.h"
#include "support/WaitFor.h"

#include <QtCore/QPointer>
#include <QtNetwork/QTcpServer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

using CantreloTest::LocalHTTPServer;

// The path the sync form posts to, used both to register replies and to check the request target.
const QString kPath = QString::fromLatin1(ServerSyncForm::kPath);

// Song 0's percent-encoded name decodes to "Theme One" and brings three hints. Song 1's empty name
// leaves "two" in place but its Hint1 becomes "d". Index 7 is past the two songs and is skipped.
// ExpectMerged checks exactly this outcome.
const QByteArray kReply = "<?xml version='1.0'?><root><songs>"
                          "<song><Index>0</Index><SongName>Theme%20One</SongName><Hint1>a</Hint1>"
                          "<Hint2>b</Hint2><Hint3>c</Hint3></song>"
                          "<song><Index>1</Index><SongName></SongName><Hint1>d</Hint1></song>"
                          "<song><Index>7</Index><SongName>Nobody</SongName></song>"
                          "</songs></root>";

// Every test starts with an editor window whose sync sheet is already open over two songs.
class wndServerSyncTest : public testing::Test, public CantreloTest::QuestionAnswers
{
protected:
    void SetUp() override
    {
        // The client reads its server address from this variable. The previous value is saved here
        // and restored in TearDown, and individual tests repoint it at other servers.
        savedURL = qgetenv("CANTRELO_SERVER_URL");
        qputenv("CANTRELO_SERVER_URL", server.BaseURL().toUtf8());
        Questions::SetAsker(Answerer());
        // The first song has Hint1 "x" and the second none. The copy in original is what every
        // failed request must leave the songs equal to.
        list.Songs = {MakeSong(QStringLiteral("one"), QStringLiteral("x"), {}, {}, QStringLiteral("one.mp3")),
            MakeSong(QStringLiteral("two"), {}, {}, {}, QStringLiteral("two.mp3"))};
        original = list.Songs;
        editor = new WindowVLX();
        editor->setWindowTitle(QStringLiteral("Set"));
        editor->Show(true);
        sheet = new wndServerSync();
        // The sheet is handed its own PlainSyncSongs over list, so merges and changed marks land
        // in list, where the checks read them.
        sheet->ShowFor(editor, std::make_unique<PlainSyncSongs>(list));
    }

    void TearDown() override
    {
        ServerSyncClient::SetLimitsForTesting(0, 0);
        // The sheet is a child of the editor, so deleting the editor takes the sheet with it.
        // Flushing deferred deletions then finishes any deleteLater still pending.
        delete editor.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Questions::SetAsker({});
        qputenv("CANTRELO_SERVER_URL", savedURL);
    }

    // Header names are matched case-insensitively. The first match wins, and an absent header
    // reads as empty.
    static QByteArray Header(const LocalHTTPServer::Request& request, const QByteArray& name)
    {
        for (const auto& header : request.headers) {
            if (header.first.compare(name, Qt::CaseInsensitive) == 0)
                return header.second;
        }
        return {};
    }

    bool SheetOpen() const { return sheet && !sheet->bClosedForSure && sheet->isVisible(); }

    // Ready means a request has ended: the sheet is open, Sync is enabled again and the progress
    // bar is hidden.
    bool Ready() const { return SheetOpen() && sheet->btnSync()->isEnabled() && sheet->progStatus()->isHidden(); }

    // Names, Hint1 and Hint2 must match the originals, and the list must never have been marked
    // changed.
    void ExpectSongsAsBefore(const char* what) const
    {
        ASSERT_EQ(list.Songs.size(), original.size()) << what;
        for (qsizetype i = 0; i < original.size(); ++i) {
            EXPECT_EQ(list.Songs.at(i).SongName, original.at(i).SongName) << what;
            EXPECT_EQ(list.Songs.at(i).Hint1, original.at(i).Hint1) << what;
            EXPECT_EQ(list.Songs.at(i).Hint2, original.at(i).Hint2) << what;
        }
        EXPECT_EQ(list.ChangedMarks, 0) << what;
    }

    void ExpectMerged() const
    {
        EXPECT_EQ(list.Songs.at(0).SongName, QStringLiteral("Theme One"));
        EXPECT_EQ(list.Songs.at(0).Hint3, QStringLiteral("c"));
        EXPECT_EQ(list.Songs.at(1).SongName, QStringLiteral("two"));
        EXPECT_EQ(list.Songs.at(1).Hint1, QStringLiteral("d"));
        EXPECT_EQ(list.ChangedMarks, 1);
    }

    LocalHTTPServer server;
    QByteArray savedURL;
    PlainSongList list;
    QList<CNLSong> original;
    QPointer<WindowVLX> editor;
    QPointer<wndServerSync> sheet;
};

TEST_F(wndServerSyncTest, OpensReadyAsASheetOfTheEditor)
{
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Sync with Server"));
    EXPECT_EQ(sheet->parentWidget(), editor.data());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->size(), QSize(500, 223));
    EXPECT_TRUE(sheet->chkUpdateSongHints()->isChecked());
    EXPECT_FALSE(sheet->chkHintsReplaceOnlyIfEmpty()->isChecked());
    EXPECT_TRUE(sheet->chkUpdateSongNames()->isChecked());
    EXPECT_EQ(sheet->lblBigInfo()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(sheet->btnSync()->isDefault());
    EXPECT_TRUE(Ready());
    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_FALSE(SheetOpen()) << "Escape presses Cancel";
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(wndServerSyncTest, PostsTheFormAndMergesTheReplyAsTheBoxesStandWhenItArrives)
{
    // The 300 ms delay keeps the request pending long enough for a box to be changed before the
    // reply comes.
    server.DelayMs = 300;
    server.SetReply(kPath, kReply);
    sheet->btnSync()->click();
    // Sync clears the editor's selection as soon as it is clicked, and it disables itself and
    // shows progress while the request runs.
    EXPECT_TRUE(list.SelectionCleared);
    EXPECT_FALSE(sheet->btnSync()->isEnabled());
    EXPECT_FALSE(sheet->progStatus()->isHidden());
    // The boxes are read when the reply arrives.
    sheet->chkUpdateSongNames()->setChecked(false);
    CANTRELO_WAIT_TRUE(!SheetOpen());

    ASSERT_EQ(server.requests.size(), 1);
    const LocalHTTPServer::Request& request = server.requests.first();
    EXPECT_EQ(request.method, QByteArray("POST"));
    EXPECT_EQ(request.target, QByteArray(ServerSyncForm::kPath));
    EXPECT_EQ(Header(request, "Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    // The request carries no Cookie header.
    EXPECT_EQ(Header(request, "Cookie"), QByteArray());
    // The body is built from the songs as they were when Sync was clicked.
    EXPECT_EQ(request.body, ServerSyncForm::Body(original));

    EXPECT_TRUE(messages.isEmpty());
    // Names were unchecked before the reply came, so song 0 keeps "one" while the hints still
    // merge: Hint1 becomes "a" and song 1's Hint1 becomes "d". The single changed mark covers both
    // songs.
    EXPECT_EQ(list.Songs.at(0).SongName, QStringLiteral("one"));
    EXPECT_EQ(list.Songs.at(0).Hint1, QStringLiteral("a"));
    EXPECT_EQ(list.Songs.at(1).Hint1, QStringLiteral("d"));
    EXPECT_EQ(list.ChangedMarks, 1);
}

TEST_F(wndServerSyncTest, AFailedRequestChangesNothingSaysWhyAndLeavesSyncUsable)
{
    // 600 bytes that begin "Oops<" and are not XML. The message quotes the first 39 bytes followed
    // by "...".
    QByteArray notXml(600, 'x');
    notXml.replace(0, 5, "Oops<");
    // The body is grown past 10,000 bytes, well over the 4,096-byte cap the loop sets, so it must
    // be refused as too large.
    QByteArray large = "<root><songs>";
    while (large.size() < 10000)
        large += "<song><Index>0</Index><SongName>Big</SongName></song>";
    large += "</songs></root>";

    const struct
    {
        const char* what;
        std::function<void(LocalHTTPServer&)> arrange;
        QString message;
        bool hangs = false; // only these get the short time-out; the rest have room on a slow machine
    } cases[] = {
        {"not XML", [&](LocalHTTPServer& s) { s.SetReply(kPath, notXml); },
            QStringLiteral("Failed to parse XML from server.") + GlobalMethods::EndOfLine() + GlobalMethods::EndOfLine()
                + QString::fromLatin1(notXml.left(39)) + QStringLiteral("...")},
        {"empty", [](LocalHTTPServer& s) { s.SetReply(kPath, QByteArray()); },
            QStringLiteral("Failed to parse XML from server.")},
        {"error status", [](LocalHTTPServer& s) { s.SetReply(kPath, kReply, 500); }, QStringLiteral("(status 500)")},
        {"redirect", [](LocalHTTPServer& s) { s.SetReply(kPath, kReply, 302); }, QStringLiteral("(status 302)")},
        {"too large, announced", [&](LocalHTTPServer& s) { s.SetReply(kPath, large); }, QStringLiteral("too large")},
        {"too large, unannounced", [](LocalHTTPServer& s) { s.mode = LocalHTTPServer::Mode::Oversized; },
            QStringLiteral("too large")},
        {"slow", [](LocalHTTPServer& s) { s.mode = LocalHTTPServer::Mode::Silent; },
            QStringLiteral("did not answer in time"), true},
        {"dripping", [](LocalHTTPServer& s) { s.mode = LocalHTTPServer::Mode::Drip; },
            QStringLiteral("did not answer in time"), true},
        // A connection that the server closes ends what can be read of the
        // reply: however much came, it is not merged.
        {"garbled", [](LocalHTTPServer& s) { s.mode = LocalHTTPServer::Mode::Garbled; },
            QStringLiteral("Failed to parse XML from server.")},
        {"closed before a reply", [](LocalHTTPServer& s) { s.mode = LocalHTTPServer::Mode::Close; },
            QStringLiteral("Failed to parse XML from server.")},
        {"closed mid-reply",
            [](LocalHTTPServer& s) {
                s.SetReply(kPath, kReply);
                s.mode = LocalHTTPServer::Mode::CutShort;
            },
            QStringLiteral("Failed to parse XML from server.") + GlobalMethods::EndOfLine() + GlobalMethods::EndOfLine()
                + QString::fromLatin1(kReply.left(39)) + QStringLiteral("...")},
        {"endless", [](LocalHTTPServer& s) { s.mode = LocalHTTPServer::Mode::Endless; }, QStringLiteral("too large")},
    };
    for (const auto& c : cases) {
        // Each case gets a 4,096-byte reply cap. Only the hanging cases get the 400 ms limit; the
        // rest get 30 s.
        ServerSyncClient::SetLimitsForTesting(c.hangs ? 400 : 30000, 4096);
        messages.clear();
        // Each case starts from a normal server and then changes only what it needs. The earlier
        // reply stays registered unless the case sets another.
        server.mode = LocalHTTPServer::Mode::Normal;
        c.arrange(server);
        sheet->btnSync()->click();
        CANTRELO_WAIT_EQ_FOR(messages.size(), 1, 40000);
        // Some messages start with the expected text and others only contain it, so either passes.
        EXPECT_TRUE(messages.first().startsWith(c.message) || messages.first().contains(c.message))
            << c.what << ": " << messages.first().toStdString();
        // The server must see the connection closed before the next case sends a request.
        CANTRELO_WAIT_EQ_FOR(server.openConnections.load(), 0, 5000);
        EXPECT_TRUE(Ready()) << c.what;
        ExpectSongsAsBefore(c.what);
    }

    // After every kind of failure, a normal reply must still merge and close the sheet.
    server.mode = LocalHTTPServer::Mode::Normal;
    server.SetReply(kPath, kReply);
    sheet->btnSync()->click();
    CANTRELO_WAIT_TRUE(!SheetOpen());
    ExpectMerged();
}

TEST_F(wndServerSyncTest, AGarbledReplyIsShownAsAFewShortLinesOfPlainText)
{
    // 5,000 bytes of noise: control bytes, invalid UTF-8 and lines of every length.
    QByteArray noise;
    // Every seventh chunk is 300 copies of one letter and the others are 20 to 32. Every third
    // chunk is followed by control, escape and invalid UTF-8 bytes plus a tab, and the rest by
    // CRLF.
    for (int i = 0; noise.size() < 5000; ++i) {
        noise += QByteArray(i % 7 == 0 ? 300 : 20 + i % 13, char('A' + i % 26));
        noise += i % 3 == 0 ? QByteArray("\x01\x1b[2J\xff\xfe\t") : QByteArray("\r\n");
    }
    server.SetReply(kPath, noise);
    sheet->btnSync()->click();
    CANTRELO_WAIT_EQ_FOR(messages.size(), 1, 10000);
    const QString eol = GlobalMethods::EndOfLine();
    const QString heading = QStringLiteral("Failed to parse XML from server.") + eol + eol;
    ASSERT_TRUE(messages.first().startsWith(heading)) << messages.first().toStdString();
    const QString excerpt = messages.first().mid(heading.size());
    EXPECT_TRUE(excerpt.endsWith(QStringLiteral("...")));
    const QStringList lines = excerpt.split(eol);
    // The quoted excerpt is at most five lines. Each line is at most 40 characters plus the "..."
    // marker and holds no control characters.
    EXPECT_LE(lines.size(), 5);
    for (const QString& line : lines) {
        EXPECT_LE(line.size(), 40 + 3) << line.toStdString();
        for (const QChar c : line)
            EXPECT_FALSE(c.category() == QChar::Other_Control) << line.toStdString();
    }
    EXPECT_TRUE(Ready());
    ExpectSongsAsBefore("garbled");
}

TEST_F(wndServerSyncTest, ATimedOutRequestIsClosedBeforeTheMessageShows)
{
    ServerSyncClient::SetLimitsForTesting(400, 4096);
    server.mode = LocalHTTPServer::Mode::Drip;
    bool closedWhileShown = false;
    // The modal box runs the event loop while it is up. Spinning the loop here for up to 3 s
    // checks that the timed-out connection is closed before the message is answered.
    whileAsked = [&](const Question&) {
        // The event loop runs while a modal box is up: the connection must be gone meanwhile.
        closedWhileShown = CantreloTest::RunModalLoopUntil([&] { return server.openConnections == 0; }, 3000);
    };
    sheet->btnSync()->click();
    CANTRELO_WAIT_EQ_FOR(messages.size(), 1, 10000);
    EXPECT_TRUE(messages.first().contains(QStringLiteral("did not answer in time"))) << messages.first().toStdString();
    EXPECT_TRUE(closedWhileShown);
    EXPECT_TRUE(Ready());
    CANTRELO_WAIT_EQ_FOR(server.openConnections.load(), 0, 15000);
}

TEST_F(wndServerSyncTest, AServerThatIsNotThereIsReportedAndSyncWorksAgain)
{
    // Listening on port 0 takes a free port. Closing it straight away leaves an address that
    // refuses connections.
    QTcpServer gone;
    ASSERT_TRUE(gone.listen(QHostAddress::LocalHost, 0));
    const QByteArray url = "http://127.0.0.1:" + QByteArray::number(gone.serverPort());
    gone.close();
    qputenv("CANTRELO_SERVER_URL", url);
    sheet->btnSync()->click();
    CANTRELO_WAIT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith(QStringLiteral("Failed to connect to the server.")))
        << messages.first().toStdString();
    EXPECT_TRUE(Ready());
    ExpectSongsAsBefore("refused");

    // After the refusal, the same sheet pointed back at the working server must merge normally.
    qputenv("CANTRELO_SERVER_URL", server.BaseURL().toUtf8());
    server.SetReply(kPath, kReply);
    sheet->btnSync()->click();
    CANTRELO_WAIT_TRUE(!SheetOpen());
    ExpectMerged();
}

// A server whose certificate nobody trusts gets nothing, and the message
// gives the TLS error's words.
TEST_F(wndServerSyncTest, AnUntrustedServerIsSentNothingAndTheMessageSaysWhy)
{
    // The message must name the certificate as self-signed, and the TLS server must have received
    // no request, so nothing was sent before the handshake failed.
    LocalHTTPServer secure(LocalHTTPServer::Transport::TLS);
    secure.SetReply(kPath, kReply);
    qputenv("CANTRELO_SERVER_URL", secure.BaseURL().toUtf8());
    sheet->btnSync()->click();
    CANTRELO_WAIT_EQ_FOR(messages.size(), 1, 10000);
    const QString eol = GlobalMethods::EndOfLine();
    EXPECT_TRUE(messages.first().startsWith(QStringLiteral("Failed to connect to the server.") + eol + eol
        + QStringLiteral("The secure connection to the server failed: ")))
        << messages.first().toStdString();
    EXPECT_TRUE(messages.first().contains(QStringLiteral("self-signed"))) << messages.first().toStdString();
    EXPECT_TRUE(secure.requests.isEmpty());
    EXPECT_TRUE(Ready());
    ExpectSongsAsBefore("untrusted");
}

// A reply that the server breaks off, by closing or by resetting the
// connection, is not merged; the message shows what came and says that the
// reply was cut off.
TEST_F(wndServerSyncTest, AReplyCutOffMidwayIsReportedAsCutOff)
{
    const QString eol = GlobalMethods::EndOfLine();
    const QString heading = QStringLiteral("Failed to parse XML from server.") + eol + eol;
    const QString reason =
        QStringLiteral("The reply was cut off: the server closed the connection before all of it had come.");
    // Both a close and a reset must yield the parse heading, the quoted part ending in "...", two
    // line ends, and the cut-off reason.
    for (const LocalHTTPServer::Mode mode : {LocalHTTPServer::Mode::CutShort, LocalHTTPServer::Mode::Reset}) {
        SCOPED_TRACE(mode == LocalHTTPServer::Mode::Reset ? "reset" : "closed");
        messages.clear();
        server.mode = mode;
        server.SetReply(kPath, kReply);
        sheet->btnSync()->click();
        CANTRELO_WAIT_EQ_FOR(messages.size(), 1, 10000);
        EXPECT_TRUE(messages.first().startsWith(heading)) << messages.first().toStdString();
        EXPECT_TRUE(messages.first().endsWith(QStringLiteral("...") + eol + eol + reason))
            << messages.first().toStdString();
        EXPECT_TRUE(Ready());
        ExpectSongsAsBefore("cut off");
    }
}

TEST_F(wndServerSyncTest, ClosingDuringARequestDropsItAndMergesNothing)
{
    server.DelayMs = 300;
    server.SetReply(kPath, kReply);
    sheet->btnSync()->click();
    // Waiting until the server holds the request ensures that Cancel lands while the reply is
    // still delayed.
    CANTRELO_WAIT_EQ(server.requests.size(), 1);
    sheet->btnCancel()->click();
    EXPECT_FALSE(SheetOpen()) << "Cancel closes at once";
    // The closed sheet is then deleted, which nulls the QPointer.
    CANTRELO_WAIT_TRUE(!sheet);
    // No message appears, and the reply that arrives later is not merged into the songs.
    EXPECT_TRUE(messages.isEmpty());
    ExpectSongsAsBefore("cancelled");
}

TEST(ServerSyncClient, PostsNowhereButToAWebAddress)
{
    const QByteArray saved = qgetenv("CANTRELO_SERVER_URL");
    // A file URL is not a web address, so the post ends as a connection error with an empty body.
    qputenv("CANTRELO_SERVER_URL", "file:///etc");
    ServerSyncClient client;
    QSignalSpy finished(&client, &ServerSyncClient::Finished);
    client.Post("SongName%5B0%5D=x");
    // Post returns with the client still busy; the result arrives later through Finished, after
    // which Busy is false.
    EXPECT_TRUE(client.Busy());
    ASSERT_TRUE(finished.wait(5000));
    const auto result = finished.first().first().value<ServerSyncClient::Result>();
    EXPECT_EQ(result.Kind, ServerSyncClient::Outcome::ConnectionError);
    EXPECT_TRUE(result.Body.isEmpty());
    EXPECT_FALSE(client.Busy());
    qputenv("CANTRELO_SERVER_URL", saved);
}

TEST(ServerSyncClient, ReadsNoMoreThanItsCapOfAnEndlessReply)
{
    // One mode sends a body without end, the other announces 2 GiB. Both must end as TooLarge.
    for (const auto mode : {LocalHTTPServer::Mode::Endless, LocalHTTPServer::Mode::HugeLength}) {
        SCOPED_TRACE(mode == LocalHTTPServer::Mode::Endless ? "endless body" : "2 GiB announced");
        // The server runs on its own thread so it keeps sending while this thread waits.
        CantreloTest::LocalHTTPServerThread thread(mode);
        const LocalHTTPServer& endless = thread.Server();
        const QByteArray saved = qgetenv("CANTRELO_SERVER_URL");
        qputenv("CANTRELO_SERVER_URL", endless.BaseURL().toUtf8());
        ServerSyncClient client;
        QSignalSpy finished(&client, &ServerSyncClient::Finished);
        // The count of bytes this thread has read is sampled before the post, so only the bytes
        // read for this request are measured.
        const qint64 readBefore = CantreloTest::ThreadBytesRead();
        ASSERT_GE(readBefore, 0);
        client.Post("SongName%5B0%5D=x");
        CANTRELO_WAIT_TRUE_FOR(endless.connections > 0, 5000);
        // This thread is held until the server has sent more than 64 MiB or 1.5 s have passed, so
        // far more than the cap is waiting to be read.
        CantreloTest::StayBusyUntil([&] { return endless.endlessBytesSent > 64 * 1024 * 1024; }, 1500);
        ASSERT_TRUE(finished.wait(10000));
        EXPECT_EQ(finished.first().first().value<ServerSyncClient::Result>().Kind, ServerSyncClient::Outcome::TooLarge);
        CANTRELO_WAIT_EQ_FOR(endless.openConnections.load(), 0, 5000);
        // The client may read past its cap by at most one read buffer, plus up to 4,096 bytes
        // allowed for the request and reply heads, however much the server sent.
        const qint64 read = CantreloTest::ThreadBytesRead() - readBefore;
        // The request's head and the reply's are a few hundred bytes.
        EXPECT_LE(read, ServerSyncClient::kMaxReplyBytes + ServerSyncClient::kReadBufferBytes + 4096)
            << "sent by the server: " << endless.endlessBytesSent;
        qputenv("CANTRELO_SERVER_URL", saved);
    }
}

} // namespace
