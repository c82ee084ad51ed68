/*
 * Defines the pane interface's virtual destructor out of line.
 */
#include "online/SoftwareUpdatePaneVLX.h"

SoftwareUpdatePaneVLX::~SoftwareUpdatePaneVLX() = default;
