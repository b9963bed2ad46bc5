/*
 * Orders sibling nodes with folders ahead of the rest and names deciding within each group.
 * DirCompare reads both keys from the records at every comparison, while SiblingOrder reads them
 * once per child list for use in a sort. sortNodes checks neighbours with the former and sorts
 * with the latter, so the two must keep the same order. sortedPlace finds an insertion point in a
 * list already ordered this way.
 */
#include "kiv.designer/dircompare.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kiv/data/variant.h"
#include "kiv/resources/resourcealias.h"

namespace kiv::designer {

namespace {

// The node's "name" without a copy when it is held as wide text; `spare` holds a converted one.
const std::wstring& nodeName(const data::Record& node, std::wstring& spare) {
    // The returned reference points into the node or into `spare`, so both must outlive its use.
    const data::Variant& value = node.getValueByName("name");
    if (const std::wstring* held = value.toWStringPtr()) return *held;
    spare.clear();
    value.get(spare);
    return spare;
}

}  // namespace

bool DirCompare::compare(const data::Record& a, const data::Record& b) {
    int typeA = -1;
    int typeB = -1;
    // The starting -1 ranks a node whose type the lookup does not fill in with the non-folders.
    a.getValueByName("nodetype", typeA);
    b.getValueByName("nodetype", typeB);
    if ((typeA == 0) != (typeB == 0)) return typeA == 0;
    std::wstring spareA;
    std::wstring spareB;
    return Utf16Less()(nodeName(a, spareA), nodeName(b, spareB));
}

namespace {

// DirCompare over the keys of one child list, read once before the sort.
class SiblingOrder : public data::IRecordCompare {
public:
    // Children are identified by address, so this object serves only while the records stay where
    // they were read; at() throws for a record that is not in the map.
    explicit SiblingOrder(const data::Record& parent) {
        keys_.reserve(parent.count());
        for (unsigned int i = 0; i < parent.count(); ++i) {
            const data::Record& child = parent.const_at(i);
            int type = -1;
            child.getValueByName("nodetype", type);
            std::wstring spare;
            Key key{type == 0, nodeName(child, spare)};
            // The size before the push is the index the key is about to get.
            positions_.emplace(&child, keys_.size());
            keys_.push_back(std::move(key));
        }
    }
    bool compare(const data::Record& a, const data::Record& b) override {
        const Key& keyA = keys_[positions_.at(&a)];
        const Key& keyB = keys_[positions_.at(&b)];
        if (keyA.folder != keyB.folder) return keyA.folder;
        return Utf16Less()(keyA.name, keyB.name);
    }

private:
    struct Key {
        bool folder;
        std::wstring name;
    };
    std::vector<Key> keys_;
    std::unordered_map<const data::Record*, std::size_t> positions_;
};

}  // namespace

void sortNodes(data::Record& tree, DirCompare& order) {
    for (unsigned int i = 1; i < tree.count(); ++i) {
        // One neighbour that belongs before its predecessor proves the list unordered: for b, a, c
        // the test succeeds at i = 1. Equal neighbours do not trigger a sort.
        if (order.compare(tree.const_at(i), tree.const_at(i - 1))) {
            SiblingOrder keyed(tree);
            tree.sort(&keyed, false);
            break;
        }
    }
    for (unsigned int i = 0; i < tree.count(); ++i) sortNodes(tree.at(i), order);
}

// Binary search for the first child that `node` must precede. For names a, c, c, e and a new c,
// middle 2 moves low to 3, then e at 3 moves high to 3, and the result is 3, after both equal
// names. An empty parent gives 0.
unsigned int sortedPlace(const data::Record& parent, const data::Record& node, DirCompare& order) {
    unsigned int low = 0;
    unsigned int high = parent.count();
    while (low < high) {
        const unsigned int middle = low + (high - low) / 2;
        if (order.compare(node, parent.const_at(middle))) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

}  // namespace kiv::designer
