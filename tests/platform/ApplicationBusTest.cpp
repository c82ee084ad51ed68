/*
 * Tests for ApplicationBus on a private session bus. A Service claims a well-known name and
 * answers the org.freedesktop.Application interface. A second program either finds the name owned
 * and hands its document URIs over, or, when nobody answers, claims the name itself. The fixture
 * opens a separately named connection per simulated program and drops them all in TearDown. The
 * name-to-path and path-to-URI helpers are tested without any bus.
 */
#include "platform/ApplicationBus.h"

#include "support/PrivateSessionBus.h"
#include "support/WaitFor.h"

#include <QtCore/QDir>
#include <QtCore/QUrl>
#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusMessage>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The well-known name every test claims or calls; its object path is derived from it.
const QString kName = QStringLiteral("app.cantrelo.Cantrelo");

// Programs on a bus of the test's own, each with a connection of its own.
class ApplicationBusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without a private bus to start, the bus tests are skipped with the reason the bus gives,
        // rather than failing.
        if (!bus.Start())
            GTEST_SKIP() << bus.Reason().toStdString();
    }

    void TearDown() override
    {
        // Qt keeps named connections registered by name, so without disconnecting, the next test's
        // "program-0" would reuse this test's connection.
        for (const QString& name : connections)
            QDBusConnection::disconnectFromBus(name);
    }

    QDBusConnection Connect()
    {
        // Names are numbered by count, giving program-0, program-1 and so on, unique within one
        // test.
        const QString name = QStringLiteral("program-") + QString::number(connections.size());
        connections.append(name);
        QDBusConnection connection = QDBusConnection::connectToBus(bus.Address(), name);
        EXPECT_TRUE(connection.isConnected()) << connection.lastError().message().toStdString();
        return connection;
    }

    // A running program that records what it was handed.
    std::unique_ptr<ApplicationBus::Service> Serve(const QDBusConnection& connection)
    {
        // The first handler receives the URI list of an Open, the second counts activations.
        auto service = std::make_unique<ApplicationBus::Service>(connection, kName,
            ApplicationBus::Handlers{
                [this](const QStringList& uris) { opened.append(uris); }, [this] { ++activated; }});
        EXPECT_EQ(service->Claim(), ApplicationBus::ClaimResult::Owned);
        return service;
    }

    QDBusMessage Call(const QDBusConnection& connection, const QString& member, const QVariantList& arguments)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(
            kName, QStringLiteral("/app/cantrelo/Cantrelo"), QStringLiteral("org.freedesktop.Application"), member);
        call.setArguments(arguments);
        // Blocks for at most 5000 ms waiting for the reply or error.
        return QDBusConnection(connection).call(call, QDBus::Block, 5000);
    }

    CantreloTest::PrivateSessionBus bus;
    QStringList connections;
    QList<QStringList> opened;
    int activated = 0;
};

TEST(ApplicationBusNames, TheObjectPathFollowsTheBusName)
{
    // Dots become slashes under a leading slash, and a hyphen, not allowed in object paths,
    // becomes an underscore: "org.example.my-app" gives "/org/example/my_app".
    EXPECT_EQ(
        ApplicationBus::ObjectPath(QStringLiteral("app.cantrelo.Cantrelo")), QStringLiteral("/app/cantrelo/Cantrelo"));
    EXPECT_EQ(ApplicationBus::ObjectPath(QStringLiteral("org.example.my-app")), QStringLiteral("/org/example/my_app"));
}

// The receiver resolves the path as the sender's command line named it: ".."
// and a link stay for it, relative paths start at the sender's folder.
TEST(ApplicationBusNames, ADocumentURIKeepsThePathAsGiven)
{
    // Characters such as "#", "%" and non-ASCII letters must be percent-encoded in the URI and
    // decode back unchanged; only a relative path is made absolute, against the current folder.
    const struct
    {
        QString given;
        QString path;
    } cases[] = {
        {QStringLiteral("/sets/Linked/../Real"), QStringLiteral("/sets/Linked/../Real")},
        {QStringLiteral("/sets/Pop #1 & 100%"), QStringLiteral("/sets/Pop #1 & 100%")},
        {QStringLiteral("/sets/Élan ♪"), QStringLiteral("/sets/Élan ♪")},
        {QStringLiteral("Quiz"), QDir::currentPath() + QStringLiteral("/Quiz")},
    };
    for (const auto& c : cases) {
        const QString uri = ApplicationBus::DocumentURI(c.given);
        EXPECT_TRUE(uri.startsWith(QStringLiteral("file:///"))) << uri.toStdString();
        // StrictMode rejects badly encoded URIs, so a stray "%" or space in the result would fail
        // here.
        EXPECT_EQ(QUrl(uri, QUrl::StrictMode).toLocalFile(), c.path) << uri.toStdString();
    }
}

TEST_F(ApplicationBusTest, ASecondProgramFindsTheNameOwnedAndHandsItsDocumentsOver)
{
    const QDBusConnection first = Connect();
    const std::unique_ptr<ApplicationBus::Service> running = Serve(first);

    const QDBusConnection second = Connect();
    // Empty handlers, since this second program never gets to serve.
    ApplicationBus::Service another(second, kName, {});
    EXPECT_EQ(another.Claim(), ApplicationBus::ClaimResult::OwnedElsewhere);

    // This thread waits in the call, as a busy program would: the answer
    // comes from the service's own thread all the same.
    const QStringList uris{QStringLiteral("file:///sets/Quiz"), QStringLiteral("file:///sets/Pop%20Hits")};
    QString error;
    // The call waits on this thread; the running service still answers, and any failure text lands
    // in error.
    EXPECT_TRUE(ApplicationBus::HandOver(second, kName, uris, 5000, &error)) << error.toStdString();
    // The handler runs when the reply is processed, so the test waits for it instead of checking
    // at once.
    CANTRELO_WAIT_EQ(opened, QList<QStringList>{uris});
    EXPECT_EQ(activated, 0);

    // Without documents it is only brought forward.
    EXPECT_TRUE(ApplicationBus::HandOver(second, kName, {}, 5000, &error)) << error.toStdString();
    CANTRELO_WAIT_EQ(activated, 1);
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(ApplicationBusTest, TheInterfaceAnswersItsThreeMethodsAndRefusesOtherCalls)
{
    const QDBusConnection first = Connect();
    const std::unique_ptr<ApplicationBus::Service> running = Serve(first);
    const QDBusConnection caller = Connect();

    // Activate takes a dictionary of platform data and gets a normal reply.
    EXPECT_EQ(Call(caller, QStringLiteral("Activate"), {QVariantMap()}).type(), QDBusMessage::ReplyMessage);
    const QDBusMessage action = Call(caller, QStringLiteral("ActivateAction"),
        {QStringLiteral("quit"), QVariant::fromValue(QVariantList()), QVariantMap()});
    // Actions are refused with InvalidArgs.
    EXPECT_EQ(action.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(action.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
    const QDBusMessage wrong = Call(caller, QStringLiteral("Open"), {QStringLiteral("file:///sets/Quiz")});
    EXPECT_EQ(wrong.type(), QDBusMessage::ErrorMessage) << "Open takes a list and platform data";
    // Quit is not part of the interface and so comes back as an error.
    EXPECT_EQ(Call(caller, QStringLiteral("Quit"), {}).type(), QDBusMessage::ErrorMessage);
    // Of the four calls only Activate reached a handler, and none of them opened anything.
    CANTRELO_WAIT_EQ(activated, 1);
    EXPECT_TRUE(opened.isEmpty());

    QDBusMessage introspect = QDBusMessage::createMethodCall(kName, QStringLiteral("/app/cantrelo/Cantrelo"),
        QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
    const QDBusMessage xml = QDBusConnection(caller).call(introspect, QDBus::Block, 5000);
    ASSERT_EQ(xml.type(), QDBusMessage::ReplyMessage);
    // Introspection must describe the served interface by name.
    EXPECT_TRUE(xml.arguments().value(0).toString().contains(QStringLiteral("org.freedesktop.Application")));
}

TEST_F(ApplicationBusTest, TheNameIsFreeOnceTheProgramHasEnded)
{
    const QDBusConnection first = Connect();
    auto running = Serve(first);
    // Destroying the service gives the name up, so HandOver finds no owner and a new Service owns
    // it.
    running.reset();
    const QDBusConnection second = Connect();
    EXPECT_FALSE(ApplicationBus::HandOver(second, kName, {}, 5000)) << "nobody answers for the name";
    ApplicationBus::Service next(second, kName, {});
    EXPECT_EQ(next.Claim(), ApplicationBus::ClaimResult::Owned);
}

TEST(ApplicationBusWithoutBus, NoBusMeansTheProgramRunsOnItsOwn)
{
    // An address pointing at a socket that does not exist yields a disconnected connection.
    const QDBusConnection none =
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("no-bus"));
    ApplicationBus::Service service(none, kName, {});
    // On such a connection claiming reports Unavailable, so the program runs on its own, and
    // HandOver fails with a message.
    EXPECT_EQ(service.Claim(), ApplicationBus::ClaimResult::Unavailable);
    QString error;
    EXPECT_FALSE(ApplicationBus::HandOver(none, kName, {QStringLiteral("file:///sets/Quiz")}, 1000, &error));
    EXPECT_FALSE(error.isEmpty());
    // The named connection stays registered in Qt even when not connected, so it is dropped by
    // name.
    QDBusConnection::disconnectFromBus(QStringLiteral("no-bus"));
}

} // namespace
