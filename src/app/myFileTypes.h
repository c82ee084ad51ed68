#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The program's one file type, which every file matches (trivia-set song
// lists accept drops of any file).
struct FileTypeVLX
{
    QString Name;
    QStringList Extensions;

    // True for every file: the type names no extension to require.
    bool Matches(const QString& path) const;
};

namespace myFileTypes {

// Creates EveryFile ("special/any", no extensions), replacing any earlier one.
void Initialize();
// nullptr before Initialize.
const FileTypeVLX* EveryFile();
void Release();

} // namespace myFileTypes
