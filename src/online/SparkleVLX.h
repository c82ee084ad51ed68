#pragma once

#include "online/SoftwareUpdatePaneVLX.h"
#include "online/SparkleCheckerVLX.h"
#include "online/SparkleUpdaterBackend.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>

#include <functional>
#include <memory>

// The update framework's wrapper: points the framework's updater at the
// feed, records every outcome that the framework reports in the same
// preferences and Software Update panes as the program's own check, and
// lets the program quit in order before the framework relaunches it.
class SparkleVLX : public QObject, public SparkleCheckerVLX
{
    Q_OBJECT

public:
    SparkleVLX(std::unique_ptr<SparkleUpdaterBackend> backend, SoftwareUpdatePanesVLX panes,
        std::function<void()> performAlmostQuit, QObject* parent = nullptr);
    ~SparkleVLX() override;

    // Looks for "Sparkle.framework" beside the program and loads it with the
    // loader; nullptr when it is not found, does not load or there is no
    // loader, with the failure's text when loading raised one.
    static std::unique_ptr<SparkleVLX> Load(const SparkleBackendLoader& loader, SoftwareUpdatePanesVLX panes,
        std::function<void()> performAlmostQuit, QString& failure);

    void SetAutomaticallyChecksForUpdates(bool value) override;
    void SetFeedURL(const QString& url) override;
    bool UpdateInProgress() const override;
    bool CheckForUpdates(QString& failure) override;
    bool CheckForUpdatesInBackground(QString& failure) override;
    void UpdateGUI(const QString& message) override;

    // The framework's events.
    void Event_updaterDidNotFindUpdate();
    void Event_didFindValidUpdate(const QString& displayVersionString);
    // hasItemList: the appcast came with an item list (possibly empty).
    void Event_didFinishLoadingAppcast(bool hasItemList);
    void Event_updaterWillRelaunchApplication();

private:
    std::unique_ptr<SparkleUpdaterBackend> mBackend;
    SoftwareUpdatePanesVLX mPanes;
    std::function<void()> mPerformAlmostQuit;
};
