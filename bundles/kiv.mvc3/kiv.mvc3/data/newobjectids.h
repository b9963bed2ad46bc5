#pragma once
// NewObjectIds: the ids of the objects appended to a table, in order, kept until the change log
// hears of them, so that an append copies its id once and makes no block of its own. The ids
// lie one after another, each after its length, in blocks that double from a small first one;
// blocks of the full size come from a shelf and go back to it (their bytes as written, as a
// new char block's are undefined) when the ids are forgotten: a table filled again writes
// memory already in place, and a table holding a few ids holds a small block.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kiv/store/logitemshelf.h"

namespace kiv::mvc3 {

class NewObjectIds {
public:
    NewObjectIds() = default;
    NewObjectIds(const NewObjectIds&) = delete;
    NewObjectIds& operator=(const NewObjectIds&) = delete;
    ~NewObjectIds() { clear(); }

    void push(const std::string& id) {
        const std::size_t size = id.size();
        if (blocks_.empty() || blocks_.back().room() < sizeof(uint32_t) + size) addBlock(size);
        Block& last = blocks_.back();
        const auto length = static_cast<uint32_t>(size);
        std::memcpy(last.bytes.get() + last.used, &length, sizeof length);
        if (size != 0) std::memcpy(last.bytes.get() + last.used + sizeof length, id.data(), size);
        last.used += sizeof length + size;
    }
    bool empty() const { return blocks_.empty(); }
    // Hands each id to `take` in order, then forgets them; `take` pushes none.
    template <class Take>
    void drain(Take&& take) {
        std::string id;
        for (const Block& block : blocks_) {
            for (std::size_t at = 0; at < block.used;) {
                uint32_t length = 0;
                std::memcpy(&length, block.bytes.get() + at, sizeof length);
                at += sizeof length;
                id.assign(block.bytes.get() + at, length);
                at += length;
                take(id);
            }
        }
        clear();
    }
    void clear() {
        for (Block& block : blocks_) {
            if (block.size == kBlockBytes) Shelf::instance().keep(std::move(block.bytes));
        }
        blocks_.clear();
    }

private:
    static constexpr std::size_t kFirstBytes = 512;
    static constexpr std::size_t kBlockBytes = 64 * 1024;
    using Shelf = LogItemShelf<char, kBlockBytes>;
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
        std::size_t used = 0;
        std::size_t room() const { return size - used; }
    };

    // A block with room for an id of `size` characters, twice the last one up to the full
    // size: a shelved one at the full size, else one of its own.
    void addBlock(std::size_t size) {
        Block block;
        const std::size_t needed = sizeof(uint32_t) + size;
        std::size_t want = blocks_.empty() ? kFirstBytes : blocks_.back().size * 2;
        if (want > kBlockBytes) want = kBlockBytes;
        if (needed <= want && want == kBlockBytes) {
            block.bytes = Shelf::instance().take();
            block.size = kBlockBytes;
        } else {
            block.size = needed > want ? needed : want;
            block.bytes.reset(new char[block.size]);
        }
        blocks_.push_back(std::move(block));
    }

    std::vector<Block> blocks_;
};

}  // namespace kiv::mvc3
