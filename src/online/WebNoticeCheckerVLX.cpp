/*
 * Gives the interface's virtual destructor its single out-of-line definition.
 */
#include "online/WebNoticeCheckerVLX.h"

WebNoticeCheckerVLX::~WebNoticeCheckerVLX() = default;
