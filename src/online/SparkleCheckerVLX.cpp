/*
 * Defines the update checker interface's virtual destructor out of line.
 */
#include "online/SparkleCheckerVLX.h"

SparkleCheckerVLX::~SparkleCheckerVLX() = default;
