#pragma once

#include "platform/FormEncoding.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

// A posted form body read back for the user: its fields with their names and
// values decoded, as they were before FormEncoding::Body escaped them. No
// widgets; safe on any thread.
namespace ReportBodyReading {

// The fields in the body's order: split at "&", each at its first "=", "+"
// read as a blank and "%XX" as the byte it names, the bytes read as UTF-8.
FormEncoding::Fields Fields(const QByteArray& body);

// The fields as lines: each name followed by ":" on a line of its own, then
// its value on the lines below (line breaks as "\n"), and a blank line
// between fields.
QString Readable(const QByteArray& body);

} // namespace ReportBodyReading
