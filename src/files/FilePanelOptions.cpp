/*
 * Splits a type's ";"-separated extensions, matches file names against them case-insensitively,
 * and cuts save names to 255 characters while keeping the extension.
 */
#include "files/FilePanelOptions.h"

bool FileTypeVLX::Matches(const QString& path) const
{
    QStringList extensions = FolderItemExtension::AllowedExtensions({*this});
    // An empty piece, as after a trailing ";", would match any name ending in "."; a type with
    // only empty pieces matches every name.
    extensions.removeAll(QString());
    if (extensions.isEmpty())
        return true;
    for (const QString& extension : extensions) {
        if (path.endsWith(QLatin1Char('.') + extension, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

namespace FolderItemExtension {

QStringList AllowedExtensions(const QList<FileTypeVLX>& types)
{
    QStringList extensions;
    for (const FileTypeVLX& type : types) {
        for (QString piece : type.Extensions.split(QLatin1Char(';'))) {
            piece = piece.trimmed();
            if (piece.startsWith(QLatin1Char('.')))
                piece.remove(0, 1);
            extensions.append(piece);
        }
    }
    return extensions;
}

QString ShortenedSaveName(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return name.left(255);
    const QString extension = name.mid(dot);
    const QString stem = name.left(name.size() - extension.size());
    // A 300-character name ending in ".mp3" keeps the first 251 characters of its stem, then
    // ".mp3".
    return stem.left(std::max<qsizetype>(0, 255 - extension.size())) + extension;
}

} // namespace FolderItemExtension
