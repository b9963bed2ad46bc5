/*
 * Keeps released memory mappings in a list ordered by age, with a running total of their bytes,
 * both guarded by one lock. A block belongs to the cache from a successful keep until take hands
 * it out, or until it is unmapped to make room or by clear.
 */
#include "kiv/store/hugeblockcache.h"

#include <sys/mman.h>

namespace kiv {

HugeBlockCache& HugeBlockCache::instance() {
    static HugeBlockCache* const cache = new HugeBlockCache;
    return *cache;
}

void* HugeBlockCache::take(size_t mapped) {
    std::lock_guard<std::mutex> lock(m_lock);
    // The newest first: its pages are the likeliest to be in cache.
    for (size_t i = m_blocks.size(); i-- > 0;) {
        if (m_blocks[i].second != mapped) continue;
        void* block = m_blocks[i].first;
        m_blocks.erase(m_blocks.begin() + static_cast<long>(i));
        m_bytes -= mapped;
        return block;
    }
    return nullptr;
}

bool HugeBlockCache::keep(void* block, size_t mapped) {
    if (mapped > kCapacity) return false;
    std::lock_guard<std::mutex> lock(m_lock);
    size_t dropped = 0;
    // Ends before the list runs out, since `mapped` fits an empty cache: with 2, 20 and 40 MiB
    // kept, a 4 MiB block drops only the 2.
    while (m_bytes + mapped > kCapacity) {
        munmap(m_blocks[dropped].first, m_blocks[dropped].second);
        m_bytes -= m_blocks[dropped].second;
        ++dropped;
    }
    m_blocks.erase(m_blocks.begin(), m_blocks.begin() + static_cast<long>(dropped));
    m_blocks.emplace_back(block, mapped);
    m_bytes += mapped;
    return true;
}

size_t HugeBlockCache::keptBytes() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_bytes;
}

void HugeBlockCache::clear() {
    std::lock_guard<std::mutex> lock(m_lock);
    for (const auto& [block, mapped] : m_blocks) munmap(block, mapped);
    m_blocks.clear();
    m_bytes = 0;
}

}  // namespace kiv
