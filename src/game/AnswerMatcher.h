#pragma once

#include <QtCore/QString>

// Compares a typed answer with a song's name the way a quiz host would:
// blind to letter case, blanks, the words "and", "of" and "the" and the
// ASCII punctuation up to the solidus, but not to word order, spelling,
// digits or any other character.
namespace AnswerMatcher {

// The canonical form: the text split at spaces, each word trimmed, empty
// words and the three small words dropped, every character of code 47 or
// less removed from the rest, and the words joined without separators.
QString CleanSongName(const QString& text);

bool Matches(const QString& songName, const QString& typed);

} // namespace AnswerMatcher
