#pragma once
// Mappings of whole huge pages that tables let go, kept for the next block of the same size: a
// table read again (a list opened again, a query repeated) fills blocks that are in memory
// already instead of faulting in fresh huge pages, which the kernel zeroes and may first have
// to compact memory for.
//
// The cost: up to kCapacity bytes stay resident after their tables are gone; the oldest block
// is unmapped first to make room. Blocks are kept by their exact mapped size. Thread-safe.

#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

#include "kivcommon/api.h"

namespace kiv {

class KIV_API HugeBlockCache {
public:
    static constexpr size_t kCapacity = size_t(64) << 20;

    // The one cache of the process; never destroyed, so tables released at exit still find it.
    static HugeBlockCache& instance();

    // A kept block of exactly `mapped` bytes, now the caller's; null when none is kept.
    void* take(size_t mapped);
    // Keeps the caller's block of `mapped` bytes, unmapping older blocks as room is needed;
    // false, with nothing kept, for a block larger than the whole capacity (the caller unmaps it).
    bool keep(void* block, size_t mapped);
    size_t keptBytes() const;
    // Unmaps every block kept.
    void clear();

private:
    mutable std::mutex m_lock;
    // Oldest first.
    std::vector<std::pair<void*, size_t>> m_blocks;
    size_t m_bytes = 0;
};

}  // namespace kiv
