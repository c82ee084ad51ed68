// A core source that reaches past its include root into the game library.
#include "../game/AnswerMatcher.h"
#include "core/GlobalMethods.h"
