/*
 * Builds the sheet's controls and a ServerSyncClient, then runs one request at a time. Sync clears
 * the editor's selection, posts a form body built from all the songs and shows an indeterminate
 * progress bar. Every result of the client first resets the controls. A failed result is then
 * reported, and a whole reply is parsed and merged by ServerSyncReply with the three boxes'
 * options before the sheet closes. The songs come through ShowFor, and without them Sync does
 * nothing. Closing cancels the client so a late reply is never merged.
 */
#include "sets/wndServerSync.h"

#include "core/GlobalMethods.h"
#include "core/ReplyExcerpt.h"
#include "platform/DebugLog.h"
#include "sets/ServerSyncForm.h"
#include "sets/ServerSyncReply.h"
#include "sets/ServerSyncSongs.h"
#include "ui/windows/ApplicationIconCanvasFactory.h"
#include "ui/windows/PlacedControlsVLX.h"
#include "ui/windows/UniversalWidgetExtension.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

namespace {

// At most this many bytes of an unreadable reply are shown to the user.
constexpr qsizetype kShownReplyBytes = 512;

QString SyncMessage(const QString& heading, const QString& explanation)
{
    // The heading, a blank line, then the explanation.
    return heading + GlobalMethods::EndOfLine() + GlobalMethods::EndOfLine() + explanation;
}

// The start of the body as a few short lines of plain text, and "...".
QString Excerpt(const QByteArray& body)
{
    // Only the first kShownReplyBytes bytes are decoded and passed to ReplyExcerpt.
    QString excerpt = ReplyExcerpt::Of(QString::fromUtf8(body.left(kShownReplyBytes)));
    // U+2026 is the single-character ellipsis; it is dropped so the excerpt ends with just one
    // "..." marker.
    if (excerpt.endsWith(QChar(0x2026)))
        excerpt.chop(1);
    return excerpt + QStringLiteral("...");
}

QString FailureText(const ServerSyncClient::Result& result)
{
    // The closing line shared by the error-status, timeout and too-large failures.
    const QString unchanged = QStringLiteral("Your songs were not changed. Please try again later.");
    switch (result.Kind) {
    case ServerSyncClient::Outcome::HttpError:
        return SyncMessage(QStringLiteral("Failed to sync with the server, which answered with an error (status %1).")
                               .arg(result.Status),
            unchanged);
    case ServerSyncClient::Outcome::TimedOut:
        return SyncMessage(QStringLiteral("Failed to sync with the server, which did not answer in time."), unchanged);
    case ServerSyncClient::Outcome::TooLarge:
        return SyncMessage(QStringLiteral("Failed to sync with the server, whose answer was too large."), unchanged);
    // A connection failure shows the client's own error text and different advice in place of the
    // shared line.
    case ServerSyncClient::Outcome::ConnectionError:
        return SyncMessage(QStringLiteral("Failed to connect to the server."),
            result.Error + GlobalMethods::EndOfLine()
                + QStringLiteral("Your songs were not changed. Please check your Internet connection "
                                 "and try again."));
    case ServerSyncClient::Outcome::Reply:
    // FailureText is never called for these two, which fall through to an empty text.
    case ServerSyncClient::Outcome::Incomplete:
        break;
    }
    return {};
}

} // namespace

wndServerSync::wndServerSync(QWidget* parent)
    : WindowVLX(parent)
{
    setObjectName(QStringLiteral("wndServerSync"));
    setWindowTitle(QStringLiteral("Sync with Server"));
    // A sheet with no title-bar boxes that is left out of the Window menu.
    SetFrameType(FrameTypeVLX::Sheet);
    SetHasCloseBoxVLX(false);
    SetHasMinimizeBoxVLX(false);
    SetHasMaximizeBoxVLX(false);
    IncludeInWindowMenu = false;
    resize(500, 223);
    SetResizeableVLX(false);

    auto* content = new QWidget(this);
    setCentralWidget(content);
    mAppIcon = CreateApplicationIconCanvasVLX(content);
    mAppIcon->setObjectName(QStringLiteral("cvsAppIcon"));
    mAppIcon->setGeometry(20, 14, 64, 64);
    mAppIcon->setFocusPolicy(Qt::NoFocus);

    mBigInfo = new QLabel(QStringLiteral("Synchronize your theme song data with the Velmora Software server to help "
                                         "build a database of hints, and auto-fill ones you may be missing."),
        content);
    mBigInfo->setObjectName(QStringLiteral("lblBigInfo"));
    mBigInfo->setTextFormat(Qt::PlainText);
    mBigInfo->setWordWrap(true);
    mBigInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mBigInfo->setTextInteractionFlags(Qt::NoTextInteraction);
    QFont bold = UniversalExtension::SystemFontVLX();
    bold.setBold(true);
    mBigInfo->setFont(bold);
    mBigInfo->setGeometry(96, 14, 384, 51);

    mUpdateSongHints = PlacedCheckBoxVLX(content, QStringLiteral("chkUpdateSongHints"),
        QStringLiteral("Update song hints"), QRect(96, 90, 384, 20), true);
    // Placed indented under "Update song hints", but all three boxes are read on their own when
    // the reply is merged.
    mHintsReplaceOnlyIfEmpty = PlacedCheckBoxVLX(content, QStringLiteral("chkHintsReplaceOnlyIfEmpty"),
        QStringLiteral("Only replace my hints if I do not have any"), QRect(116, 114, 364, 20), false);
    mUpdateSongNames = PlacedCheckBoxVLX(content, QStringLiteral("chkUpdateSongNames"),
        QStringLiteral("Update song names"), QRect(96, 142, 384, 20), true);
    mCancel =
        PlacedPushButtonVLX(content, QStringLiteral("btnCancel"), QStringLiteral("Cancel"), QRect(96, 182, 80, 20));
    mStatus = new QProgressBar(content);
    mStatus->setObjectName(QStringLiteral("progStatus"));
    mStatus->setGeometry(188, 183, 200, 20);
    // A range of 0 to 0 makes the bar an indeterminate busy indicator; it stays hidden until a
    // request starts.
    mStatus->setRange(0, 0);
    mStatus->setTextVisible(false);
    mStatus->hide();
    mSync = PlacedPushButtonVLX(content, QStringLiteral("btnSync"), QStringLiteral("Sync"), QRect(400, 182, 80, 20));
    SetDefaultButtonVLX(mSync);
    SetCancelButtonVLX(mCancel);
    setTabOrder(mUpdateSongHints, mHintsReplaceOnlyIfEmpty);
    setTabOrder(mHintsReplaceOnlyIfEmpty, mUpdateSongNames);
    setTabOrder(mUpdateSongNames, mCancel);
    setTabOrder(mCancel, mSync);

    // A child of the sheet, so the client is destroyed with it.
    mClient = new ServerSyncClient(this);
    mClient->setObjectName(QStringLiteral("sktVelmora"));

    connect(mSync, &QPushButton::clicked, this, [this] { btnSync_Action(); });
    connect(mCancel, &QPushButton::clicked, this, [this] { btnCancel_Action(); });
    // Every result of the client arrives through this connection.
    connect(mClient, &ServerSyncClient::Finished, this,
        [this](const ServerSyncClient::Result& result) { sktVelmora_PageReceived(result); });
}

wndServerSync::~wndServerSync() = default;

void wndServerSync::ShowFor(WindowVLX* editor, std::unique_ptr<ServerSyncSongs> songs)
{
    // wParent is what the editor's CloseSyncSheets matches to find its own sheets.
    wParent = editor;
    mSongs = std::move(songs);
    ShowWithin(editor, -1);
}

void wndServerSync::btnSync_Action()
{
    // Does nothing before ShowFor has given songs, or while a request is under way, so one sheet
    // never has two requests at once.
    if (!mSongs || mClient->Busy())
        return;
    mSongs->ClearSelection();
    // The body is built from the songs as they are at the click; edits made while the request runs
    // are not sent.
    const QByteArray body = ServerSyncForm::Body(mSongs->Songs());
    mStatus->show();
    mSync->setEnabled(false);
    mClient->Post(body);
}

void wndServerSync::btnCancel_Action()
{
    close();
}

void wndServerSync::Event_Close()
{
    // A reply that arrives after this is never merged.
    mClient->Cancel();
    WindowVLX::Event_Close();
}

void wndServerSync::ResetSocket()
{
    // Runs first for every result, so whatever the outcome the bar is hidden and Sync is enabled
    // again.
    mClient->Cancel();
    mStatus->hide();
    mSync->setEnabled(true);
}

bool wndServerSync::Report(const QString& message)
{
    // Only the message's first line goes to the log; the full text goes to the box.
    DebugLog::Write(QStringLiteral("Server sync: ") + message.section(GlobalMethods::EndOfLine(), 0, 0));
    // The sheet may be closed or deleted while the box is up: the QPointer notices deletion and
    // bClosedForSure notices a close.
    QPointer<wndServerSync> self(this);
    GlobalMethods::MsgBoxVLX(message, false, true);
    return self && !bClosedForSure;
}

void wndServerSync::sktVelmora_PageReceived(const ServerSyncClient::Result& result)
{
    ResetSocket();
    // A result for a sheet already closed, or one without songs, is dropped once the controls are
    // reset.
    if (bClosedForSure || !mSongs)
        return;
    // Any outcome other than a reply, whole or broken off, is a connection or server failure with
    // its own text.
    if (result.Kind != ServerSyncClient::Outcome::Reply && result.Kind != ServerSyncClient::Outcome::Incomplete) {
        Report(FailureText(result));
        return;
    }
    // What came of a reply that the server broke off is never merged, even
    // when it happens to be a whole document.
    const auto updates =
        result.Kind == ServerSyncClient::Outcome::Reply ? ServerSyncReply::Parse(result.Body) : std::nullopt;
    if (!updates) {
        // The failure shows the start of what the server sent, so the user sees what could not be
        // read.
        QString explanation = Excerpt(result.Body);
        // Why a reply broke off, beneath what came of it.
        if (result.Kind == ServerSyncClient::Outcome::Incomplete && !result.Error.isEmpty())
            explanation += GlobalMethods::EndOfLine() + GlobalMethods::EndOfLine() + result.Error;
        Report(SyncMessage(QStringLiteral("Failed to parse XML from server."), explanation));
        return;
    }
    // The boxes are read when the reply arrives, not at Sync, so a box changed while the request
    // runs still takes effect.
    ServerSyncReply::Options options;
    options.UpdateSongNames = mUpdateSongNames->isChecked();
    options.UpdateSongHints = mUpdateSongHints->isChecked();
    options.HintsReplaceOnlyIfEmpty = mHintsReplaceOnlyIfEmpty->isChecked();
    // Merge writes into the editor's songs through mSongs; Skipped counts reply entries that
    // matched no row of the list.
    const ServerSyncReply::MergeResult merged = ServerSyncReply::Merge(*updates, options, *mSongs);
    if (merged.Skipped > 0)
        DebugLog::Write(
            QStringLiteral("Server sync: %1 song(s) of the reply named no row of the list and were skipped.")
                .arg(merged.Skipped));
    // The sheet closes only after a merge; each failure path above returns first and leaves it
    // open for another Sync.
    close();
}
