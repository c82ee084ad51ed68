#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// A kind of file that a panel offers: a name and its extensions, separated
// by ";" (".mp3; .m4a;wav").
struct FileTypeVLX
{
    QString Name;
    QString Extensions;

    // Whether the file's name ends in one of the type's extensions; every
    // file matches a type that names none.
    bool Matches(const QString& path) const;
};

// The widget-free rules of the open and save panels.
namespace FolderItemExtension {

// Every piece of every type's extensions, in order, trimmed and without one
// leading "."; nothing is dropped. An empty list allows every type.
QStringList AllowedExtensions(const QList<FileTypeVLX>& types);

// The default name of a save panel cut to 255 characters, keeping its extension.
QString ShortenedSaveName(const QString& name);

} // namespace FolderItemExtension
