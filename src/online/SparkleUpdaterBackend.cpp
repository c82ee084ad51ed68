/*
 * Defines the updater backend interface's virtual destructor out of line.
 */
#include "online/SparkleUpdaterBackend.h"

SparkleUpdaterBackend::~SparkleUpdaterBackend() = default;
