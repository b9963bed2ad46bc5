#pragma once
// LogItemShelf: blocks of change-log items that logs let go, kept for the next log's items: a
// log made again (a table opened, filled and closed again) fills blocks already in memory
// instead of faulting in fresh pages. A kept block's items hold what their last user left in
// them: a user assigns an item whole before it reads it, so nothing is reset on the way.
//
// The cost: up to kKept blocks stay allocated after their logs are gone, with what their items
// still hold. Thread-safe. Under the address checker nothing is kept, so that it sees every
// block's use after its log.

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "kiv/base/addresschecker.h"

namespace kiv {

template <class Item, size_t kItems>
class LogItemShelf {
public:
#ifdef KIV_ADDRESS_CHECKER
    static constexpr size_t kKept = 0;
#else
    static constexpr size_t kKept = 16;
#endif
    using Block = std::unique_ptr<Item[]>;

    // The one shelf of the item type; never destroyed, so logs released at exit still find it.
    static LogItemShelf& instance() {
        static LogItemShelf* shelf = new LogItemShelf;
        return *shelf;
    }

    // A kept block, its items as they were left, or a new one.
    Block take() {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            if (!m_blocks.empty()) {
                Block block = std::move(m_blocks.back());
                m_blocks.pop_back();
                return block;
            }
        }
        // Each item starts from its members' own initial values: no zeroing pass first.
        return Block(new Item[kItems]);
    }

    // Keeps a block; freed when the shelf is full.
    void keep(Block block) {
        if (kKept == 0) return;
        std::lock_guard<std::mutex> hold(m_lock);
        if (m_blocks.size() < kKept) m_blocks.push_back(std::move(block));
    }

private:
    std::mutex m_lock;
    std::vector<Block> m_blocks;
};

}  // namespace kiv
