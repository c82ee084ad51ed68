// A core source that reaches past its include root into the game library.
#include "core/GlobalMethods.h"
#include "../game/AnswerMatcher.h"
