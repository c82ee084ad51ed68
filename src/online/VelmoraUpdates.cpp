/*
 * Runs the program's own update check on HTTPSocketVLX by listening to its own signals. Byte
 * progress drives every open pane's progress bar. A received page is parsed through UpdateFeed,
 * and the outcome is stored in the preferences with the check time. A socket error stores an error
 * outcome instead. Either way, every open pane's checking state is ended. When showAllNotices is
 * set, outcomes are also told in a message box, or a found update is offered in an Update
 * Available window.
 */
#include "online/VelmoraUpdates.h"

#include "core/CorePreferences.h"
#include "core/ErrorCodeHandler.h"
#include "core/GlobalMethods.h"
#include "core/PreferenceKeys.h"
#include "files/XMLExtension.h"
#include "online/UpdateFeed.h"
#include "online/wndUpdateAvailable.h"
#include "platform/ApplicationInfo.h"
#include "platform/MicrosecondClock.h"
#include "ui/controls/edit/HTMLViewerVLX.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

} // namespace

VelmoraUpdates::VelmoraUpdates(SoftwareUpdatePanesVLX panes, QObject* parent)
    : HTTPSocketVLX(parent)
    , mPanes(std::move(panes))
{
    connect(this, &HTTPSocketVLX::Connected, this, &VelmoraUpdates::Event_Connected);
    connect(this, &HTTPSocketVLX::ReceiveProgress, this, &VelmoraUpdates::Event_ReceiveProgress);
    connect(this, &HTTPSocketVLX::PageReceived, this, &VelmoraUpdates::Event_PageReceived);
    connect(this, &HTTPSocketVLX::Error, this, &VelmoraUpdates::Event_Error);
}

QList<SoftwareUpdatePaneVLX*> VelmoraUpdates::Panes() const
{
    // With no callback there are no panes; null entries are removed so callers need not check.
    QList<SoftwareUpdatePaneVLX*> panes = mPanes ? mPanes() : QList<SoftwareUpdatePaneVLX*>();
    panes.removeAll(nullptr);
    return panes;
}

void VelmoraUpdates::Event_Connected()
{
    // Restarts the byte count for each request.
    iTotalBytesReceived = 0;
}

void VelmoraUpdates::Event_ReceiveProgress(qint64 bytesReceived, qint64 totalBytes, const QByteArray& data)
{
    Q_UNUSED(data);
    iTotalBytesReceived = qint32(std::clamp<qint64>(bytesReceived, 0, std::numeric_limits<qint32>::max()));
    const bool known = totalBytes > 0;
    // For example, 512 of 2048 bytes gives 25. An unknown total sends value 0 with maximum 0, an
    // indeterminate bar. The result never exceeds 100.
    const int value =
        known ? int(std::lround(std::clamp(double(iTotalBytesReceived) / double(totalBytes) * 100.0, 0.0, 100.0))) : 0;
    for (SoftwareUpdatePaneVLX* pane : Panes())
        pane->ShowProgress(value, known ? 100 : 0);
}

void VelmoraUpdates::Event_PageReceived(
    const QString& url, int status, const HTTPSocketVLX::Headers& headers, const QString& content)
{
    Q_UNUSED(url);
    // The HTTP status is not consulted; the outcome depends only on the content.
    Q_UNUSED(status);
    Q_UNUSED(headers);
    const QDateTime now = MicrosecondClock::Now();
    // Parsing comes first and may already open the update window or a message box before the
    // outcome is stored.
    const QString outcome = ParsePage(content);
    CorePreferences::SetPrefsValue(PreferenceKeys::SoftwareUpdateLastMsg, outcome);
    CorePreferences::SetPrefsValue(
        PreferenceKeys::SoftwareUpdateLastCheck, CorePreferences::DateToTotalSeconds(now), false);
    const QString stored = CorePreferences::GetPrefsStrValue(PreferenceKeys::SoftwareUpdateLastMsg);
    const QString checked = XMLExtension::NiceDateVLX(now, true);
    for (SoftwareUpdatePaneVLX* pane : Panes())
        pane->ShowCheckEnded(stored, checked);
}

void VelmoraUpdates::Event_Error(qint32 code)
{
    // Only "Error: " and the title are stored; the network layer's reason is added for display
    // only.
    CorePreferences::SetPrefsValue(PreferenceKeys::SoftwareUpdateLastMsg, QStringLiteral("Error: ") + ErrorTitle(code));
    QString outcome = CorePreferences::GetPrefsStrValue(PreferenceKeys::SoftwareUpdateLastMsg);
    // The reason is shown beneath the stored outcome, not kept with it.
    const QString reason = ErrorString();
    if (!reason.isEmpty())
        outcome += GlobalMethods::EndOfLine() + reason;
    const QList<SoftwareUpdatePaneVLX*> panes = Panes();
    for (SoftwareUpdatePaneVLX* pane : panes)
        pane->ShowCheckEnded(outcome, QString());
    // The message box appears only when no pane is open to show the error.
    if (panes.isEmpty() && showAllNotices)
        TellOutcome(outcome);
}

QString VelmoraUpdates::ErrorTitle(qint32 code)
{
    // The socket error texts have no title for a closed connection, which
    // here is a failure of its own: the server closed before a whole reply.
    if (code == HTTPSocketVLX::LostConnection)
        return QStringLiteral("LostConnection (Code 102)");
    // Keeps only the first line of the socket error text as the title.
    return ErrorCodeHandler::GetSocketErrorMsg(code).section(GlobalMethods::EndOfLine(), 0, 0);
}

void VelmoraUpdates::TellOutcome(const QString& outcome)
{
    GlobalMethods::MsgBoxVLX(QStringLiteral("Software Update check has been run.") + GlobalMethods::EndOfLine()
            + GlobalMethods::EndOfLine() + outcome,
        false, true);
}

QString VelmoraUpdates::ParsePage(const QString& content)
{
    const UpdateFeed::Result result =
        UpdateFeed::Parse(content, UpdateFeed::RunningVersion(ApplicationInfo::ShortVersion()));
    if (result.outcome == UpdateFeed::Outcome::Newer) {
        const QString ignored = CorePreferences::GetPrefsStrValue(PreferenceKeys::SoftwareUpdateIgnoreVersion);
        // A newer version is offered unless it is the ignored one; showAllNotices offers it even
        // then. A Newer outcome never reaches TellOutcome.
        if (result.version != ignored || showAllNotices)
            OfferUpdate(result.version, result.macpath, result.releaseNotes);
        return result.text;
    }
    if (showAllNotices)
        TellOutcome(result.text);
    return result.text;
}

void VelmoraUpdates::OfferUpdate(const QString& version, const QString& macpath, const QString& releaseNotes)
{
    auto* window = new wndUpdateAvailable(mPanes);
    QLabel* label = window->lblCurrentVersion();
    // Fills the "^0" placeholder of the label's text with the found version.
    label->setText(label->text().replace(QLatin1String("^0"), version));
    window->downloadURL = macpath;
    window->foundVersion = version;
    // The window's flag is raised while the box is ticked from code, then restored to its earlier
    // value.
    const bool saved = window->assigningValues;
    window->assigningValues = true;
    // Reached with the ignored version only when showAllNotices forced the offer, so the box then
    // shows as already ticked.
    if (CorePreferences::GetPrefsStrValue(PreferenceKeys::SoftwareUpdateIgnoreVersion) == version)
        window->chkDoNotRemind()->setChecked(true);
    window->assigningValues = saved;
    window->htmlReleaseNotes()->LoadTemporaryPageVLX(UpdateFeed::ReleaseNotesPage(releaseNotes));
    window->Show(true);
}
