#include "bugreport/CrashLogCheck.h"

#include "bugreport/BugReporter.h"
#include "bugreport/CrashReportsFolder.h"
#include "bugreport/ccBugReporter.h"
#include "files/FolderItemPaths.h"
#include "files/FolderItemTextFiles.h"
#include "platform/DebugLog.h"
#include "platform/MicrosecondClock.h"
#include "platform/NetworkInterfaces.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <vector>

namespace BugReporter {

namespace {

constexpr qint64 kMaximumAge = 1'209'600; // 14 days, in seconds
// Far above any crash report; a larger file is not read into memory.
constexpr qint64 kMaximumReportSize = 16 * 1024 * 1024;

CrashLogCheckFacts gFacts;

// Many Linux file systems keep no birth time; a report is written once, so
// its modification time stands in.
QDateTime SystemFileCreated(const QString& path)
{
    const QFileInfo file(path);
    const QDateTime birth = file.birthTime();
    return birth.isValid() ? birth : file.lastModified();
}

bool HasNetworkConnection()
{
    return gFacts.HasNetwork ? gFacts.HasNetwork() : NetworkInterfaces::AnyUpAndRunning();
}

QDateTime Created(const QFileInfo& file)
{
    return gFacts.Created ? gFacts.Created(file.absoluteFilePath()) : SystemFileCreated(file.absoluteFilePath());
}

struct Candidate
{
    QString path;
    qint64 created = 0; // seconds since 1970; 0 without a creation date
};

} // namespace

void CrashLogCheck()
{
    if (!HasNetworkConnection())
        return;
    const QString applicationName = QCoreApplication::applicationName();
    const QString logs = CrashReportsFolder::LogsFolder();
    if (applicationName.isEmpty() || logs.isEmpty() || !QFileInfo(logs).isDir())
        return;
    const QString folder = FolderItemExtension::GetSubFolderItem(logs, {QStringLiteral("DiagnosticReports")});
    const QFileInfo folderInfo(folder);
    if (folder.isEmpty() || !folderInfo.isDir())
        return;
    // Reports are looked for, and deleted, only in a folder of the program's
    // own, never through a link to another.
    if (folderInfo.isSymLink()) {
        DebugLog::Write(
            QStringLiteral("The crash-report folder ") + folder + QStringLiteral(" is a link; it is left alone."));
        return;
    }

    // Plain files only: neither folders nor links are reports.
    std::vector<Candidate> candidates;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (!entry.isFile() || entry.isSymLink())
            continue;
        if (!entry.fileName().startsWith(applicationName, Qt::CaseInsensitive))
            continue;
        const QDateTime created = Created(entry);
        candidates.push_back({entry.absoluteFilePath(), created.isValid() ? created.toSecsSinceEpoch() : 0});
    }
    if (candidates.empty())
        return;

    std::stable_sort(candidates.begin(), candidates.end(),
        [](const Candidate& a, const Candidate& b) { return a.created < b.created; });
    for (size_t i = 0; i + 1 < candidates.size(); ++i)
        QFile::remove(candidates[i].path);
    const Candidate newest = candidates.back();

    if (newest.created != 0 && newest.created + kMaximumAge < MicrosecondClock::Now().toSecsSinceEpoch()) {
        QFile::remove(newest.path);
        return;
    }
    // A report that cannot be read, a too large one included, is deleted all the same.
    QString text;
    bool read = false;
    if (QFileInfo(newest.path).size() > kMaximumReportSize)
        DebugLog::Write(QStringLiteral("The crash report ") + newest.path + QStringLiteral(" is too large to read."));
    else
        read = FolderItemExtension::ReadContentsSmartVLX(newest.path, text, std::nullopt, false, true, true);
    QFile::remove(newest.path);
    if (!read || text.isEmpty())
        return;

    ShowCrashWindow(text, false, [](ccBugReporter& form) {
        form.lblBigBoldInfo()->setText(QStringLiteral("Cantrelo crashed last time it was used."));
        form.lblShortHelp()->setText(QStringLiteral(
            "Please report this error so we can fix it in the future. Fill out the form below as completely as "
            "possible."));
        form.btnCloseDone()->setText(QStringLiteral("Ignore"));
    });
}

CrashLogCheckFacts SystemCrashLogCheckFacts()
{
    return {&NetworkInterfaces::AnyUpAndRunning, &SystemFileCreated};
}

void SetCrashLogCheckFacts(CrashLogCheckFacts facts)
{
    gFacts = std::move(facts);
}

} // namespace BugReporter
