#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>

// The update framework's updater object behind SparkleVLX. No such framework
// exists on this platform, so the program installs no loader and SparkleVLX
// never loads; the interface keeps the wrapper's logic testable.
class SparkleUpdaterBackend
{
public:
    virtual ~SparkleUpdaterBackend();
    virtual void SetAutomaticallyChecksForUpdates(bool value) = 0;
    virtual void SetFeedURL(const QString& url) = 0;
    virtual bool UpdateInProgress() const = 0;
    // Both return false with the framework's failure text when it raised one.
    virtual bool CheckForUpdates(QString& failure) = 0;
    virtual bool CheckForUpdatesInBackground(QString& failure) = 0;
};

// Loads the framework found at a folder: nullptr when it does not load, with
// the failure's text when loading raised one.
using SparkleBackendLoader =
    std::function<std::unique_ptr<SparkleUpdaterBackend>(const QString& frameworkFolder, QString& failure)>;
