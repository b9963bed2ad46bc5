#pragma once
// Fixed-size blocks for the objects behind tree nodes, carved from large chunks: the nodes of a
// tree made in one go lie close together, a freed block is kept in its chunk for the next node
// instead of going back to the heap, and a chunk whose blocks are all free goes back (one is kept).

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "kivcommon/api.h"

namespace kiv {

class KIV_API TreeBlockPool {
public:
    explicit TreeBlockPool(std::size_t blockBytes);
    // Frees the chunks: every block must be given back by then.
    ~TreeBlockPool();
    TreeBlockPool(const TreeBlockPool&) = delete;
    TreeBlockPool& operator=(const TreeBlockPool&) = delete;

    void* take();
    void give(void* block) noexcept;
    // For a class's operator new and delete: a request of another size than the pool's blocks
    // (a derived class) goes to the heap.
    void* take(std::size_t bytes);
    void give(void* block, std::size_t bytes) noexcept;

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    // The head of a chunk, which is aligned to its size so that a block finds it by address.
    struct Chunk {
        Chunk* prev;
        Chunk* next;
        FreeBlock* free;
        char* cursor;
        std::size_t used;
    };

    // A spin lock held for a few dozen instructions around a list update, never across a heap
    // call: one atomic exchange to take, a store to give back (a mutex call costs more than the
    // work it guards). A waiter spins with a pause a while, then yields.
    class Guard {
    public:
        explicit Guard(std::atomic<bool>& locked) : m_locked(locked) {
            if (m_locked.exchange(true, std::memory_order_acquire)) wait();
        }
        ~Guard() { m_locked.store(false, std::memory_order_release); }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        void wait();
        std::atomic<bool>& m_locked;
    };

    // Neither touches the pool's lists: called without the lock.
    static Chunk* newChunk();
    static void freeChunk(Chunk* chunk);
    // Cuts or reuses a block of an open chunk and unlinks the chunk once it is full.
    void* takeFrom(Chunk* chunk);
    // take() when no chunk has a free block.
    void* takeFromNewChunk();
    void link(Chunk* chunk);
    void unlink(Chunk* chunk);
    bool isFull(const Chunk* chunk) const;

    const std::size_t m_objectBytes;
    const std::size_t m_blockBytes;
    std::atomic<bool> m_locked{false};
    // The chunks with a free block, the one blocks are taken from first.
    Chunk* m_open = nullptr;
    // One empty chunk kept back, so that a node made and freed in turn does not thrash the heap.
    Chunk* m_spare = nullptr;
};

}  // namespace kiv
