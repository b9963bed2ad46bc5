#include "kiv.designer/solution/dircompare.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kiv/data/propertyname.h"
#include "kiv/data/recordprefetch.h"
#include "kiv/data/variant.h"
#include "kiv/resources/resourcealias.h"

namespace kiv::designer {

namespace {

// The two keys of the order, made once: each sort reads them for every child.
const std::string kNameKey = "name";
const std::string kNodeTypeKey = "nodetype";

// The node's "name" without a copy when it is held as wide text; `spare` holds a converted one.
const std::wstring& nodeName(const data::Record& node, std::wstring& spare) {
    const data::Variant& value = node.getValueByName(kNameKey);
    if (const std::wstring* held = value.wideText()) return *held;
    spare.clear();
    value.get(spare);
    return spare;
}

bool isFolder(const data::Record& node) {
    int type = -1;
    node.getValueByName(kNodeTypeKey, type);
    return type == 0;
}

// The order itself: folders first, then by name.
bool before(bool folderA, const std::wstring& nameA, bool folderB, const std::wstring& nameB) {
    if (folderA != folderB) return folderA;
    return Utf16Less()(nameA, nameB);
}

}  // namespace

bool DirCompare::compare(const data::Record& a, const data::Record& b) {
    std::wstring spareA;
    std::wstring spareB;
    return before(isFolder(a), nodeName(a, spareA), isFolder(b), nodeName(b, spareB));
}

namespace {

// DirCompare over the keys of one child list, each read once.
class SiblingOrder {
public:
    // The keys are read in passes over the list, each asking for the memory the next one reads
    // (the children's blocks a few ahead, then every name's text object, then its characters),
    // so that the children's cache misses overlap instead of coming in turn.
    explicit SiblingOrder(const data::Record& parent) {
        const unsigned int count = parent.count();
        keys_.resize(count);
        for (unsigned int i = 0; i < count; ++i) {
            keys_[i].child = &parent.const_at(i);
            if (i < kBlocksAhead) data::SiblingPrefetch::block(*keys_[i].child);
        }
        for (unsigned int i = 0; i < count; ++i) {
            if (i + kBlocksAhead < count)
                data::SiblingPrefetch::block(*keys_[i + kBlocksAhead].child);
            readKey(keys_[i]);
            __builtin_prefetch(keys_[i].name);
        }
        for (const Key& key : keys_) __builtin_prefetch(key.name->data());
        for (Key& key : keys_) rank(key);
    }
    // Whether the children are in order already.
    bool ordered() const {
        for (std::size_t i = 1; i < keys_.size(); ++i) {
            if (keyBefore(keys_[i], keys_[i - 1])) return false;
        }
        return true;
    }
    // The children's places in the order, from a stable sort of the keys alone: the child at
    // order[i] comes i-th.
    std::vector<unsigned int> order() const {
        std::vector<unsigned int> order(keys_.size());
        if (allRanked()) {
            rankedOrder(order);
            return order;
        }
        for (unsigned int i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [this](unsigned int a, unsigned int b) {
            return keyBefore(keys_[a], keys_[b]);
        });
        return order;
    }

private:
    static constexpr unsigned int kBlocksAhead = 8;
    struct Key {
        bool folder = false;
        bool ranked = false;
        std::uint64_t rank = 0;
        const data::Record* child = nullptr;
        const std::wstring* name = nullptr;  // the held wide text, or `converted`
        std::wstring converted;
    };
    // The folder flag and the UTF-16 weights of the first three characters (0 past the end of
    // a shorter name) in one number, which orders two keys as `before` does wherever it
    // differs; no rank when a weight takes more than its 21 bits (beyond 0x1FFFFF).
    static void rank(Key& key) {
        constexpr unsigned kWeightBits = 21;
        std::uint64_t rank = key.folder ? 0 : 1;
        const std::wstring& name = *key.name;
        for (std::size_t i = 0; i < 3; ++i) {
            const unsigned long weight = i < name.size() ? Utf16Less::weight(name[i]) : 0;
            if (weight >> kWeightBits != 0) return;
            rank = rank << kWeightBits | weight;
        }
        key.rank = rank;
        key.ranked = true;
    }
    // Both keys from one walk of the child's values in name order, as nodeName and isFolder
    // read them: "name" comes before "nodetype", and the walk ends past it.
    static void readKey(Key& key) {
        key.name = &key.converted;
        for (auto it = key.child->const_property_begin(); !it.atEnd(); ++it) {
            const std::string& name = it.name();
            if (data::samePropertyName(name, kNameKey)) {
                if (const std::wstring* held = it.value().wideText()) {
                    key.name = held;
                } else {
                    it.value().get(key.converted);
                }
            } else if (data::samePropertyName(name, kNodeTypeKey)) {
                int type = -1;
                it.value().get(type);
                key.folder = type == 0;
                return;
            } else if (data::PropertyNameLess()(kNodeTypeKey, name)) {
                return;
            }
        }
    }
    bool allRanked() const {
        return std::all_of(keys_.begin(), keys_.end(), [](const Key& key) { return key.ranked; });
    }
    // The stable sort's order from a sort of (rank, place) pairs kept side by side: equal ranks
    // go by the names (the folder flag is in the rank), equal names by their places.
    void rankedOrder(std::vector<unsigned int>& order) const {
        struct Ranked {
            std::uint64_t rank;
            unsigned int place;
        };
        std::vector<Ranked> ranked(keys_.size());
        for (unsigned int i = 0; i < ranked.size(); ++i) ranked[i] = {keys_[i].rank, i};
        std::sort(ranked.begin(), ranked.end(), [this](const Ranked& a, const Ranked& b) {
            if (a.rank != b.rank) return a.rank < b.rank;
            const std::wstring& nameA = *keys_[a.place].name;
            const std::wstring& nameB = *keys_[b.place].name;
            if (Utf16Less()(nameA, nameB)) return true;
            if (Utf16Less()(nameB, nameA)) return false;
            return a.place < b.place;
        });
        for (unsigned int i = 0; i < ranked.size(); ++i) order[i] = ranked[i].place;
    }
    static bool keyBefore(const Key& a, const Key& b) {
        if (a.ranked && b.ranked && a.rank != b.rank) return a.rank < b.rank;
        return before(a.folder, *a.name, b.folder, *b.name);
    }
    // Made at its full size up front: a key's `name` may point into the key itself.
    std::vector<Key> keys_;
};

}  // namespace

// DirCompare's order, from keys read once a child list.
void sortChildNodes(data::Record& parent) {
    if (parent.count() < 2) return;
    const SiblingOrder keyed(parent);
    if (keyed.ordered()) return;
    parent.reorderChildren(keyed.order());
}

void sortNodes(data::Record& tree) {
    sortChildNodes(tree);
    for (unsigned int i = 0; i < tree.count(); ++i) sortNodes(tree.at(i));
}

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

int placeOfEqual(const data::Record& parent, const data::Record& node, DirCompare& order) {
    for (unsigned int i = sortedPlace(parent, node, order); i-- > 0;) {
        const data::Record& child = parent.const_at(i);
        if (order.compare(child, node)) break;
        if (data::Record::compare(child, node)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace kiv::designer
