#pragma once

// How the process's heap gives memory back. By default the C library returns
// freed memory at the top of the heap to the system at once, so the next
// large piece of work (a game's store after a set was read, the next game)
// takes every page afresh from the system, which costs more than the work.
// The program keeps freed memory for reuse instead; the benchmarks that run
// program parts in their own process do the same. Every thread allocates from
// the one heap: a worker's freed memory is then reused by the other threads,
// where a heap of the worker's own would keep it for good, and ReturnFreedMemory
// hands all of it back.
namespace ProcessMemory {

// Keeps up to 64 MiB of freed memory at the top of the heap, and one heap for
// every thread. Call once, first thing in main, before any thread starts.
void KeepFreedMemoryForReuse();

// Hands every free page of the heap back to the system at once: for the end of
// a piece of work whose memory will not be needed again soon.
void ReturnFreedMemory();

} // namespace ProcessMemory
