#pragma once

#include <QtCore/QString>

// What a message shows of a server's reply that could not be used: a few
// short lines of plain text, so that neither the amount nor the bytes of a
// garbled reply can fill a message box or run past its edge. No widgets.
namespace ReplyExcerpt {

inline constexpr int kMaxLines = 5;
inline constexpr int kMaxLineLength = 40;

// The text's first lines that hold more than blanks, at most kMaxLines of at
// most kMaxLineLength characters each, joined by the platform's line end.
// Control characters and broken characters become U+FFFD, tabs blanks. A
// line that is cut, and the last line when lines are left out, ends in "…".
QString Of(const QString& text);

} // namespace ReplyExcerpt
