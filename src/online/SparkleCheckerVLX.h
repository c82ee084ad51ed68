#pragma once

#include <QtCore/QString>

// The update framework's wrapper; only made when a framework was loaded.
class SparkleCheckerVLX
{
public:
    virtual ~SparkleCheckerVLX();
    virtual void SetAutomaticallyChecksForUpdates(bool value) = 0;
    virtual void SetFeedURL(const QString& url) = 0;
    virtual bool UpdateInProgress() const = 0;
    // Both return false with the failure's text when the framework raised one.
    virtual bool CheckForUpdates(QString& failure) = 0;
    virtual bool CheckForUpdatesInBackground(QString& failure) = 0;
    // Records a message as the outcome of the last check.
    virtual void UpdateGUI(const QString& message) = 0;
};
