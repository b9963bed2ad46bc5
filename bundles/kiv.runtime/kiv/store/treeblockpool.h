#pragma once
// Fixed-size blocks for the objects behind tree nodes, carved from large chunks: the nodes of a
// tree made in one go lie close together, and a freed block is kept for the next node instead of
// going back to the heap.

#include <cstddef>
#include <mutex>
#include <vector>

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

    const std::size_t m_objectBytes;
    const std::size_t m_blockBytes;
    std::mutex m_mutex;
    FreeBlock* m_free = nullptr;
    char* m_cursor = nullptr;
    char* m_end = nullptr;
    std::vector<void*> m_chunks;
};

}  // namespace kiv
