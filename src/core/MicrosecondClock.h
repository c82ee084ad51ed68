#pragma once

// The core clock is the platform's, which the platform's own files read too.
#include "platform/MicrosecondClock.h"
