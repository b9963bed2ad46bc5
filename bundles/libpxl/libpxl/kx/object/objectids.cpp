#include "kx/object/objectids.h"

#include <cstdint>

namespace kx {

namespace {

constexpr uint64_t kLargestNumber = 1000000000000000000ULL;

}  // namespace

std::string uniqueObjectId(const std::string& id, const ObjectIdIndex& ids) {
    size_t digits = id.size();
    while (digits > 0 && id[digits - 1] >= '0' && id[digits - 1] <= '9') --digits;
    std::string stem = id;
    uint64_t n = 0;
    if (digits < id.size()) {
        uint64_t value = 0;
        bool fits = true;
        for (size_t i = digits; i < id.size() && fits; ++i) {
            value = value * 10 + static_cast<uint64_t>(id[i] - '0');
            fits = value < kLargestNumber;
        }
        // A number of 0, or one too long to count on, leaves the whole id as the stem.
        if (fits && value != 0) {
            stem = id.substr(0, digits);
            n = value;
        }
    }
    std::string candidate;
    do {
        ++n;
        candidate = stem + std::to_string(n);
    } while (ids.count(candidate));
    return candidate;
}

bool makeObjectName(const std::string& prefix, const ObjectIdIndex& ids, std::string& name) {
    if (prefix.empty()) return false;
    for (uint64_t n = 1;; ++n) {
        std::string candidate = prefix + std::to_string(n);
        if (!ids.count(candidate)) {
            name = std::move(candidate);
            return true;
        }
    }
}

}  // namespace kx
