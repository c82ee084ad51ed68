#pragma once

#include "online/SoftwareUpdatePaneVLX.h"
#include "online/SparkleCheckerVLX.h"
#include "online/UpdateCheckerVLX.h"
#include "online/WebNoticeCheckerVLX.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// Stand-ins for the online clients and the Software Update pane that record
// what they are asked. The two HTTP clients can also write their requests,
// as "update <url>" and "notices <url>", into one shared log, so a test sees
// their order.
namespace CantreloTest {

class FakeUpdateChecker : public UpdateCheckerVLX
{
public:
    explicit FakeUpdateChecker(QStringList* log = nullptr)
        : mLog(log)
    {
    }
    bool IsConnected() const override { return connected; }
    void SetShowAllNotices(bool value) override { showAll = value; }
    void Get(const QString& url) override
    {
        urls.append(url);
        if (mLog != nullptr)
            mLog->append(QStringLiteral("update ") + url);
    }
    bool connected = false;
    bool showAll = false;
    QStringList urls;

private:
    QStringList* mLog;
};

class FakeWebNoticeChecker : public WebNoticeCheckerVLX
{
public:
    explicit FakeWebNoticeChecker(QStringList* log = nullptr)
        : mLog(log)
    {
    }
    bool IsConnected() const override { return connected; }
    void Get(const QString& url) override
    {
        urls.append(url);
        if (mLog != nullptr)
            mLog->append(QStringLiteral("notices ") + url);
    }
    bool connected = false;
    QStringList urls;

private:
    QStringList* mLog;
};

// Starting a check fails with failureText when it is set.
class FakeSparkleChecker : public SparkleCheckerVLX
{
public:
    void SetAutomaticallyChecksForUpdates(bool value) override { automatic = value; }
    void SetFeedURL(const QString& url) override { feed = url; }
    bool UpdateInProgress() const override { return inProgress; }
    bool CheckForUpdates(QString& failure) override { return Start(QStringLiteral("interactive"), failure); }
    bool CheckForUpdatesInBackground(QString& failure) override { return Start(QStringLiteral("background"), failure); }
    void UpdateGUI(const QString& message) override { shown.append(message); }
    bool automatic = true;
    bool inProgress = false;
    QString feed;
    QString failureText;
    QStringList calls;
    QStringList shown;

private:
    bool Start(const QString& kind, QString& failure)
    {
        calls.append(kind);
        failure = failureText;
        return failureText.isEmpty();
    }
};

class FakeSoftwareUpdatePane : public SoftwareUpdatePaneVLX
{
public:
    void ShowChecking() override { ++checking; }
    void ShowProgress(int, int) override { }
    void ShowCheckEnded(const QString& outcome, const QString&) override { shown.append(outcome); }
    void ShowOutcome(const QString& outcome, const QString&) override { shown.append(outcome); }
    void SetCheckAtStartup(bool) override { }
    int checking = 0;
    QStringList shown;
};

} // namespace CantreloTest
