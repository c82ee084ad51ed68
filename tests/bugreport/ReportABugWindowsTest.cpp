/*
 * Tests the two windows that BugReporter opens around a ccBugReporter form. The interactive report
 * window is non-modal and has a close box, each request opens one more of it, and it closes
 * through the File Close command or its left button. The crash window is modal and is ended with
 * its Quit Now button. The crash checks run inside a modal answer set through
 * WindowVLX::SetModalAnswer, which receives the shown window. Both tests send posted
 * DeferredDelete events before counting windows, so closed windows have left WindowListVLX by
 * then.
 */
#include "BugReportFixture.h"

#include "bugreport/BugReporter.h"
#include "bugreport/ccBugReporter.h"
#include "bugreport/wndBugReporter.h"
#include "bugreport/wndBugReporterInteractive.h"
#include "ui/controls/edit/TextFieldUndo.h"
#include "ui/windows/WindowListVLX.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

using ReportABugWindowsTest = BugReportFixture;

// Keeps only the windows from WindowListVLX that are wndBugReporterInteractive and visible, in the
// list's own order, so hidden windows are never counted.
QList<wndBugReporterInteractive*> InteractiveWindows()
{
    QList<wndBugReporterInteractive*> found;
    for (WindowVLX* window : WindowListVLX::Windows()) {
        if (auto* typed = qobject_cast<wndBugReporterInteractive*>(window); typed != nullptr && typed->isVisible())
            found.append(typed);
    }
    return found;
}

// Checks the frame that both window kinds share: the form fills 523 by 499 pixels at (0,0) of its
// parent, and the window cannot be resized, minimised or maximised. ASSERT_NE inside this void
// helper returns only from the helper, and the calling test goes on.
void ExpectFixedFrameWithFormAtTopLeft(WindowVLX& window, ccBugReporter* form)
{
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), QStringLiteral("myBugReporter"));
    EXPECT_EQ(form->geometry(), QRect(0, 0, 523, 499));
    EXPECT_EQ(form->parentWidget()->size(), QSize(523, 499));
    EXPECT_FALSE(window.ResizeableVLX());
    EXPECT_FALSE(window.HasMinimizeBoxVLX());
    EXPECT_FALSE(window.HasMaximizeBoxVLX());
    EXPECT_EQ(window.windowTitle().isEmpty(), false);
}

TEST_F(ReportABugWindowsTest, EachRequestOpensAnotherInteractiveWindowThatCanBeClosed)
{
    BugReporter::ShowInteractiveBugReporter(true, 0, QString());
    BugReporter::ShowInteractiveBugReporter(false, 0, QStringLiteral("Score ticker"));
    const QList<wndBugReporterInteractive*> windows = InteractiveWindows();
    ASSERT_EQ(windows.size(), 2);

    // Only the second request passed Score ticker, and the test expects that name in the list's
    // first window, so the list runs newest first. The first request's window, opened with true,
    // is the one whose ID field is hidden.
    wndBugReporterInteractive* hidden = windows.last();
    wndBugReporterInteractive* shown = windows.first();
    ASSERT_TRUE(hidden->myBugReporter()->txtFeatureID()->isHidden());
    EXPECT_TRUE(hidden->myBugReporter()->lblID()->isHidden());
    // With the ID column hidden, the summary field takes the E-Mail field's width of 407. In the
    // other window it stays 341 wide (96 to 437), which leaves room for the ID field at x 449.
    EXPECT_EQ(hidden->myBugReporter()->txtNameOfFeature()->width(), hidden->myBugReporter()->txtEMail()->width());
    EXPECT_TRUE(shown->myBugReporter()->txtFeatureID()->isVisible());
    EXPECT_EQ(shown->myBugReporter()->txtFeatureID()->text(), QStringLiteral("0"));
    EXPECT_EQ(shown->myBugReporter()->txtNameOfFeature()->text(), QStringLiteral("Score ticker"));
    EXPECT_EQ(shown->myBugReporter()->txtNameOfFeature()->width(), 341);

    for (wndBugReporterInteractive* window : windows) {
        ExpectFixedFrameWithFormAtTopLeft(*window, window->myBugReporter());
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Report a Bug"));
        EXPECT_EQ(window->FrameType(), WindowVLX::FrameTypeVLX::Document);
        EXPECT_TRUE(window->HasCloseBoxVLX());
        EXPECT_FALSE(window->isModal());
        EXPECT_FALSE(window->myBugReporter()->FromCrash);
        EXPECT_TRUE(window->myBugReporter()->TheCrashLog.isEmpty());
        EXPECT_EQ(window->myBugReporter()->btnCloseQuitLeft()->text(), QStringLiteral("Close"));
        EXPECT_FALSE(window->myBugReporter()->btnSaveReport()->isVisible());
        EXPECT_EQ(window->myBugReporter()->txtEMail()->text(), QStringLiteral("ann@example.org"));
    }

    // Closing only posts the deletion, so DeferredDelete events are sent before the windows are
    // counted again.
    EXPECT_TRUE(shown->HandleMenuCommandVLX(MenuCommandVLX::FileClose));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(InteractiveWindows().size(), 1);
    // The last window closes through its left button, whose caption is Close.
    InteractiveWindows().first()->myBugReporter()->btnCloseQuitLeft()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(InteractiveWindows().isEmpty());
}

TEST_F(ReportABugWindowsTest, TheCrashWindowIsModalWithoutACloseBoxAndEndsWithItsQuitButton)
{
    bool seen = false;
    // ShowCrashWindow shows its window modally, so every check runs inside this answer. Clicking
    // Quit Now must leave the window hidden before the answer returns.
    WindowVLX::SetModalAnswer([&](WindowVLX& shown) {
        auto* window = qobject_cast<wndBugReporter*>(&shown);
        ASSERT_NE(window, nullptr);
        seen = true;
        ccBugReporter* form = window->myBugReporter();
        ExpectFixedFrameWithFormAtTopLeft(*window, form);
        EXPECT_EQ(window->FrameType(), WindowVLX::FrameTypeVLX::MovableModal);
        EXPECT_FALSE(window->HasCloseBoxVLX());
        EXPECT_TRUE(window->isModal());
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Cantrelo has crashed!"));
        EXPECT_TRUE(form->FromCrash);
        EXPECT_EQ(form->TheCrashLog, QStringLiteral("the log"));
        EXPECT_TRUE(form->txtFeatureID()->isHidden());
        // The crash form hides the ID field, so the summary widens to 407.
        EXPECT_EQ(form->txtNameOfFeature()->width(), 407);
        EXPECT_EQ(form->btnCloseDone()->text(), QStringLiteral("Quit"));
        EXPECT_EQ(form->btnCloseQuitLeft()->text(), QStringLiteral("Quit Now"));
        form->btnCloseQuitLeft()->click();
        EXPECT_FALSE(window->isVisible());
    });
    BugReporter::ShowCrashWindow(QStringLiteral("the log"), true);
    EXPECT_TRUE(seen);

    // The previous run's report: the opener's own captions, the ordinary title.
    seen = false;
    WindowVLX::SetModalAnswer([&](WindowVLX& shown) {
        auto* window = qobject_cast<wndBugReporter*>(&shown);
        ASSERT_NE(window, nullptr);
        seen = true;
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Report a Bug"));
        EXPECT_EQ(window->myBugReporter()->btnCloseDone()->text(), QStringLiteral("Ignore"));
        EXPECT_EQ(window->myBugReporter()->btnCloseQuitLeft()->text(), QStringLiteral("Close"));
        EXPECT_FALSE(window->myBugReporter()->btnSaveReport()->isVisible());
    });
    // The third argument gets the form before the modal answer runs, so the caption Ignore set
    // here is what the answer sees.
    BugReporter::ShowCrashWindow(QStringLiteral("old report"), false,
        [](ccBugReporter& form) { form.btnCloseDone()->setText(QStringLiteral("Ignore")); });
    EXPECT_TRUE(seen);
    // The answer is cleared so that later modal windows are not handled by it.
    WindowVLX::SetModalAnswer({});
    // After deferred deletes are sent, no wndBugReporter may remain in the window list.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (WindowVLX* window : WindowListVLX::Windows())
        EXPECT_EQ(qobject_cast<wndBugReporter*>(window), nullptr) << "the crash window is freed";
}

} // namespace
