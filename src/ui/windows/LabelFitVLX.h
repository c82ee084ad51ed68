#pragma once

#include <QtCore/QString>

class QFontMetrics;
class QLabel;

// Makes a label's text fit the label, and tells whether it does.
namespace LabelFitVLX {

// The text with every run of characters that is wider than the width by
// itself (a long file name or path, which word wrap cannot break) elided in
// the middle; the rest is left as it is.
QString ElideLongWords(const QString& text, const QFontMetrics& metrics, int width);

// Lowers the point size of a one-line label's font a step at a time, down
// to the minimum, until its text fits the label's width and its letters the
// label's height.
void ShrinkFontToFit(QLabel* label, qreal minimumPointSize);

// Whether the whole text shows: each line of a one-line label within the
// label's width and all its lines, their letters whole, within its height,
// or, for a label that wraps, every word within its width and all the lines
// within its height.
bool TextFits(const QLabel* label);

// The least height at which the label's text shows with its letters whole
// at the label's present width.
int NeededHeight(const QLabel* label);

} // namespace LabelFitVLX
