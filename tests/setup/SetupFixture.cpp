/*
 * Builds and tears down the per-test environment: SetUp fills the test's temporary bundle, points
 * the application at it, loads preferences and installs the question and browser hooks, and
 * TearDown deletes the program's windows before clearing each hook and bundle setting.
 */
#include "SetupFixture.h"

#include "core/Questions.h"
#include "platform/ApplicationInfo.h"
#include "platform/URLOpener.h"
#include "setup/wndInitialSetup.h"
#include "support/CloseAllWindows.h"
#include "ui/windows/WindowVLX.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>

void SetupFixture::SetUp()
{
    // The temporary folder could not be made; a fatal assertion here ends SetUp and the test body
    // is skipped.
    ASSERT_TRUE(bundle.isValid());
    // The build's images, linked one by one, so the release notes are only
    // those a test writes.
    const QDir built(QCoreApplication::applicationDirPath() + QStringLiteral("/Resources"));
    QDir().mkpath(ResourcesFolder());
    // Only files whose names start with "pic" are linked, so the bundle's HTML folder stays empty
    // until WriteReleaseNotes writes one.
    for (const QString& name : built.entryList({QStringLiteral("pic*")}, QDir::Files))
        QFile::link(built.filePath(name), QDir(ResourcesFolder()).filePath(name));
    ApplicationInfo::SetBundleFolder(bundle.path());
    CorePreferences::Load();
    Questions::SetAsker(Answerer());
    // Each URL the code under test opens is appended to openedURLs, and reporting success makes
    // the code carry on as if a browser had opened it.
    URLOpener::SetOpener([this](const QString& url) {
        openedURLs.append(url);
        return true;
    });
}

void SetupFixture::TearDown()
{
    CantreloTest::CloseAllWindows();
    WindowVLX::SetModalAnswer({});
    URLOpener::SetOpener({});
    Questions::SetAsker({});
    // Tests may set a short version, so it is cleared here along with the bundle folder.
    ApplicationInfo::SetShortVersion(QString());
    ApplicationInfo::SetBundleFolder(QString());
}

QString SetupFixture::ResourcesFolder() const
{
    return QDir(bundle.path()).filePath(QStringLiteral("Resources"));
}

void SetupFixture::WriteReleaseNotes(const QByteArray& html)
{
    const QString folder = QDir(ResourcesFolder()).filePath(QStringLiteral("HTML"));
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(QStringLiteral("releasenotes.html")));
    // A fatal assertion in this void helper returns from the helper only; the calling test keeps
    // running with no notes written.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(html);
}
