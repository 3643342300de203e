#include "AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

#include <execinfo.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
std::atomic<long> g_allocations{0};

// The recorded stacks live in fixed arrays: recording must not allocate.
constexpr int MostStacks = 16384;
constexpr int StackDepth = 40;
struct RecordedStack
{
    long thread;
    std::size_t size;
    int depth;
    void *frames[StackDepth];
};
RecordedStack g_stacks[MostStacks];
std::atomic<bool> g_recording{false};
std::atomic<int> g_recorded{0};
int g_mostRecorded = 0;
// Set while a thread takes its own stack: backtrace may allocate on its
// first use, and that allocation is not the caller's.
thread_local bool t_recordingHere = false;

void recordStack(std::size_t size)
{
    if (!g_recording.load(std::memory_order_relaxed) || t_recordingHere)
        return;
    t_recordingHere = true;
    const int slot = g_recorded.fetch_add(1, std::memory_order_relaxed);
    if (slot < g_mostRecorded) {
        RecordedStack &stack = g_stacks[slot];
        stack.thread = long(syscall(SYS_gettid));
        stack.size = size;
        stack.depth = backtrace(stack.frames, StackDepth);
    }
    t_recordingHere = false;
}

void countAllocation(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    recordStack(size);
}
} // namespace

long allocationCount()
{
    return g_allocations.load(std::memory_order_relaxed);
}

void startRecordingAllocationStacks(int most)
{
    // Its first call loads the unwinder, which allocates: not while recording.
    void *frame[1];
    backtrace(frame, 1);
    g_mostRecorded = most < MostStacks ? most : MostStacks;
    g_recorded.store(0, std::memory_order_relaxed);
    g_recording.store(true, std::memory_order_release);
}

void stopRecordingAllocationStacks()
{
    g_recording.store(false, std::memory_order_release);
}

bool writeAllocationStacks(const char *path)
{
    std::FILE *out = std::fopen(path, "w");
    if (!out)
        return false;
    const int recorded = g_recorded.load() < g_mostRecorded ? g_recorded.load() : g_mostRecorded;
    for (int at = 0; at < recorded; ++at) {
        const RecordedStack &stack = g_stacks[at];
        std::fprintf(out, "stack %ld %zu", stack.thread, stack.size);
        for (int frame = 0; frame < stack.depth; ++frame)
            std::fprintf(out, " %p", stack.frames[frame]);
        std::fputc('\n', out);
    }
    // The mappings, to turn the addresses into places in the binaries.
    if (std::FILE *maps = std::fopen("/proc/self/maps", "r")) {
        char line[1024];
        while (std::fgets(line, sizeof line, maps))
            std::fprintf(out, "map %s", line);
        std::fclose(maps);
    }
    return std::fclose(out) == 0;
}

#if defined(__SANITIZE_ADDRESS__)

bool allocationCounterSeesMalloc()
{
    return false;
}

#else

// glibc's own entry points: the definitions below replace the public names for
// the whole process, shared libraries included, and forward here.
extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *pointer, std::size_t size);
void __libc_free(void *pointer);

void *malloc(std::size_t size)
{
    countAllocation(size);
    return __libc_malloc(size);
}

void *calloc(std::size_t count, std::size_t size)
{
    countAllocation(count * size);
    return __libc_calloc(count, size);
}

void *realloc(void *pointer, std::size_t size)
{
    if (size != 0)
        countAllocation(size);
    return __libc_realloc(pointer, size);
}

void free(void *pointer)
{
    __libc_free(pointer);
}
}

bool allocationCounterSeesMalloc()
{
    return true;
}

#endif

// operator new takes its memory from glibc directly, so that one allocation
// counts once whichever way the standard library forwards it.
void *operator new(std::size_t size)
{
    countAllocation(size);
#if defined(__SANITIZE_ADDRESS__)
    void *pointer = std::malloc(size ? size : 1);
#else
    void *pointer = __libc_malloc(size ? size : 1);
#endif
    if (!pointer)
        throw std::bad_alloc();
    return pointer;
}

void *operator new[](std::size_t size)
{
    return operator new(size);
}

void operator delete(void *pointer) noexcept
{
    std::free(pointer);
}

void operator delete[](void *pointer) noexcept
{
    std::free(pointer);
}

void operator delete(void *pointer, std::size_t) noexcept
{
    std::free(pointer);
}

void operator delete[](void *pointer, std::size_t) noexcept
{
    std::free(pointer);
}
