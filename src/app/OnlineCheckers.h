#pragma once

#include <QtCore/QString>

// What the update and web-notice triggers need of the online clients, which
// the online services provide.

// The own update feed's HTTP client.
class UpdateCheckerVLX
{
public:
    virtual ~UpdateCheckerVLX() = default;
    // A request is running.
    virtual bool IsConnected() const = 0;
    // True: every outcome of the next reply is shown to the user.
    virtual void SetShowAllNotices(bool value) = 0;
    virtual void Get(const QString& url) = 0;
};

// The web-notice HTTP client.
class WebNoticeCheckerVLX
{
public:
    virtual ~WebNoticeCheckerVLX() = default;
    virtual bool IsConnected() const = 0;
    virtual void Get(const QString& url) = 0;
};

// The update framework's wrapper; only made when a framework was loaded.
class SparkleCheckerVLX
{
public:
    virtual ~SparkleCheckerVLX() = default;
    virtual void SetAutomaticallyChecksForUpdates(bool value) = 0;
    virtual void SetFeedURL(const QString& url) = 0;
    virtual bool UpdateInProgress() const = 0;
    // Both return false with the failure's text when the framework raised one.
    virtual bool CheckForUpdates(QString& failure) = 0;
    virtual bool CheckForUpdatesInBackground(QString& failure) = 0;
    // Records a message as the outcome of the last check.
    virtual void UpdateGUI(const QString& message) = 0;
};

// The Software Update pane of an open Preferences window.
class SoftwareUpdatePaneVLX
{
public:
    virtual ~SoftwareUpdatePaneVLX() = default;
    // Hides the last-checked date, shows an empty progress bar (maximum 100),
    // disables "Check Now" and shows "Checking...".
    virtual void ShowChecking() = 0;
};
