#pragma once

// The system's font configuration and font caches are read the first time
// text is measured, which on a desktop with many fonts is the largest single
// step before the first window shows. Start reads them on a worker while the
// program starts; Wait joins it before the first window is made, so the
// window finds them read. Wait without Start returns at once.
namespace FontConfigWarmUp {

void Start();
void Wait();

} // namespace FontConfigWarmUp
