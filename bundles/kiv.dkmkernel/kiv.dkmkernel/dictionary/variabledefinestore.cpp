/*
 * Keeps variable definitions in load order in heap blocks that stay put while the store grows, and
 * finds them by full name through a hash table with linear probing that holds positions, not
 * pointers. A definition is built in the slot from `next`, its final name goes to `expect`, and
 * then either `addExpected` enters it at once or `addPending` queues it for a later
 * `indexPending`. `order_` and `hashes_` run in step, and their first `indexed_` entries are the
 * ones in the table. Clearing leaves old contents in the slots; `next` and `releaseUnused` wipe
 * them later, guided by `used_`.
 */
#include "kiv.dkmkernel/dictionary/variabledefinestore.h"

#include <algorithm>
#include <functional>

namespace kiv::dkmkernel {

namespace {

// Must be a power of two, since probes use the bucket count minus one as a mask. 16 buckets serve
// up to 8 entries; 9 entries need 32.
constexpr std::size_t kMinBuckets = 16;
constexpr std::size_t kMinBlock = 64;

std::size_t hashOf(const std::string& fullName) {
    return std::hash<std::string>{}(fullName);
}

// A power of two with room for `count` entries at most half full.
std::size_t bucketsFor(std::size_t count) {
    std::size_t n = kMinBuckets;
    while (n < 2 * count) n *= 2;
    return n;
}

}  // namespace

// With 100 expected, blocks are dropped once they total more than 464 slots; otherwise they stay
// and `used_` keeps marking which slots hold old contents.
void VariableDefineStore::clear(std::size_t expected) {
    order_.clear();
    hashes_.clear();
    indexed_ = 0;
    order_.reserve(expected);
    hashes_.reserve(expected);
    // Far more room than wanted goes back to the heap.
    if (capacity_ > 4 * expected + kMinBlock) {
        blocks_.clear();
        blockSizes_.clear();
        capacity_ = 0;
        used_ = 0;
    }
    if (capacity_ < expected) {
        // One block covers just the shortfall: 64 slots held and 100 expected adds 36.
        const std::size_t more = expected - capacity_;
        blocks_.push_back(std::make_unique<VariableDefine[]>(more));
        blockSizes_.push_back(more);
        capacity_ += more;
    }
    const std::size_t buckets = bucketsFor(expected);
    if (buckets_.size() == buckets) {
        std::fill(buckets_.begin(), buckets_.end(), Bucket());
    } else {
        buckets_.assign(buckets, Bucket());
    }
}

// Positions run on through the blocks: with two blocks of 64, position 70 is element 6 of the
// second.
VariableDefine* VariableDefineStore::slot(std::size_t i) {
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        if (i < blockSizes_[b]) return &blocks_[b][i];
        i -= blockSizes_[b];
    }
    return nullptr;
}

// Doubles the capacity (64, 128, 256 from empty), so the walk in `slot` passes few blocks. Earlier
// blocks are not moved, which keeps the pointers in `order_` valid.
void VariableDefineStore::grow() {
    const std::size_t more = std::max(capacity_, kMinBlock);
    blocks_.push_back(std::make_unique<VariableDefine[]>(more));
    blockSizes_.push_back(more);
    capacity_ += more;
}

VariableDefine& VariableDefineStore::next() {
    const std::size_t i = order_.size();
    if (i >= capacity_) grow();
    VariableDefine* define = slot(i);
    // A slot below `used_` may hold an earlier load's definition or one that was handed out and
    // not stored; slots above it are still as constructed.
    if (i < used_) reset(*define);
    used_ = std::max(used_, i + 1);
    return *define;
}

void VariableDefineStore::expect(const std::string& fullName) {
    expectedHash_ = hashOf(fullName);
}

const VariableDefine* VariableDefineStore::findExpected(const std::string& fullName) const {
    return find(fullName, expectedHash_);
}

const VariableDefine* VariableDefineStore::addExpected() {
    const std::size_t position = order_.size();
    // Growing before the probe keeps at least half the buckets free, so the probe loop is sure to
    // end; it also creates the table on first use.
    if (2 * (position + 1) > buckets_.size()) rehash(bucketsFor(position + 1));
    const VariableDefine* taken = index(position, slot(position), expectedHash_);
    // `order_` has not grown here, so the following `next` resets and returns this same slot.
    if (taken != nullptr) return taken;
    addPending();
    indexed_ = order_.size();
    return nullptr;
}

void VariableDefineStore::addPending() {
    order_.push_back(slot(order_.size()));
    hashes_.push_back(expectedHash_);
}

bool VariableDefineStore::indexPending() {
    if (indexed_ == order_.size()) return true;
    // Sized once for the whole run, so the bucket addresses prefetched below stay right throughout
    // the loop.
    if (2 * order_.size() > buckets_.size()) rehash(bucketsFor(order_.size()));
    // The buckets of the names a few ahead are asked for while these are entered.
    constexpr std::size_t kAhead = 8;
    const std::size_t mask = buckets_.size() - 1;
    for (; indexed_ < order_.size(); ++indexed_) {
        if (indexed_ + kAhead < order_.size())
            __builtin_prefetch(&buckets_[hashes_[indexed_ + kAhead] & mask]);
        // On a duplicate, `indexed_` stops at the offending position: those before it are in the
        // table, those after it are not.
        if (index(indexed_, order_[indexed_], hashes_[indexed_]) != nullptr) return false;
    }
    return true;
}

const VariableDefine* VariableDefineStore::index(std::size_t position, const VariableDefine* define,
                                                 std::size_t hash) {
    const std::size_t mask = buckets_.size() - 1;
    std::size_t b = hash & mask;
    for (; buckets_[b].position != 0; b = (b + 1) & mask) {
        // The 32-bit half weeds out most mismatches without leaving the bucket array; the full
        // hash and the name then decide.
        if (buckets_[b].hash != static_cast<uint32_t>(hash)) continue;
        const std::size_t other = buckets_[b].position - 1;
        if (hashes_[other] == hash && order_[other]->fullName == define->fullName) {
            return order_[other];
        }
    }
    // Stored as position + 1, because 0 marks a free bucket and would otherwise hide the first
    // definition.
    buckets_[b] = {static_cast<uint32_t>(position + 1), static_cast<uint32_t>(hash)};
    return nullptr;
}

void VariableDefineStore::rehash(std::size_t buckets) {
    buckets_.assign(buckets, Bucket());
    // Pending definitions are left out; `indexPending` enters them after the rehash. The names
    // entered here are already known to differ, so the result of `index` is not needed.
    for (std::size_t position = 0; position < indexed_; ++position) {
        index(position, order_[position], hashes_[position]);
    }
}

const VariableDefine* VariableDefineStore::find(const std::string& fullName) const {
    return order_.empty() ? nullptr : find(fullName, hashOf(fullName));
}

const VariableDefine* VariableDefineStore::find(const std::string& fullName,
                                                std::size_t hash) const {
    // Besides saving a probe, this guards a store that has no buckets yet, where the mask would be
    // meaningless.
    if (order_.empty()) return nullptr;
    const std::size_t mask = buckets_.size() - 1;
    for (std::size_t b = hash & mask; buckets_[b].position != 0; b = (b + 1) & mask) {
        if (buckets_[b].hash != static_cast<uint32_t>(hash)) continue;
        const std::size_t position = buckets_[b].position - 1;
        if (hashes_[position] == hash && order_[position]->fullName == fullName) {
            return order_[position];
        }
    }
    return nullptr;
}

// Sorts a copy of the pointers, so load order and table positions are untouched. The pointers are
// good only until the slots are reused or freed.
std::vector<const VariableDefine*> VariableDefineStore::byFullName() const {
    std::vector<const VariableDefine*> sorted(order_.begin(), order_.end());
    std::sort(sorted.begin(), sorted.end(), [](const VariableDefine* a, const VariableDefine* b) {
        return a->fullName < b->fullName;
    });
    return sorted;
}

void VariableDefineStore::releaseUnused() {
    // After a load of 100 and a reload of 60, slots 60 to 99 are reset. A slot handed out by
    // `next` but not stored is wiped too.
    for (std::size_t i = order_.size(); i < used_; ++i) reset(*slot(i));
    used_ = order_.size();
}

void VariableDefineStore::reset(VariableDefine& define) {
    // Supplies the defaults declared in the struct. Each field is restored by hand below, so a
    // field added to VariableDefine needs a line here, or its old value survives into the next
    // load.
    static const VariableDefine initial;
    define.name.clear();
    define.groupPath.clear();
    define.fullName.clear();
    define.index = initial.index;
    define.narrowName.clear();
    define.label.clear();
    define.storageName.clear();
    define.typeCode = initial.typeCode;
    define.valueKind = initial.valueKind;
    define.description.clear();
    define.hasInitialValue = initial.hasInitialValue;
    define.initialValue = initial.initialValue;
    define.typeName = initial.typeName;
    define.store = initial.store;
    define.recordType = initial.recordType;
    define.readCacheLimit = initial.readCacheLimit;
    define.writeCacheLimit = initial.writeCacheLimit;
    define.definition = nullptr;
    define.device = nullptr;
    define.deviceAddress.clear();
    define.deviceAddress.setKeyword(std::string());
    define.minValue = initial.minValue;
    define.maxValue = initial.maxValue;
    define.rawMin = initial.rawMin;
    define.rawMax = initial.rawMax;
    define.hasMin = initial.hasMin;
    define.hasMax = initial.hasMax;
    define.hasRawMin = initial.hasRawMin;
    define.hasRawMax = initial.hasRawMax;
    define.scaled = initial.scaled;
    define.deviceName.clear();
    define.access = initial.access;
    define.samplingInterval = initial.samplingInterval;
    define.hasSamplingInterval = initial.hasSamplingInterval;
    define.warningEnabled = initial.warningEnabled;
    define.warning = initial.warning;  // a text assigned an empty one keeps its buffer
    define.hasErrorBand = initial.hasErrorBand;
    define.positiveError = initial.positiveError;
    define.negativeError = initial.negativeError;
    // Only a definition given a value display fills it (its flag set first).
    if (define.hasValueDisplay) {
        define.valueDisplay.clear();
        define.valueDisplay.setKeyword(std::string());
    }
    // Has to follow the test above, which still needs the old flag.
    define.hasValueDisplay = initial.hasValueDisplay;
    define.owner = nullptr;
}

}  // namespace kiv::dkmkernel
