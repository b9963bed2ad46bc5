#pragma once
// A GUID text in the store's own form (8-4-4-4-12 lowercase hex digits) as 16 bytes, for the id
// index to compare. Two ways that accept the same texts: with SSE2 on x86-64, and a word at a time
// elsewhere. Their bytes differ; each is only compared with (or turned back into text from) bytes
// made the same way in the same process, never stored.

#include <cstdint>
#include <string>

#include "kivcommon/api.h"

#if defined(__SSE2__) && defined(__x86_64__)
#define KIV_OBJECTID_PACK_SSE2 1
#endif

namespace kiv::detail {

// The packed bytes of `id`; false, with `high` and `low` as they were, for any other text, so
// that two texts pack alike only when they are equal.
KIV_API bool packGuidByWords(const std::string& id, uint64_t& high, uint64_t& low);
// The 36 characters of the text that packed into `high` and `low` the same way, into `out`.
KIV_API void unpackGuidByWords(uint64_t high, uint64_t low, char* out);
#ifdef KIV_OBJECTID_PACK_SSE2
KIV_API bool packGuidBySse2(const std::string& id, uint64_t& high, uint64_t& low);
KIV_API void unpackGuidBySse2(uint64_t high, uint64_t low, char* out);
#endif

}  // namespace kiv::detail
