#pragma once

#include "helpers/http/HTTPSocketExchange.h"
#include "platform/HTTPExchangeWire.h"

#include <QtCore/QObject>

class QSocketNotifier;

// The helper program: reads its one request from standard input, makes the
// exchange and writes each of its events to standard output, at the pace the
// program reads them; quits when the exchange has finished or the program has
// closed its end of standard input.
class HelperRelay : public QObject
{
public:
    // Reads the request; false when standard input held none.
    bool Start();

private:
    void Write(HTTPExchangeWire::Message type, const QByteArray& payload);
    void Exchange_Finished();
    void Input_Activated();

    HTTPSocketExchange mExchange;
    QSocketNotifier* mInput = nullptr;
};
