#pragma once

// The backend's warm-up on Qt Multimedia: the first sound output and player
// of a process cost what the backend loads for them (the sound server's sink,
// its connection, the player's elements), later ones a fraction of that. The
// warm-up makes one of each and drops them, a step at a time, so that no step
// holds the main thread for long.
namespace QtMediaWarmUpVLX {

// Runs the given step (0, 1, ...); false when no step was left to run.
bool Step(int step);

} // namespace QtMediaWarmUpVLX
