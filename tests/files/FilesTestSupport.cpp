#include "FilesTestSupport.h"

#include "core/GlobalMethods.h"
#include "platform/DebugLog.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QtGlobal>

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

namespace FilesTest {

void WriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(content), content.size());
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList TempNames(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("VLXTemp-*")}, QDir::Files | QDir::Hidden | QDir::System);
}

TempFolderScope::TempFolderScope()
    : mSaved(qgetenv("TMPDIR"))
{
    qputenv("TMPDIR", QFile::encodeName(mDir.path()));
}

TempFolderScope::~TempFolderScope()
{
    if (mSaved.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", mSaved);
}

MessageRecorder::MessageRecorder()
{
    GlobalMethods::SetMsgBoxHook([this](const QString& text, bool) { shown << text; });
    DebugLog::SetObserverForTesting([this](const QString& line) { logged << line; });
}

MessageRecorder::~MessageRecorder()
{
    GlobalMethods::SetMsgBoxHook({});
    DebugLog::SetObserverForTesting({});
}

PermissionsEnforced::PermissionsEnforced()
{
    if (::geteuid() != 0)
        return;
    __user_cap_header_struct header {_LINUX_CAPABILITY_VERSION_3, 0};
    if (::syscall(SYS_capget, &header, mSaved) != 0)
        return;
    __user_cap_data_struct reduced[2] = {mSaved[0], mSaved[1]};
    const quint32 overrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
    reduced[0].effective &= ~overrides;
    mChanged = ::syscall(SYS_capset, &header, reduced) == 0;
}

PermissionsEnforced::~PermissionsEnforced()
{
    if (!mChanged)
        return;
    __user_cap_header_struct header {_LINUX_CAPABILITY_VERSION_3, 0};
    ::syscall(SYS_capset, &header, mSaved);
}

} // namespace FilesTest
