#pragma once

#include <QtCore/QString>

// Writes a trivia set of many songs at test time: "setup.xml" with songs
// "Song 1" to "Song <songs>", each with hints and notes and all naming the
// one file of the set's media folder, "song.wav".
namespace LargeTriviaSet {

inline constexpr const char* kMediaFile = "song.wav";

// Makes parentFolder/name; returns the set's path, or empty on failure.
QString Make(const QString& parentFolder, const QString& name, int songs);

} // namespace LargeTriviaSet
