#include "kiv/data/recordoverwrite.h"

#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/data/variant.h"

namespace kiv::data {

bool overwriteSameShape(Record& into, const Record& source) {
    // The records' fields read in place, not through their out-of-line accessors: both walks go
    // over every record.
    struct Walk {
        // A value whose copy takes no heap block and releases none.
        static bool inSlot(const Variant& value) {
            return value.type() == type::TYPE_UNKNOW || type::valueWidth(value.type()) > 0;
        }
        static unsigned int children(const Record& record) {
            return record.childrenMade_ ? record.children_.count() : 0;
        }
        static bool sameShape(const Record& mine, const Record& theirs) {
            const unsigned int count = children(mine);
            if ((mine.weakRef_ != nullptr && mine.weakRef_->refCount() > 1) ||
                mine.arrays_ != nullptr || theirs.arrays_ != nullptr || count != children(theirs) ||
                mine.childrenMade_ != theirs.childrenMade_ ||
                (mine.properties_ == nullptr) != (theirs.properties_ == nullptr) ||
                mine.keyword_ != theirs.keyword_) {
                return false;
            }
            const bool has = mine.properties_ != nullptr && !mine.properties_->map().empty();
            const bool hasToo = theirs.properties_ != nullptr && !theirs.properties_->map().empty();
            if (has != hasToo) return false;
            if (has) {
                const Record::PropertyMap& a = mine.properties_->map();
                const Record::PropertyMap& b = theirs.properties_->map();
                if (a.size() != b.size()) return false;
                for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
                    if (i->first != j->first || !inSlot(i->second) || !inSlot(j->second)) {
                        return false;
                    }
                }
            }
            for (unsigned int i = 0; i < count; ++i) {
                if (!sameShape(*mine.children_.at(i), *theirs.children_.at(i))) return false;
            }
            return true;
        }
        static void write(Record& mine, const Record& theirs) {
            if (mine.properties_ != nullptr && !mine.properties_->map().empty()) {
                mine.changed();
                auto j = theirs.properties_->map().begin();
                for (auto& entry : mine.properties_->map()) entry.second = (j++)->second;
            }
            const unsigned int count = children(mine);
            for (unsigned int i = 0; i < count; ++i) {
                write(*mine.children_.at(i), *theirs.children_.at(i));
            }
        }
    };
    // Neither can lie inside the other: a part has fewer records than the whole.
    if (!into.isValid() || !source.isValid() || into.is(source) || !Walk::sameShape(into, source)) {
        return false;
    }
    Walk::write(into, source);
    return true;
}

}  // namespace kiv::data
