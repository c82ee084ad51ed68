#include "online/UpdateCheckerVLX.h"

UpdateCheckerVLX::~UpdateCheckerVLX() = default;
