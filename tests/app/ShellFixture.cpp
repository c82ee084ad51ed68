/*
 * Shared fixture for the shell tests. SetUp drains any pending quit, wipes the standard data and
 * config folders, marks the profile as set up, writes a minimal resource bundle into a temporary
 * folder, installs TestServices' services and runs the program-entry steps; TearDown undoes these.
 * TestServices keeps only the composed Application and MenuItem and stands in for the rest,
 * including a plain New Game window. InstallProgramServices does the reverse: it keeps the
 * composed program and borrows only the fixture's questions, URL opening, system checks, files and
 * media warm-up. Each helper that changes services reinstalls them with Composition::Install.
 */
#include "ShellFixture.h"

#include "app/ProgramEntry.h"
#include "app/Startup.h"
#include "app/SystemChecks.h"
#include "app/WindowDisplayServices.h"
#include "bugreport/BugReporterCrash.h"
#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "platform/DebugLog.h"
#include "platform/MediaWarmUpVLX.h"
#include "ui/windows/FilePanels.h"
#include "ui/windows/WindowListVLX.h"
#include "ui/windows/WindowVLX.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtWidgets/QFileDialog>

WindowVLX* NewStandInGameSetupWindow()
{
    auto* window = new WindowVLX();
    window->setObjectName(QStringLiteral("StandInGameSetup"));
    window->setWindowTitle(QStringLiteral("New Game"));
    return window;
}

static bool IsStandInGameSetupWindow(const WindowVLX* window)
{
    return window->objectName() == QLatin1String("StandInGameSetup");
}

int OpenStandInGameSetupWindows()
{
    int count = 0;
    for (WindowVLX* window : WindowListVLX::Windows())
        count += IsStandInGameSetupWindow(window) ? 1 : 0;
    return count;
}

void ShellFixture::SetUp()
{
    // The resource bundle and folders all live under temp, so nothing works without it.
    ASSERT_TRUE(temp.isValid());
    // An earlier test's quit makes every later modal loop (a file panel, a
    // dialog) return at once; running the application's loop once clears it.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    CorePreferences::ResetForTesting();
    // Preferences are dropped from memory first and then the folders are removed, so nothing an
    // earlier test stored there can be read back.
    QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).removeRecursively();
    QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).removeRecursively();
    // A profile that has been through the first-run setup; the tests of a
    // fresh profile remove the key.
    CorePreferences::SetPrefsValue(PreferenceKeys::CompletedInitialSetup, true, false);
    Startup::ResetForTesting();
    // The inventory names the icon, and the icon file exists, so the bundle is consistent.
    WriteResource(QStringLiteral("ResourceInventory.txt"), "picAppIcon.png\n");
    WriteResource(QStringLiteral("picAppIcon.png"), "png");
    MediaWarmUpVLX::ResetForTesting();
    // Built and installed before the ProgramEntry steps, so those steps find the fixture's
    // services in place.
    services = TestServices();
    Composition::Install(services);
    ProgramEntry::InitLogging();
    ProgramEntry::InitFileTypes();
    ProgramEntry::NewAppInstance();
    ProgramEntry::ApplicationAddMenuHandlers();
}

Composition::Services ShellFixture::TestServices()
{
    const Composition::Services program = Composition::Compose();
    Composition::Services record;
    record.Questions.Ask = Answerer();
    record.OpenURL = [](const QString&) { return true; };
    record.System.Files.BundleFolder = temp.path();
    // Positional, so the order must follow SystemChecks' members: 1 << 40 = 1,099,511,627,776 for
    // any path, the string Home, the audio callback answered true at once, the test executable's
    // path, and an empty last entry.
    record.System.Checks = {
        [](const QString&) { return qint64(1) << 40; },
        [](const QString&) { return QStringLiteral("Home"); },
        [](QObject*, const SystemChecks::AudioAnswer& answer) { answer(true); },
        [] { return QCoreApplication::applicationFilePath(); },
        {},
    };
    // Counts each request and reports success synchronously.
    record.MediaWarmUp = [this](std::function<void(bool)> done) {
        ++mediaWarmUps;
        done(true);
    };
    record.Shell.GameSetup.Create = NewStandInGameSetupWindow;
    record.Shell.GameSetup.Is = IsStandInGameSetupWindow;
    record.Application = program.Application;
    record.MenuItem = program.MenuItem;
    return record;
}

void ShellFixture::InstallProgramServices()
{
    const Composition::Services fixture = TestServices();
    services = Composition::Compose();
    services.Questions = fixture.Questions;
    services.OpenURL = fixture.OpenURL;
    services.System.Checks = fixture.System.Checks;
    services.System.Files = fixture.System.Files;
    services.MediaWarmUp = fixture.MediaWarmUp;
    Composition::Install(services);
}

void ShellFixture::AnswerFilePanels(std::function<QString()> chooser)
{
    // An empty choice returns false without running the panel. Otherwise a zero-delay timer, tied
    // to the panel, selects the file and accepts it once RunPanelModally has started its loop.
    services.FilePanels = [chooser = std::move(chooser)](QFileDialog& panel) {
        const QString chosen = chooser();
        if (chosen.isEmpty())
            return false;
        QTimer::singleShot(0, &panel, [&panel, chosen] {
            panel.setDirectory(QFileInfo(chosen).absolutePath());
            panel.selectFile(QFileInfo(chosen).fileName());
            static_cast<QDialog&>(panel).accept(); // QFileDialog::accept checks the choice
        });
        return FolderItemExtension::RunPanelModally(panel);
    };
    Composition::Install(services);
}

void ShellFixture::TearDown()
{
    CloseAllWindows();
    Composition::Uninstall();
    ProgramEntry::Finalize();
    DebugLog::RemoveMessageHandler();
    Startup::ResetForTesting();
    BugReporter::ResetForTesting(); // start-up's crash handler, when a test ran it
    MediaWarmUpVLX::ResetForTesting();
    CorePreferences::ResetForTesting();
}

// Passing an empty answer removes the callback; either way the change only counts once it is
// reinstalled.
void ShellFixture::AnswerModalWindows(WindowVLX::ModalAnswer answer)
{
    services.Questions.AnswerModal = std::move(answer);
    Composition::Install(services);
}

QString ShellFixture::ResourcesFolder() const
{
    return QDir(temp.path()).filePath(QStringLiteral("Resources"));
}

void ShellFixture::WriteResource(const QString& name, const QByteArray& content)
{
    const QString path = QDir(ResourcesFolder()).filePath(name);
    // Creates intermediate folders, such as HTML for releasenotes.html; an existing file is
    // truncated.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Creates the folder under temp, and optionally a media subfolder and a setup.xml holding an empty
// songs element; returns the folder's path.
QString ShellFixture::MakeFolder(const QString& relative, bool media, bool setupXml)
{
    const QString path = QDir(temp.path()).filePath(relative);
    QDir().mkpath(path);
    if (media)
        QDir().mkpath(QDir(path).filePath(QStringLiteral("media")));
    if (setupXml) {
        QFile file(QDir(path).filePath(QStringLiteral("setup.xml")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<root><songs/></root>");
    }
    return path;
}
