#pragma once
// A number raised whenever a procedure table changes or a class description goes away (before
// its bundle can be unloaded): what a cache keyed by a class, or by the type of its objects,
// keeps is valid only while the number holds.

#include <atomic>
#include <cstdint>

#include "kivcommon/api.h"

namespace kiv {

// Raised by the meta objects only (read-only here). Starts at 1 so that empty cache entries
// never match.
KIV_API extern const std::atomic<std::uint64_t>& classTablesGenerationCounter;

inline std::uint64_t classTablesGeneration() {
    return classTablesGenerationCounter.load(std::memory_order_acquire);
}

}  // namespace kiv
