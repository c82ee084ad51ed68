#pragma once

#include "online/SoftwareUpdatePaneVLX.h"
#include "ui/windows/ContainerVLX.h"

#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

// The Software Update pane of the Preferences window: what the service does,
// the launch-check option, Check Now, and the outcome and time of the last
// check, or a progress bar while the program's own feed is asked. It keeps
// no state: LoadSettings fills it from the preferences, and the checkers
// write into it while its window is open.
class ccSoftwareUpdate : public ContainerVLX, public SoftwareUpdatePaneVLX
{
    Q_OBJECT

public:
    explicit ccSoftwareUpdate(QWidget* parent = nullptr);

    static constexpr int PanelWidth = 481;
    static constexpr int PanelHeight = 215;

    // Fills the controls from the preferences; writes nothing.
    void LoadSettings();

    QLabel* lblDescription() const { return mDescription; }
    QCheckBox* chkSUCheckAtStartup() const { return mCheckAtStartup; }
    QPushButton* btnUpdateCheck() const { return mUpdateCheck; }
    QFrame* Separator1() const { return mSeparator; }
    QLabel* lblBigInfo(int index) const { return index == 1 ? mLastCheckCaption : nullptr; }
    QLabel* lblLastThisCheck() const { return mLastThisCheck; }
    QProgressBar* progUpdates() const { return mProgress; }
    QLabel* lblLastChecked() const { return mLastChecked; }
    // Why the last check failed, beneath its outcome; hidden while empty.
    QLabel* lblLastReason() const { return mLastReason; }

    void ShowChecking() override;
    void ShowProgress(int value, int maximum) override;
    void ShowCheckEnded(const QString& outcome, const QString& lastChecked) override;
    void ShowOutcome(const QString& outcome, const QString& lastChecked) override;
    void SetCheckAtStartup(bool value) override;

    // What Check Now calls (the program's update trigger, with true).
    static void SetCheckNowHook(std::function<void(bool userAsked)> check);

Q_SIGNALS:
    // The panel has changed its height to make room for a reason, or to
    // give that room back.
    void HeightChanged();

private:
    void chkSUCheckAtStartup_Action();
    void btnUpdateCheck_Action();
    void Event_Open();
    void Event_Resized();
    // Places the reason beneath the outcome and the date or progress bar
    // beneath both, the panel growing by the reason's height.
    void PlaceOutcome();
    int ReasonHeight() const;

    bool assigningValues = false;
    QLabel* mDescription = nullptr;
    QCheckBox* mCheckAtStartup = nullptr;
    QPushButton* mUpdateCheck = nullptr;
    QFrame* mSeparator = nullptr;
    QLabel* mLastCheckCaption = nullptr;
    QLabel* mLastThisCheck = nullptr;
    QProgressBar* mProgress = nullptr;
    QLabel* mLastChecked = nullptr;
    QLabel* mLastReason = nullptr;
};
