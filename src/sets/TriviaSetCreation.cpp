/*
 * Creates a new set in steps, and each step returns its own Status when it fails: the support
 * folder, the Trivia Sets folder, the set's own folder, its media folder, and then setup.xml with
 * an empty song list. Folders made before a failure are left in place. MessageFor turns the
 * statuses that have user messages into two-paragraph text.
 */
#include "sets/TriviaSetCreation.h"

#include "core/GlobalMethods.h"
#include "files/FolderItemPaths.h"
#include "files/FolderItemSafeSave.h"
#include "sets/TriviaSetFormat.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

namespace TriviaSetCreation {

namespace {

// lstat's view: a dangling link is an item too.
bool ItemExists(const QString& path)
{
    // QFileInfo::exists follows links, so a link pointing at nothing would read as absent;
    // isSymLink catches that case.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool MakeFolderIfMissing(const QString& path)
{
    // The result of mkdir is ignored; the isDir check afterwards also rejects a plain file or
    // dangling link that already has that name.
    if (!ItemExists(path))
        QDir().mkdir(path);
    return QFileInfo(path).isDir();
}

// The program's folder in the user's data folder; the data folder itself may
// be missing on a new account and is made then.
QString SupportFolder()
{
    QString support = FolderItemExtension::GetLocalSupportFile(true);
    // An empty path is taken to mean the data location is missing; it is made along with its
    // parents, and the lookup is retried once.
    if (support.isEmpty()) {
        QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
        support = FolderItemExtension::GetLocalSupportFile(true);
    }
    return support;
}

} // namespace

bool IsSetName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char(':')) && !name.contains(QChar(0));
}

Result Create(const QString& name)
{
    if (name.isEmpty())
        return {Status::EmptyName, {}};
    const QString support = SupportFolder();
    if (support.isEmpty() || !MakeFolderIfMissing(support))
        return {Status::SupportFolderFailed, {}};
    const QString sets = QDir(support).filePath(QString::fromLatin1(TriviaSetFormat::kSetsFolderName));
    if (!MakeFolderIfMissing(sets))
        return {Status::SetsFolderFailed, {}};
    // The name is checked only after the shared folders exist, so a bad name still leaves those
    // folders made.
    if (!IsSetName(name))
        return {Status::NotAName, {}};
    const QString folder = QDir(sets).filePath(name);
    // A dangling link of that name also counts as taken.
    if (ItemExists(folder))
        return {Status::NameTaken, {}};
    // mkdir makes the folder only when nothing of that name appeared meanwhile.
    if (!QDir().mkdir(folder))
        return {ItemExists(folder) ? Status::NameTaken : Status::SetFolderFailed, {}};
    if (!MakeFolderIfMissing(QDir(folder).filePath(QString::fromLatin1(TriviaSetFormat::kMediaFolderName))))
        return {Status::MediaFolderFailed, {}};
    // When this write fails the writer shows its own message, which is why MessageFor returns no
    // text for SetupFileFailed.
    if (!FolderItemExtension::SaveInfoToFileVLX(
            QDir(folder).filePath(QString::fromLatin1(TriviaSetFormat::kSetupFileName)),
            QString::fromLatin1(kEmptySetupXML), true))
        return {Status::SetupFileFailed, {}};
    return {Status::Created, folder};
}

QString MessageFor(Status status)
{
    const QString eol = GlobalMethods::EndOfLine();
    const QString permissions = QStringLiteral("Please ensure you have adequate permissions and try again.");
    const auto message = [&eol](const QString& heading, const QString& explanation) {
        return heading + eol + eol + explanation;
    };
    switch (status) {
    case Status::SupportFolderFailed:
        return message(QStringLiteral("Failed to create a new trivia set as you could not create the Application "
                                      "Support folder."),
            permissions);
    case Status::SetsFolderFailed:
        return message(
            QStringLiteral("Failed to create a new trivia set as you could not create the Trivia Sets folder."),
            permissions);
    case Status::NameTaken:
        return message(QStringLiteral("Another set with this name already exists. Please choose a new name."),
            QStringLiteral("Alternatively, delete the existing set."));
    case Status::SetFolderFailed:
        return message(QStringLiteral("Failed to create a new trivia set as you could not create the folder for "
                                      "this set."),
            permissions);
    case Status::MediaFolderFailed:
        return message(QStringLiteral("Failed to create a new trivia set as you could not create the media folder "
                                      "for this set."),
            permissions);
    // These statuses fall through to the empty string, so nothing should be shown for them from
    // here.
    case Status::Created:
    case Status::EmptyName:
    case Status::NotAName:
    case Status::SetupFileFailed:
        break;
    }
    return {};
}

} // namespace TriviaSetCreation
