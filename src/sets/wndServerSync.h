#pragma once

#include "sets/ServerSyncClient.h"
#include "ui/windows/WindowVLX.h"

#include <QtCore/QPointer>

#include <memory>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class ServerSyncSongs;

// The sheet "Sync with Server" of one trivia-set editor: Sync posts the
// editor's whole song list to the maker's server, and the names and hints of
// the server's reply are merged into the editor's songs, as the three boxes
// say, which marks the editor changed; nothing is saved. A reply that cannot
// be merged (not XML, broken off, an error status, too large) and a failed or
// timed-out connection are reported, change nothing and leave the sheet ready
// for another Sync. Cancel, the Close command and the editor's closing close the
// sheet at once and drop a request under way. Each Sync with Server command
// opens a new sheet.
class wndServerSync : public WindowVLX
{
    Q_OBJECT

public:
    explicit wndServerSync(QWidget* parent = nullptr);
    ~wndServerSync() override;

    // Gives the sheet the editor's songs and shows it within the editor.
    void ShowFor(WindowVLX* editor, std::unique_ptr<ServerSyncSongs> songs);

    // The editor whose songs are synchronised.
    QPointer<WindowVLX> wParent;

    QWidget* cvsAppIcon() const { return mAppIcon; }
    QLabel* lblBigInfo() const { return mBigInfo; }
    QCheckBox* chkUpdateSongHints() const { return mUpdateSongHints; }
    QCheckBox* chkHintsReplaceOnlyIfEmpty() const { return mHintsReplaceOnlyIfEmpty; }
    QCheckBox* chkUpdateSongNames() const { return mUpdateSongNames; }
    QPushButton* btnCancel() const { return mCancel; }
    QProgressBar* progStatus() const { return mStatus; }
    QPushButton* btnSync() const { return mSync; }
    ServerSyncClient* sktVelmora() const { return mClient; }

    void btnSync_Action();
    void btnCancel_Action();

protected:
    void Event_Close() override;

private:
    void sktVelmora_PageReceived(const ServerSyncClient::Result& result);
    void ResetSocket();
    // Shows the failure; false when the sheet closed meanwhile.
    bool Report(const QString& message);

    std::unique_ptr<ServerSyncSongs> mSongs;
    QWidget* mAppIcon = nullptr;
    QLabel* mBigInfo = nullptr;
    QCheckBox* mUpdateSongHints = nullptr;
    QCheckBox* mHintsReplaceOnlyIfEmpty = nullptr;
    QCheckBox* mUpdateSongNames = nullptr;
    QPushButton* mCancel = nullptr;
    QProgressBar* mStatus = nullptr;
    QPushButton* mSync = nullptr;
    ServerSyncClient* mClient = nullptr;
};
