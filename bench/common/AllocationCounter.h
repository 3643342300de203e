#pragma once

// Heap allocations made by the process so far. Linking AllocationCounter.cpp
// replaces malloc, calloc, realloc and the global operator new, so a benchmark
// or test sees every allocation of one iteration, Qt's (which allocates with
// malloc) included.
long allocationCount();

// Whether this build counts allocations made through malloc: not under the
// address sanitizer, which owns the allocator.
bool allocationCounterSeesMalloc();
