#pragma once

// How the process's heap gives memory back. By default the C library returns
// freed memory at the top of the heap to the system at once, so the next
// large piece of work (a game's store after a set was read, the next game)
// takes every page afresh from the system, which costs more than the work.
// The program keeps freed memory for reuse instead; the benchmarks that run
// program parts in their own process do the same.
namespace ProcessMemory {

// Keeps up to 64 MiB of freed memory at the top of the heap. Call once, first
// thing in main.
void KeepFreedMemoryForReuse();

} // namespace ProcessMemory
