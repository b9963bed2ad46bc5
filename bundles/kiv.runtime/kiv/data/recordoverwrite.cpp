#include "kiv/data/recordoverwrite.h"

#include <cstddef>
#include <vector>

#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/data/variant.h"

namespace kiv::data {

bool overwriteSameShape(Record& into, const Record& source) {
    // The records' fields read in place, not through their out-of-line accessors: the walks go
    // over every record.
    struct Walk {
        // A value whose copy takes no heap block and releases none.
        static bool inSlot(const Variant& value) {
            return value.type() == type::TYPE_UNKNOW || type::valueWidth(value.type()) > 0;
        }
        // A value held in a heap block of its own: the source's is copied before anything is
        // written, then swapped in.
        static bool copiedAside(const Variant& value) {
            switch (value.type()) {
                case type::TYPE_STR:
                case type::TYPE_WSTR:
                case type::TYPE_BYTEARRAY:
                case type::TYPE_ARRAY:
                    return true;
                default:
                    return false;
            }
        }
        // The record a record value holds; null for any other value and for the nil record,
        // which has no shape to write over.
        static Record* recordIn(const Variant& value) {
            Record* record =
                value.type() == type::TYPE_RECORD ? value.const_value().record : nullptr;
            return record != nullptr && record->isValid() ? record : nullptr;
        }
        static unsigned int children(const Record& record) {
            return record.childrenMade_ ? record.children_.count() : 0;
        }
        static bool hasProperties(const Record& record) {
            return record.properties_ != nullptr && !record.properties_->map().empty();
        }
        // Counts in `aside` the source's values to copy aside.
        static bool sameShape(const Record& mine, const Record& theirs, std::size_t& aside) {
            const unsigned int count = children(mine);
            if ((mine.weakRef_ != nullptr && mine.weakRef_->refCount() > 1) ||
                mine.arrays_ != nullptr || theirs.arrays_ != nullptr || count != children(theirs) ||
                mine.childrenMade_ != theirs.childrenMade_ ||
                (mine.properties_ == nullptr) != (theirs.properties_ == nullptr) ||
                mine.keyword_ != theirs.keyword_) {
                return false;
            }
            const bool has = hasProperties(mine);
            if (has != hasProperties(theirs)) return false;
            if (has) {
                const Record::PropertyMap& a = mine.properties_->map();
                const Record::PropertyMap& b = theirs.properties_->map();
                if (a.size() != b.size()) return false;
                for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
                    if (i->first != j->first) return false;
                    if (inSlot(i->second) && inSlot(j->second)) continue;
                    const bool recordHere = i->second.type() == type::TYPE_RECORD;
                    if (recordHere || j->second.type() == type::TYPE_RECORD) {
                        // A record value is written in place, so it has the shape too.
                        const Record* held = recordIn(i->second);
                        const Record* given = recordIn(j->second);
                        if (!recordHere || held == nullptr || given == nullptr ||
                            !sameShape(*held, *given, aside)) {
                            return false;
                        }
                        continue;
                    }
                    const bool placed = inSlot(i->second) || copiedAside(i->second);
                    if (!placed || !(inSlot(j->second) || copiedAside(j->second))) return false;
                    aside += copiedAside(j->second) ? 1 : 0;
                }
            }
            for (unsigned int i = 0; i < count; ++i) {
                if (!sameShape(*mine.children_.at(i), *theirs.children_.at(i), aside)) {
                    return false;
                }
            }
            return true;
        }
        // In the order the write takes them.
        static void copyAside(const Record& theirs, std::vector<Variant>& out) {
            if (hasProperties(theirs)) {
                for (const auto& entry : theirs.properties_->map()) {
                    if (const Record* held = recordIn(entry.second)) {
                        copyAside(*held, out);
                    } else if (copiedAside(entry.second)) {
                        out.emplace_back(entry.second);
                    }
                }
            }
            const unsigned int count = children(theirs);
            for (unsigned int i = 0; i < count; ++i) copyAside(*theirs.children_.at(i), out);
        }
        // Takes no heap block: slot values are assigned, the copies swapped in (the values they
        // replace go with the copies).
        static void write(Record& mine, const Record& theirs, Variant*& copy) {
            if (hasProperties(mine)) {
                mine.changed();
                auto j = theirs.properties_->map().begin();
                for (auto& entry : mine.properties_->map()) {
                    const Variant& given = (j++)->second;
                    if (Record* held = recordIn(entry.second)) {
                        write(*held, *recordIn(given), copy);
                    } else if (copiedAside(given)) {
                        entry.second.swap(*copy++);
                    } else {
                        entry.second = given;
                    }
                }
            }
            const unsigned int count = children(mine);
            for (unsigned int i = 0; i < count; ++i) {
                write(*mine.children_.at(i), *theirs.children_.at(i), copy);
            }
        }
    };
    // Neither can lie inside the other: a part has fewer records than the whole, its record
    // values counted.
    std::size_t aside = 0;
    if (!into.isValid() || !source.isValid() || into.is(source) ||
        !Walk::sameShape(into, source, aside)) {
        return false;
    }
    std::vector<Variant> copies;
    if (aside > 0) {
        copies.reserve(aside);
        Walk::copyAside(source, copies);
    }
    Variant* next = copies.data();
    Walk::write(into, source, next);
    return true;
}

}  // namespace kiv::data
