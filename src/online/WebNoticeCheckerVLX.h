#pragma once

#include <QtCore/QString>

// The web-notice HTTP client: fetches the maker's news item for this product.
class WebNoticeCheckerVLX
{
public:
    virtual ~WebNoticeCheckerVLX();
    virtual bool IsConnected() const = 0;
    virtual void Get(const QString& url) = 0;
};
