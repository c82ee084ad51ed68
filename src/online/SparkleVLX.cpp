/*
 * Wraps an update framework backend behind the checker interface. Load builds it only when the
 * framework folder exists and a loader yields a backend. The check calls forward to the backend
 * unchanged. The framework's event methods turn each reported outcome into a message for
 * UpdateGUI. UpdateGUI stores that message and the time in the preferences, then shows them on
 * every open Software Update pane.
 */
#include "online/SparkleVLX.h"

#include "core/CorePreferences.h"
#include "core/GlobalMethods.h"
#include "core/PreferenceKeys.h"
#include "files/FolderItemPaths.h"
#include "files/XMLExtension.h"
#include "platform/DebugLog.h"
#include "platform/MicrosecondClock.h"

#include <QtCore/QFileInfo>

namespace {

// Event traces go to the debug log only while debugging is enabled.
void LogWhileDebugging(const QString& line)
{
    if (GlobalMethods::DebuggingEnabledVLX())
        DebugLog::Write(line);
}

} // namespace

SparkleVLX::SparkleVLX(std::unique_ptr<SparkleUpdaterBackend> backend, SoftwareUpdatePanesVLX panes,
    std::function<void()> performAlmostQuit, QObject* parent)
    : QObject(parent)
    , mBackend(std::move(backend))
    , mPanes(std::move(panes))
    , mPerformAlmostQuit(std::move(performAlmostQuit))
{
}

SparkleVLX::~SparkleVLX() = default;

std::unique_ptr<SparkleVLX> SparkleVLX::Load(const SparkleBackendLoader& loader, SoftwareUpdatePanesVLX panes,
    std::function<void()> performAlmostQuit, QString& failure)
{
    const QString folder = FolderItemExtension::GetFramework(QStringLiteral("Sparkle.framework"));
    // A missing folder or a missing loader returns nullptr without touching failure. Only the
    // loader sets failure's text.
    if (folder.isEmpty() || !QFileInfo(folder).isDir() || !loader)
        return nullptr;
    std::unique_ptr<SparkleUpdaterBackend> backend = loader(folder, failure);
    if (!backend)
        return nullptr;
    return std::make_unique<SparkleVLX>(std::move(backend), std::move(panes), std::move(performAlmostQuit));
}

void SparkleVLX::SetAutomaticallyChecksForUpdates(bool value)
{
    mBackend->SetAutomaticallyChecksForUpdates(value);
}

void SparkleVLX::SetFeedURL(const QString& url)
{
    mBackend->SetFeedURL(url);
}

bool SparkleVLX::UpdateInProgress() const
{
    return mBackend->UpdateInProgress();
}

bool SparkleVLX::CheckForUpdates(QString& failure)
{
    return mBackend->CheckForUpdates(failure);
}

bool SparkleVLX::CheckForUpdatesInBackground(QString& failure)
{
    return mBackend->CheckForUpdatesInBackground(failure);
}

void SparkleVLX::UpdateGUI(const QString& message)
{
    // One timestamp serves both the stored check time and the shown date, so the two agree.
    const QDateTime now = MicrosecondClock::Now();
    CorePreferences::SetPrefsValue(PreferenceKeys::SoftwareUpdateLastMsg, message);
    CorePreferences::SetPrefsValue(
        PreferenceKeys::SoftwareUpdateLastCheck, CorePreferences::DateToTotalSeconds(now), false);
    if (!mPanes)
        return;
    // The panes show the message as the preferences hold it after storing, not the argument
    // itself.
    const QString stored = CorePreferences::GetPrefsStrValue(PreferenceKeys::SoftwareUpdateLastMsg);
    const QString checked = XMLExtension::NiceDateVLX(now, true);
    // The pane list is fetched once per call; null entries are skipped.
    for (SoftwareUpdatePaneVLX* pane : mPanes()) {
        if (pane != nullptr)
            pane->ShowOutcome(stored, checked);
    }
}

void SparkleVLX::Event_updaterDidNotFindUpdate()
{
    LogWhileDebugging(QStringLiteral("updaterDidNotFindUpdate"));
    UpdateGUI(QStringLiteral("No updates are available."));
}

void SparkleVLX::Event_didFindValidUpdate(const QString& displayVersionString)
{
    LogWhileDebugging(QStringLiteral("didFindValidUpdate"));
    UpdateGUI(QStringLiteral("Update to version ") + displayVersionString + QStringLiteral(" available!"));
}

void SparkleVLX::Event_didFinishLoadingAppcast(bool hasItemList)
{
    // With an item list present, the outcome comes from the found or not-found events instead.
    if (!hasItemList)
        UpdateGUI(QStringLiteral("Software update information not found!"));
}

void SparkleVLX::Event_updaterWillRelaunchApplication()
{
    // Without a callback, the relaunch goes ahead with no preparation.
    if (mPerformAlmostQuit)
        mPerformAlmostQuit();
}
