#include "AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
}

long allocationCount()
{
    return g_allocations.load(std::memory_order_relaxed);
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
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

void *calloc(std::size_t count, std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

void *realloc(void *pointer, std::size_t size)
{
    if (size != 0)
        g_allocations.fetch_add(1, std::memory_order_relaxed);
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
    g_allocations.fetch_add(1, std::memory_order_relaxed);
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
