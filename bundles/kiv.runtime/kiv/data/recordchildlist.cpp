#include "kiv/data/recordchildlist.h"

#include <algorithm>

#include "kiv/data/record.h"

namespace kiv::data {

namespace {

bool keywordBefore(const Record* r, const std::string& keyword) {
    return r->keyword() < keyword;
}
bool keywordAfter(const std::string& keyword, const Record* r) {
    return keyword < r->keyword();
}

void destroyAll(const RecordChildSlots& children) {
    Record* nil = &Record::nil();
    for (Record* child : children) {
        if (child != nil) delete child;
    }
}

}  // namespace

RecordChildList::~RecordChildList() {
    destroyAll(ordered_);
}

Record* RecordChildList::find(const std::string& keyword) const {
    const IndexView index = keywordIndex();
    if (index.empty()) return nullptr;
    int lo = 0;
    int hi = static_cast<int>(index.size) - 1;
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        int c = index[mid]->keyword().compare(keyword);
        if (c < 0) {
            lo = mid + 1;
        } else if (c > 0) {
            hi = mid - 1;
        } else {
            return index[mid];
        }
    }
    if (hi < 0) return nullptr;
    return index[hi]->keyword() == keyword ? index[hi] : nullptr;
}

int RecordChildList::lookup(const std::string& keyword) const {
    const IndexView index = keywordIndex();
    auto it = std::lower_bound(index.begin(), index.end(), keyword, keywordBefore);
    if (it == index.end() || (*it)->keyword() != keyword) return -1;
    return static_cast<int>(it - index.begin());
}

int RecordChildList::lastOf(const std::string& keyword, int start) const {
    const IndexView index = keywordIndex();
    auto it = std::upper_bound(index.begin() + start, index.end(), keyword, keywordAfter);
    return static_cast<int>(it - index.begin()) - 1;
}

int RecordChildList::insertPosition(const std::string& keyword) const {
    const IndexView index = keywordIndex();
    auto it = std::upper_bound(index.begin(), index.end(), keyword, keywordAfter);
    return static_cast<int>(it - index.begin());
}

int RecordChildList::positionOf(const Record& child) const {
    int i = child.index_;
    if (i >= 0 && static_cast<size_t>(i) < ordered_.size() && ordered_[i] == &child) return i;
    auto it = std::find(ordered_.begin(), ordered_.end(), &child);
    return it == ordered_.end() ? -1 : static_cast<int>(it - ordered_.begin());
}

void RecordChildList::separateIndex() {
    if (!listIsIndex_) return;
    index_.reserve(ordered_.capacity());
    index_.assign(ordered_.begin(), ordered_.end());
    listIsIndex_ = false;
}

void RecordChildList::addToIndex(Record* child) {
    // Children mostly come in keyword order, or with one keyword: then the newcomer goes last.
    if (index_.empty() || !(child->keyword() < index_.back()->keyword())) {
        index_.push_back(child);
        return;
    }
    index_.insert(index_.begin() + insertPosition(child->keyword()), child);
}

void RecordChildList::append(Record* child) {
    if (listIsIndex_ && !ordered_.empty() && child->keyword() < ordered_.back()->keyword()) {
        separateIndex();
    }
    child->index_ = static_cast<int32_t>(ordered_.size());
    if (!listIsIndex_) addToIndex(child);
    ordered_.push_back(child);
}

void RecordChildList::reserve(unsigned int n) {
    ordered_.reserve(n);
    if (!listIsIndex_) index_.reserve(n);
}

void RecordChildList::insertAt(int pos, Record* child) {
    size_t p = pos < 0 ? 0 : static_cast<size_t>(pos);
    if (p >= ordered_.size()) {
        append(child);
        return;
    }
    // The index keeps a newcomer after the children of its keyword: give it its own list.
    separateIndex();
    for (size_t i = p; i < ordered_.size(); ++i) ++ordered_[i]->index_;
    child->index_ = static_cast<int32_t>(p);
    ordered_.insert(ordered_.begin() + p, child);
    addToIndex(child);
}

bool RecordChildList::removeAt(int pos, bool destroy) {
    if (pos < 0 || static_cast<size_t>(pos) >= ordered_.size()) return false;
    Record* c = ordered_[pos];
    int first = listIsIndex_ ? -1 : lookup(c->keyword());
    if (first >= 0) {
        for (size_t i = first; i < index_.size() && index_[i]->keyword() == c->keyword(); ++i) {
            if (index_[i] == c) {
                index_.erase(index_.begin() + i);
                break;
            }
        }
    }
    ordered_.erase(ordered_.begin() + pos);
    for (size_t i = pos; i < ordered_.size(); ++i) --ordered_[i]->index_;
    if (destroy && c != &Record::nil()) delete c;
    return true;
}

void RecordChildList::clear() {
    RecordChildSlots children;
    children.swap(ordered_);
    index_.clear();
    listIsIndex_ = true;
    destroyAll(children);
}

void RecordChildList::swap(RecordChildList& other) {
    ordered_.swap(other.ordered_);
    index_.swap(other.index_);
    std::swap(listIsIndex_, other.listIsIndex_);
}

RecordChildSlots& RecordChildList::reorderable() {
    separateIndex();
    return ordered_;
}

void RecordChildList::renumber() {
    for (size_t i = 0; i < ordered_.size(); ++i) ordered_[i]->index_ = static_cast<int32_t>(i);
}

}  // namespace kiv::data
