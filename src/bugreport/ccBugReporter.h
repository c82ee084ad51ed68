#pragma once

#include "ui/windows/ContainerVLX.h"

#include <QtCore/QByteArray>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <optional>

class BugReportSocket;
class CanvasVLX;
class ProgressWheelVLX;
class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;
class TextAreaUndo;
class TextFieldUndo;
class ThreadSystemReport;
class wndReportContents;

// The bug-report form that both Report a Bug windows embed. Page 0 asks for
// the sender's details and a description, page 1 shows progress while the
// system profile is built and the report is posted to the maker's server,
// page 2 thanks the user. An opener sets FromCrash and TheCrashLog (and any
// captions of its own), calls ConfigureControls and shows the window; the
// form does the rest. Nothing leaves the computer before Submit is pressed.
// Show Report builds the body that Submit would post (with the profile, built
// once for it) and shows it in a read-only view; a later Submit posts the same
// profile, so the view shows the very bytes that are sent. Closing the window
// stops the timer, the profile thread and the upload.
class ccBugReporter : public ContainerVLX
{
    Q_OBJECT

public:
    explicit ccBugReporter(QWidget* parent = nullptr);
    ~ccBugReporter() override;

    static constexpr int FormWidth = 523;
    static constexpr int FormHeight = 499;
    static constexpr int ThreadCheckPeriodMs = 25;

    bool FromCrash = false;
    QString TheCrashLog;

    // Fills the sender's name and e-mail address from the user's own card,
    // marks the e-mail address "Required" where Submit requires one and, for
    // a crash of this run, switches to the crash wording.
    void ConfigureControls();

    // Hides the feature id and its label and widens the summary field to the
    // e-mail field's width.
    void HideFeatureFields();

    QStackedWidget* panMain() const { return mPages; }
    QLabel* lblBigBoldInfo() const { return mBigBoldInfo; }
    QLabel* lblShortHelp() const { return mShortHelp; }
    CanvasVLX* cvsAppIcon() const { return mAppIcon; }
    TextFieldUndo* txtName() const { return mName; }
    TextFieldUndo* txtEMail() const { return mEMail; }
    TextAreaUndo* txtReproducing() const { return mReproducing; }
    TextFieldUndo* txtNameOfFeature() const { return mNameOfFeature; }
    QLabel* lblID() const { return mID; }
    TextFieldUndo* txtFeatureID() const { return mFeatureID; }
    QPushButton* btnSubmitReport() const { return mSubmit; }
    QCheckBox* chkAlreadySubmitted() const { return mAlreadySubmitted; }
    ProgressWheelVLX* arwBusy() const { return mBusy; }
    CanvasVLX* cvsSmile() const { return mSmile; }
    QCheckBox* chkIncludeProfile() const { return mIncludeProfile; }
    // The line under the tick box that says what the profile holds.
    QLabel* lblProfileContents() const { return mProfileContents; }
    QPushButton* btnShowReport() const { return mShowReport; }
    QPushButton* btnCloseQuitLeft() const { return mCloseQuitLeft; }
    QPushButton* btnCloseDone() const { return mCloseDone; }
    QPushButton* btnSaveReport() const { return mSaveReport; }
    BugReportSocket* sktReport() const { return mSocket; }
    QTimer* tmrThreadCheckFinished() const { return mThreadCheck; }
    // The caption labels Label2 to Label9, by their number.
    QLabel* CaptionLabel(int number) const;
    // The profile thread of the current submission; null before any.
    ThreadSystemReport* xSystemProfilerThread() const;
    // The open view of the report; null when none is open.
    wndReportContents* ReportView() const;

    // The request body that Submit posts with this profile and the fields as
    // they are now; the report view shows the same.
    QByteArray ReportBody(const QString& systemProfile) const;

    void btnSubmitReport_Action();
    void btnCloseQuitLeft_Action();
    void btnCloseDone_Action();
    void btnSaveReport_Action();
    void btnShowReport_Action();
    void tmrThreadCheckFinished_Action();
    void sktReport_PageReceived(int status, const QString& content);
    void sktReport_Error(qint32 code);
    // Stops everything the form started; run when its window closes.
    void Event_Close();

private:
    void BuildControls();
    void BuildFormPage(QWidget* page);
    void BindEvents();
    void cvsAppIcon_Open();
    void cvsSmile_Open();
    enum class ThreadPurpose { Upload, View };
    void StartProfileThread(ThreadPurpose purpose, bool obtainProfile);
    QString ProfileToSend() const;
    void StartUpload();
    void OpenReportView();
    void CloseWindow();
    void StopProfileThread();

    QStackedWidget* mPages = nullptr;
    QLabel* mBigBoldInfo = nullptr;
    QLabel* mShortHelp = nullptr;
    CanvasVLX* mAppIcon = nullptr;
    TextFieldUndo* mName = nullptr;
    TextFieldUndo* mEMail = nullptr;
    TextAreaUndo* mReproducing = nullptr;
    TextFieldUndo* mNameOfFeature = nullptr;
    QLabel* mID = nullptr;
    TextFieldUndo* mFeatureID = nullptr;
    QPushButton* mSubmit = nullptr;
    QCheckBox* mAlreadySubmitted = nullptr;
    ProgressWheelVLX* mBusy = nullptr;
    CanvasVLX* mSmile = nullptr;
    QCheckBox* mIncludeProfile = nullptr;
    QLabel* mProfileContents = nullptr;
    QPushButton* mCloseQuitLeft = nullptr;
    QPushButton* mCloseDone = nullptr;
    QPushButton* mSaveReport = nullptr;
    QPushButton* mShowReport = nullptr;
    QLabel* mCaptions[8] = {};
    BugReportSocket* mSocket = nullptr;
    QTimer* mThreadCheck = nullptr;
    QPointer<ThreadSystemReport> mThread;
    ThreadPurpose mThreadPurpose = ThreadPurpose::Upload;
    // The profile built for the report view; Submit sends it unchanged.
    std::optional<QString> mShownProfile;
    QPointer<wndReportContents> mReportView;
    bool mClosed = false;
};
