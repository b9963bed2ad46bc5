#include "kiv/data/record.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "kiv/data/recordchildlist.h"
#include "kiv/data/recordnil.h"
#include "kiv/data/recordprefetch.h"
#include "kiv/data/recordref.h"
#include "kiv/data/variant.h"

namespace kiv::data {

struct Record::RecordCompareImpl {
    IRecordCompare* cmp;
};

namespace {

// Stable sort driven only by "a must precede b"; never reads outside the range, whatever
// the comparator answers.
void insertionSort(Record** items, size_t n, IRecordCompare* cmp) {
    for (size_t i = 1; i < n; ++i) {
        Record* v = items[i];
        size_t j = i;
        while (j > 0 && cmp->compare(*v, *items[j - 1])) {
            items[j] = items[j - 1];
            --j;
        }
        items[j] = v;
    }
}

void mergeSort(Record** items, Record** buffer, size_t n, IRecordCompare* cmp) {
    if (n <= 32) {
        insertionSort(items, n, cmp);
        return;
    }
    size_t half = n / 2;
    mergeSort(items, buffer, half, cmp);
    mergeSort(items + half, buffer, n - half, cmp);
    size_t i = 0, j = half, k = 0;
    while (i < half && j < n)
        buffer[k++] = cmp->compare(*items[j], *items[i]) ? items[j++] : items[i++];
    while (i < half) buffer[k++] = items[i++];
    while (j < n) buffer[k++] = items[j++];
    for (size_t m = 0; m < n; ++m) items[m] = buffer[m];
}

// Offset of the store in a block made by pushWithRoom.
constexpr std::size_t kBlockStoreOffset = (sizeof(Record) + alignof(std::max_align_t) - 1) /
                                          alignof(std::max_align_t) * alignof(std::max_align_t);

// One heap block holding a record, which `make` constructs at the block's start, and after it
// a property store with room for `room` entries; the caller hands the store to the record.
template <class Make>
std::pair<Record*, PropertyStore*> newWithStore(std::size_t room, Make make) {
    char* block =
        static_cast<char*>(::operator new(kBlockStoreOffset + PropertyStore::blockBytes(room)));
    Record* record;
    try {
        record = make(block);
    } catch (...) {
        ::operator delete(block);
        throw;
    }
    return {record, PropertyStore::createIn(block + kBlockStoreOffset, room)};
}

std::string foldAscii(const std::string& s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace

Record::Record() : parent_(nilRecordHere()) {}

Record::Record(const std::string& keyword) : keyword_(keyword), parent_(nilRecordHere()) {}

// The nil record is made with itself as parent, before its own flag is set.
Record::Record(const std::string& keyword, Record& parent)
    : keyword_(keyword), parent_(&parent), watched_(&parent != this && parent.watched_) {}

Record::~Record() {
    dropStore(properties_);
    delete arrays_;
    if (weakRef_ != nullptr) weakRef_->detach();
}

Record& Record::nil() {
    // Built in place with itself as parent and never destroyed, so it outlives every user.
    static Record* const instance = [] {
        void* memory = ::operator new(sizeof(Record));
        return ::new (memory) Record(std::string(), *static_cast<Record*>(memory));
    }();
    return *instance;
}

namespace {

std::atomic<std::uint64_t> watchedChangeCount{1};

}  // namespace

void Record::watchChanges() {
    if (isValid()) watchSubtree();
}

std::uint64_t Record::watchedChanges() {
    return watchedChangeCount.load(std::memory_order_relaxed);
}

void Record::countChange() noexcept {
    watchedChangeCount.fetch_add(1, std::memory_order_relaxed);
}

void Record::watchSubtree() {
    std::vector<Record*> pending{this};
    while (!pending.empty()) {
        Record* node = pending.back();
        pending.pop_back();
        node->watched_ = true;
        if (node->childrenMade_) {
            for (Record* child : node->children_.ordered()) pending.push_back(child);
        }
    }
}

void Record::setKeyword(const std::string& keyword) {
    if (!isValid() || keyword == keyword_) return;
    changed();
    Record& p = *parent_;
    if (p.isValid() && p.count() >= 2 && p.pos(*this) >= 0) {
        int i = index_;
        p.takeout(*this);
        keyword_ = keyword;
        p.insertWithoutClone(i, *this);
    } else {
        keyword_ = keyword;
    }
}

void Record::release(Record* record) {
    if (record == nullptr || !record->isValid()) return;
    // A record still in a tree leaves it first, so that its parent keeps no dangling child.
    if (record->parent_->isValid()) record->parent_->takeout(*record);
    delete record;
}

void Record::memorySize(unsigned long long& total) const {
    total += keyword_.size() + 82;
    if (properties_ != nullptr) {
        for (const auto& entry : properties_->map()) {
            total += entry.first.size() + 34;
            entry.second.memorySize(total);
        }
    }
    if (childrenMade_) {
        for (const Record* child : children_.ordered()) child->memorySize(total);
    }
}

void Record::check(bool deep) {
    if (!childrenMade_) return;
    for (Record* child : children_.ordered()) {
        if (child->parent_ != this) child->parent_ = this;
        if (deep) child->check(true);
    }
}

Record& Record::root() {
    return const_cast<Record&>(const_root());
}

const Record& Record::const_root() const {
    const Record* r = this;
    while (r->parent_->isValid() && r->parent_ != r) r = r->parent_;
    return *r;
}

unsigned int Record::count() const {
    return childrenMade_ ? children_.count() : 0;
}

bool Record::from(const Record& ancestor) const {
    if (!ancestor.isValid()) return false;
    for (const Record* p = parent_; p->isValid(); p = p->parent_) {
        if (p == &ancestor) return true;
    }
    return false;
}

int Record::levelTo(const Record& ancestor) const {
    if (this == &ancestor) return 0;
    if (!ancestor.isValid()) return -1;
    int level = 1;
    for (const Record* p = parent_; p->isValid(); p = p->parent_, ++level) {
        if (p == &ancestor) return level;
    }
    return -1;
}

int Record::pos(const Record& child) const {
    if (!childrenMade_ || child.parent_ != this) return -1;
    return children_.positionOf(child);
}

Record& Record::at(unsigned int i) {
    return const_cast<Record&>(const_at(i));
}

const Record& Record::const_at(unsigned int i) const {
    Record* r = childrenMade_ ? children_.at(i) : nullptr;
    return r != nullptr ? *r : nil();
}

Record& Record::at(const std::string& keyword) {
    return const_cast<Record&>(const_at(keyword));
}

const Record& Record::const_at(const std::string& keyword) const {
    Record* r = childrenMade_ ? children_.find(keyword) : nullptr;
    return r != nullptr ? *r : nil();
}

Record& Record::at(const std::string& keyword, unsigned int n) {
    return const_cast<Record&>(const_at(keyword, n));
}

const Record& Record::const_at(const std::string& keyword, unsigned int n) const {
    int k = childrenMade_ ? children_.lookup(keyword) : -1;
    if (k < 0) return nil();
    unsigned long long at = static_cast<unsigned long long>(k) + n;
    if (at >= children_.count()) return nil();
    Record* r = children_.sortedAt(static_cast<unsigned int>(at));
    return r->keyword() == keyword ? *r : nil();
}

Record& Record::get(const std::string& keyword) {
    Record& found = at(keyword);
    return found.isValid() ? found : push(keyword);
}

int Record::indexOf(const std::string& keyword) const {
    return indexOf(keyword, 0);
}

int Record::indexOf(const std::string& keyword, unsigned int n) const {
    const Record& r = const_at(keyword, n);
    return r.isValid() ? r.index_ : -1;
}

unsigned int Record::countForKeyword(const std::string& keyword) const {
    int first = childrenMade_ ? children_.lookup(keyword) : -1;
    if (first < 0) return 0;
    return static_cast<unsigned int>(children_.lastOf(keyword, first) - first + 1);
}

Record& Record::sortedAt(unsigned int i) {
    return const_cast<Record&>(const_sortedAt(i));
}

const Record& Record::const_sortedAt(unsigned int i) const {
    Record* r = childrenMade_ ? children_.sortedAt(i) : nullptr;
    return r != nullptr ? *r : nil();
}

Record& Record::push(const std::string& keyword) {
    if (!isValid()) return nil();
    changed();
    childrenMade_ = true;
    std::unique_ptr<Record> child(new Record(keyword, *this));
    children_.append(child.get());
    return *child.release();
}

Record& Record::pushWithRoom(const std::string& keyword, unsigned properties) {
    if (!isValid()) return nil();
    auto [child, store] =
        newWithStore(properties, [&](void* at) { return ::new (at) Record(keyword, *this); });
    child->properties_ = store;
    child->storeInBlock_ = true;
    // The record and its block go again if the child list cannot take it.
    std::unique_ptr<Record> guard(child);
    changed();
    childrenMade_ = true;
    children_.append(child);
    return *guard.release();
}

PropertyStore* Record::blockStore() const {
    return reinterpret_cast<PropertyStore*>(const_cast<char*>(reinterpret_cast<const char*>(this)) +
                                            kBlockStoreOffset);
}

Record& Record::push(const Record& src) {
    return push(src, src.keyword_);
}

Record& Record::push(const Record& src, const std::string& keyword) {
    if (!isValid() || !src.isValid()) return nil();
    return adopt(0, src.cloneImpl(true, keyword), true);
}

Record& Record::pushWithoutClone(Record& r) {
    if (!r.isValid()) return r;
    return adopt(0, r, true);
}

Record& Record::insert(int pos, const std::string& keyword) {
    if (!isValid()) return nil();
    changed();
    childrenMade_ = true;
    Record* child = new Record(keyword, *this);
    children_.insertAt(pos, child);
    return *child;
}

unsigned int Record::pushKeywordsOf(const Record& source) {
    if (!isValid() || !source.isValid() || source.count() == 0) return 0;
    // Its own children are read before any is added.
    if (&source == this) {
        Record snapshot;
        snapshot.pushKeywordsOf(*this);
        return pushKeywordsOf(snapshot);
    }
    const unsigned int before = count();
    changed();
    childrenMade_ = true;
    children_.appendMadeLike(source.children_, [this](const Record* child) {
        return new Record(child->keyword_, *this);
    });
    return count() - before;
}

Record& Record::insertWithoutClone(int pos, Record& r) {
    return adopt(pos, r, false);
}

bool Record::setParent(Record& parent) {
    return parent.pushWithoutClone(*this).isValid();
}

Record& Record::adopt(int pos, Record& r, bool append) {
    // Refuses the nil record, this record, its own children, and its ancestors (which would
    // make the tree a cycle).
    if (!isValid() || !r.isValid() || &r == this || r.parent_ == this || from(r)) return nil();
    Record& oldParent = *r.parent_;
    oldParent.changed();
    if (oldParent.isValid() && oldParent.childrenMade_) {
        int p = oldParent.children_.positionOf(r);
        if (p >= 0) oldParent.children_.removeAt(p, false);
    }
    changed();
    if (watched_ && !r.watched_) r.watchSubtree();
    r.parent_ = this;
    childrenMade_ = true;
    if (append) {
        children_.append(&r);
    } else {
        children_.insertAt(pos, &r);
    }
    return r;
}

Record& Record::replace(unsigned int i, Record& r) {
    if (!isValid() || !r.isValid() || &r == this || r.parent_ == this || from(r)) return nil();
    if (!childrenMade_ || i >= children_.count()) return nil();
    if (r.parent_->isValid()) r.parent_->takeout(r);
    changed();
    if (watched_ && !r.watched_) r.watchSubtree();
    r.parent_ = this;
    Record* old = children_.replaceAt(static_cast<int>(i), &r);
    // r may have stood under the old child; it left that subtree above.
    if (old != &nil()) delete old;
    return r;
}

bool Record::remove(unsigned int i) {
    if (!childrenMade_ || i >= children_.count()) return false;
    changed();
    return children_.removeAt(static_cast<int>(i), true);
}

bool Record::remove(Record& r) {
    if (!r.from(*this)) return false;
    return r.removeFromParent();
}

bool Record::removeFromParent() {
    if (!isValid()) return false;
    Record& p = *parent_;
    int i = p.pos(*this);
    if (!p.isValid() || i < 0) return false;
    p.changed();
    return p.children_.removeAt(i, true);
}

Record& Record::takeout(unsigned int i) {
    if (!childrenMade_ || i >= children_.count()) return nil();
    changed();
    Record* c = children_.at(i);
    children_.removeAt(static_cast<int>(i), false);
    c->parent_ = &nil();
    return *c;
}

bool Record::takeout(Record& r) {
    int i = pos(r);
    if (i < 0) return false;
    takeout(static_cast<unsigned int>(i));
    return true;
}

bool Record::pop() {
    unsigned int n = count();
    return n > 0 && remove(n - 1);
}

bool Record::move(int newPos) {
    if (!isValid() || newPos == index_) return false;
    Record& p = *parent_;
    if (!p.isValid()) return false;
    int b = index_;
    if (!p.takeout(*this)) return false;
    if (newPos > b && static_cast<unsigned int>(newPos) >= p.count()) {
        p.adopt(0, *this, true);
    } else {
        p.adopt(newPos < 0 ? 0 : newPos, *this, false);
    }
    return true;
}

void Record::clearChildren() {
    if (!childrenMade_) return;
    changed();
    children_.clear();
}

void Record::clear() {
    clearChildren();
    clearProperty();
}

Record& Record::clone() const {
    return cloneImpl(true);
}

Record& Record::cloneWithoutChild() const {
    return cloneImpl(false);
}

Record& Record::cloneImpl(bool withChildren, const std::string& keyword) const {
    if (!isValid()) return nil();
    // A copy left half made (out of memory) goes with what it holds.
    std::unique_ptr<Record> copy;
    if (properties_ != nullptr) {
        // The copy and its property store share one heap block, as pushWithRoom makes them.
        auto [record, store] = newWithStore(properties_->map().size(),
                                            [&](void* at) { return ::new (at) Record(keyword); });
        copy.reset(record);
        copy->properties_ = store;
        copy->storeInBlock_ = true;
        // The map's own copy: node for node, with no compares or rebalancing.
        copy->properties_->map() = properties_->map();
    } else {
        copy.reset(new Record(keyword));
    }
    if (arrays_ != nullptr) copy->arrays_ = new ArrayPropertyMap(*arrays_);
    if (withChildren && count() > 0) copy->appendCopiesOf(*this);
    return *copy.release();
}

bool Record::copyFrom(const Record& src, bool withKeyword) {
    return copyContent(src, withKeyword, true);
}

bool Record::copyFromWithoutChild(const Record& src, bool withKeyword) {
    return copyContent(src, withKeyword, false);
}

bool Record::copyContent(const Record& src, bool withKeyword, bool withChildren) {
    if (!isValid() || !src.isValid() || &src == this) return false;
    // A source inside this tree (or holding this record) would be changed while it is read:
    // copy from a snapshot of it instead.
    if (src.from(*this) || from(src)) {
        Record* snapshot = &src.cloneImpl(withChildren);
        bool ok = copyContent(*snapshot, withKeyword, withChildren);
        delete snapshot;
        return ok;
    }
    changed();
    clearChildren();
    clearProperty();
    if (withKeyword) setKeyword(src.keyword_);
    if (src.properties_ != nullptr) {
        const PropertyMap& from = src.properties_->map();
        resetProperties(static_cast<unsigned>(from.size()));
        properties_->map() = from;
    } else {
        dropStore(properties_);
        properties_ = nullptr;
    }
    if (src.arrays_ != nullptr) {
        _checkMultiValueMap(true);
        *arrays_ = *src.arrays_;
    } else {
        delete arrays_;
        arrays_ = nullptr;
    }
    if (withChildren && src.count() > 0) appendCopiesOf(src);
    return true;
}

void Record::appendCopiesOf(const Record& src) {
    childrenMade_ = true;
    const unsigned int count = src.count();
    unsigned int i = 0;
    children_.appendMadeLike(src.children_, [this, &src, &i, count](const Record* child) {
        SiblingPrefetch::aheadOfCopy(src, i++, count);
        Record* c = &child->clone();
        c->parent_ = this;
        if (watched_) c->watchSubtree();
        return c;
    });
}

bool Record::swap(Record& other) {
    if (!isValid() || !other.isValid() || &other == this) return false;
    // Exchanging children between a record and its descendant would make a cycle.
    if (from(other) || other.from(*this)) return false;
    swapContent(other, true);
    return true;
}

bool Record::swapWithoutChild(Record& other) {
    if (!isValid() || !other.isValid() || &other == this) return false;
    swapContent(other, false);
    return true;
}

void Record::swapContent(Record& other, bool withChildren) {
    changed();
    other.changed();
    if (keyword_ != other.keyword_) {
        std::string old = other.keyword_;
        other.setKeyword(keyword_);
        setKeyword(old);
    }
    // A store inside a record's block cannot change hands.
    moveStoreOut();
    other.moveStoreOut();
    std::swap(properties_, other.properties_);
    std::swap(arrays_, other.arrays_);
    if (withChildren) {
        children_.swap(other.children_);
        std::swap(childrenMade_, other.childrenMade_);
        check(false);
        other.check(false);
        if (watched_) watchSubtree();
        if (other.watched_) other.watchSubtree();
    }
}

bool Record::compare(const Record& a, const Record& b, bool deep) {
    if (a.keyword_ != b.keyword_) return false;
    if (a.propertyCount() != b.propertyCount()) return false;
    if (deep && a.count() != b.count()) return false;
    if (a.properties_ != nullptr) {
        bool hasB = b.properties_ != nullptr;
        auto itB = hasB ? b.properties_->map().begin() : PropertyMap::const_iterator();
        for (const auto& entry : a.properties_->map()) {
            const Variant& vb =
                (hasB && itB != b.properties_->map().end()) ? (itB++)->second : Variant::nil();
            if (entry.second.compare(vb) != 0) return false;
        }
    }
    if (deep) {
        for (unsigned int i = 0; i < a.count(); ++i) {
            if (!compare(*a.children_.at(i), *b.children_.at(i), true)) return false;
        }
    }
    return true;
}

bool Record::as(const Record& other) const {
    if (keyword_ != other.keyword_) return false;
    if ((properties_ == nullptr) != (other.properties_ == nullptr)) return false;
    if (properties_ != nullptr) {
        if (properties_->map().size() != other.properties_->map().size()) return false;
        auto it = other.properties_->map().begin();
        for (const auto& entry : properties_->map()) {
            if (entry.first != it->first || entry.second.compare(it->second) != 0) return false;
            ++it;
        }
    }
    if (childrenMade_ != other.childrenMade_) return false;
    if (childrenMade_) {
        unsigned int n = children_.count();
        if (n != other.children_.count()) return false;
        for (unsigned int i = n; i-- > 0;) {
            if (!children_.at(i)->as(*other.children_.at(i))) return false;
        }
    }
    return true;
}

bool Record::sort(IRecordCompare* cmp, bool recursive) {
    RecordCompareImpl impl{cmp};
    return _sort(impl, recursive);
}

bool Record::_sort(RecordCompareImpl& cmp, bool recursive) {
    if (!childrenMade_) return true;
    changed();
    RecordChildSlots& list = children_.reorderable();
    bool result = false;
    if (list.size() >= 2) {
        if (cmp.cmp != nullptr) {
            std::vector<Record*> buffer(list.size());
            mergeSort(list.data(), buffer.data(), list.size(), cmp.cmp);
        } else {
            std::map<std::string, Record*> byKey;
            for (Record* child : list) {
                if (!byKey.emplace(foldAscii(child->keyword_), child).second) return false;
            }
            size_t i = 0;
            for (const auto& entry : byKey) list[i++] = entry.second;
        }
        children_.renumber();
        result = true;
    }
    if (recursive) {
        for (Record* child : list) {
            if (!child->childrenMade_ || child->_sort(cmp, true)) result = true;
        }
    }
    return result;
}

bool Record::reorderChildren(const std::vector<unsigned int>& order) {
    const std::size_t n = children_.count();
    if (order.size() != n) return false;
    std::vector<bool> taken(n, false);
    bool moved = false;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned int from = order[i];
        if (from >= n || taken[from]) return false;
        taken[from] = true;
        if (from != i) moved = true;
    }
    if (!moved) return true;
    changed();
    RecordChildSlots& list = children_.reorderable();
    std::vector<Record*> before(list.begin(), list.end());
    for (std::size_t i = 0; i < n; ++i) list[i] = before[order[i]];
    children_.renumber();
    return true;
}

void releaseRecord(Record* record) {
    Record::release(record);
}

Record& createRecord(const std::string& keyword) {
    return *new Record(keyword);
}

}  // namespace kiv::data

extern "C" void kiv_record_release(kiv::data::Record* record) {
    kiv::data::Record::release(record);
}
