#pragma once

// Heap allocations made by the process so far. Linking AllocationCounter.cpp
// replaces malloc, calloc, realloc and the global operator new, so a benchmark
// or test sees every allocation of one iteration, Qt's (which allocates with
// malloc) included.
long allocationCount();

// Whether this build counts allocations made through malloc: not under the
// address sanitizer, which owns the allocator.
bool allocationCounterSeesMalloc();

// Where the allocations come from: while recording, each allocation keeps its
// call stack (at most `most` of them, in arrays of fixed size, all threads).
// writeAllocationStacks writes them, one line "stack <thread> <size> <return
// addresses>..." each, followed by the process's mappings as lines "map ...";
// bench/allocation_stacks.py turns them into places in the sources, grouped.
void startRecordingAllocationStacks(int most);
void stopRecordingAllocationStacks();
bool writeAllocationStacks(const char *path);
