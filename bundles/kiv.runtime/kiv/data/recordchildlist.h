#pragma once
// The children of a record: their document order and a keyword index over the same pointers.

#include <cstddef>
#include <string>
#include <vector>

#include "kiv/data/recordchildslots.h"

namespace kiv::data {

class Record;

// Owns the children; keeps each child's index member equal to its position in the ordered list.
// While the children stand in keyword order (they mostly arrive so), the ordered list is the
// keyword index too and no second list is kept.
class RecordChildList {
public:
    RecordChildList() = default;
    RecordChildList(const RecordChildList&) = delete;
    RecordChildList& operator=(const RecordChildList&) = delete;
    ~RecordChildList();

    unsigned int count() const { return static_cast<unsigned int>(ordered_.size()); }
    Record* at(unsigned int i) const { return i < ordered_.size() ? ordered_[i] : nullptr; }
    Record* sortedAt(unsigned int i) const {
        const IndexView index = keywordIndex();
        return i < index.size ? index[i] : nullptr;
    }

    // Bisection that answers whichever entry with the keyword it meets first.
    Record* find(const std::string& keyword) const;
    // Position in the keyword index of the first entry with the keyword; -1 when absent.
    int lookup(const std::string& keyword) const;
    // Position of the last entry of the keyword's run, starting at `start` (an entry of it).
    int lastOf(const std::string& keyword, int start) const;
    // Position just past the keyword's run.
    int insertPosition(const std::string& keyword) const;

    // Position of the child in the ordered list; -1 when it is not here.
    int positionOf(const Record& child) const;

    void append(Record* child);
    // Appends what make(0), make(1) .. answer, up to n children or the first null, as that
    // many appends would, indexing once; those made before make throws stay appended.
    template <class Make>
    void appendMade(std::size_t n, Make make) {
        const std::size_t start = ordered_.size();
        try {
            for (std::size_t i = 0; i < n; ++i) {
                // Room first, so that a child made is never dropped.
                if (ordered_.size() == ordered_.capacity())
                    ordered_.reserve(ordered_.capacity() * 2);
                Record* child = make(i);
                if (child == nullptr) break;
                ordered_.push_back(child);
            }
        } catch (...) {
            indexFrom(start);
            throw;
        }
        indexFrom(start);
    }
    // Appends what make(child) answers for each of the source's children, each made child with
    // its source child's keyword, up to the first null; into an empty list the index is read
    // off the source's, not sorted. Equal keywords stand in document order, as appendMade has.
    template <class Make>
    void appendMadeLike(const RecordChildList& source, Make make) {
        const RecordChildSlots& from = source.ordered_;
        if (!ordered_.empty()) {
            appendMade(from.size(), [&](std::size_t i) { return make(from[i]); });
            return;
        }
        reserve(source.count());
        try {
            for (Record* child : from) {
                Record* made = make(child);
                if (made == nullptr) break;
                ordered_.push_back(made);
            }
        } catch (...) {
            indexFrom(0);
            throw;
        }
        indexLike(source);
    }
    // Room for n children in all.
    void reserve(unsigned int n);
    void insertAt(int pos, Record* child);
    bool removeAt(int pos, bool destroy);
    // Puts the child in the place of the one at pos (the keyword index keeps the old one's
    // place when the keywords match) and answers the old one, which the caller owns; null when
    // pos holds no child.
    Record* replaceAt(int pos, Record* child);
    // Destroys the children in list order and empties both lists.
    void clear();
    // Exchanges the children; the caller sets their parents.
    void swap(RecordChildList& other);

    const RecordChildSlots& ordered() const { return ordered_; }
    // The ordered list, for reordering by sort; the caller renumbers the index members.
    RecordChildSlots& reorderable();
    void renumber();

private:
    // Bisections run over either list alike.
    struct IndexView {
        Record* const* first;
        std::size_t size;
        Record* const* begin() const { return first; }
        Record* const* end() const { return first + size; }
        bool empty() const { return size == 0; }
        Record* operator[](std::size_t i) const { return first[i]; }
    };
    IndexView keywordIndex() const {
        return index_ == nullptr ? IndexView{ordered_.data(), ordered_.size()}
                                 : IndexView{index_->data(), index_->size()};
    }
    // Gives the keyword index a list of its own, before the ordered list leaves keyword order.
    void separateIndex();
    void addToIndex(Record* child);
    // Numbers and indexes the children from `start` on, the ones before standing indexed.
    void indexFrom(std::size_t start);
    // Numbers the children and indexes them in the order of the source's index, equal keywords
    // in document order; as indexFrom(0) when fewer were made.
    void indexLike(const RecordChildList& source);

    RecordChildSlots ordered_;
    // The keyword index's own list; null while the ordered list is the index (most records).
    std::vector<Record*>* index_ = nullptr;
};

}  // namespace kiv::data
