/*
 * Tests the web notice checker VelmoraWebNotices and its window wndWebNotice.
 * WebNoticeReply::Parse turns a reply body into an outcome, a notice number and a message. A
 * notice found whose number is in neither the acknowledged nor the ignored list opens a window,
 * one per number. The window's buttons write to those comma-separated lists, and failures stay
 * silent or leave one debug line. The helpers find open notice windows through WindowListVLX. The
 * fixture's Check sets the server's reply and waits until the checker is idle again. Other tests
 * cover the layout, the keys, the check box, and local files named in a message being left unread.
 */
#include "OnlineFixture.h"
#include "support/QtTestPrinters.h"

#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "online/VelmoraWebNotices.h"
#include "online/WebNoticeReply.h"
#include "online/wndWebNotice.h"
#include "support/ProgramLoad.h"
#include "support/SpecialFiles.h"
#include "support/WaitFor.h"
#include "ui/controls/edit/HTMLViewerVLX.h"
#include "ui/windows/WindowListVLX.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <limits>

namespace {

using CantreloTest::LocalHTTPServer;

// The same path serves the reply on the server and forms the checker's request.
const QString kPath = QStringLiteral("/webnotices.php");

// Windows are searched in WindowListVLX's list, and qobject_cast keeps only the notice windows.
QList<wndWebNotice*> OpenNotices()
{
    QList<wndWebNotice*> notices;
    for (WindowVLX* window : WindowListVLX::Windows()) {
        if (auto* notice = qobject_cast<wndWebNotice*>(window))
            notices.append(notice);
    }
    return notices;
}

// Sorting makes comparisons independent of the order of the window list.
QList<qint32> OpenNoticeIds()
{
    QList<qint32> ids;
    for (const wndWebNotice* notice : OpenNotices())
        ids.append(notice->ThisUUID);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Returns the first open notice with the number, or null when none has it.
wndWebNotice* OpenNotice(qint32 id)
{
    for (wndWebNotice* notice : OpenNotices()) {
        if (notice->ThisUUID == id)
            return notice;
    }
    return nullptr;
}

// Closes a notice window the way the user does and lets it be freed.
void Press(QAbstractButton* button)
{
    button->click();
    // Pending deferred deletes are delivered right away, so a window queued for deletion is gone
    // before the next count.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class WebNoticeTest : public OnlineFixture
{
protected:
    // One request against the local server, answered with the body; returns
    // once the checker is idle again.
    ::testing::AssertionResult Check(const QByteArray& body, int status = 200)
    {
        server->SetReply(kPath, body, status);
        return Check();
    }
    ::testing::AssertionResult Check()
    {
        // The query names the product; any reply set for kPath answers it.
        checker.Get(server->BaseURL() + kPath + QStringLiteral("?productsku=Cantrelo"));
        if (!checker.IsConnected())
            return ::testing::AssertionFailure() << "the check did not start";
        // A check that does not end within 15 seconds fails the assertion, with the message saying
        // what was awaited.
        return WaitUntil([this] { return !checker.IsConnected(); }, 15000, "the check to end");
    }
    static QByteArray Notice(const QString& uuid, const QString& message = QStringLiteral("<p>News</p>"))
    {
        return LocalHTTPServer::WebNotice(uuid, message);
    }

    VelmoraWebNotices checker;
};

} // namespace

// Parse is tested on its own, with no network involved.
TEST(WebNoticeReplyTest, TheNoticeNumberAndMessageAreReadAsTheyStand)
{
    using WebNoticeReply::Outcome;
    // These bounds are the values the test expects for numbers out of range: too large clamps to
    // max, too small to min.
    const qint32 max = std::numeric_limits<qint32>::max();
    const qint32 min = std::numeric_limits<qint32>::min();
    // Traced: only the first latestnotice counts whatever the root element is. A missing or
    // non-numeric number reads as 0. No latestnotice, or an HTML page, gives NoNotice, while an
    // empty or garbage body is Unreadable.
    const struct
    {
        const char* name;
        QByteArray body;
        Outcome outcome;
        qint32 uuid;
        QString message;
    } cases[] = {
        {"a notice", LocalHTTPServer::WebNotice(QStringLiteral("42"), QStringLiteral("<b>Hi</b> &amp; bye")),
            Outcome::Found, 42, QStringLiteral("<b>Hi</b> &amp; bye")},
        {"any document element, first notice",
            "<x><latestnotice><UUID>5</UUID></latestnotice>"
            "<latestnotice><UUID>6</UUID></latestnotice></x>",
            Outcome::Found, 5, QString()},
        {"no number", "<n><latestnotice><message>m</message></latestnotice></n>", Outcome::Found, 0,
            QStringLiteral("m")},
        {"not a number", "<n><latestnotice><UUID>abc</UUID></latestnotice></n>", Outcome::Found, 0, QString()},
        {"too large", "<n><latestnotice><UUID>99999999999</UUID></latestnotice></n>", Outcome::Found, max, QString()},
        {"too small", "<n><latestnotice><UUID>-99999999999</UUID></latestnotice></n>", Outcome::Found, min, QString()},
        {"no notice", "<?xml version=\"1.0\"?><webnotices/>", Outcome::NoNotice, 0, QString()},
        {"an HTML error page", "<html><body>Not Found</body></html>", Outcome::NoNotice, 0, QString()},
        {"empty", "", Outcome::Unreadable, 0, QString()},
        {"garbage", LocalHTTPServer::Garbage(), Outcome::Unreadable, 0, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The body is decoded as UTF-8 before parsing.
        const WebNoticeReply::Result result = WebNoticeReply::Parse(QString::fromUtf8(c.body));
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.notice.UUID, c.uuid);
        EXPECT_EQ(result.notice.Message, c.message);
    }
}

TEST_F(WebNoticeTest, ANewNoticeOpensOneFilledWindowWithoutRemoteResources)
{
    const QString picture = server->BaseURL() + QStringLiteral("/pixel.png");
    // The message names a picture on the local server, which must never be requested.
    ASSERT_TRUE(Check(Notice(QStringLiteral("7"),
        QStringLiteral("<p>Season two is <b>out</b>.</p><img src=\"") + picture + QStringLiteral("\">"))));
    ASSERT_EQ(OpenNoticeIds(), QList<qint32>{7});
    wndWebNotice* window = OpenNotice(7);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    // The window is untitled and not modal, and with nothing stored its box starts ticked.
    EXPECT_TRUE(window->windowTitle().isEmpty());
    EXPECT_TRUE(window->htmlMessage()->toPlainText().contains(QStringLiteral("Season two is out.")));
    EXPECT_EQ(window->htmlMessage()->TemporaryPagesVLX().size(), 1);
    EXPECT_TRUE(window->chkShowAnnouncements()->isChecked());
    EXPECT_FALSE(window->AssigningValues);
    // Filling the window ticks the box but writes no preference.
    EXPECT_FALSE(Stored(PreferenceKeys::WebNoticesCheckEnabled).isValid());
    // The server's request list shows no fetch for the picture.
    EXPECT_TRUE(server->RequestsFor(QStringLiteral("/pixel.png")).isEmpty());

    // The same notice again while its window is open: no second window. A
    // different one gets its own, and the older stays.
    ASSERT_TRUE(Check(Notice(QStringLiteral("7"))));
    EXPECT_EQ(OpenNoticeIds(), QList<qint32>{7});
    ASSERT_TRUE(Check(Notice(QStringLiteral("8"))));
    EXPECT_EQ(OpenNoticeIds(), (QList<qint32>{7, 8}));
    // A normal notice raises no message box and no log line.
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(logged.isEmpty()) << logged.join(QLatin1Char('|')).toStdString();
}

TEST_F(WebNoticeTest, ANoticeNamingADeviceAndAFifoShowsWithoutReadingEither)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A FIFO with a picture's name; opening one that has no writer would block.
    const QString fifo = QDir(folder.path()).filePath(QStringLiteral("notice.png"));
    ASSERT_TRUE(SpecialFiles::MakeFifo(fifo));
    // Bytes read by the process are sampled before and after; the difference is checked only when
    // both samples are non-negative.
    const qint64 readBefore = CantreloTest::ProcessBytesRead();
    SpecialFiles::FifoReleaser releaser(fifo);
    // The result is not asserted; looking up the window below is what the test asserts.
    Check(Notice(QStringLiteral("9"),
        QStringLiteral("<p>Read me.</p><img src=\"%1\"><img src=\"file:///dev/zero\">")
            .arg(QUrl::fromLocalFile(fifo).toString())));
    wndWebNotice* window = OpenNotice(9);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    window->grab(); // the page laid out and painted, pictures included
    EXPECT_TRUE(window->htmlMessage()->toPlainText().startsWith(QStringLiteral("Read me.")));
    // The assertion message ties a released FIFO to the file having been opened.
    EXPECT_FALSE(releaser.Released()) << "the FIFO was opened";
    const qint64 readAfter = CantreloTest::ProcessBytesRead();
    if (readBefore >= 0 && readAfter >= 0) {
        // Reading from the zero device would push the process's byte count past this 4 MiB bound.
        EXPECT_LT(readAfter - readBefore, 4 * 1024 * 1024) << "the device was read";
    }
}

TEST_F(WebNoticeTest, NoticesInEitherListAreNotShownAgain)
{
    // Each row gives the acknowledged list, the ignored list, the notice's number and whether a
    // window opens.
    const struct
    {
        const char* acknowledged;
        const char* ignored;
        const char* uuid;
        bool shown;
    } cases[] = {
        {"3,7", "", "7", false},
        {"", "1,7,9", "7", false},
        {"3,7", "9", "4", true},
        {"", "0", "not a number", false},
        {"x,2", "", "0", false}, // a piece that is no number reads as 0
        {"", "", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uuid);
        CorePreferences::SetPrefsValue(PreferenceKeys::WebNoticesAcknowledged, QString::fromLatin1(c.acknowledged));
        CorePreferences::SetPrefsValue(PreferenceKeys::WebNoticesIgnored, QString::fromLatin1(c.ignored));
        ASSERT_TRUE(Check(Notice(QString::fromLatin1(c.uuid))));
        EXPECT_EQ(OpenNotices().size(), c.shown ? 1 : 0);
        // All windows close between rows, so each count holds only that row's notice.
        CantreloTest::CloseAllWindows(CantreloTest::WindowsToClose::EveryTopLevelWidget);
    }
}

TEST_F(WebNoticeTest, EachAnswerWritesOnlyItsOwnList)
{
    const QString acknowledged = PreferenceKeys::WebNoticesAcknowledged;
    const QString ignored = PreferenceKeys::WebNoticesIgnored;
    // Traced: Done on 7 stores "7", and Done on 12 appends to make "7,12". Ignore on 5 starts the
    // ignored list. Remind Me Later writes nothing. Ignore on the largest qint32 appends it
    // unchanged.
    const struct
    {
        const char* uuid;
        const char* button; // object name
        QVariant acknowledged;
        QVariant ignored;
    } steps[] = {
        {"7", "btnDone", QStringLiteral("7"), {}},
        {"12", "btnDone", QStringLiteral("7,12"), {}},
        {"5", "btnIgnore", QStringLiteral("7,12"), QStringLiteral("5")},
        {"9", "btnRemindMeLater", QStringLiteral("7,12"), QStringLiteral("5")},
        {"2147483647", "btnIgnore", QStringLiteral("7,12"), QStringLiteral("5,2147483647")},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.button);
        ASSERT_TRUE(Check(Notice(QString::fromLatin1(step.uuid))));
        ASSERT_EQ(OpenNotices().size(), 1);
        // Buttons are found by object name, so the same step code drives each button.
        Press(OpenNotices().first()->findChild<QPushButton*>(QString::fromLatin1(step.button)));
        EXPECT_TRUE(OpenNotices().isEmpty());
        EXPECT_EQ(Stored(acknowledged), step.acknowledged);
        EXPECT_EQ(Stored(ignored), step.ignored);
    }

    // A number already in the list: the key stays as it was, the window closes.
    auto* window = new wndWebNotice();
    window->ThisUUID = 12;
    window->Show(true);
    Press(window->btnDone());
    EXPECT_TRUE(OpenNotices().isEmpty());
    EXPECT_EQ(Stored(acknowledged), QVariant(QStringLiteral("7,12")));
}

TEST_F(WebNoticeTest, APutOffNoticeComesBackAtTheNextCheck)
{
    ASSERT_TRUE(Check(Notice(QStringLiteral("9"))));
    ASSERT_EQ(OpenNotices().size(), 1);
    Press(OpenNotices().first()->btnRemindMeLater());
    EXPECT_TRUE(OpenNotices().isEmpty());

    // No new body is set, so the server answers again with notice 9.
    ASSERT_TRUE(Check());
    ASSERT_EQ(OpenNotices().size(), 1);
    // The close box and File > Close store nothing either.
    OpenNotices().first()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(OpenNotices().isEmpty());
    ASSERT_TRUE(Check());
    ASSERT_EQ(OpenNotices().size(), 1);
    // Closing through the menu command also leaves both lists unwritten.
    OpenNotices().first()->HandleMenuCommandVLX(MenuCommandVLX::FileClose);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(OpenNotices().isEmpty());
    ASSERT_TRUE(Check());
    EXPECT_EQ(OpenNotices().size(), 1);
    // Neither list was ever written, so both keys read as invalid.
    EXPECT_FALSE(Stored(PreferenceKeys::WebNoticesAcknowledged).isValid());
    EXPECT_FALSE(Stored(PreferenceKeys::WebNoticesIgnored).isValid());
}

TEST_F(WebNoticeTest, TheCheckBoxSwitchesTheServiceAndTheWindowStaysOpen)
{
    // The service is switched off before the notice arrives, so the box must come up unticked.
    CorePreferences::SetPrefsValue(PreferenceKeys::WebNoticesCheckEnabled, false, false);
    ASSERT_TRUE(Check(Notice(QStringLiteral("4"))));
    ASSERT_EQ(OpenNotices().size(), 1);
    wndWebNotice* window = OpenNotices().first();
    EXPECT_FALSE(window->chkShowAnnouncements()->isChecked());
    // Each click writes the box's new state at once, and the window stays open after both clicks.
    window->chkShowAnnouncements()->click();
    EXPECT_EQ(Stored(PreferenceKeys::WebNoticesCheckEnabled), QVariant(true));
    window->chkShowAnnouncements()->click();
    EXPECT_EQ(Stored(PreferenceKeys::WebNoticesCheckEnabled), QVariant(false));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(WebNoticeTest, FailuresAreSilentOrOneLogLineAndTheNextCheckIsServed)
{
    // Each row gives the server's mode, the body, the checker's time-out and the log lines
    // expected. A hang logs code 111 and an oversized reply logs 112. Closed or garbled
    // connections log nothing, and an unreadable body logs one parse line.
    const struct
    {
        const char* name;
        LocalHTTPServer::Mode mode;
        QByteArray body;
        int timeoutMs;
        QStringList logged;
    } cases[] = {
        {"hung", LocalHTTPServer::Mode::Silent, Notice(QStringLiteral("1")), 300,
            {QStringLiteral("VelmoraWebNotice Error: 111")}},
        {"oversized", LocalHTTPServer::Mode::Oversized, Notice(QStringLiteral("1")), 8000,
            {QStringLiteral("VelmoraWebNotice Error: 112")}},
        {"closed", LocalHTTPServer::Mode::Close, Notice(QStringLiteral("1")), 8000, {}},
        {"garbled", LocalHTTPServer::Mode::Garbled, Notice(QStringLiteral("1")), 8000, {}},
        {"garbage", LocalHTTPServer::Mode::Normal, LocalHTTPServer::Garbage(), 8000,
            {QStringLiteral("Web Notice XML could not be parsed.")}},
        {"empty", LocalHTTPServer::Mode::Normal, "", 8000, {QStringLiteral("Web Notice XML could not be parsed.")}},
        {"no notice", LocalHTTPServer::Mode::Normal, "<webnotices><other/></webnotices>", 8000, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logged.clear();
        server->mode = c.mode;
        checker.SetTimeoutMs(c.timeoutMs);
        ASSERT_TRUE(Check(c.body));
        EXPECT_EQ(logged, c.logged);
        EXPECT_TRUE(OpenNotices().isEmpty());

        // After every failure a normal check must open notice 2, which shows the checker serves
        // the next check.
        server->mode = LocalHTTPServer::Mode::Normal;
        checker.SetTimeoutMs(8000);
        ASSERT_TRUE(Check(Notice(QStringLiteral("2"))));
        EXPECT_EQ(OpenNoticeIds(), QList<qint32>{2});
        CantreloTest::CloseAllWindows(CantreloTest::WindowsToClose::EveryTopLevelWidget);
    }
    // No message box appeared in any row.
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(WebNoticeTest, AnHTTPErrorPageIsAReceivedPage)
{
    // A 500 status with a notice body still opens that notice.
    ASSERT_TRUE(Check(Notice(QStringLiteral("3")), 500));
    EXPECT_EQ(OpenNoticeIds(), QList<qint32>{3});
    CantreloTest::CloseAllWindows(CantreloTest::WindowsToClose::EveryTopLevelWidget);
    logged.clear();
    // A 503 HTML page reads as no notice, so nothing opens and nothing is logged.
    ASSERT_TRUE(Check("<html><body>Server Error</body></html>", 503));
    EXPECT_TRUE(OpenNotices().isEmpty());
    EXPECT_TRUE(logged.isEmpty());
}

TEST_F(WebNoticeTest, TheWindowGrowsFromItsDesignSizeWithItsAnchoredControls)
{
    // The window is built directly, not through a check.
    wndWebNotice window;
    QWidget* content = window.centralWidget();
    EXPECT_EQ(content->minimumSize(), QSize(640, 475));
    // The design-size position and size of each control.
    const QList<QPair<QWidget*, QRect>> design = {
        {window.cvsAppIcon(), {20, 14, 64, 64}},
        {window.btnDone(), {540, 435, 80, 20}},
        {window.btnRemindMeLater(), {387, 435, 141, 20}},
        {window.btnIgnore(), {96, 435, 80, 20}},
        {window.chkShowAnnouncements(), {96, 397, 433, 18}},
        {window.lblBigInfo(), {96, 14, 524, 17}},
        {window.Rectangle1(), {96, 42, 524, 343}},
        {window.htmlMessage(), {97, 43, 522, 341}},
    };
    window.show();
    for (const auto& [control, rect] : design)
        EXPECT_EQ(control->geometry(), rect) << control->objectName().toStdString();

    // The content grows by 100 wide and 50 tall. Done moves from 540,435 to 640,485, Ignore moves
    // down only, the icon stays put, the label widens to 624, and the message grows to 622 by 391.
    content->resize(740, 525);
    // Posted events are delivered so the resize and its layout take effect before the geometries
    // are read.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(window.cvsAppIcon()->geometry(), QRect(20, 14, 64, 64));
    EXPECT_EQ(window.btnDone()->geometry(), QRect(640, 485, 80, 20));
    EXPECT_EQ(window.btnRemindMeLater()->geometry(), QRect(487, 485, 141, 20));
    EXPECT_EQ(window.btnIgnore()->geometry(), QRect(96, 485, 80, 20));
    EXPECT_EQ(window.chkShowAnnouncements()->geometry(), QRect(96, 447, 433, 18));
    EXPECT_EQ(window.lblBigInfo()->geometry(), QRect(96, 14, 624, 17));
    EXPECT_EQ(window.htmlMessage()->geometry(), QRect(97, 43, 622, 391));
}

TEST_F(WebNoticeTest, ReturnIsDoneAndEscapeIsRemindMeLater)
{
    ASSERT_TRUE(Check(Notice(QStringLiteral("6"))));
    ASSERT_EQ(OpenNotices().size(), 1);
    // Escape acts like Remind Me Later: the window closes and nothing is acknowledged.
    QTest::keyClick(OpenNotices().first(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(OpenNotices().isEmpty());
    EXPECT_FALSE(Stored(PreferenceKeys::WebNoticesAcknowledged).isValid());

    // The server answers with notice 6 again, so it shows again.
    ASSERT_TRUE(Check());
    ASSERT_EQ(OpenNotices().size(), 1);
    // Return acts like Done, so 6 is written as the acknowledged list.
    QTest::keyClick(OpenNotices().first(), Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(OpenNotices().isEmpty());
    EXPECT_EQ(Stored(PreferenceKeys::WebNoticesAcknowledged), QVariant(QStringLiteral("6")));
}
