#pragma once
// A record's single-valued properties: a name-ordered map whose nodes come from one heap block
// shared with the map itself, then from growing chunks, instead of one heap block per node.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "kiv/data/variant.h"
#include "kivcommon/api.h"

namespace kiv::data {

// Fixed-size blocks for the nodes of one map, carved from `room` first, then from chunks that
// start at twice the room (at least four nodes) and double. Freed nodes are reused; all memory goes
// with the pool. The first request sets the block size; a request of another size goes to the
// global heap.
class KIV_API PropertyNodePool {
public:
    PropertyNodePool(void* room, std::size_t roomBytes) noexcept;
    ~PropertyNodePool();
    PropertyNodePool(const PropertyNodePool&) = delete;
    PropertyNodePool& operator=(const PropertyNodePool&) = delete;

    void* allocate(std::size_t bytes);
    void deallocate(void* p, std::size_t bytes) noexcept;
    // True once a node came from a chunk beyond the room.
    bool grown() const noexcept { return chunks_ != nullptr; }

private:
    struct FreeNode {
        FreeNode* next;
    };
    void* grow();

    FreeNode* free_ = nullptr;
    char* cursor_;
    char* end_;
    void* chunks_ = nullptr;      // each chunk starts with the address of the one made before it
    std::size_t nodeBytes_ = 0;   // set by the first request
    std::size_t chunkNodes_ = 0;  // likewise
};

template <class T>
class PropertyNodeAllocator {
public:
    using value_type = T;
    using propagate_on_container_copy_assignment = std::false_type;
    using propagate_on_container_move_assignment = std::false_type;
    using propagate_on_container_swap = std::false_type;
    using is_always_equal = std::false_type;

    explicit PropertyNodeAllocator(PropertyNodePool* pool) noexcept : pool_(pool) {}
    template <class U>
    PropertyNodeAllocator(const PropertyNodeAllocator<U>& other) noexcept : pool_(other.pool()) {}

    T* allocate(std::size_t n) { return static_cast<T*>(pool_->allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { pool_->deallocate(p, n * sizeof(T)); }
    PropertyNodePool* pool() const noexcept { return pool_; }

    template <class U>
    bool operator==(const PropertyNodeAllocator<U>& other) const noexcept {
        return pool_ == other.pool();
    }
    template <class U>
    bool operator!=(const PropertyNodeAllocator<U>& other) const noexcept {
        return pool_ != other.pool();
    }

private:
    PropertyNodePool* pool_;
};

// A hash map whose entries come from a pool given at construction, declared before the map (it
// must outlive it), instead of a heap block each.
template <class Key, class Value>
using PooledHashMap = std::unordered_map<Key, Value, std::hash<Key>, std::equal_to<Key>,
                                         PropertyNodeAllocator<std::pair<const Key, Value>>>;

// The order of std::string's compare (bytes unsigned, then length) as negative, zero or
// positive, without a library call for the short names properties have.
inline int propertyNameOrder(std::string_view a, std::string_view b) noexcept {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    const char* x = a.data();
    const char* y = b.data();
    for (std::size_t i = 0; i < n; ++i) {
        if (x[i] != y[i]) {
            return static_cast<unsigned char>(x[i]) < static_cast<unsigned char>(y[i]) ? -1 : 1;
        }
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// std::less<std::string>'s order by propertyNameOrder.
struct PropertyNameLess {
    bool operator()(const std::string& a, const std::string& b) const noexcept {
        return propertyNameOrder(a, b) < 0;
    }
};

using PropertyValueMap = std::map<std::string, Variant, PropertyNameLess,
                                  PropertyNodeAllocator<std::pair<const std::string, Variant>>>;

// The pool and the map in one heap block, with room after them for the first nodes.
class KIV_API PropertyStore {
public:
    // Room for `expected` nodes in the same block (a few when 0). A store of the default room
    // given back on this thread is reused, emptied.
    static PropertyStore* create(std::size_t expected);
    static void destroy(PropertyStore* store) noexcept;
    // The same in memory the caller owns: `blockBytes(expected)` bytes, suitably aligned.
    static std::size_t blockBytes(std::size_t expected);
    static PropertyStore* createIn(void* block, std::size_t expected);
    static void destroyIn(PropertyStore* store) noexcept;

    PropertyValueMap& map() { return map_; }
    const PropertyValueMap& map() const { return map_; }

    // A number no other store or state of this one has had: it holds while no name is added
    // or removed, so the map's entries stay where they were.
    std::uint64_t stamp() const {
        const std::uint64_t current = stamp_.load(std::memory_order_relaxed);
        return current != 0 ? current : freshStamp();
    }
    // A name was added or removed: the next stamp is a new one.
    void touch() noexcept { stamp_.store(0, std::memory_order_relaxed); }

private:
    PropertyStore(void* room, std::size_t roomBytes);
    std::uint64_t freshStamp() const;
    ~PropertyStore() = default;
    PropertyStore(const PropertyStore&) = delete;
    PropertyStore& operator=(const PropertyStore&) = delete;

    PropertyNodePool pool_;  // declared first: the map's nodes go back to it before it goes
    PropertyValueMap map_;
    mutable std::atomic<std::uint64_t> stamp_{0};  // 0 until asked after a change
    bool shelvable_ = false;  // made by create with the default room: it may be kept for reuse

    friend void freeKeptStore(void* store) noexcept;
};

}  // namespace kiv::data
