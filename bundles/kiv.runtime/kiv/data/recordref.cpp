#include "kiv/data/recordref.h"

#include <new>

#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/store/treeblockpool.h"

namespace kiv::data {

namespace {

// A block for each record a handle was ever taken on (every row a grid binds): from a pool of
// their own, not a heap block each. Never destroyed, since blocks go back during static
// destruction too.
TreeBlockPool& blockPool() {
    static TreeBlockPool* const pool = new TreeBlockPool(sizeof(WeakRef));
    return *pool;
}

void freeBlock(WeakRef* block) {
    block->~WeakRef();
    blockPool().give(block);
}

}  // namespace

WeakRef::WeakRef(const Record* record) : record_(const_cast<Record*>(record)), count_(1) {}

WeakRef::WeakRef(const WeakRef& other)
    : record_(other.record_.load()), count_(other.count_.load()) {}

WeakRef& WeakRef::operator=(const WeakRef& other) {
    record_.store(other.record_.load());
    count_.store(other.count_.load());
    return *this;
}

WeakRef& WeakRef::operator=(WeakRef&& other) {
    return *this = static_cast<const WeakRef&>(other);
}

Record* WeakRef::nilRecord() {
    return &Record::nil();
}

void WeakRef::decRef() {
    // Read before letting go: once the count drops, another holder may free the block.
    Record* r = record_.load(std::memory_order_acquire);
    int32_t left = count_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) {
        freeBlock(this);
        return;
    }
    if (left == 1 && r != nullptr) {
        // Only the living record holds the block now: it makes a new one on demand.
        r->weakRef_ = nullptr;
        freeBlock(this);
    }
}

void WeakRef::detach() {
    record_.store(nullptr, std::memory_order_release);
    if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) freeBlock(this);
}

WeakRef* WeakRef::acquire(const Record& record) {
    WeakRef* block = record.weakRef();
    if (block != nullptr) block->incRef();
    return block;
}

bool Record::referenced() const {
    // The record's own share is one; the block goes as soon as it is the only one left.
    return weakRef_ != nullptr && weakRef_->refCount() > 1;
}

WeakRef* Record::weakRef() const {
    if (!isValid()) return nullptr;
    if (weakRef_ == nullptr) weakRef_ = ::new (blockPool().take()) WeakRef(this);
    return weakRef_;
}

RecordRef::RecordRef(const RecordRef& other) : block_(other.block_) {
    if (block_ != nullptr) block_->incRef();
}

RecordRef::RecordRef(const Record& record) : block_(WeakRef::acquire(record)) {}

RecordRef::RecordRef(WeakRef* block) : block_(block) {
    if (block_ != nullptr) block_->incRef();
}

RecordRef::~RecordRef() {
    if (block_ != nullptr) block_->decRef();
}

void RecordRef::reset() {
    if (block_ != nullptr) {
        WeakRef* old = block_;
        block_ = nullptr;
        old->decRef();
    }
}

void RecordRef::operator=(const RecordRef& other) {
    if (&other == this) return;
    WeakRef* next = other.block_ != nullptr && other.block_->alive() ? other.block_ : nullptr;
    if (next != nullptr) next->incRef();
    reset();
    block_ = next;
}

void RecordRef::operator=(RecordRef&& other) noexcept {
    if (&other == this) return;
    WeakRef* next = other.block_;
    other.block_ = nullptr;
    if (next != nullptr && !next->alive()) {
        next->decRef();
        next = nullptr;
    }
    reset();
    block_ = next;
}

void RecordRef::operator=(const Record& record) {
    WeakRef* next = WeakRef::acquire(record);
    reset();
    block_ = next;
}

Record& RecordRef::operator[](const std::string& keyword) {
    return record()[keyword];
}

const Record& RecordRef::operator[](const std::string& keyword) const {
    return record()[keyword];
}

Record& RecordRef::operator[](unsigned int i) {
    return record()[i];
}

const Record& RecordRef::operator[](unsigned int i) const {
    return record()[i];
}

Variant& RecordRef::operator()(const std::string& name) {
    return record()(name);
}

const Variant& RecordRef::operator()(const std::string& name) const {
    return record()(name);
}

Variant& RecordRef::operator()(const std::string& name, bool create) {
    return record()(name, create);
}

Variant& RecordRef::operator()(const std::string& name, unsigned int i) {
    return record()(name, i);
}

const Variant& RecordRef::operator()(const std::string& name, unsigned int i) const {
    return record()(name, i);
}

Variant& RecordRef::operator()(const std::string& name, int i, bool create) {
    return record()(name, i, create);
}

}  // namespace kiv::data
