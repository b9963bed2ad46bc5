#pragma once
// A number raised whenever a procedure table changes or a class description goes away (before
// its bundle can be unloaded): what a cache keyed by a class, or by the type of its objects,
// keeps is valid only while the number holds.

#include <atomic>
#include <cstdint>

#include "kivcommon/api.h"

namespace kiv {

// Raised by the meta objects only; read here. Starts at 1 so that empty cache entries never
// match. A class member, not a reference, so that a read is one load.
class KIV_API ClassTablesGeneration {
public:
    static std::uint64_t current() { return counter_.load(std::memory_order_acquire); }

private:
    friend struct ClassTablesGenerationRaiser;  // in metaobject.cpp
    static std::atomic<std::uint64_t> counter_;
};

inline std::uint64_t classTablesGeneration() {
    return ClassTablesGeneration::current();
}

}  // namespace kiv
