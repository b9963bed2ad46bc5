#include "kiv/data/propertystore.h"

#include <algorithm>
#include <new>

#include "kiv/data/threadshelf.h"

namespace kiv::data {

namespace {

constexpr std::size_t kAlign = alignof(std::max_align_t);
constexpr std::size_t kChunkHeader = kAlign;  // room for the link to the previous chunk
constexpr std::size_t kFirstChunkNodes = 4;
constexpr std::size_t kMaxChunkNodes = 256;
constexpr std::size_t kDefaultRoomNodes = 2;  // as small as the map and two nodes were

constexpr std::size_t roundUp(std::size_t n) {
    return (n + kAlign - 1) / kAlign * kAlign;
}

// What a map node takes: the entry and the tree links (colour, parent, left, right).
constexpr std::size_t kNodeEstimate =
    roundUp(sizeof(PropertyValueMap::value_type) + 4 * sizeof(void*));

}  // namespace

PropertyNodePool::PropertyNodePool(void* room, std::size_t roomBytes) noexcept
    : cursor_(static_cast<char*>(room)), end_(static_cast<char*>(room) + roomBytes) {}

PropertyNodePool::~PropertyNodePool() {
    while (chunks_ != nullptr) {
        void* previous = *static_cast<void**>(chunks_);
        ::operator delete(chunks_);
        chunks_ = previous;
    }
}

void* PropertyNodePool::allocate(std::size_t bytes) {
    const std::size_t rounded = roundUp(bytes);
    if (nodeBytes_ == 0) {
        nodeBytes_ = rounded;
        chunkNodes_ = std::max<std::size_t>(kFirstChunkNodes, (end_ - cursor_) / rounded * 2);
    }
    if (rounded != nodeBytes_) return ::operator new(bytes);
    if (free_ != nullptr) {
        FreeNode* node = free_;
        free_ = node->next;
        return node;
    }
    if (static_cast<std::size_t>(end_ - cursor_) >= nodeBytes_) {
        void* node = cursor_;
        cursor_ += nodeBytes_;
        return node;
    }
    return grow();
}

void PropertyNodePool::deallocate(void* p, std::size_t bytes) noexcept {
    if (p == nullptr) return;
    if (roundUp(bytes) != nodeBytes_) {
        ::operator delete(p);
        return;
    }
    FreeNode* node = static_cast<FreeNode*>(p);
    node->next = free_;
    free_ = node;
}

void* PropertyNodePool::grow() {
    const std::size_t nodes = std::min(chunkNodes_, kMaxChunkNodes);
    char* chunk = static_cast<char*>(::operator new(kChunkHeader + nodes * nodeBytes_));
    *reinterpret_cast<void**>(chunk) = chunks_;
    chunks_ = chunk;
    cursor_ = chunk + kChunkHeader + nodeBytes_;
    end_ = chunk + kChunkHeader + nodes * nodeBytes_;
    chunkNodes_ = nodes * 2;
    return chunk + kChunkHeader;
}

PropertyStore::PropertyStore(void* room, std::size_t roomBytes)
    : pool_(room, roomBytes), map_(PropertyNodeAllocator<PropertyValueMap::value_type>(&pool_)) {}

namespace {

constexpr std::size_t kStoreHead = roundUp(sizeof(PropertyStore));

std::size_t roomBytesFor(std::size_t expected) {
    return (expected > 0 ? expected : kDefaultRoomNodes) * kNodeEstimate;
}

}  // namespace

std::size_t PropertyStore::blockBytes(std::size_t expected) {
    return kStoreHead + roomBytesFor(expected);
}

PropertyStore* PropertyStore::createIn(void* block, std::size_t expected) {
    char* at = static_cast<char*>(block);
    return new (at) PropertyStore(at + kStoreHead, roomBytesFor(expected));
}

void PropertyStore::destroyIn(PropertyStore* store) noexcept {
    if (store != nullptr) store->~PropertyStore();
}

void freeKeptStore(void* store) noexcept {
    static_cast<PropertyStore*>(store)->~PropertyStore();
    ::operator delete(store);
}

namespace {

// Emptied stores of the default room, given back on a thread for the next record made there.
using KeptStoreShelf = ThreadShelf<void, freeKeptStore>;

bool defaultRoom(std::size_t expected) {
    return roomBytesFor(expected) == roomBytesFor(0);
}

}  // namespace

PropertyStore* PropertyStore::create(std::size_t expected) {
    if (!defaultRoom(expected)) return createIn(::operator new(blockBytes(expected)), expected);
    if (void* kept = KeptStoreShelf::take()) return static_cast<PropertyStore*>(kept);
    PropertyStore* store = createIn(::operator new(blockBytes(expected)), expected);
    store->shelvable_ = true;
    return store;
}

std::uint64_t PropertyStore::freshStamp() const {
    static std::atomic<std::uint64_t> last{0};
    const std::uint64_t fresh = last.fetch_add(1, std::memory_order_relaxed) + 1;
    // A reader on another thread may have given it one first.
    std::uint64_t current = 0;
    return stamp_.compare_exchange_strong(current, fresh, std::memory_order_relaxed) ? fresh
                                                                                     : current;
}

void PropertyStore::destroy(PropertyStore* store) noexcept {
    if (store == nullptr) return;
    // One that kept to its room is kept as it is, emptied; its next stamp is a new one.
    if (store->shelvable_ && !store->pool_.grown()) {
        store->map_.clear();
        store->touch();
        if (KeptStoreShelf::keep(store)) return;
    }
    freeKeptStore(store);
}

}  // namespace kiv::data
