// https through HTTPExchange against a local TLS server whose throw-away
// certificate only a request that is told to trusts, directly and through a
// proxy's CONNECT tunnel.
#include "platform/HTTPExchange.h"

#include "support/LocalHTTPServer.h"
#include "support/LocalTunnelProxy.h"
#include "support/SelfSignedCertificate.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

using CantreloTest::LocalHTTPServer;
using CantreloTest::LocalTunnelProxy;
using CantreloTest::SelfSignedCertificate;

TEST(HTTPExchangeTLS, OnlyATrustedCertificateGetsTheRequestThrough)
{
    // One localhost certificate serves all four cases, and its error text explains a null
    // identity.
    const SelfSignedCertificate& identity = SelfSignedCertificate::ForLocalHost();
    ASSERT_FALSE(identity.IsNull()) << identity.error.toStdString();
    struct Case
    {
        const char* name;
        bool viaProxy;
        bool trusted;
    };
    // The cases cross a direct or tunnelled connection with a trusted or untrusted certificate.
    const Case cases[] = {
        {"direct, trusted", false, true},
        {"direct, untrusted", false, false},
        {"tunnelled, trusted", true, true},
        {"tunnelled, untrusted", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server and proxy for each case make the requests and tunnels checked below belong
        // to that case alone.
        LocalHTTPServer server(LocalHTTPServer::Transport::TLS);
        server.SetReply(QStringLiteral("/secure.php"), "<secure/>");
        LocalTunnelProxy proxy;

        HTTPExchange::Request request;
        request.URL = QUrl(server.BaseURL() + QStringLiteral("/secure.php"));
        if (c.viaProxy)
            request.Proxy = {QStringLiteral("127.0.0.1"), proxy.Port()};
        if (c.trusted)
            request.ExtraTrustedCertificates = {identity.certificate.toPem()};

        HTTPExchange exchange;
        QByteArray body;
        int heads = 0;
        QObject::connect(&exchange, &HTTPExchange::HeadReceived, [&heads] { ++heads; });
        QObject::connect(&exchange, &HTTPExchange::BodyReceived, [&body](const QByteArray& data) { body += data; });
        QSignalSpy finished(&exchange, &HTTPExchange::Finished);
        exchange.Start(request);
        ASSERT_TRUE(finished.wait(10'000));
        // The failure is the first argument of the first Finished signal.
        const auto failure = finished.first().first().value<HTTPExchange::Failure>();

        EXPECT_EQ(proxy.tunnels,
            c.viaProxy ? QList<QByteArray>{"127.0.0.1:" + QByteArray::number(server.Port())} : QList<QByteArray>{});
        if (c.trusted) {
            EXPECT_EQ(failure, HTTPExchange::Failure::None) << exchange.ErrorString().toStdString();
            EXPECT_EQ(exchange.Status(), 200);
            EXPECT_EQ(body, "<secure/>");
            ASSERT_EQ(server.requests.size(), 1);
            EXPECT_FALSE(server.requests.first().proxied) << "the proxy sees only the tunnel";
        } else {
            // An untrusted certificate fails the handshake with Protocol, and the message names
            // the certificate, before any head or body could arrive.
            EXPECT_EQ(failure, HTTPExchange::Failure::Protocol);
            const QString error = exchange.ErrorString();
            EXPECT_TRUE(error.startsWith(QStringLiteral("The secure connection to the server failed: "))
                && error.contains(QStringLiteral("certificate"), Qt::CaseInsensitive))
                << error.toStdString();
            EXPECT_EQ(heads, 0);
            EXPECT_TRUE(body.isEmpty());
            EXPECT_TRUE(server.requests.isEmpty()) << "nothing is sent to an unverified server";
        }
    }
}
