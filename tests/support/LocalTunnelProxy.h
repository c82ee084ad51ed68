#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtNetwork/QTcpServer>

class QTcpSocket;

namespace CantreloTest {

// A local HTTP proxy on 127.0.0.1 (a free port) that tunnels CONNECT
// requests, byte for byte both ways, and records the target of each. It
// tunnels only to ports of 127.0.0.1: any other target, and any other
// request, is refused with 403, so nothing a test sends leaves the machine.
class LocalTunnelProxy : public QObject
{
    Q_OBJECT

public:
    LocalTunnelProxy();

    // The proxy's port on 127.0.0.1.
    quint16 Port() const { return mServer.serverPort(); }

    // The targets of the CONNECT requests so far, as sent ("127.0.0.1:<port>").
    QList<QByteArray> tunnels;

private:
    void Accept();
    void Open(QTcpSocket* client, const QByteArray& target, const QByteArray& early);

    QTcpServer mServer;
};

} // namespace CantreloTest
