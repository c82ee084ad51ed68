#pragma once

#include "engine/CNLSong.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

// The form that the sync posts to the maker's server: five fields per song,
// "SongName[i]", "Hint1[i]", "Hint2[i]", "Hint3[i]" and "FileName[i]" for the
// song of row i, empty values included. Widget-free.
namespace ServerSyncForm {

// The path of the sync below the server's base URL.
inline constexpr const char* kPath = "/account/cantrelo.postback.php";

// The body, escaped as the server reads its forms (FormEncoding::Escaping::Listed):
// one "name=value" pair per field, joined by "&", row by row in the fields'
// order above. Empty for no songs.
QByteArray Body(const QList<CNLSong>& songs);

} // namespace ServerSyncForm
