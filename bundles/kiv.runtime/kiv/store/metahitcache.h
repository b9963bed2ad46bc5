#pragma once
// A per-thread memory of ids the meta manager has answered, so that repeated look-ups need no
// lock. Entries hold while the process-wide generation stays; anything that destroys a
// registered definition moves it on.

#include <atomic>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace kiv {

class MetaHitGeneration {
public:
    static uint64_t current() { return counter().load(std::memory_order_acquire); }
    static void advance() { counter().fetch_add(1, std::memory_order_acq_rel); }

private:
    static std::atomic<uint64_t>& counter() {
        static std::atomic<uint64_t> value{1};
        return value;
    }
};

template <typename T>
class MetaHitCache {
public:
    // The remembered definition of the id, or null.
    const T* find(const std::wstring& id) {
        const uint64_t generation = MetaHitGeneration::current();
        if (generation != m_generation) {
            m_hits.clear();
            m_generation = generation;
            return nullptr;
        }
        auto it = m_hits.find(id);
        return it != m_hits.end() ? it->second : nullptr;
    }

    // Remembers a definition found under the generation read while the manager was locked.
    void remember(const std::wstring& id, const T* define, uint64_t generation) {
        if (generation != m_generation) {
            m_hits.clear();
            m_generation = generation;
        }
        if (m_hits.size() >= kMaxEntries) m_hits.clear();
        m_hits.emplace(id, define);
    }

private:
    static constexpr std::size_t kMaxEntries = 4096;

    uint64_t m_generation = 0;
    std::unordered_map<std::wstring, const T*> m_hits;
};

}  // namespace kiv
