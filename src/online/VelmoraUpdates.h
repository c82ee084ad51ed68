#pragma once

#include "online/HTTPSocketVLX.h"
#include "online/SoftwareUpdatePaneVLX.h"
#include "online/UpdateCheckerVLX.h"

#include <QtCore/QDateTime>

// The program's own update check: one request to the maker's version feed,
// whose reply is compared with the running version. The outcome is stored
// ("SoftwareUpdateLastMsg", and "SoftwareUpdateLastCheck" for a received
// reply), written into the open Software Update panes, and shown: a newer
// version in an Update Available window (unless it is the ignored one and
// the user did not ask), any other outcome of a received reply in a message
// box when the user asked. A failed request stores its failure too and shows
// it in the panes; when the user asked and no pane is open, in a message box.
class VelmoraUpdates : public HTTPSocketVLX, public UpdateCheckerVLX
{
    Q_OBJECT

public:
    explicit VelmoraUpdates(SoftwareUpdatePanesVLX panes = {}, QObject* parent = nullptr);

    bool IsConnected() const override { return HTTPSocketVLX::IsConnected(); }
    void SetShowAllNotices(bool value) override { showAllNotices = value; }
    void Get(const QString& url) override { HTTPSocketVLX::Get(url); }

    // Reads a reply and acts on it; returns the outcome text.
    QString ParsePage(const QString& content);

    bool showAllNotices = false;

private:
    void Event_Connected();
    void Event_ReceiveProgress(qint64 bytesReceived, qint64 totalBytes, const QByteArray& data);
    void Event_PageReceived(
        const QString& url, int status, const HTTPSocketVLX::Headers& headers, const QString& content);
    void Event_Error(qint32 code);
    void OfferUpdate(const QString& version, const QString& macpath, const QString& releaseNotes);
    static QString ErrorTitle(qint32 code);
    static void TellOutcome(const QString& outcome);
    QList<SoftwareUpdatePaneVLX*> Panes() const;

    SoftwareUpdatePanesVLX mPanes;
    qint32 iTotalBytesReceived = 0;
};
