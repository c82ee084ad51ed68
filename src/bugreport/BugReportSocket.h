#pragma once

#include "online/HTTPSocketVLX.h"

// The report form's upload socket: the program's HTTP client as it stands,
// a class of its own so that the form's socket is told apart from the others.
class BugReportSocket : public HTTPSocketVLX
{
    Q_OBJECT

public:
    using HTTPSocketVLX::HTTPSocketVLX;
};
