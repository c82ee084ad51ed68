/*
 * Tests submitting a ccBugReporter form to the fixture's local HTTP server. It covers the checks
 * that refuse a report before anything starts, the POST fields and their encoding, the system
 * profile sent when ticked, failure messages, closing in mid-submit and saving the crash log.
 * Clicking Submit moves panMain to page 1, starts a ThreadSystemReport and the 25 ms
 * tmrThreadCheckFinished, and sends through sktReport. Success shows page 2, and failure returns
 * to page 0 with a message. The fixture records shown messages in messages and the requests that
 * reached the upload path in Uploads(). SetUp gives each test a new shown form, and TearDown
 * deletes it.
 */
#include "BugReportFixture.h"
#include "support/ProgramLoad.h"

#include "bugreport/BugReportSocket.h"
#include "bugreport/ThreadSystemReport.h"
#include "bugreport/ccBugReporter.h"
#include "core/GlobalMethods.h"
#include "core/Questions.h"
#include "support/WaitFor.h"
#include "ui/controls/edit/TextAreaUndo.h"
#include "ui/controls/edit/TextFieldUndo.h"
#include "ui/windows/FilePanels.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QSysInfo>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include <pwd.h>
#include <unistd.h>

namespace {

using CantreloTest::LocalHTTPServer;

// Gives each test its own shown form on top of the bug report fixture, with helpers to submit and
// to read message headings.
class ReportFormUploadTest : public BugReportFixture
{
protected:
    void SetUp() override
    {
        BugReportFixture::SetUp();
        form = new ccBugReporter();
        form->show();
    }

    void TearDown() override
    {
        // form is a QPointer, so if the form was already destroyed, data() is null and the delete
        // does nothing.
        delete form.data();
        BugReportFixture::TearDown();
    }

    // Submits with the profile left out and waits for the page that follows.
    ::testing::AssertionResult SubmitAndWait(int page)
    {
        // The profile box is unticked, so the profile sent is empty, as the crash upload test
        // shows with systemprofile=&.
        form->chkIncludeProfile()->setChecked(false);
        form->btnSubmitReport()->click();
        // Waits up to ten seconds. On timeout, the failure message names both the wanted page and
        // the page shown.
        return WaitUntil([&] { return form->panMain()->currentIndex() == page; }, 10000, "the page after submitting")
            << " " << page << ", showing " << form->panMain()->currentIndex();
    }

    // Takes the part of a message before the first end of line. value() gives an empty string when
    // no message has that index.
    QString Heading(int index) const { return messages.value(index).section(GlobalMethods::EndOfLine(), 0, 0); }

    QPointer<ccBugReporter> form;
};

TEST_F(ReportFormUploadTest, TheHelpMenuFormRequiresAnAddressADescriptionAndAFirstReport)
{
    form->ConfigureControls();
    EXPECT_EQ(form->txtEMail()->text(), QStringLiteral("ann@example.org")) << "filled from the user's card";
    const struct
    {
        const char* email;
        const char* description;
        bool alreadySubmitted;
        const char* heading;
    } cases[] = {
        {"   ", "It froze.", false,
            "Sorry, we cannot submit this report as you have not specified an e-mail address, and we need it to "
            "process this request."},
        {"ann@example.org", " \n ", false,
            "Sorry, we cannot submit this report as you have not specified any details about this issue."},
        {"ann@example.org", "It froze.", true, "Please only submit the same bug report once."},
    };
    for (const auto& c : cases) {
        messages.clear();
        form->txtEMail()->setText(QString::fromUtf8(c.email));
        form->txtReproducing()->SetText(QString::fromUtf8(c.description));
        form->chkAlreadySubmitted()->setChecked(c.alreadySubmitted);
        form->btnSubmitReport()->click();
        ASSERT_EQ(messages.size(), 1) << c.heading;
        EXPECT_EQ(Heading(0), QString::fromUtf8(c.heading));
        EXPECT_EQ(form->panMain()->currentIndex(), 0);
        // A refused report starts no profiler thread and stays on page 0, with the typed fields
        // left as they were.
        EXPECT_EQ(form->xSystemProfilerThread(), nullptr) << "nothing is started";
        EXPECT_EQ(form->txtEMail()->text(), QString::fromUtf8(c.email)) << "the fields stay as they were";
    }
    // A zero wait lets pending events run, so any upload that had started would have reached the
    // server before Uploads() is checked.
    QTest::qWait(0);
    EXPECT_TRUE(Uploads().isEmpty());
}

// The crash form needs no name, address or description, so even an all-empty form is sent and
// reaches the thanks page.
TEST_F(ReportFormUploadTest, ACrashFormSendsEveryFieldToTheServerAndShowsTheThankYouPage)
{
    server->SetReply(QString::fromLatin1(UploadPath), "<result>Success</result>");
    form->FromCrash = true;
    // The log holds characters that form encoding must escape. The body below expects & as %26,
    // space as +, = as %3D, % as %25, / as %2F and CR LF as %0D%0A.
    form->TheCrashLog = QStringLiteral("a&b = 50% /x\r\nend");
    form->ConfigureControls();
    form->txtName()->setText(QString());
    form->txtEMail()->setText(QString());
    form->txtReproducing()->SetText(QString());
    ASSERT_TRUE(SubmitAndWait(2));

    ASSERT_EQ(Uploads().size(), 1);
    const LocalHTTPServer::Request upload = Uploads().first();
    EXPECT_EQ(upload.method, QByteArray("POST"));
    EXPECT_EQ(upload.query.toString(), QStringLiteral("method=post"));
    const QByteArray body = upload.body;
    EXPECT_TRUE(body.startsWith("systemprofile=&appname=Cantrelo&appversion=1.0.0&sysversion=")) << body.constData();
    // An empty description is sent as No information from the user provided. A form with no
    // feature fields sends them empty.
    EXPECT_TRUE(body.endsWith("&name=&email=&reporttype=bugreport&crashlog=a%26b+%3D+50%25+%2Fx%0D%0Aend"
                              "&featurebroken=&featurebrokenid=&message=No+information+from+the+user+provided."))
        << body.constData();
    bool formType = false;
    // HTTP header names are case-insensitive, so the name is lowered before it is compared.
    for (const auto& [name, value] : upload.headers)
        formType = formType || (name.toLower() == "content-type" && value == "application/x-www-form-urlencoded");
    EXPECT_TRUE(formType);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ReportFormUploadTest, TheProfileTravelsWhenTickedAndTheTypedTextGoesUntrimmed)
{
    server->SetReply(QString::fromLatin1(UploadPath), "success");
    form->ConfigureControls();
    form->txtName()->setText(QStringLiteral(" Ann Lee "));
    form->txtReproducing()->SetText(QStringLiteral("   "));
    form->txtEMail()->setText(QStringLiteral("ann.lee@example.org"));
    // Only the last SetText counts, so the description sent is It froze. with its newline.
    form->txtReproducing()->SetText(QStringLiteral("It froze.\n"));
    form->txtNameOfFeature()->setText(QStringLiteral("Editor"));
    form->txtFeatureID()->setText(QStringLiteral("12"));
    form->btnSubmitReport()->click();
    // Submitting does not block: right after the click the form is on page 1 with the timer
    // running. The wait allows a minute because gathering the profile takes time.
    EXPECT_EQ(form->panMain()->currentIndex(), 1);
    EXPECT_TRUE(form->tmrThreadCheckFinished()->isActive());
    CANTRELO_WAIT_EQ_FOR(form->panMain()->currentIndex(), 2, 60000);
    EXPECT_FALSE(form->tmrThreadCheckFinished()->isActive());

    ASSERT_EQ(Uploads().size(), 1);
    const QList<QPair<QString, QString>> fields = DecodedFields(Uploads().first().body);
    QHash<QString, QString> byName;
    for (const auto& [name, value] : fields)
        byName.insert(name, value);
    // Eleven fields in all: systemprofile, appname, appversion, sysversion, name, email,
    // reporttype, crashlog, featurebroken, featurebrokenid and message, the same set as in the
    // crash upload body.
    EXPECT_EQ(fields.size(), 11);
    // The name keeps its surrounding spaces and the message keeps its newline, so typed text is
    // sent untrimmed.
    EXPECT_EQ(byName.value(QStringLiteral("name")), QStringLiteral(" Ann Lee "));
    EXPECT_EQ(byName.value(QStringLiteral("email")), QStringLiteral("ann.lee@example.org"));
    EXPECT_EQ(byName.value(QStringLiteral("message")), QStringLiteral("It froze.\n"));
    EXPECT_EQ(byName.value(QStringLiteral("featurebroken")), QStringLiteral("Editor"));
    EXPECT_EQ(byName.value(QStringLiteral("featurebrokenid")), QStringLiteral("12"));
    EXPECT_TRUE(
        byName.value(QStringLiteral("systemprofile")).startsWith(QStringLiteral("==> Version Information <==")));
    EXPECT_TRUE(byName.value(QStringLiteral("systemprofile")).contains(QStringLiteral("==> Detailed Information <==")));
    // The @ of the address is not escaped in the raw body.
    EXPECT_TRUE(Uploads().first().body.contains("email=ann.lee@example.org&"));

    // The personal details that the line under the box names are those sent.
    const QStringList profile = byName.value(QStringLiteral("systemprofile")).split(GlobalMethods::EndOfLine());
    // Returns the rest of the first profile line that starts with the label. When no line matches
    // it returns (missing), so the comparison fails and the output shows why.
    const auto value = [&profile](const QString& label) {
        for (const QString& line : profile) {
            if (line.startsWith(label))
                return line.mid(label.size());
        }
        return QStringLiteral("(missing)");
    };
    // The password entry for the current user id gives the short user name to compare with the
    // profile.
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(value(QStringLiteral("Computer name: ")), QSysInfo::machineHostName()) << "the computer's name";
    EXPECT_EQ(value(QStringLiteral("Short Username: ")), QString::fromLocal8Bit(user->pw_name)) << "the user name";
    EXPECT_FALSE(value(QStringLiteral("User Name: ")).isEmpty()) << "the full name";
    EXPECT_TRUE(value(QStringLiteral("Command Line: ")).startsWith(QCoreApplication::arguments().first()))
        << "the command line";
    // The wording of the line under the box names each of the details checked above.
    EXPECT_TRUE(form->lblProfileContents()->text().contains(QStringLiteral("computer's name")));
    EXPECT_TRUE(form->lblProfileContents()->text().contains(QStringLiteral("user and full name")));
    EXPECT_TRUE(form->lblProfileContents()->text().contains(QStringLiteral("command line")));
}

TEST_F(ReportFormUploadTest, ARefusedOrFailedUploadReturnsToTheFormWithTheReason)
{
    form->FromCrash = true;
    form->ConfigureControls();
    form->txtReproducing()->SetText(QStringLiteral("Steps"));
    const struct
    {
        int status;
        QByteArray body;
        LocalHTTPServer::Mode mode;
        const char* explanation;
    } cases[] = {
        {200, "Submission unsuccessful.", LocalHTTPServer::Mode::Normal, "Submission unsuccessful."},
        {500, "success", LocalHTTPServer::Mode::Normal, "success"},
        {200, "success", LocalHTTPServer::Mode::Close,
            "Error Code: 102\nThe reply was cut off: the server closed the connection before all of it had come."},
    };
    for (const auto& c : cases) {
        messages.clear();
        server->mode = c.mode;
        server->SetReply(QString::fromLatin1(UploadPath), c.body, c.status);
        form->chkIncludeProfile()->setChecked(false);
        form->btnSubmitReport()->click();
        CANTRELO_WAIT_EQ_FOR(messages.size(), 1, 10000);
        const QString eol = GlobalMethods::EndOfLine();
        EXPECT_EQ(messages.first(),
            QStringLiteral("Report failed to be submitted!") + eol + eol + QString::fromUtf8(c.explanation));
        EXPECT_EQ(form->panMain()->currentIndex(), 0);
        // The description survives a failure, so the user can send again without retyping.
        EXPECT_EQ(form->txtReproducing()->Text(), QStringLiteral("Steps"));
    }
    server->mode = LocalHTTPServer::Mode::Normal;
    server->SetReply(QString::fromLatin1(UploadPath), "success");
    // After three failures the same form still submits when the server answers success.
    ASSERT_TRUE(SubmitAndWait(2));
}

// A server whose certificate nobody trusts gets nothing of the report, and
// the message gives the TLS error's words beneath the code.
TEST_F(ReportFormUploadTest, AnUntrustedServerIsSentNothingAndTheMessageSaysWhy)
{
    // CANTRELO_SERVER_URL points the form at a TLS server whose certificate is self-signed.
    LocalHTTPServer secure(LocalHTTPServer::Transport::TLS);
    qputenv("CANTRELO_SERVER_URL", secure.BaseURL().toUtf8());
    form->FromCrash = true;
    form->ConfigureControls();
    form->txtReproducing()->SetText(QStringLiteral("Steps"));
    // A failed secure connection returns the form to page 0 before the message is checked.
    ASSERT_TRUE(SubmitAndWait(0));
    CANTRELO_WAIT_EQ_FOR(messages.size(), 1, 10000);
    const QString eol = GlobalMethods::EndOfLine();
    EXPECT_TRUE(messages.first().startsWith(QStringLiteral("Report failed to be submitted!") + eol + eol
        + QStringLiteral("Error Code: 113") + eol + QStringLiteral("The secure connection to the server failed: ")))
        << messages.first().toStdString();
    EXPECT_TRUE(messages.first().contains(QStringLiteral("self-signed"))) << messages.first().toStdString();
    EXPECT_TRUE(secure.requests.isEmpty()) << "nothing is sent to an unverified server";
    EXPECT_EQ(form->txtReproducing()->Text(), QStringLiteral("Steps"));
}

TEST_F(ReportFormUploadTest, AFailedUploadIsClosedBeforeItIsToldAndAGarbledReplyIsShownInShort)
{
    form->FromCrash = true;
    form->ConfigureControls();
    const QString eol = GlobalMethods::EndOfLine();
    const QString heading = QStringLiteral("Report failed to be submitted!") + eol + eol;

    // An endless reply: the upload is closed before the message shows, and
    // nothing is read while it is up.
    server->mode = LocalHTTPServer::Mode::Endless;
    bool closedWhileShown = false;
    // whileAsked runs while the message is up. It spins a modal loop for up to three seconds until
    // the server counts no open connections, which shows that the upload is closed before the
    // message and stays closed while it shows.
    whileAsked = [&](const Question&) {
        closedWhileShown = CantreloTest::RunModalLoopUntil([&] { return server->openConnections == 0; }, 3000);
    };
    form->chkIncludeProfile()->setChecked(false);
    form->btnSubmitReport()->click();
    CANTRELO_WAIT_EQ_FOR(messages.size(), 1, 10000);
    // A reply that never ends is cut off as too large, with error code 112.
    EXPECT_EQ(messages.first(), heading + QStringLiteral("Error Code: 112\nThe server's reply is too large."));
    EXPECT_TRUE(closedWhileShown) << "sent meanwhile: " << server->endlessBytesSent;
    EXPECT_EQ(form->panMain()->currentIndex(), 0);

    // 5,000 bytes of noise: a few short lines of plain text.
    whileAsked = {};
    messages.clear();
    server->mode = LocalHTTPServer::Mode::Normal;
    QByteArray noise;
    // Every fifth piece is 400 copies of one letter and the rest are 30, each followed by two
    // non-text bytes and CR LF. One group of five gives 404 + 4 × 34 = 540 bytes, nine groups give
    // 4860, and the 46th piece brings the total to 5264, which ends the loop.
    for (int i = 0; noise.size() < 5000; ++i)
        noise += QByteArray(i % 5 == 0 ? 400 : 30, char('a' + i % 26)) + "\x02\xff\r\n";
    server->SetReply(QString::fromLatin1(UploadPath), noise);
    form->btnSubmitReport()->click();
    CANTRELO_WAIT_EQ_FOR(messages.size(), 1, 10000);
    ASSERT_TRUE(messages.first().startsWith(heading)) << messages.first().toStdString();
    const QString excerpt = messages.first().mid(heading.size());
    // The shown excerpt ends in an ellipsis and holds at most five lines of at most 40 characters
    // each, with no control characters left.
    EXPECT_TRUE(excerpt.endsWith(QChar(0x2026)));
    const QStringList lines = excerpt.split(eol);
    EXPECT_LE(lines.size(), 5);
    for (const QString& line : lines) {
        EXPECT_LE(line.size(), 40) << line.toStdString();
        for (const QChar c : line)
            EXPECT_FALSE(c.category() == QChar::Other_Control) << line.toStdString();
    }
}

TEST_F(ReportFormUploadTest, ClosingWhileSubmittingStopsTheThreadAndTheUploadForGood)
{
    // In Silent mode the server accepts the connection but never answers, so the submission stays
    // connected until the form is closed.
    server->mode = LocalHTTPServer::Mode::Silent;
    form->FromCrash = true;
    form->ConfigureControls();
    form->chkIncludeProfile()->setChecked(false);
    form->btnSubmitReport()->click();
    QPointer<ThreadSystemReport> thread = form->xSystemProfilerThread();
    ASSERT_FALSE(thread.isNull());
    CANTRELO_WAIT_TRUE_FOR(form->sktReport()->IsConnected(), 10000);

    // Closing stops the timer, releases the thread and disconnects the socket. The thread object
    // itself goes later, when the QPointer turns null, and no failure message appears.
    form->Event_Close();
    EXPECT_FALSE(form->tmrThreadCheckFinished()->isActive());
    EXPECT_EQ(form->xSystemProfilerThread(), nullptr);
    EXPECT_FALSE(form->sktReport()->IsConnected());
    CANTRELO_WAIT_TRUE_FOR(thread.isNull(), 5000);
    EXPECT_TRUE(messages.isEmpty());

    // A thread still waiting for its redraw is stopped too.
    ccBugReporter other;
    other.FromCrash = true;
    other.chkIncludeProfile()->setChecked(true);
    other.btnSubmitReport()->click();
    QPointer<ThreadSystemReport> waiting = other.xSystemProfilerThread();
    other.tmrThreadCheckFinished()->stop();
    CANTRELO_WAIT_TRUE_FOR(waiting->IsWaitingForGUIUpdate(), 5000);
    other.Event_Close();
    CANTRELO_WAIT_TRUE_FOR(waiting.isNull(), 5000);
}

TEST_F(ReportFormUploadTest, TheCrashWordingOffersSaveReportWhichWritesTheCrashLog)
{
    form->FromCrash = true;
    form->TheCrashLog = QStringLiteral("line one\nline two");
    form->ConfigureControls();
    EXPECT_EQ(form->lblBigBoldInfo()->text(), QStringLiteral("This program has become unstable and must be closed."));
    EXPECT_EQ(form->btnCloseQuitLeft()->text(), QStringLiteral("Quit Now"));
    // The left button widens from 80 to 95 pixels for the crash caption Quit Now.
    EXPECT_EQ(form->btnCloseQuitLeft()->width(), 95);
    EXPECT_EQ(form->btnCloseDone()->text(), QStringLiteral("Quit"));
    EXPECT_EQ(form->window()->windowTitle(), QStringLiteral("Cantrelo has crashed!"));
    EXPECT_TRUE(form->btnSaveReport()->isVisible());

    const QString target = temp.filePath(QStringLiteral("saved.txt"));
    QString proposed;
    // The runner records the file name the panel proposes, the last path part of its first
    // selected file. A zero-delay timer, with the panel as its context, then picks the target and
    // accepts from inside the panel's modal run.
    FolderItemExtension::SetPanelRunner([&](QFileDialog& panel) {
        proposed = panel.selectedFiles().value(0).section(QLatin1Char('/'), -1);
        QTimer::singleShot(0, &panel, [&panel, target] {
            panel.selectFile(target);
            static_cast<QDialog&>(panel).accept();
        });
        return FolderItemExtension::RunPanelModally(panel);
    });
    form->btnSaveReport()->click();
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The log is written byte for byte, with its single newline unchanged.
    EXPECT_EQ(saved.readAll(), QByteArray("line one\nline two"));
    EXPECT_EQ(proposed, QStringLiteral("Crash Log for Cantrelo (1.0.0).txt"));

    QFile::remove(target);
    // A runner that returns false stands for a cancelled panel.
    FolderItemExtension::SetPanelRunner([](QFileDialog&) { return false; });
    form->btnSaveReport()->click();
    EXPECT_FALSE(QFile::exists(target)) << "a cancelled panel writes nothing";
    // The runner is cleared so that later panels run normally.
    FolderItemExtension::SetPanelRunner({});
}

} // namespace
