/*
 * Builds rows in place inside chunk slots and threads freed slots into a list through their own
 * bytes, so most rows cost no heap call. When the live count falls to zero, every chunk goes and
 * growth starts over.
 */
#include "kiv.grid/engine/rowitempool.h"

#include <algorithm>
#include <new>

#include "kiv/base/addresschecker.h"

namespace kiv::grid {

RowItemPool::Held RowItemPool::make(uint64_t serial) {
    Slot* slot = free_;
    if (slot != nullptr) {
        // The link to the next free slot lies inside the poisoned slot, so unpoisoning has to come
        // before the read.
        KIV_UNPOISON_MEMORY(slot, sizeof(Slot));
        free_ = slot->next;
    } else {
        if (unused_ == unusedEnd_) addChunk();
        slot = unused_++;
        KIV_UNPOISON_MEMORY(slot, sizeof(Slot));
    }
    ++live_;
    return Held(new (slot->bytes) RowItem(serial), Release(this));
}

void RowItemPool::free(RowItem* row) {
    if (row == nullptr) return;
    row->~RowItem();
    auto* slot = reinterpret_cast<Slot*>(row);
    slot->next = free_;
    KIV_POISON_MEMORY(slot, sizeof(Slot));
    free_ = slot;
    if (--live_ == 0) releaseChunks();
}

// The slots are left untouched until rows take them, one after the other.
void RowItemPool::addChunk() {
    const std::size_t rows = nextChunkRows_;
    chunks_.push_back(Chunk{std::unique_ptr<Slot[]>(new Slot[rows]), rows});
    unused_ = chunks_.back().slots.get();
    unusedEnd_ = unused_ + rows;
    KIV_POISON_MEMORY(unused_, rows * sizeof(Slot));
    // Chunks run 16, 32, 64 and so on; the seventh reaches 1024 and later ones stay there.
    nextChunkRows_ = std::min(rows * 2, kMaxChunkRows);
}

void RowItemPool::releaseChunks() {
    for (Chunk& chunk : chunks_) KIV_UNPOISON_MEMORY(chunk.slots.get(), chunk.rows * sizeof(Slot));
    chunks_.clear();
    free_ = nullptr;
    unused_ = unusedEnd_ = nullptr;
    nextChunkRows_ = kFirstChunkRows;
}

}  // namespace kiv::grid
