/*
 * Turns each received web-notice reply into at most one notice window. The socket's page and error
 * signals go to the two handlers below. A reply is parsed, then dropped if it is unreadable, holds
 * no notice, is in the user's acknowledged or ignored lists, or is already on screen; otherwise a
 * new window is filled from the reply and the preferences and shown.
 */
#include "online/VelmoraWebNotices.h"

#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "online/WebNoticeLists.h"
#include "online/WebNoticeReply.h"
#include "online/wndWebNotice.h"
#include "platform/DebugLog.h"
#include "ui/controls/edit/HTMLViewerVLX.h"
#include "ui/windows/WindowListVLX.h"

#include <QtWidgets/QCheckBox>

namespace {

// True when a notice window that is not marked closed for sure already carries this number; the
// window list is scanned from its end.
bool IsShown(qint32 id)
{
    const QList<WindowVLX*> windows = WindowListVLX::Windows();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        const auto* notice = qobject_cast<const wndWebNotice*>(*it);
        if (notice != nullptr && !notice->bClosedForSure && notice->ThisUUID == id)
            return true;
    }
    return false;
}

} // namespace

VelmoraWebNotices::VelmoraWebNotices(QObject* parent)
    : HTTPSocketVLX(parent)
{
    // Only the body is passed on; the URL, status and headers are dropped, so a reply is parsed
    // whatever its status.
    connect(this, &HTTPSocketVLX::PageReceived, this,
        [this](const QString&, int, const HTTPSocketVLX::Headers&, const QString& content) {
            Event_PageReceived(content);
        });
    connect(this, &HTTPSocketVLX::Error, this, &VelmoraWebNotices::Event_Error);
}

void VelmoraWebNotices::Event_PageReceived(const QString& content)
{
    const WebNoticeReply::Result reply = WebNoticeReply::Parse(content);
    if (reply.outcome == WebNoticeReply::Outcome::Unreadable) {
        DebugLog::Write(QStringLiteral("Web Notice XML could not be parsed."));
        return;
    }
    if (reply.outcome == WebNoticeReply::Outcome::NoNotice)
        return;
    const qint32 id = reply.notice.UUID;
    // A missing or non-numeric number arrives as 0 and is checked like any other.
    if (WebNoticeLists::IsDealtWith(id) || IsShown(id))
        return;

    auto* window = new wndWebNotice();
    // Raised while the window is filled so that setting the check box does not write the
    // preference back.
    window->AssigningValues = true;
    window->ThisUUID = id;
    window->htmlMessage()->LoadTemporaryPageVLX(reply.notice.Message);
    window->chkShowAnnouncements()->setChecked(
        CorePreferences::GetPrefsBoolValue(PreferenceKeys::WebNoticesCheckEnabled));
    window->AssigningValues = false;
    window->Show(true);
}

void VelmoraWebNotices::Event_Error(qint32 code)
{
    // These two failures are dropped without a log line; every other code is logged.
    if (code == LostConnection || code == NameResolutionError)
        return;
    DebugLog::Write(QStringLiteral("VelmoraWebNotice Error: ") + QString::number(code));
}
