#pragma once

#include "online/HTTPSocketVLX.h"
#include "online/WebNoticeCheckerVLX.h"

// The program's web-notice client. It reads the maker's reply and shows the
// latest notice in a web-notice window, unless the user has acknowledged or
// ignored it or a window already shows it. Failures are silent: at most a
// line in the debug log. One instance lives for the whole run.
class VelmoraWebNotices : public HTTPSocketVLX, public WebNoticeCheckerVLX
{
    Q_OBJECT

public:
    explicit VelmoraWebNotices(QObject* parent = nullptr);

    bool IsConnected() const override { return HTTPSocketVLX::IsConnected(); }
    void Get(const QString& url) override { HTTPSocketVLX::Get(url); }

    void Event_PageReceived(const QString& content);
    void Event_Error(qint32 code);
};
