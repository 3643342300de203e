#pragma once

// Heap allocations made by the process so far. Linking AllocationCounter.cpp
// replaces the global operator new, so a benchmark can show what one
// iteration allocates.
long allocationCount();
