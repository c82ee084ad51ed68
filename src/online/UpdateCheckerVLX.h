#pragma once

#include <QtCore/QString>

// The own update feed's HTTP client, as the update trigger drives it: one
// request at a time, whose reply the client parses and reports itself.
class UpdateCheckerVLX
{
public:
    virtual ~UpdateCheckerVLX();
    // A request is running.
    virtual bool IsConnected() const = 0;
    // True: every outcome of the next reply is shown to the user.
    virtual void SetShowAllNotices(bool value) = 0;
    virtual void Get(const QString& url) = 0;
};
