// The start routine's claim of the program's bus name, in one process with
// two connections to a bus of the test's own: what a second launch hands
// over, the running program opens as it opens its command line.
#include "ShellFixture.h"

#include "app/App.h"
#include "app/SingleInstance.h"
#include "app/Startup.h"
#include "support/PrivateSessionBus.h"
#include "support/WaitFor.h"
#include "ui/windows/WindowListVLX.h"

#include <QtCore/QDir>
#include <QtDBus/QDBusConnection>
#include <QtWidgets/QApplication>

namespace {

// Each test gets a private session bus and a finished start-up with no windows open. Opening a
// trivia set makes a plain window that carries the set's folder, and that folder is recorded in
// editors, so a test can see which sets the running program opened.
class SingleInstanceTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // Without a private bus, for example when no bus daemon is available, the test is skipped
        // with the bus's own reason instead of failing.
        if (!bus.Start())
            GTEST_SKIP() << bus.Reason().toStdString();
        ASSERT_TRUE(Startup::LoadEssentials());
        ASSERT_TRUE(Startup::StandardInitialize(true, true));
        // Start-up shows the New Game window; closing it gives each test an empty window list,
        // which the test that finds no window open relies on.
        CloseAllWindows();
        // Drops what start-up recorded, so each test counts only the messages its own hand-over
        // causes.
        messages.clear();
        ShellServices::TriviaSetHooks& sets = services.Shell.TriviaSets;
        sets.CreateEditor = [this](const QString& folder) {
            auto* editor = new WindowVLX();
            editor->SetWindowFileVLX(folder);
            editors.append(folder);
            return editor;
        };
        sets.IsEditor = [](const WindowVLX* window) { return !window->GetWindowFileVLX().isEmpty(); };
        Composition::Install(services);
    }

    void TearDown() override
    {
        // The running side's service is released before its "first" connection and the second
        // launch's connection are dropped, and only then is the shared fixture torn down.
        running.service.reset();
        for (const char* name : {"first", "second"})
            QDBusConnection::disconnectFromBus(QString::fromLatin1(name));
        ShellFixture::TearDown();
    }

    QDBusConnection Connect(const char* name)
    {
        return QDBusConnection::connectToBus(bus.Address(), QString::fromLatin1(name));
    }

    // A second launch: handed over, it keeps nothing of the bus.
    bool SecondLaunchHandsOver(const QStringList& documents)
    {
        // A connection of its own, named "second", lets this one process act as a separate launch
        // on the same bus.
        const SingleInstance::Outcome second = SingleInstance::Start(Connect("second"), documents);
        return second.handedOver && second.service == nullptr;
    }

    CantreloTest::PrivateSessionBus bus;
    SingleInstance::Outcome running;
    QStringList editors;
};

TEST_F(SingleInstanceTest, TheSecondLaunchsDocumentsOpenInTheRunningProgramAsItsOwnCommandLineWould)
{
    // The first start, with no documents, must claim the name itself instead of handing over.
    running = SingleInstance::Start(Connect("first"), {});
    ASSERT_FALSE(running.handedOver);
    ASSERT_NE(running.service, nullptr) << "it answers for the name";
    // A window already in front, so that the test can check the handed-over set's editor is raised
    // above it.
    auto* other = new WindowVLX();
    other->Show(true);

    const QString set = MakeFolder(QStringLiteral("Sets/Quiz Night"), true, true);
    const QString missing = QDir(temp.path()).filePath(QStringLiteral("Sets/Gone"));
    const QString previous = QDir::currentPath();
    // "Quiz Night" is relative, so it is resolved against this folder; the previous current folder
    // is restored right after the hand-over.
    ASSERT_TRUE(QDir::setCurrent(QDir(temp.path()).filePath(QStringLiteral("Sets"))));
    EXPECT_TRUE(SecondLaunchHandsOver({QStringLiteral("Quiz Night"), missing}));
    QDir::setCurrent(previous);

    // Only the existing set opens an editor, under its canonical path; the missing folder yields
    // exactly one message instead.
    CANTRELO_WAIT_EQ(editors, QStringList{QFileInfo(set).canonicalFilePath()});
    CANTRELO_WAIT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first(),
        QStringLiteral("The item \"") + missing
            + QStringLiteral("\" could not be opened.\n\nThere is no file or folder at this location."));
    EXPECT_EQ(WindowListVLX::Windows().first()->GetWindowFileVLX(), QFileInfo(set).canonicalFilePath())
        << "the set's editor is in front";
}

TEST_F(SingleInstanceTest, ALaunchWithoutDocumentsBringsTheRunningProgramForward)
{
    running = SingleInstance::Start(Connect("first"), {});
    ASSERT_NE(running.service, nullptr);
    EXPECT_TRUE(SecondLaunchHandsOver({}));
    // With no window open: the New Game window.
    CANTRELO_WAIT_EQ(OpenStandInGameSetupWindows(), 1);

    // With windows open, the front one is raised as it is; nothing opens.
    auto* editor = new WindowVLX();
    editor->SetWindowFileVLX(MakeFolder(QStringLiteral("Sets/Quiz"), true, true));
    editor->Show(true);
    const QList<WindowVLX*> before = WindowListVLX::Windows();
    EXPECT_TRUE(SecondLaunchHandsOver({}));
    // The handler was posted as the call was answered.
    QCoreApplication::sendPostedEvents();
    // The same windows in the same order: the front window was already frontmost, and nothing was
    // created.
    EXPECT_EQ(WindowListVLX::Windows(), before);
    EXPECT_EQ(OpenStandInGameSetupWindows(), 1) << "no second one";
    EXPECT_TRUE(editors.isEmpty());
}

TEST_F(SingleInstanceTest, WithoutASessionBusTheProgramRunsOnItsOwn)
{
    // An address with no bus behind it, so the connection can never be made.
    const QDBusConnection none =
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("first"));
    const SingleInstance::Outcome outcome =
        SingleInstance::Start(none, {MakeFolder(QStringLiteral("Quiz"), true, true)});
    // Neither handed over nor serving: the caller goes on as a lone program.
    EXPECT_FALSE(outcome.handedOver);
    EXPECT_EQ(outcome.service, nullptr);
    EXPECT_TRUE(editors.isEmpty()) << "the start routine opens them itself";
}

} // namespace
