#pragma once

#include "core/PictureVLX.h"
#include "platform/FileSaveInfo.h"

#include <QtCore/QByteArray>
#include <QtCore/QFileInfo>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <memory>

// A persistent file reference: several independent ways of finding one file
// again (its bookmark text, its save-info record, three path forms and its
// name), tried in a fixed order, so that the reference still finds its file
// after the file was renamed within its folder or after a relaunch. It writes
// itself as a small XML text (GetXML) and is rebuilt from that text or from a
// file (Create). Files are passed as paths; an empty path means no file.
// The values derived from a file are made when first asked for and kept with
// the file's status, so a refresh from an unchanged file costs one status call.
// Main thread only.
class SmartFolderItemVLX
{
public:
    // From the XML text of GetXML, or from a path text that is tried as every
    // kind of path. Null only for an empty text.
    static std::shared_ptr<SmartFolderItemVLX> Create(const QString& text);
    // From an existing file; null for a missing one.
    static std::shared_ptr<SmartFolderItemVLX> Create(const QFileInfo& file);
    // From the file at a clean absolute path that a listing just found; its
    // status is taken when a value is first asked for (GetXML takes it anyway).
    static std::shared_ptr<SmartFolderItemVLX> CreateForListedFile(const QString& absolutePath);

    // The XML text form, after refreshing the values from the file when it is found.
    QString GetXML();
    // The file: the last one found while it exists, else the first found by the
    // bookmark text, the save-info record (only with
    // "ResolveFileLocationsExtensively"), the absolute, URL and shell paths.
    // A found file refreshes every value. May name a missing item; empty when
    // nothing was found.
    QString GetFile();
    // Rewrites every value from an existing file; a missing one changes nothing.
    void UpdateFromFile(const QString& file);

    QString GetFileDisplayName();
    QString GetFileKind();
    bool GetFileExists();
    QImage GetFileIcon(int size, const QImage& defaultPicture);
    PictureVLX GetFileIconRetina(int size, const PictureVLX& defaultPicture);

    // A new reference with the same values; nothing is resolved.
    std::shared_ptr<SmartFolderItemVLX> DuplicateMe() const;

    // The stored values: those of the last file found, else those read from
    // the text the reference was made from.
    QByteArray LocateRelativeData() const; // the file's save-info record
    QString LocateAbsolutePath() const;
    QString LocateURLPath() const;
    QString LocateShellPath() const;
    QString BackupFileName() const; // the file's name as last seen
    QString LocateMacBookmarkData() const; // the bookmark text
    // A value set here holds until the next refresh from a found file.
    void SetLocateAbsolutePath(const QString& path);
    void SetBackupFileName(const QString& name);
    void SetLocateMacBookmarkData(const QString& text);

private:
    class Derived;
    struct Values
    {
        QByteArray relativeData;
        QString absolutePath;
        QString urlPath;
        QString shellPath;
        QString backupFileName;
        QString bookmark;
    };

    SmartFolderItemVLX() = default;
    // Rewrites every value from the existing item at a clean absolute path;
    // false (nothing changed) when it is missing.
    bool RefreshFrom(const QString& absolute);
    // The same with the item's identity already taken.
    void RefreshFrom(const QString& absolute, const FileSaveInfo::Identity& identity);
    // Makes the values the reference's own, so that one of them can be set.
    void KeepOwnValues();
    // Takes the status of a listed file that was not yet examined.
    void Examine() const;

    QString LastFile;
    // The values of the last refresh, while none was set otherwise; shared by duplicates.
    std::shared_ptr<Derived> mDerived;
    Values mValues; // the values while there is no mDerived
    bool mUnexamined = false; // LastFile was listed and its values are still to be made
};
