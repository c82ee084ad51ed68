/*
 * Drives the bug-report forms through their report view and checks that what the view shows
 * matches what submitting sends. ReportViewTest makes the fixture's server answer every upload
 * with "success" and clears any modal answer after each test. The first test opens either the
 * crash window or the Help menu window, fills the fields, opens the view, reads both the readable
 * text and the encoded bytes, closes the view and submits. It then expects the uploaded body to
 * equal the bytes shown. The other tests check that closing a form takes its view or its profile
 * thread with it, and which caption the e-mail field gets in each form.
 */
#include "BugReportFixture.h"

#include "bugreport/BugReporter.h"
#include "bugreport/ThreadSystemReport.h"
#include "bugreport/ccBugReporter.h"
#include "bugreport/wndBugReporter.h"
#include "bugreport/wndBugReporterInteractive.h"
#include "bugreport/wndReportContents.h"
#include "support/WaitFor.h"
#include "ui/controls/edit/TextAreaUndo.h"
#include "ui/controls/edit/TextFieldUndo.h"

#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

namespace {

// Saves what the window looks like when CANTRELO_SCREENSHOT_DIR names a folder.
void SaveScreenshot(QWidget& window, const QString& name)
{
    // An unset variable gives an empty string, so by default the tests write no pictures.
    const QString folder = qEnvironmentVariable("CANTRELO_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

class ReportViewTest : public BugReportFixture
{
protected:
    void SetUp() override
    {
        BugReportFixture::SetUp();
        // Every request to UploadPath is answered with "success", so a submit in these tests gets
        // a successful reply.
        server->SetReply(QString::fromLatin1(UploadPath), "success");
    }

    void TearDown() override
    {
        // Removes the callback that TheEMailCaptionSaysWhatSubmitRequires installs; otherwise a
        // later test's modal window would run a lambda whose captured locals no longer exist.
        WindowVLX::SetModalAnswer({});
        BugReportFixture::TearDown();
    }

    // Scans all widgets, not only top-level ones, because the view is a child of its form's
    // window, as the first test checks through parentWidget.
    static bool AnyReportView()
    {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (qobject_cast<wndReportContents*>(widget) != nullptr)
                return true;
        }
        return false;
    }
};

TEST_F(ReportViewTest, TheViewShowsTheVeryBytesThatSubmitThenPosts)
{
    // The cases are the Help menu form with a profile, the crash form without one, and the crash
    // form with one.
    const struct
    {
        bool fromCrash;
        bool includeProfile;
    } cases[] = {{false, true}, {true, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fromCrash ? "crash form" : "Help menu form");
        SCOPED_TRACE(c.includeProfile ? "with profile" : "without profile");
        // Requests left from the previous case are cleared, so that Uploads() sees only this
        // case's single upload.
        server->requests.clear();
        // Both window classes derive from WindowVLX; the casts give the two arms of the
        // conditional a common type.
        WindowVLX* window = c.fromCrash ? static_cast<WindowVLX*>(new wndBugReporter())
                                        : static_cast<WindowVLX*>(new wndBugReporterInteractive());
        ccBugReporter* form = window->findChild<ccBugReporter*>();
        form->FromCrash = c.fromCrash;
        // The log holds "&", "%" and a CRLF; the readable text is expected to show the CRLF as a
        // single '\n'.
        form->TheCrashLog = c.fromCrash ? QStringLiteral("crash & burn 100%\r\n#1 main()") : QString();
        // FromCrash and TheCrashLog are set before ConfigureControls, which every test here calls
        // before Show.
        form->ConfigureControls();
        window->Show(true);
        // Each field carries characters that escaping must handle: here "&" and a no-break space
        // (U+00A0), then "=", and in the message "%", ",", a newline, accented letters and a
        // character outside the BMP.
        form->txtName()->setText(QStringLiteral("Ann & Bo\u00a0Lee"));
        form->txtNameOfFeature()->setText(QStringLiteral("Editor=set"));
        form->txtReproducing()->SetText(QStringLiteral("50% done,\nthen it froze: caf\u00e9 \u2014 \U0001F600"));
        form->chkIncludeProfile()->setChecked(c.includeProfile);

        // With the profile box checked, both buttons are expected to stay disabled until the view
        // opens, because the profile is built first.
        form->btnShowReport()->click();
        if (c.includeProfile) {
            EXPECT_FALSE(form->btnSubmitReport()->isEnabled()) << "Submit waits for the profile";
            EXPECT_FALSE(form->btnShowReport()->isEnabled());
        }
        // Up to 60 seconds, because gathering a system profile can be slow.
        CANTRELO_WAIT_TRUE_FOR(form->ReportView() != nullptr, 60000);
        QPointer<wndReportContents> view = form->ReportView();
        EXPECT_TRUE(form->btnSubmitReport()->isEnabled());
        EXPECT_TRUE(form->btnShowReport()->isEnabled());
        EXPECT_EQ(view->parentWidget(), window);
        EXPECT_EQ(view->windowModality(), Qt::WindowModal) << "the fields cannot change while it shows";
        EXPECT_TRUE(view->txtReport()->isReadOnly());
        EXPECT_TRUE(view->isVisible());

        // First the fields as they are read: names, decoded values, lines.
        EXPECT_TRUE(view->txtReport()->isVisible());
        EXPECT_FALSE(view->txtReportBytes()->isVisible());
        // The raw text keeps the no-break space that toPlainText would make a blank.
        const QString readable =
            view->txtReport()->document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        // When the profile is included it is the first field, and its value begins with the
        // profile's first heading.
        EXPECT_EQ(readable.startsWith(QStringLiteral("systemprofile:\n==> Version Information <==\nCurrent date: ")),
            c.includeProfile)
            << readable.left(80).toStdString();
        EXPECT_TRUE(readable.contains(QStringLiteral("\n\nname:\nAnn & Bo\u00a0Lee\n\n")));
        EXPECT_TRUE(readable.contains(QStringLiteral("\n\nfeaturebroken:\nEditor=set\n\n")));
        // The message is the last field, so the report ends with its text and has no trailing
        // blank lines.
        EXPECT_TRUE(
            readable.endsWith(QStringLiteral("\n\nmessage:\n50% done,\nthen it froze: caf\u00e9 \u2014 \U0001F600")));
        EXPECT_EQ(readable.contains(QStringLiteral("\n\ncrashlog:\ncrash & burn 100%\n#1 main()\n\n")), c.fromCrash);
        // A newline appears as "%0A" in the encoded bytes; its absence here shows that the
        // readable text is decoded.
        EXPECT_FALSE(readable.contains(QLatin1Char('%') + QStringLiteral("0A")));

        // For example "crash-profile", "crash" or "help-profile".
        const QString shot =
            QLatin1String(c.fromCrash ? "crash" : "help") + QLatin1String(c.includeProfile ? "-profile" : "");
        SaveScreenshot(*view, QStringLiteral("report-view-") + shot);

        // Then, behind the check box, the bytes.
        view->chkExactBytes()->click();
        SaveScreenshot(*view, QStringLiteral("report-bytes-") + shot);
        EXPECT_TRUE(view->txtReportBytes()->isVisible());
        EXPECT_TRUE(view->txtReportBytes()->isReadOnly());
        const QByteArray shown = view->txtReportBytes()->document()->toRawText().toUtf8();
        // In the bytes, "==> " becomes "%3D%3D%3E+": '=' and '>' are percent-encoded and the space
        // becomes '+'.
        EXPECT_EQ(shown.startsWith("systemprofile=%3D%3D%3E+Version+Information+%3C%3D%3D%0A"), c.includeProfile)
            << shown.left(80).constData();
        // Fields are joined with '&', and an '&' inside a value becomes %26. The no-break space
        // stays as its raw UTF-8 bytes C2 A0 rather than being escaped.
        EXPECT_TRUE(shown.contains("&name=Ann+%26+Bo\xc2\xa0Lee&"));
        // '%' becomes %25, ',' becomes %2C and the newline becomes %0A, while ':' and the
        // non-ASCII characters stay as raw UTF-8.
        EXPECT_TRUE(
            shown.contains("&message=50%25+done%2C%0Athen+it+froze:+caf\xc3\xa9+\xe2\x80\x94+\xf0\x9f\x98\x80"));
        // One turn of the event loop lets any queued upload start before Uploads() is checked.
        QTest::qWait(0);
        EXPECT_TRUE(Uploads().isEmpty()) << "showing the report sends nothing";

        view->btnClose()->click();
        // The view disappears only when its deletion runs, so the QPointer is polled until it
        // clears.
        CANTRELO_WAIT_TRUE(view.isNull());
        form->btnSubmitReport()->click();
        ASSERT_NE(form->xSystemProfilerThread(), nullptr);
        EXPECT_FALSE(form->xSystemProfilerThread()->ObtainProfile) << "the profile shown is the one sent";
        // panMain moves to page 2 once the upload gets its reply; the wait allows 10 seconds.
        CANTRELO_WAIT_EQ_FOR(form->panMain()->currentIndex(), 2, 10000);
        ASSERT_EQ(Uploads().size(), 1);
        // The uploaded body must equal, byte for byte, what the bytes view showed.
        EXPECT_EQ(Uploads().first().body, shown);
        EXPECT_TRUE(messages.isEmpty());
        window->close();
    }
}

TEST_F(ReportViewTest, ClosingTheFormClosesItsViewOrTheProfileBuiltForOne)
{
    auto* window = new wndBugReporterInteractive();
    ccBugReporter* form = window->myBugReporter();
    form->ConfigureControls();
    window->Show(true);
    // The box is unchecked, so the click opens the view synchronously and it can be read at once.
    form->chkIncludeProfile()->setChecked(false);
    form->btnShowReport()->click();
    QPointer<wndReportContents> view = form->ReportView();
    ASSERT_FALSE(view.isNull()) << "without a profile the view opens at once";
    // Closing the window must also close its child view.
    window->close();
    CANTRELO_WAIT_TRUE(view.isNull());

    auto* building = new wndBugReporterInteractive();
    building->myBugReporter()->ConfigureControls();
    building->Show(true);
    // The profile box is left as ConfigureControls set it; the test expects this click to start a
    // profile thread.
    building->myBugReporter()->btnShowReport()->click();
    QPointer<ThreadSystemReport> thread = building->myBugReporter()->xSystemProfilerThread();
    ASSERT_FALSE(thread.isNull());
    // The window closes while the profile is still being built. The thread must end within 60
    // seconds, with no view appearing afterwards and nothing uploaded.
    building->close();
    CANTRELO_WAIT_TRUE_FOR(thread.isNull(), 60000);
    EXPECT_FALSE(AnyReportView());
    EXPECT_TRUE(Uploads().isEmpty());
}

TEST_F(ReportViewTest, TheEMailCaptionSaysWhatSubmitRequires)
{
    BugReporter::ShowInteractiveBugReporter(true, 0, QString());
    ccBugReporter* help = nullptr;
    // The Help menu window is found among the top-level widgets after ShowInteractiveBugReporter
    // opens it.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<wndBugReporterInteractive*>(widget))
            help = window->myBugReporter();
    }
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->CaptionLabel(7)->text(), QStringLiteral("Required"));
    EXPECT_EQ(help->CaptionLabel(6)->text(), QStringLiteral("Optional"));

    for (const bool fromCrash : {false, true}) {
        QString email;
        QString name;
        // The callback runs while ShowCrashWindow's window is shown, so the captions are read from
        // the live form before it closes.
        WindowVLX::SetModalAnswer([&](WindowVLX& window) {
            const auto* form = window.findChild<ccBugReporter*>();
            email = form->CaptionLabel(7)->text();
            name = form->CaptionLabel(6)->text();
        });
        BugReporter::ShowCrashWindow(QStringLiteral("log"), fromCrash);
        // Opened without a crash, the crash window requires an e-mail just as the Help form does;
        // only with fromCrash is the e-mail optional.
        EXPECT_EQ(email, fromCrash ? QStringLiteral("Optional") : QStringLiteral("Required")) << fromCrash;
        EXPECT_EQ(name, QStringLiteral("Optional"));
    }
}

} // namespace
