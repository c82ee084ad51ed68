#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/Qt>

// The paragraph alignment codes of the text area: 0 the default, 1 left,
// 2 centre, 3 right, 4 justified. The undo history keeps a text area's codes
// as decimal numbers joined by ",".
namespace ParagraphAlignmentVLX {

int ToCode(Qt::Alignment alignment);
Qt::Alignment FromCode(int code);

QString Join(const QList<qint32>& codes);
QList<qint32> Split(const QString& text);

} // namespace ParagraphAlignmentVLX
