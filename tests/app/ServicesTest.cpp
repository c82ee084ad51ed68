/*
 * Tests the services the program installs through its composition record: request addresses,
 * update and web-notice checks, message boxes and questions, the About window, release notes, the
 * preferences pane choice and the build date. Most tests change fields of the fixture's services
 * record and install it with Composition::Install. They then call the entry points of AppMethods,
 * MsgBoxService, Questions or Startup and check the outcome. Outcomes are read from the messages
 * the fixture records, from the checker objects a test hands in, or from the windows that were
 * opened. After each change, the record is installed again before the next call.
 */
#include "ShellFixture.h"
#include "support/FakeOnlineClients.h"

#include "app/App.h"
#include "app/MsgBoxService.h"
#include "app/OnlineRequestURLs.h"
#include "app/Startup.h"
#include "app/UpdateTriggers.h"
#include "app/WindowDisplayServices.h"
#include "app/menuMain.h"
#include "app/wndAbout.h"
#include "core/AppHooks.h"
#include "core/CorePreferences.h"
#include "core/GlobalMethods.h"
#include "core/PreferenceKeys.h"
#include "core/Questions.h"
#include "platform/ApplicationInfo.h"
#include "platform/BuildDate.h"
#include "ui/windows/MsgBoxWindowVLX.h"
#include "ui/windows/SheetHostVLX.h"
#include "ui/windows/WindowListVLX.h"

#include <QtCore/QTimer>
#include <QtCore/QUrlQuery>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

namespace {

using CantreloTest::FakeSoftwareUpdatePane;
using CantreloTest::FakeSparkleChecker;
using CantreloTest::FakeUpdateChecker;
using CantreloTest::FakeWebNoticeChecker;

class ServicesTest : public ShellFixture
{
};

} // namespace

TEST_F(ServicesTest, RequestAddressesCarryTheirKeysInOrder)
{
    // The short version contains a space and a plus, so the FullyDecoded check below shows it was
    // encoded in the query and comes back unchanged.
    services.System.ShortVersion = QStringLiteral("2.0 beta+1");
    Composition::Install(services);
    struct Case
    {
        QString url;
        QString path;
        QStringList keys;
    };
    // Each address must carry its keys in exactly this order. The second key holds the version and
    // the third the platform, which must not be empty.
    const Case cases[] = {
        {OnlineRequestURLs::UpdateFeedURL(), QStringLiteral("/versions.php"),
            {QStringLiteral("fullappname"), QStringLiteral("appversion"), QStringLiteral("sysplatform"),
                QStringLiteral("sysversion")}},
        {OnlineRequestURLs::WebNoticesURL(), QStringLiteral("/webnotices.php"),
            {QStringLiteral("productsku"), QStringLiteral("shortversion"), QStringLiteral("osname"),
                QStringLiteral("osversion")}},
        {OnlineRequestURLs::SparkleFeedURL(), QStringLiteral("/versions-sparkle.php"),
            {QStringLiteral("appname"), QStringLiteral("appversion"), QStringLiteral("sysplatform"),
                QStringLiteral("sysversion")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // StrictMode rejects unencoded invalid characters, so a raw one in the query would make
        // the address invalid.
        const QUrl url(c.url, QUrl::StrictMode);
        ASSERT_TRUE(url.isValid());
        // Scheme plus authority must equal the configured base, so the path and query are all that
        // the request adds.
        EXPECT_EQ(url.scheme() + QStringLiteral("://") + url.authority(), ApplicationInfo::ServerBaseURL());
        EXPECT_EQ(url.path(), c.path);
        const QUrlQuery query(url);
        QStringList keys;
        for (const auto& item : query.queryItems())
            keys.append(item.first);
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(query.queryItemValue(c.keys.at(1), QUrl::FullyDecoded), QStringLiteral("2.0 beta+1"));
        EXPECT_FALSE(query.queryItemValue(c.keys.at(2)).isEmpty());
    }
    // The two feeds give the application name in different capitalisation, each time as the first
    // key.
    EXPECT_TRUE(OnlineRequestURLs::UpdateFeedURL().contains(QStringLiteral("?fullappname=Cantrelo&")));
    EXPECT_TRUE(OnlineRequestURLs::SparkleFeedURL().contains(QStringLiteral("?appname=cantrelo&")));
}

TEST_F(ServicesTest, UpdateChecksRefuseWhileBusyAndTellOnlyTheUserWhoAsked)
{
    CorePreferences::Load();
    // No client in this version: an automatic check stays quiet.
    AppMethods::ShowCheckForUpdates(false);
    EXPECT_TRUE(messages.isEmpty());
    // A client that could not be made: the damaged-copy message, asked or not.
    services.Shell.Online.CreateUpdateChecker = [] { return std::unique_ptr<UpdateCheckerVLX>(); };
    Composition::Install(services);
    AppMethods::ShowCheckForUpdates(false);
    AppMethods::ShowCheckForUpdates(true);
    // One damaged-copy message for each call, the automatic one included.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages.first().startsWith(
        QStringLiteral("Cannot check for updates as this copy of Cantrelo is damaged.\n\n")));

    auto checker = std::make_unique<FakeUpdateChecker>();
    FakeUpdateChecker* fake = checker.get();
    // The checker goes straight into the online state in place of the one that could not be made;
    // fake still points at it so the test can read its recorded calls.
    AppMethods::Online().xUpdateChecker = std::move(checker);
    FakeSoftwareUpdatePane first;
    FakeSoftwareUpdatePane second;
    // Two panes, so the test can see that each one is told about the check.
    services.Shell.Preferences.SoftwareUpdatePanes = [&] { return QList<SoftwareUpdatePaneVLX*>{&first, &second}; };
    Composition::Install(services);

    messages.clear();
    // connected marks a check as running: an automatic check is then dropped silently, an asked
    // one shows the busy message, and neither sends a request.
    fake->connected = true;
    AppMethods::ShowCheckForUpdates(false);
    EXPECT_TRUE(messages.isEmpty());
    AppMethods::ShowCheckForUpdates(true);
    EXPECT_EQ(messages,
        QStringList{QStringLiteral("Cannot check for updates while another update checking process is still active.")});
    EXPECT_TRUE(fake->urls.isEmpty());

    fake->connected = false;
    // Once idle, an asked check sends one request with showAll set and tells each pane once; the
    // automatic check after it sends with showAll false.
    AppMethods::ShowCheckForUpdates(true);
    ASSERT_EQ(fake->urls.size(), 1);
    EXPECT_TRUE(fake->showAll);
    EXPECT_EQ(first.checking, 1);
    EXPECT_EQ(second.checking, 1);
    AppMethods::ShowCheckForUpdates(false);
    EXPECT_FALSE(fake->showAll);
}

TEST_F(ServicesTest, ALoadedUpdateFrameworkTakesOverTheChecks)
{
    auto sparkle = std::make_unique<FakeSparkleChecker>();
    FakeSparkleChecker* fake = sparkle.get();
    // Held in a shared pointer so the copyable std::function can move the checker out on the first
    // LoadSparkle call; any later call would receive an empty pointer.
    auto holder = std::make_shared<std::unique_ptr<FakeSparkleChecker>>(std::move(sparkle));
    services.Shell.Online.LoadSparkle = [holder](QString&) -> std::unique_ptr<SparkleCheckerVLX> {
        return std::move(*holder);
    };
    auto checker = std::make_unique<FakeUpdateChecker>();
    FakeUpdateChecker* own = checker.get();
    // Captured by reference, so the local checker must still exist when Startup calls the factory.
    services.Shell.Online.CreateUpdateChecker = [&checker] { return std::move(checker); };
    FakeSoftwareUpdatePane pane;
    services.Shell.Preferences.SoftwareUpdatePanes = [&] { return QList<SoftwareUpdatePaneVLX*>{&pane}; };
    Composition::Install(services);

    ASSERT_TRUE(Startup::LoadEssentials());
    ASSERT_TRUE(Startup::StandardInitialize(true, true));
    // After start-up the framework is loaded and given its feed, but it is not yet automatic; only
    // Finalize turns automatic checks on and asks for one background check.
    ASSERT_TRUE(Startup::SparkleLoaded());
    EXPECT_FALSE(fake->automatic);
    EXPECT_TRUE(fake->feed.contains(QStringLiteral("/versions-sparkle.php?appname=cantrelo&")));
    Startup::Finalize();
    EXPECT_TRUE(fake->automatic);
    EXPECT_EQ(fake->calls, QStringList{QStringLiteral("background")});
    // With the framework in charge, the program's own checker sends nothing and the pane is never
    // told a check began.
    EXPECT_TRUE(own->urls.isEmpty());
    EXPECT_EQ(pane.checking, 0);

    // While the framework reports an update in progress, an automatic check stays quiet and an
    // asked one gets the in-progress message.
    fake->inProgress = true;
    messages.clear();
    AppMethods::ShowCheckForUpdates(false);
    EXPECT_TRUE(messages.isEmpty());
    AppMethods::ShowCheckForUpdates(true);
    EXPECT_EQ(messages,
        QStringList{QStringLiteral("Cannot check for updates while an update is in progress.\n\n"
                                   "Please wait for the existing update check to complete and try again.")});

    fake->inProgress = false;
    // A failure text from the framework is shown through the framework itself.
    fake->failureText = QStringLiteral("framework failure");
    AppMethods::ShowCheckForUpdates(true);
    EXPECT_EQ(fake->shown, QStringList{QStringLiteral("framework failure")});
}

TEST_F(ServicesTest, WebNoticesAreRequestedOnlyWhenEnabledAndIdle)
{
    CorePreferences::Load();
    // Of the four calls, only the second reaches the checker: the third finds it busy and the
    // fourth finds the preference turned off.
    AppMethods::CheckForWebNotices(); // no client: nothing, no message
    auto notices = std::make_unique<FakeWebNoticeChecker>();
    FakeWebNoticeChecker* fake = notices.get();
    AppMethods::Online().xWebNoticeChecker = std::move(notices);
    AppMethods::CheckForWebNotices();
    fake->connected = true;
    AppMethods::CheckForWebNotices();
    fake->connected = false;
    CorePreferences::SetPrefsValue(PreferenceKeys::WebNoticesCheckEnabled, false, false);
    AppMethods::CheckForWebNotices();
    ASSERT_EQ(fake->urls.size(), 1);
    EXPECT_TRUE(fake->urls.first().contains(QStringLiteral("/webnotices.php?productsku=Cantrelo&shortversion=")));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ServicesTest, MessageTextsSplitAtTheFirstBlankLine)
{
    struct Case
    {
        QString text;
        QString heading;
        QString explanation;
    };
    // Only a blank line splits. CRLF and a bare CR become LF first, the heading keeps everything
    // before the first two line ends, and only those two are removed. So "Head\n\n\nBody" gives
    // "Head" and "\nBody", and a single line end keeps everything in the heading.
    const Case cases[] = {
        {QStringLiteral("One line"), QStringLiteral("One line"), QString()},
        {QStringLiteral("Head\n\nBody"), QStringLiteral("Head"), QStringLiteral("Body")},
        {QStringLiteral("Head\r\n\r\nBody\r\nmore"), QStringLiteral("Head"), QStringLiteral("Body\nmore")},
        {QStringLiteral("Head\r\rBody"), QStringLiteral("Head"), QStringLiteral("Body")},
        {QStringLiteral("\n\nBody only"), QString(), QStringLiteral("Body only")},
        {QStringLiteral("Head\n\n\nBody"), QStringLiteral("Head"), QStringLiteral("\nBody")},
        {QStringLiteral("Head\n\nOne\n\nTwo"), QStringLiteral("Head"), QStringLiteral("One\n\nTwo")},
        {QStringLiteral("Head\nstill head"), QStringLiteral("Head\nstill head"), QString()},
    };
    for (const Case& c : cases) {
        const MsgBoxService::Parts parts = MsgBoxService::Split(c.text);
        EXPECT_EQ(parts.heading, c.heading) << c.text.toStdString();
        EXPECT_EQ(parts.explanation, c.explanation) << c.text.toStdString();
    }
}

// The box belongs to the window it speaks for, so that the window system
// keeps it above that window and on its screen, even a full-screen game's.
TEST_F(ServicesTest, AMessageBoxStandsOverTheWindowItSpeaksFor)
{
    // At x=100 and x=2000 the two windows lie on different screens, which the test checks below.
    WindowVLX front;
    front.setGeometry(100, 100, 400, 300);
    front.show();
    WindowVLX game;
    game.setGeometry(2000, 100, 800, 600);
    game.show();
    QList<QPair<QWidget*, QScreen*>> shown;
    QList<QPoint> offCentre;
    // Instead of waiting for a user, each modal box records its parent, its screen and its offset
    // from the parent's centre.
    AnswerModalWindows([&](WindowVLX& box) {
        shown.append({box.parentWidget(), box.windowHandle()->screen()});
        offCentre.append(box.geometry().center() - box.parentWidget()->geometry().center());
    });
    {
        // The owner lasts only for this block. The game is closed before the second message, which
        // is then expected over the front window.
        const MsgBoxOwnerVLX owner(&game);
        MsgBoxService::Show(QStringLiteral("Game Over\n\nThanks for playing!"), true);
    }
    game.close();
    MsgBoxService::Show(QStringLiteral("Saved."), true);
    AnswerModalWindows({});
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.at(0).first, &game);
    EXPECT_EQ(shown.at(0).second, game.windowHandle()->screen());
    EXPECT_EQ(shown.at(1).first, &front);
    EXPECT_EQ(shown.at(1).second, front.windowHandle()->screen());
    EXPECT_NE(game.windowHandle()->screen(), front.windowHandle()->screen());
    // A total offset of at most one pixel counts as centred.
    for (const QPoint& offset : offCentre)
        EXPECT_LE(offset.manhattanLength(), 1) << "centred over its window: " << offset.x() << "," << offset.y();
}

// A window that takes sheets (the game screen) gets its messages inside it.
TEST_F(ServicesTest, AMessageBoxOfAWindowThatTakesSheetsIsASheetOfIt)
{
    WindowVLX game;
    // The central widget lets the test see the sheet disable the game's content while it is shown.
    game.setCentralWidget(new QWidget(&game));
    game.setGeometry(2000, 100, 800, 600);
    SheetHostVLX::Install(game);
    game.show();
    QStringList shown;
    AnswerModalWindows([&](WindowVLX& box) {
        shown.append(QStringLiteral("%1 %2").arg(box.isWindow() ? "window" : "sheet",
            box.window() == &game && !game.centralWidget()->isEnabled() ? "over the game" : "elsewhere"));
    });
    {
        const MsgBoxOwnerVLX owner(&game);
        MsgBoxService::Show(QStringLiteral("Game Over\n\nThanks for playing!"), true);
    }
    AnswerModalWindows({});
    EXPECT_EQ(shown, QStringList("sheet over the game"));
    // Once the box is answered, the game's content is enabled again.
    EXPECT_TRUE(game.centralWidget()->isEnabled());
}

namespace {

// Runs the answer on the first alert box once it waits for its answer.
void OnAlertBox(const std::function<void(QMessageBox&)>& answer)
{
    // A zero-interval timer fires on each turn of the event loop, so it runs inside the modal loop
    // that Questions::Ask starts.
    auto* poll = new QTimer(qApp);
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, answer] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box != nullptr && box->isVisible()) {
                // Stopped before the answer runs, so the answer is given only once even if
                // answering turns the event loop.
                poll->deleteLater();
                poll->stop();
                answer(*box);
                return;
            }
        }
    });
    poll->start();
}

// Compares the text exactly, mnemonic ampersand included; a miss adds a test failure and returns
// null.
QAbstractButton* ButtonOfText(QMessageBox& box, const QString& text)
{
    for (QAbstractButton* button : box.buttons()) {
        if (button->text() == text)
            return button;
    }
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

} // namespace

// The record the start routine installs asks through the program's windows:
// the message box is its own window, every other question an alert box.
TEST_F(ServicesTest, TheProgramsQuestionsAreItsMessageBoxAndAlertBoxes)
{
    // The program's own record, not the fixture's; only the files service is copied over from the
    // fixture's record.
    Composition::Services program = Composition::Compose();
    program.System.Files = services.System.Files;
    QStringList shown;
    program.Questions.AnswerModal = [&](WindowVLX& window) {
        if (auto* box = qobject_cast<wndMsgBoxModal*>(&window))
            shown.append(box->lblHeader()->text() + QLatin1Char('|') + box->lblDescription()->text());
    };
    Composition::Install(program);
    // The box's heading and description come from the two parts on either side of the blank line.
    GlobalMethods::MsgBoxVLX(QStringLiteral("Saved.\n\nAll of it."));
    EXPECT_EQ(shown, QStringList{QStringLiteral("Saved.|All of it.")});
    EXPECT_TRUE(messages.isEmpty()) << "the fixture's answers are not installed";

    using Role = Question::Button::Role;
    WindowVLX editor;
    editor.show();
    Question question;
    question.icon = Question::Icon::Warning;
    question.text = QStringLiteral("Save <b>changes</b>?");
    question.informativeText = QStringLiteral("They will be lost.");
    // The cancel entry has no label, so the box uses the platform's Cancel button, which the
    // escape check looks up as QMessageBox::Cancel.
    question.buttons = {{Role::Accept, QStringLiteral("&Save")}, {Role::Destructive, QStringLiteral("&Don't Save")},
        {Role::Cancel, {}}};
    question.defaultButton = 0;
    question.cancelButton = 2;
    question.modality = Question::Modality::Window;
    question.over = &editor;
    OnAlertBox([&](QMessageBox& box) {
        EXPECT_EQ(box.icon(), QMessageBox::Warning);
        // Plain text, so the markup in the question is shown as written.
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        EXPECT_EQ(box.text(), question.text);
        EXPECT_EQ(box.informativeText(), question.informativeText);
        EXPECT_EQ(box.parentWidget(), &editor);
        EXPECT_EQ(box.windowModality(), Qt::WindowModal);
        ASSERT_EQ(box.buttons().size(), 3);
        EXPECT_EQ(box.defaultButton(), ButtonOfText(box, QStringLiteral("&Save")));
        EXPECT_EQ(box.escapeButton(), box.button(QMessageBox::Cancel));
        EXPECT_EQ(box.buttonRole(ButtonOfText(box, QStringLiteral("&Don't Save"))), QMessageBox::DestructiveRole);
        ButtonOfText(box, QStringLiteral("&Don't Save"))->click();
    });
    // Ask returns the index of the clicked entry in buttons, so Don't Save gives 1.
    EXPECT_EQ(Questions::Ask(question), 1);

    // Escape is the cancel button; a question over a window not shown yet is
    // centred on that window's screen.
    WindowVLX hidden;
    hidden.setGeometry(100, 100, 400, 300);
    question.over = &hidden;
    question.modality = Question::Modality::Application;
    QPoint offCentre;
    OnAlertBox([&](QMessageBox& box) {
        EXPECT_EQ(box.windowModality(), Qt::ApplicationModal);
        offCentre = box.geometry().center() - hidden.screen()->availableGeometry().center();
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    // Escape answers with the cancel entry, index 2.
    EXPECT_EQ(Questions::Ask(question), 2);
    // The box settles its size as it shows, a few pixels off its first one.
    EXPECT_LE(offCentre.manhattanLength(), 8) << offCentre.x() << "," << offCentre.y();

    // The platform's Yes and No.
    question = Question();
    question.icon = Question::Icon::Critical;
    question.windowTitle = QStringLiteral("Cantrelo");
    question.text = QStringLiteral("Continue?");
    question.buttons = {{Role::Yes, {}}, {Role::No, {}}};
    OnAlertBox([&](QMessageBox& box) {
        EXPECT_EQ(box.icon(), QMessageBox::Critical);
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Cantrelo"));
        EXPECT_NE(box.button(QMessageBox::Yes), nullptr);
        EXPECT_NE(box.button(QMessageBox::No), nullptr);
        box.button(QMessageBox::No)->click();
    });
    // No is index 1 in the buttons list.
    EXPECT_EQ(Questions::Ask(question), 1);
}

// The application object's services and the menu lookup are the record's,
// not the application object's own: without the record, nothing answers.
TEST_F(ServicesTest, TheApplicationsServicesAndTheMenuLookupComeWithTheRecord)
{
    ASSERT_NE(App::Instance(), nullptr);
    // With the record removed, the new-game hook opens nothing and the menu lookup finds no item,
    // even though the application object still exists.
    Composition::Uninstall();
    AppHooks::ShowNewGameWindow();
    EXPECT_EQ(OpenStandInGameSetupWindows(), 0);
    EXPECT_EQ(WindowVLX::MenuItemVLX(MenuCommandVLX::FileQuit), nullptr);

    Composition::Install(services);
    AppHooks::ShowNewGameWindow();
    EXPECT_EQ(OpenStandInGameSetupWindows(), 1);
    ASSERT_NE(menuMain::Get(), nullptr);
    EXPECT_EQ(WindowVLX::MenuItemVLX(MenuCommandVLX::FileQuit), menuMain::Get()->Item(MenuCommandVLX::FileQuit));
}

TEST_F(ServicesTest, AboutWindowIsOneUnlistedWindowThatEscapeCloses)
{
    // Asked twice, once with each argument value, yet only one About window exists afterwards.
    AppMethods::ShowAboutWindow(false);
    AppMethods::ShowAboutWindow(true);
    QList<wndAbout*> abouts;
    for (WindowVLX* window : WindowListVLX::Windows()) {
        if (auto* about = qobject_cast<wndAbout*>(window))
            abouts.append(about);
    }
    ASSERT_EQ(abouts.size(), 1);
    wndAbout* about = abouts.first();
    EXPECT_FALSE(about->IncludeInWindowMenu);
    EXPECT_EQ(about->lblAppName->text(), QStringLiteral("Cantrelo"));
    EXPECT_EQ(about->lblAppVersion->text(), QStringLiteral("Version ") + ApplicationInfo::ShortVersion());
    EXPECT_TRUE(about->lblAppInfo->text().startsWith(QStringLiteral("Party game designed to challenge you")));
    EXPECT_TRUE(about->lblCopyright->text().contains(QString::number(QDate::currentDate().year())));
    // The design's size, taller where the labels' letters need it.
    EXPECT_EQ(about->width(), 284);
    EXPECT_GE(about->height(), 226);
    EXPECT_FALSE(about->HasMinimizeBoxVLX());
    EXPECT_FALSE(about->HasMaximizeBoxVLX());

    QPointer<wndAbout> watch(about);
    QTest::keyClick(about, Qt::Key_A);
    EXPECT_TRUE(about->isVisible()) << "other keys pass";
    QTest::keyClick(about, Qt::Key_Escape);
    // Escape leads to a deferred delete; flushing deferred deletes lets the guarded pointer show
    // that the window was destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
}

TEST_F(ServicesTest, CopyrightYearHasFourDigits)
{
    // The year 987 must print as 0987, and the year placeholder must be replaced in the text.
    EXPECT_TRUE(wndAbout::CopyrightText(QDate(987, 5, 1)).contains(QStringLiteral("2012-0987")));
    EXPECT_FALSE(wndAbout::CopyrightText(QDate(2031, 1, 1)).contains(QStringLiteral("[THIS_YEAR]")));
}

TEST_F(ServicesTest, ReleaseNotesOpenInTheBrowserOrAreReportedMissing)
{
    QStringList opened;
    bool browserOpens = true;
    // Records each address and returns browserOpens, so the test decides whether opening the
    // browser succeeds.
    services.OpenURL = [&opened, &browserOpens](const QString& url) {
        opened.append(url);
        return browserOpens;
    };
    Composition::Install(services);
    AppMethods::ShowReleaseNotes();
    // Without the notes file, nothing is opened and the missing-notes message is shown.
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(messages,
        QStringList{QStringLiteral("Failed to locate the release notes for this product.\n\n"
                                   "Please redownload and install this application. If the problem "
                                   "persists, please contact Velmora Software.")});
    messages.clear();
    WriteResource(QStringLiteral("HTML/releasenotes.html"), "<html><body>Notes</body></html>");
    // Once the file exists, it is opened through a local file address and no message is shown.
    AppMethods::ShowReleaseNotes();
    EXPECT_TRUE(messages.isEmpty());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(
        QUrl(opened.first()).toLocalFile(), QDir(ResourcesFolder()).filePath(QStringLiteral("HTML/releasenotes.html")));

    // No browser: the host is told, for the notes as for the support page.
    browserOpens = false;
    AppMethods::ShowReleaseNotes();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith("Failed to open the web browser.\n\n"));
    // The message ends with the address that could not be opened.
    EXPECT_TRUE(messages.first().endsWith(opened.last()));
    messages.clear();
    // The help action returns true even when the browser fails, and the failure appears as a
    // message.
    EXPECT_TRUE(App::Instance()->HelpHelp_Action());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith("Failed to open the web browser."));
}

TEST_F(ServicesTest, PreferencesPaneIsTheStoredOneClampedToTheShownPanes)
{
    struct Case
    {
        int lastPanel;
        QList<int> shown;
        int expected;
    };
    // The stored index is clamped into the shown list, and an index that is not shown gives the
    // nearest shown pane below it. For example, 7 over {0,1,2} gives 2, -3 gives 0, 1 over {0,2}
    // gives 0, and an empty list gives 0.
    const Case cases[] = {
        {7, {0, 1, 2}, 2},
        {-3, {0, 1, 2}, 0},
        {1, {0, 1, 2}, 1},
        {0, {}, 0},
        // Without its toolbar item the Debug pane never opens.
        {2, {0, 1}, 1},
        {2, {0}, 0},
        {1, {0, 2}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppMethods::PreferencesPaneToShow(c.lastPanel, c.shown), c.expected) << c.lastPanel;
}

TEST_F(ServicesTest, BuildDateIsFixedForTheBuild)
{
    const QDateTime first = ApplicationInfo::BuildDate();
    ASSERT_TRUE(first.isValid());
    // Read twice to show that the value does not change, then checked to be no more than a minute
    // ahead of now.
    EXPECT_EQ(first, ApplicationInfo::BuildDate());
    EXPECT_LE(first, QDateTime::currentDateTime().addSecs(60));
}
