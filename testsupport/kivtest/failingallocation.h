#pragma once
// Replaces every plain form of new and delete, so that a test can make one allocation throw
// std::bad_alloc and see that the code under test stays consistent; new and delete stay
// matched for the sanitizers. Include it in one source file of a test program of its own: every
// test of that program runs on these operators, under which the sanitizers report no mismatch
// of new and delete.

#include <cstdlib>
#include <new>
#include <utility>

namespace kivtest {

// The allocation this many allocations on throws std::bad_alloc, once; -1: none fails. Only
// allocations of the thread that set it count: another thread's (a timer an earlier test left
// running) neither takes the failure nor moves the count.
inline thread_local long allocationsBeforeFailure = -1;

// Ends the countdown of this thread: true when it ran out (the failure was thrown) or none was
// set.
inline bool allocationFailed() {
    return std::exchange(allocationsBeforeFailure, -1) == -1;
}

}  // namespace kivtest

void* operator new(std::size_t bytes) {
    long& countdown = kivtest::allocationsBeforeFailure;
    if (countdown >= 0 && countdown-- == 0) throw std::bad_alloc();
    if (void* memory = std::malloc(bytes == 0 ? 1 : bytes)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t bytes) {
    return operator new(bytes);
}
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
    try {
        return operator new(bytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept {
    return operator new(bytes, std::nothrow);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
