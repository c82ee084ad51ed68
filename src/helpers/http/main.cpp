// cantrelo-http: makes one HTTP exchange for the program (platform/HTTPExchange),
// which starts it as a child and speaks to it through its standard input and
// output (platform/HTTPExchangeWire).
#include "helpers/http/HelperRelay.h"

#include <QtCore/QCoreApplication>

#include <csignal>

int main(int argc, char** argv)
{
    // A program that has gone is seen as a failed write, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
    const QCoreApplication application(argc, argv);
    HelperRelay relay;
    if (!relay.Start())
        return 2;
    return QCoreApplication::exec();
}
