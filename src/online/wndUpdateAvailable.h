#pragma once

#include "online/SoftwareUpdatePaneVLX.h"
#include "ui/windows/WindowVLX.h"

#include <functional>

class HTMLViewerVLX;
class QCheckBox;
class QLabel;
class QPushButton;

// Offers a newer version that the update check found: the new and the
// running version, the feed's release notes, Download (which opens the
// download location in the browser; nothing is downloaded here) and Ignore,
// and two settings, the launch check and staying silent about this version.
// Not modal; every check that finds an update opens one.
class wndUpdateAvailable : public WindowVLX
{
    Q_OBJECT

public:
    explicit wndUpdateAvailable(SoftwareUpdatePanesVLX panes = {}, QWidget* parent = nullptr);

    static constexpr int DesignWidth = 550;
    static constexpr int DesignHeight = 500;

    QString downloadURL;
    QString foundVersion;
    bool assigningValues = false;

    QWidget* cvsAppIcon() const { return mAppIcon; }
    QLabel* lblMessage() const { return mMessage; }
    QLabel* lblDetails() const { return mDetails; }
    QLabel* lblThixVersionName() const { return mThisVersion; }
    QLabel* lblCurrentVersion() const { return mCurrentVersion; }
    QCheckBox* chkUpdates() const { return mUpdates; }
    QCheckBox* chkDoNotRemind() const { return mDoNotRemind; }
    QPushButton* btnIgnore() const { return mIgnore; }
    QPushButton* btnClose() const { return mDownload; }
    HTMLViewerVLX* htmlReleaseNotes() const { return mReleaseNotes; }

    // The rectangle that Paint outlines: the release notes' bounds widened
    // by one pixel on every side, in the content's coordinates.
    QRect ReleaseNotesFrame() const;

protected:
    void Event_Open() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* AddLabel(const char* name, const QRect& place, const QString& text, bool small, bool wrap);
    QCheckBox* AddCheckBox(const char* name, int top, const QString& caption);
    void LayoutControls();
    void chkUpdates_Open();
    void chkUpdates_Action();
    void chkDoNotRemind_Action();
    void btnIgnore_Action();
    void btnClose_Action();
    void Event_Paint(QPainter& g);

    SoftwareUpdatePanesVLX mPanes;
    QWidget* mContent = nullptr;
    QWidget* mAppIcon = nullptr;
    QLabel* mMessage = nullptr;
    QLabel* mDetails = nullptr;
    QLabel* mThisVersion = nullptr;
    QLabel* mCurrentVersion = nullptr;
    QCheckBox* mUpdates = nullptr;
    QCheckBox* mDoNotRemind = nullptr;
    QPushButton* mIgnore = nullptr;
    QPushButton* mDownload = nullptr;
    HTMLViewerVLX* mReleaseNotes = nullptr;
};
