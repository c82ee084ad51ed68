/*
 * Runs the bug report form as a stack of three pages: form, submitting and submitted. Submit and
 * Show Report each start a ThreadSystemReport. The mThreadCheck timer polls that thread, serves
 * its redraw request, and once it ends either posts the encoded report through mSocket or keeps
 * the profile in mShownProfile and opens the report view. The socket's reply or error then
 * switches pages. Event_Close, effective once, stops the timer, thread, socket and view in turn.
 */
#include "bugreport/ccBugReporter.h"

#include "bugreport/BugReportSocket.h"
#include "bugreport/BugReportUpload.h"
#include "bugreport/ThreadSystemReport.h"
#include "bugreport/wndReportContents.h"
#include "core/GlobalMethods.h"
#include "core/GlobalMethodsTools.h"
#include "core/PictureVLX.h"
#include "core/ReplyExcerpt.h"
#include "core/UniversalExtension.h"
#include "files/FolderItemSafeSave.h"
#include "platform/ApplicationInfo.h"
#include "platform/FormEncoding.h"
#include "platform/SystemInformation.h"
#include "ui/controls/drawn/CanvasVLX.h"
#include "ui/controls/edit/TextAreaUndo.h"
#include "ui/controls/edit/TextFieldUndo.h"
#include "ui/images/ProjectImages.h"
#include "ui/windows/FilePanels.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include <memory>

namespace {

// These are indices into mPages, in the order the pages appear there.
enum Page { FormPage = 0, SubmittingPage = 1, SubmittedPage = 2 };

void Message(const QString& heading, const QString& explanation)
{
    const QString eol = GlobalMethods::EndOfLine();
    GlobalMethods::MsgBoxVLX(heading + eol + eol + explanation, false, true);
}

} // namespace

ccBugReporter::ccBugReporter(QWidget* parent)
    : ContainerVLX(parent)
{
    setObjectName(QStringLiteral("ccBugReporter"));
    resize(FormWidth, FormHeight);
    BuildControls();
}

ccBugReporter::~ccBugReporter()
{
    // The destructor runs the same shutdown as closing; mClosed makes a second call do nothing.
    Event_Close();
}

ThreadSystemReport* ccBugReporter::xSystemProfilerThread() const
{
    // Null once the thread has been stopped, or before any has been started.
    return mThread.data();
}

wndReportContents* ccBugReporter::ReportView() const
{
    return mReportView.data();
}

void ccBugReporter::ConfigureControls()
{
    const QStringList user = GlobalMethods::GetUserInfo();
    mName->setText(user.value(0));
    mEMail->setText(user.value(1));
    mName->ResetHistory();
    mEMail->ResetHistory();
    // Submit requires an address everywhere but in the crash form.
    CaptionLabel(7)->setText(FromCrash ? QStringLiteral("Optional") : QStringLiteral("Required"));
    // Everything below changes the form only when it is shown after a crash.
    if (!FromCrash)
        return;
    mBigBoldInfo->setText(QStringLiteral("This program has become unstable and must be closed."));
    mCloseQuitLeft->setVisible(true);
    mCloseQuitLeft->setText(QStringLiteral("Quit Now"));
    mCloseQuitLeft->resize(95, mCloseQuitLeft->height());
    window()->setWindowTitle(QStringLiteral("Cantrelo has crashed!"));
    mCloseDone->setText(QStringLiteral("Quit"));
    mSaveReport->setVisible(true);
}

void ccBugReporter::HideFeatureFields()
{
    mFeatureID->setVisible(false);
    mID->setVisible(false);
    mNameOfFeature->resize(mEMail->width(), mNameOfFeature->height());
}

void ccBugReporter::cvsAppIcon_Open()
{
    mAppIcon->SetBackdropVLX(
        std::make_shared<PictureVLX>(ProjectImages::picReportABug(), ProjectImages::picReportABug2x()));
}

void ccBugReporter::cvsSmile_Open()
{
    mSmile->SetBackdropVLX(std::make_shared<PictureVLX>(ProjectImages::picSmile128(), ProjectImages::picSmile1282x()));
}

void ccBugReporter::btnSubmitReport_Action()
{
    // Clicks are ignored after closing or while a thread is being polled, so user actions never
    // start two threads at once.
    if (mClosed || mThreadCheck->isActive())
        return;
    if (!FromCrash) {
        if (mEMail->text().trimmed().isEmpty()) {
            Message(QStringLiteral("Sorry, we cannot submit this report as you have not specified an e-mail "
                                   "address, and we need it to process this request."),
                QStringLiteral("If we cannot reproduce this issue from the details in the report, we may need to "
                               "contact you for more information. Additionally, without specifying an e-mail "
                               "address, we would not be able to contact you when this bug has been resolved."));
            return;
        }
        if (mReproducing->Text().trimmed().isEmpty()) {
            Message(QStringLiteral("Sorry, we cannot submit this report as you have not specified any details "
                                   "about this issue."),
                QStringLiteral("Often reports are not enough just by themselves. We need a detailed explaination "
                               "of what you were doing when this issue occured. Every click and key press are "
                               "important."));
            return;
        }
    }
    // A ticked box stops the submission before any thread starts.
    if (mAlreadySubmitted->isChecked()) {
        Message(QStringLiteral("Please only submit the same bug report once."),
            QStringLiteral("Thank you for your interest in improving our products; however, unfortunately, "
                           "additional identical bug reports cannot help us resolve the bug. If you have "
                           "information you would like to add to your other bug report, please visit the "
                           "applicable support ticket and append a reply."));
        return;
    }

    mPages->setCurrentIndex(SubmittingPage);
    // The profile is built only when the box is ticked and no profile was shown earlier. Otherwise
    // the thread only serves the redraw, and the upload follows straight after.
    StartProfileThread(ThreadPurpose::Upload, mIncludeProfile->isChecked() && !mShownProfile.has_value());
}

void ccBugReporter::btnShowReport_Action()
{
    if (mClosed || mThreadCheck->isActive())
        return;
    // No thread is needed when the profile is unwanted or was already built for an earlier view.
    if (!mIncludeProfile->isChecked() || mShownProfile.has_value()) {
        OpenReportView();
        return;
    }
    // Submit and a second Show Report wait until the profile is built.
    mShowReport->setEnabled(false);
    mSubmit->setEnabled(false);
    StartProfileThread(ThreadPurpose::View, true);
}

void ccBugReporter::StartProfileThread(ThreadPurpose purpose, bool obtainProfile)
{
    // Any earlier thread is asked to stop first, so at most one is ever held.
    StopProfileThread();
    auto* thread = new ThreadSystemReport();
    thread->ObtainProfile = obtainProfile;
    // Counted here, on the main thread, because the worker touches no widget.
    thread->RuntimeObjectCount = int(QApplication::allWidgets().size());
    // The lambda has this as its context, so the message box opens on the main thread; after
    // closing it is dropped.
    connect(thread, &ThreadSystemReport::LogReadFailed, this, [this](const QString& message) {
        if (!mClosed)
            GlobalMethods::MsgBoxVLX(message, false, true);
    });
    mThread = thread;
    mThreadPurpose = purpose;
    thread->start();
    mThreadCheck->start();
}

void ccBugReporter::tmrThreadCheckFinished_Action()
{
    // When the thread was stopped and released, polling ends.
    if (mThread.isNull()) {
        mThreadCheck->stop();
        return;
    }
    // The page is repainted at once so the submitting page shows before the work starts. Returning
    // here means the thread's end is checked on a later tick.
    if (mThread->IsWaitingForGUIUpdate()) {
        window()->repaint();
        mThread->FinishGUIUpdate();
        return;
    }
    if (!mThread->isFinished())
        return;
    mThreadCheck->stop();
    if (mThreadPurpose == ThreadPurpose::Upload) {
        StartUpload();
        return;
    }
    // The profile is kept so that a later Submit sends exactly what the view showed, without
    // rebuilding it.
    mShownProfile = mThread->SystemProfileResult;
    mShowReport->setEnabled(true);
    mSubmit->setEnabled(true);
    OpenReportView();
}

// None when unticked; else the profile the view showed, or this submission's.
QString ccBugReporter::ProfileToSend() const
{
    if (!mIncludeProfile->isChecked())
        return {};
    if (mShownProfile.has_value())
        return *mShownProfile;
    // Empty when the thread has already been stopped and released.
    return mThread.isNull() ? QString() : mThread->SystemProfileResult;
}

QByteArray ccBugReporter::ReportBody(const QString& systemProfile) const
{
    BugReportUpload::Report report;
    report.systemProfile = systemProfile;
    report.appVersion = ApplicationInfo::ShortVersion();
    report.sysVersion = SystemInformation::OSName() + QLatin1Char(' ') + SystemInformation::OSVersionString();
    report.name = mName->text();
    report.email = mEMail->text();
    report.crashLog = TheCrashLog;
    report.featureName = mNameOfFeature->text();
    report.featureID = mFeatureID->text();
    report.message = mReproducing->Text();
    // The view and the upload both use this body, so the view shows the bytes that would be
    // posted.
    return FormEncoding::Body(BugReportUpload::FieldsOf(report));
}

void ccBugReporter::StartUpload()
{
    mSocket->SetPostContent(ReportBody(ProfileToSend()), QStringLiteral("application/x-www-form-urlencoded"));
    mSocket->Post(BugReportUpload::UploadURL());
}

void ccBugReporter::OpenReportView()
{
    auto* view = new wndReportContents();
    view->SetReportBody(ReportBody(ProfileToSend()));
    // Only the most recent view is tracked for closing.
    mReportView = view;
    view->ShowWithin(this);
}

void ccBugReporter::sktReport_PageReceived(int status, const QString& content)
{
    // NUL characters are removed before the reply is judged.
    const QString text = UniversalExtension::EnsureUTF8EncodingVLX(content).remove(QChar(0));
    if (BugReportUpload::IsSuccessReply(status, text)) {
        mPages->setCurrentIndex(SubmittedPage);
        return;
    }
    // On failure the form comes back with its entries intact, so the user can try again.
    mPages->setCurrentIndex(FormPage);
    Message(QStringLiteral("Report failed to be submitted!"), ReplyExcerpt::Of(text));
}

void ccBugReporter::sktReport_Error(qint32 code)
{
    mPages->setCurrentIndex(FormPage);
    QString explanation = QStringLiteral("Error Code: ") + QString::number(code);
    // The reason beneath the code: what the user can act on.
    const QString reason = mSocket->ErrorString();
    if (!reason.isEmpty())
        explanation += GlobalMethods::EndOfLine() + reason;
    Message(QStringLiteral("Report failed to be submitted!"), explanation);
}

void ccBugReporter::btnSaveReport_Action()
{
    const QString name =
        QStringLiteral("Crash Log for Cantrelo (") + ApplicationInfo::ShortVersion() + QStringLiteral(").txt");
    const QString file = FolderItemExtension::GetSaveFileVLX(QString(), QString(), name, QString(), {});
    // An empty path means the save dialog was cancelled.
    if (file.isEmpty())
        return;
    FolderItemExtension::SaveInfoToFileVLX(file, TheCrashLog, true);
}

void ccBugReporter::btnCloseQuitLeft_Action()
{
    CloseWindow();
}

void ccBugReporter::btnCloseDone_Action()
{
    CloseWindow();
}

void ccBugReporter::CloseWindow()
{
    window()->close();
}

void ccBugReporter::Event_Close()
{
    // Both closing the window and the destructor end up here; the flag makes the second call do
    // nothing.
    if (mClosed)
        return;
    mClosed = true;
    mThreadCheck->stop();
    StopProfileThread();
    mSocket->CloseVLX();
    if (!mReportView.isNull())
        mReportView->close();
}

void ccBugReporter::StopProfileThread()
{
    ThreadSystemReport* thread = mThread.data();
    // Clearing first lets the next polling tick see null and stop the timer.
    mThread.clear();
    if (thread == nullptr)
        return;
    // A stopped thread can no longer show its log message.
    disconnect(thread, nullptr, this, nullptr);
    // The thread ends at its next step; it frees itself once it has.
    thread->AskedToStop.store(true);
    // A thread that never started, or has already ended, is deleted at once.
    if (thread->isFinished() || !thread->isRunning()) {
        delete thread;
        return;
    }
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // The thread may have ended between the check above and the connect, after its finished signal
    // was sent; this second check makes sure it is still freed.
    if (thread->isFinished())
        thread->deleteLater();
}
