#pragma once

#include <QtCore/QString>

// The running system's name and version texts, as the maker's server is told
// them with update and web-notice requests.
namespace SystemInformation {

// "Linux" (the kernel's name with a capital letter).
QString OSName();

// The distribution's name and version with the kernel release, such as
// "Debian GNU/Linux 12 (bookworm), kernel 6.1.0-18-amd64".
QString OSVersionString();

} // namespace SystemInformation
