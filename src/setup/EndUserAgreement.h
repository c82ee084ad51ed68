#pragma once

#include <QtCore/QString>

// The program's end-user licence agreement, the text of the repository's
// LICENSE.txt built into the program.
namespace EndUserAgreement {

QString Text();

} // namespace EndUserAgreement
