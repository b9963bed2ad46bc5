#pragma once
// Counted references to records that read as the nil record once the record is destroyed.

#include <atomic>
#include <cstdint>
#include <string>

#include "kivcommon/api.h"

namespace kiv::data {

class Record;
class Variant;

// The block shared by a record and every handle on it; freed by its last holder.
class KIV_API WeakRef {
public:
    explicit WeakRef(const Record* record);
    WeakRef(const WeakRef& other);
    WeakRef& operator=(const WeakRef& other);
    WeakRef& operator=(WeakRef&& other);

    // The record, or the nil record once it has been destroyed. Inline: a grid asks for it
    // for each cell it reads.
    Record* record() {
        Record* r = record_.load(std::memory_order_acquire);
        return r != nullptr ? r : nilRecord();
    }
    const Record* record() const { return const_cast<WeakRef*>(this)->record(); }
    // The nil record (Record::nil()).
    static Record* nilRecord();
    // True while the record this block was made for still lives.
    bool alive() const { return record_.load(std::memory_order_acquire) != nullptr; }
    int32_t refCount() const { return count_.load(std::memory_order_acquire); }

    void incRef() { count_.fetch_add(1, std::memory_order_acq_rel); }
    // Lets go of one handle's share; may free this block.
    void decRef();
    // The record's own share at its destruction; may free this block.
    void detach();

    // The record's block with one more share taken for the caller (who later calls decRef);
    // null for the nil record. For holders that keep the block pointer themselves.
    static WeakRef* acquire(const Record& record);

private:
    std::atomic<Record*> record_;
    std::atomic<int32_t> count_;
};

// A cheap, counted handle on a record owned elsewhere.
class KIV_API RecordRef {
public:
    RecordRef() = default;
    RecordRef(const RecordRef& other);
    // Takes the other's share; the other is left empty.
    RecordRef(RecordRef&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
    RecordRef(const Record& record);
    // Shares an existing block (one more share); null gives an empty handle.
    explicit RecordRef(WeakRef* block);
    ~RecordRef();

    void reset();
    void operator=(const RecordRef& other);
    // Takes the other's share (none when its record is gone, as a copy would); the other is left
    // empty.
    void operator=(RecordRef&& other) noexcept;
    void operator=(const Record& record);

    bool isEmpty() const { return block_ == nullptr; }
    WeakRef* weakRef() const { return block_; }

    Record& record() { return block_ != nullptr ? *block_->record() : *WeakRef::nilRecord(); }
    const Record& record() const {
        return block_ != nullptr ? *block_->record() : *WeakRef::nilRecord();
    }
    Record* operator->() { return &record(); }
    const Record* operator->() const { return &record(); }

    Record& operator[](const std::string& keyword);
    const Record& operator[](const std::string& keyword) const;
    Record& operator[](unsigned int i);
    const Record& operator[](unsigned int i) const;

    Variant& operator()(const std::string& name);
    const Variant& operator()(const std::string& name) const;
    Variant& operator()(const std::string& name, bool create);
    Variant& operator()(const std::string& name, unsigned int i);
    const Variant& operator()(const std::string& name, unsigned int i) const;
    Variant& operator()(const std::string& name, int i, bool create);

private:
    WeakRef* block_ = nullptr;
};

}  // namespace kiv::data
