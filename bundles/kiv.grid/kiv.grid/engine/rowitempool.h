#pragma once
// RowItemPool: the row items of one row axis, made in chunks instead of one heap block a row.
// Chunks grow with the axis (kFirstChunkRows rows first, doubling up to kMaxChunkRows), so a
// small grid keeps little and a large one makes few blocks; rows take a chunk's slots in turn, a
// freed row's slot goes to the next row made, and every chunk goes once the last row made here
// is freed. Under the address checker a slot no row holds is poisoned, so a freed row read
// through a stale pointer is caught as it would be on the heap.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "kiv.grid/engine/rowitem.h"

namespace kiv::grid {

class RowItemPool {
public:
    static constexpr std::size_t kFirstChunkRows = 16;
    static constexpr std::size_t kMaxChunkRows = 1024;

    // Gives a row back to the pool it came from.
    class Release {
    public:
        explicit Release(RowItemPool* pool = nullptr) : pool_(pool) {}
        void operator()(RowItem* row) const { pool_->free(row); }

    private:
        RowItemPool* pool_;
    };
    using Held = std::unique_ptr<RowItem, Release>;

    RowItemPool() = default;
    RowItemPool(const RowItemPool&) = delete;
    RowItemPool& operator=(const RowItemPool&) = delete;
    // Every row made here must have been freed first.
    ~RowItemPool() { releaseChunks(); }

    Held make(uint64_t serial);
    // The row destroyed and its slot kept for the next one.
    void free(RowItem* row);

    std::size_t liveCount() const { return live_; }
    std::size_t chunkCount() const { return chunks_.size(); }

private:
    union Slot {
        Slot* next;
        alignas(RowItem) unsigned char bytes[sizeof(RowItem)];
    };
    struct Chunk {
        std::unique_ptr<Slot[]> slots;
        std::size_t rows;
    };
    void addChunk();
    void releaseChunks();

    std::vector<Chunk> chunks_;
    // Slots freed, to be taken first.
    Slot* free_ = nullptr;
    // The newest chunk's slots never taken yet.
    Slot* unused_ = nullptr;
    Slot* unusedEnd_ = nullptr;
    std::size_t nextChunkRows_ = kFirstChunkRows;
    std::size_t live_ = 0;
};

}  // namespace kiv::grid
