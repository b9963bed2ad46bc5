#include "kiv/data/recordchildlist.h"

#include <algorithm>
#include <memory>

#include "kiv/data/propertystore.h"
#include "kiv/data/record.h"

namespace kiv::data {

namespace {

// std::string's order, compared in line: keywords are short.
bool keywordLess(const std::string& a, const std::string& b) {
    return PropertyNameLess()(a, b);
}
bool keywordBefore(const Record* r, const std::string& keyword) {
    return keywordLess(r->keyword(), keyword);
}
bool keywordAfter(const std::string& keyword, const Record* r) {
    return keywordLess(keyword, r->keyword());
}
// Whether a child of this keyword may stand between two neighbours in keyword order (null where
// there is none): after the entries of its keyword, before any greater one.
bool keywordLiesBetween(const Record* before, const std::string& keyword, const Record* after) {
    return (before == nullptr || !keywordLess(keyword, before->keyword())) &&
           (after == nullptr || keywordLess(keyword, after->keyword()));
}

// Where the last keyword a look-up missed on this thread would go in a list's keyword index,
// or just after the child last filed out of order into an index of its own: a child of that
// keyword, or of the keyword after the last one added ("c1235" after "c1234"), mostly comes
// next. The place is a hint, checked against
// its neighbours before it is used. The runtime library is loaded with the program: its thread
// storage is reached without a call.
struct MissedPlace {
    const void* list = nullptr;
    std::size_t position = 0;
};
__attribute__((tls_model("initial-exec"))) thread_local MissedPlace t_missed;

// The largest step a look-up widens its search from the hint by before it bisects the whole
// index: steps of 1, 2 and 4 reach seven entries on with three compares.
constexpr std::size_t kNearHint = 4;

// True when the keyword is not in the list's keyword index (`size` entries from `first`), found
// by widening from the place at the hint, which does not bracket it (`afterLower`: the entry
// before that place orders before the keyword); false when it is there or lies far from it.
// Out of line: the look-ups that start with no hint or end at it stay small.
__attribute__((noinline)) bool missesNear(const void* list, Record* const* first, std::size_t size,
                                          const std::string& keyword, std::size_t at,
                                          bool afterLower) {
    // From the hint outwards, twice as far each step while it stays near, to the first place
    // whose keyword is not less than this one, which then lies in [lo, hi].
    t_missed.list = nullptr;
    std::size_t lo = 0;
    std::size_t hi = size;
    std::size_t step = 1;
    if (!afterLower) {
        hi = at - 1;
        while (step <= kNearHint && step <= hi &&
               !keywordLess(first[hi - step]->keyword(), keyword)) {
            hi -= step;
            step *= 2;
        }
        if (step > kNearHint) return false;
        if (step <= hi) lo = hi - step + 1;
    } else {
        lo = at;
        while (step <= kNearHint && lo + step <= size &&
               keywordLess(first[lo + step - 1]->keyword(), keyword)) {
            lo += step;
            step *= 2;
        }
        if (step > kNearHint) return false;
        if (lo + step <= size) hi = lo + step - 1;
    }
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (keywordLess(first[mid]->keyword(), keyword)) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    // Present, it is answered by the whole index's bisection (the entry of a run of equal
    // keywords that one meets first).
    if (lo < size && first[lo]->keyword() == keyword) return false;
    t_missed = {list, lo};
    return true;
}

void destroyAll(const RecordChildSlots& children) {
    // Most records end without children.
    if (children.empty()) return;
    Record* nil = &Record::nil();
    for (Record* child : children) {
        if (child != nil) delete child;
    }
}

}  // namespace

RecordChildList::~RecordChildList() {
    delete index_;
    destroyAll(ordered_);
}

Record* RecordChildList::find(const std::string& keyword) const {
    const IndexView index = keywordIndex();
    if (index.empty()) return nullptr;
    if (t_missed.list == this && t_missed.position <= index.size) {
        const std::size_t at = t_missed.position;
        const bool afterLower = at == 0 || keywordLess(index[at - 1]->keyword(), keyword);
        // The keyword missed just now, asked again (a check before the add), or the next one
        // after an add: it orders strictly between the neighbours there.
        if (afterLower && (at == index.size || keywordLess(keyword, index[at]->keyword())))
            return nullptr;
        if (missesNear(this, index.first, index.size, keyword, at, afterLower)) return nullptr;
    }
    int lo = 0;
    int hi = static_cast<int>(index.size) - 1;
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        const int c = propertyNameOrder(index[mid]->keyword(), keyword);
        if (c < 0) {
            lo = mid + 1;
        } else if (c > 0) {
            hi = mid - 1;
        } else {
            return index[mid];
        }
    }
    if (hi >= 0 && index[hi]->keyword() == keyword) return index[hi];
    // The keyword goes at hi when it orders before the keyword there (the search ended on it),
    // else just after it.
    const bool beforeHi = hi >= 0 && keywordLess(keyword, index[hi]->keyword());
    t_missed = {this, static_cast<std::size_t>(beforeHi ? hi : hi + 1)};
    return nullptr;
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
    if (index_ != nullptr) return;
    auto index = std::make_unique<std::vector<Record*>>();
    index->reserve(ordered_.capacity());
    index->assign(ordered_.begin(), ordered_.end());
    index_ = index.release();
}

void RecordChildList::addToIndex(Record* child) {
    // Children mostly come in keyword order, or with one keyword: then the newcomer goes last.
    if (index_->empty() || !keywordLess(child->keyword(), index_->back()->keyword())) {
        index_->push_back(child);
        return;
    }
    // The place a look-up just missed this keyword at (or the one before it) holds when it lies
    // between its neighbours.
    const std::string& keyword = child->keyword();
    const std::vector<Record*>& index = *index_;
    const auto fits = [&](std::size_t at) {
        return at < index.size() &&
               keywordLiesBetween(at == 0 ? nullptr : index[at - 1], keyword, index[at]);
    };
    std::size_t at = t_missed.position;
    const bool placed = t_missed.list == this && (fits(at) || (at > 0 && fits(--at)));
    if (!placed) at = static_cast<std::size_t>(insertPosition(keyword));
    index_->insert(index_->begin() + static_cast<std::ptrdiff_t>(at), child);
    t_missed = {this, at + 1};
}

void RecordChildList::append(Record* child) {
    if (index_ == nullptr && !ordered_.empty() &&
        keywordLess(child->keyword(), ordered_.back()->keyword())) {
        separateIndex();
    }
    // Room first: a child in the index is always in the list too.
    if (ordered_.size() == ordered_.capacity()) {
        ordered_.reserve(ordered_.empty() ? 1 : ordered_.capacity() * 2);
    }
    child->index_ = static_cast<int32_t>(ordered_.size());
    if (index_ != nullptr) addToIndex(child);
    ordered_.push_back(child);
}

void RecordChildList::indexFrom(std::size_t start) {
    const std::size_t n = ordered_.size();
    for (std::size_t i = start; i < n; ++i) ordered_[i]->index_ = static_cast<int32_t>(i);
    const auto byKeyword = [](const Record* a, const Record* b) {
        return keywordLess(a->keyword(), b->keyword());
    };
    if (index_ == nullptr) {
        std::size_t i = start == 0 ? 1 : start;
        while (i < n && !byKeyword(ordered_[i], ordered_[i - 1])) ++i;
        if (i >= n) return;
        // The children before start were in keyword order: they are the index so far.
        separateIndex();
        index_->resize(start);
    }
    // As appends one by one would: each newcomer after the entries of its keyword.
    const std::size_t mid = index_->size();
    index_->insert(index_->end(), ordered_.begin() + static_cast<std::ptrdiff_t>(start),
                   ordered_.end());
    if (!std::is_sorted(index_->begin() + mid, index_->end(), byKeyword)) {
        std::stable_sort(index_->begin() + mid, index_->end(), byKeyword);
    }
    if (mid > 0 && mid < index_->size() && byKeyword((*index_)[mid], (*index_)[mid - 1])) {
        std::inplace_merge(index_->begin(), index_->begin() + mid, index_->end(), byKeyword);
    }
}

void RecordChildList::indexLike(const RecordChildList& source) {
    if (ordered_.size() != source.ordered_.size() || source.index_ == nullptr) {
        indexFrom(0);
        return;
    }
    renumber();
    separateIndex();
    // A list emptied before may keep an index of its own, empty: every entry is written below.
    std::vector<Record*>& index = *index_;
    const std::size_t n = ordered_.size();
    index.resize(n);
    // A child's index member is its place in the ordered list.
    for (std::size_t k = 0; k < n; ++k)
        index[k] = ordered_[static_cast<std::size_t>((*source.index_)[k]->index_)];
    // Equal keywords in document order, as appends one by one would index them: a run of one
    // keyword is out of it only where a place is lower than the one before.
    const auto byPlace = [](const Record* a, const Record* b) { return a->index_ < b->index_; };
    for (std::size_t k = 1; k < n; ++k) {
        if (index[k]->index_ > index[k - 1]->index_ ||
            index[k]->keyword() != index[k - 1]->keyword()) {
            continue;
        }
        std::size_t start = k - 1;
        while (start > 0 && index[start - 1]->keyword() == index[k]->keyword()) --start;
        std::size_t end = k + 1;
        while (end < n && index[end]->keyword() == index[k]->keyword()) ++end;
        std::sort(index.begin() + static_cast<std::ptrdiff_t>(start),
                  index.begin() + static_cast<std::ptrdiff_t>(end), byPlace);
        k = end;
    }
}

void RecordChildList::reserve(unsigned int n) {
    ordered_.reserve(n);
    if (index_ != nullptr) index_->reserve(n);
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
    int first = index_ == nullptr ? -1 : lookup(c->keyword());
    if (first >= 0) {
        for (size_t i = first; i < index_->size() && (*index_)[i]->keyword() == c->keyword(); ++i) {
            if ((*index_)[i] == c) {
                index_->erase(index_->begin() + i);
                break;
            }
        }
    }
    ordered_.erase(ordered_.begin() + pos);
    for (size_t i = pos; i < ordered_.size(); ++i) --ordered_[i]->index_;
    if (destroy && c != &Record::nil()) delete c;
    return true;
}

Record* RecordChildList::replaceAt(int pos, Record* child) {
    if (pos < 0 || static_cast<size_t>(pos) >= ordered_.size()) return nullptr;
    Record* old = ordered_[pos];
    const bool sameKeyword = old->keyword() == child->keyword();
    if (index_ == nullptr && !sameKeyword) {
        // It stays the index while the newcomer lands after the entries of its keyword.
        const bool last = static_cast<size_t>(pos) + 1 == ordered_.size();
        if (!keywordLiesBetween(pos == 0 ? nullptr : ordered_[pos - 1], child->keyword(),
                                last ? nullptr : ordered_[pos + 1])) {
            separateIndex();
        }
    }
    ordered_[pos] = child;
    child->index_ = static_cast<int32_t>(pos);
    if (index_ == nullptr) return old;
    const int first = lookup(old->keyword());
    std::size_t at = first < 0 ? index_->size() : static_cast<std::size_t>(first);
    while (at < index_->size() && (*index_)[at] != old) ++at;
    if (sameKeyword && at < index_->size()) {
        (*index_)[at] = child;
        return old;
    }
    if (at < index_->size()) index_->erase(index_->begin() + at);
    addToIndex(child);
    return old;
}

void RecordChildList::clear() {
    RecordChildSlots children;
    children.swap(ordered_);
    delete index_;
    index_ = nullptr;
    destroyAll(children);
}

void RecordChildList::swap(RecordChildList& other) {
    ordered_.swap(other.ordered_);
    std::swap(index_, other.index_);
}

RecordChildSlots& RecordChildList::reorderable() {
    separateIndex();
    return ordered_;
}

void RecordChildList::renumber() {
    for (size_t i = 0; i < ordered_.size(); ++i) ordered_[i]->index_ = static_cast<int32_t>(i);
}

}  // namespace kiv::data
