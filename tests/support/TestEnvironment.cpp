/*
 * Points HOME and the XDG base folders into a QTemporaryDir for the life of one TestEnvironment
 * object, and keeps its path in a file-level string so the static Root can return it. The
 * constructor must run before anything reads those variables. The destructor body clears the path
 * first, and the QTemporaryDir member then removes the folder.
 */
#include "support/TestEnvironment.h"

#include <QtCore/QDir>
#include <QtCore/QtGlobal>

namespace CantreloTest {

namespace {
QString gRoot;
}

TestEnvironment::TestEnvironment()
    : mDir(QDir::tempPath() + QStringLiteral("/cantrelo-test-XXXXXX"))
{
    gRoot = mDir.path();
    const QDir root(gRoot);
    for (const char* sub : {"home", "config", "data", "state", "cache", "runtime", "etc-xdg"})
        root.mkpath(QString::fromLatin1(sub));
    qputenv("HOME", (gRoot + QStringLiteral("/home")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (gRoot + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (gRoot + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_STATE_HOME", (gRoot + QStringLiteral("/state")).toUtf8());
    qputenv("XDG_CACHE_HOME", (gRoot + QStringLiteral("/cache")).toUtf8());
    qputenv("XDG_CONFIG_DIRS", (gRoot + QStringLiteral("/etc-xdg")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", (gRoot + QStringLiteral("/runtime")).toUtf8());
    // The XDG base directory rules expect the runtime folder to be reachable only by its owner,
    // which means mode 0700.
    QFile::setPermissions(gRoot + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Never reach a real server from a test.
    qputenv("CANTRELO_SERVER_URL", "http://127.0.0.1:9");
}

TestEnvironment::~TestEnvironment()
{
    gRoot.clear();
}

QString TestEnvironment::Root()
{
    return gRoot;
}

QString SourceDir()
{
    // The path is built in at compile time from the CANTRELO_TEST_SOURCE_DIR macro.
    return QStringLiteral(CANTRELO_TEST_SOURCE_DIR);
}

} // namespace CantreloTest
