#pragma once
// For the small helpers of per-item look-ups (a record's property, a view's cell), where a call
// costs as much as the work: inlined into them whatever the compiler's own measure says.

#if defined(__GNUC__)
#define KIV_HOT_INLINE inline __attribute__((always_inline))
#else
#define KIV_HOT_INLINE inline
#endif
