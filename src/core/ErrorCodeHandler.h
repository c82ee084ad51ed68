#pragma once

#include <QtCore/QString>

// Explains the error codes that the program's sockets report: 100 to 108,
// and 110 to 113 for the failures that the HTTP client adds (refused, timed
// out, reply too large, reply not understood).
namespace ErrorCodeHandler {

// A title line, an empty line and an explanation; "" for 101, 102 and 104;
// "Unknown Socket Error" and the code for any other code.
QString GetSocketErrorMsg(qint32 code);

} // namespace ErrorCodeHandler
