#pragma once
// ds::PortLayout and its pieces: where a part's connector lines end (PortAnchor), entries keyed
// by a port record (PortMap), what its anchors were placed from (AnchorPlacement), and its side
// ports with their anchors as a part hands them on to a later part of its type.

#include <QPoint>
#include <QRect>
#include <cstddef>
#include <utility>
#include <vector>

#include "kiv/data/record.h"
#include "kiv/data/recordref.h"

namespace ds {

// Where connector lines end at one port, and the records of the connectors attached there.
struct PortAnchor {
    QPoint point;
    std::vector<kiv::data::RecordRef> connectors;
};

// A counted handle on a port record, read as RecordRef reads it, that moves without touching
// the count: a PortMap shifts its entries on every insert and erase.
class PortRef {
public:
    explicit PortRef(const kiv::data::Record& record)
        : block_(kiv::data::WeakRef::acquire(record)) {}
    PortRef(PortRef&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    PortRef& operator=(PortRef&& other) noexcept {
        std::swap(block_, other.block_);
        return *this;
    }
    PortRef(const PortRef&) = delete;
    PortRef& operator=(const PortRef&) = delete;
    ~PortRef() {
        if (block_ != nullptr) block_->decRef();
    }

    const kiv::data::Record& record() const {
        return block_ != nullptr ? *block_->record() : kiv::data::Record::nil();
    }
    const kiv::data::Record* operator->() const { return &record(); }
    operator kiv::data::RecordRef() const { return kiv::data::RecordRef(block_); }

private:
    kiv::data::WeakRef* block_ = nullptr;
};

// Entries keyed by a port record, in one sorted array (a part has a few dozen ports). The key
// is the record's address; each entry holds a reference on its record, so an entry whose
// record is gone never answers for another record made at the same address.
template <class V>
class PortMap {
public:
    struct Entry {
        const kiv::data::Record* key;
        PortRef port;
        V value;
    };
    V* find(const kiv::data::Record& port);
    const V* find(const kiv::data::Record& port) const;
    V& obtain(const kiv::data::Record& port);
    bool erase(const kiv::data::Record& port);
    void clear() { entries_.clear(); }
    void reserve(size_t count) { entries_.reserve(count); }
    bool empty() const { return entries_.empty(); }
    const std::vector<Entry>& entries() const { return entries_; }
    // For changing values in place; the keys stay as they are.
    std::vector<Entry>& entries() { return entries_; }

private:
    typename std::vector<Entry>::iterator lowerBound(const kiv::data::Record& port);

    std::vector<Entry> entries_;
};

// What a part's anchors were last placed from, while they are exactly those of its side ports
// and self port: anchors placed for a rect move with it while its size and rows stay.
struct AnchorPlacement {
    QRect rect;
    int headerRows = 0;
    int unit = 0;
    size_t left = 0;
    size_t right = 0;
    bool selfPort = false;
    bool valid = false;
};

// A part's side ports and the anchors of its section ports, handed on with its port sections
// to a later part of the same type that takes those sections unchanged.
struct PortLayout {
    std::vector<kiv::data::RecordRef> left;
    std::vector<kiv::data::RecordRef> right;
    PortMap<PortAnchor> anchors;
    AnchorPlacement placement;
    QPoint selfPoint;
    bool portsOnRight = false;
    // False for an empty layout, which a part never takes.
    bool laidOut = false;
};

}  // namespace ds
