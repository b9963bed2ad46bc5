#pragma once
// KIV_ADDRESS_CHECKER is defined when the build runs under the address checker (gcc or clang),
// for code that hands out memory of its own and should use the heap there instead, where the
// checker sees overruns and leaks.

#if defined(__SANITIZE_ADDRESS__)
#define KIV_ADDRESS_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIV_ADDRESS_CHECKER 1
#endif
#endif

// Marks memory a pool keeps but hands out to no one, so that the checker reports a use of it.
#ifdef KIV_ADDRESS_CHECKER
#include <sanitizer/asan_interface.h>
#define KIV_POISON_MEMORY(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define KIV_UNPOISON_MEMORY(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define KIV_POISON_MEMORY(p, n) ((void)(p), (void)(n))
#define KIV_UNPOISON_MEMORY(p, n) ((void)(p), (void)(n))
#endif
