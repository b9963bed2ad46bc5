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
