#pragma once
// One cell of a data-grid view, built from one item of a view definition's "content" and
// resolved through the meta manager to the entity the grid draws and edits it with.

#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "kiv/base/hotinline.h"
#include "kiv/data/propertyname.h"
#include "kiv/data/variant.h"

namespace kiv::data {
class Record;
}

namespace kiv::mvc {

enum CellKind : int { kDataItemCell = 1, kMetaLabelCell = 2, kLabelCell = 3, kOtherCell = 4 };
enum CellBinding : int { kUnboundCell = 0, kAttributeCell = 1, kReferenceCell = 2 };

struct CellDef {
    std::string name;
    int kind = 0;
    int column = 0;
    int row = 0;
    int width = 0;
    int height = 0;
    std::string binding;
    std::string typeName;
    int dbDataType = 0;
    int valueType = 0;
    std::wstring toolTip;
    data::Variant staticValue;
    bool readOnly = false;
    bool required = false;
    int bindingKind = kUnboundCell;
    std::string referenceName;
    std::string renderName;
    // The bound attribute is temporary: a table edits it even on a read-only list.
    bool transient = false;
    // The attribute name of a binding "@name" of the object itself, else empty.
    std::string ownAttribute;
    // Where the view's row values keep that attribute, placed when the cell is built; -1 for a
    // cell not bound to one.
    int valueSlot = -1;
    // The same in a view of repeated rows, else -1; and the same again when its render takes no
    // parameters first, so the render is given the row's value straight away.
    int rowSlot = -1;
    int renderSlot = -1;

    // Its render and editor take the editor parameters as attributes while not ready: those of
    // an enumeration or a reference.
    bool takesParameters() const {
        return kind == kDataItemCell && (bindingKind == kReferenceCell || isEnumeration());
    }
    // Bound to an attribute of an enumeration type.
    bool isEnumeration() const { return bindingKind == kAttributeCell && dbDataType == 5; }
};

// Cell and attribute names compare as the record's property names do.
KIV_HOT_INLINE bool sameName(const std::string& a, const std::string& b) {
    return data::samePropertyName(a, b);
}

// The cells of a view by name. `named` remembers the place of its last answer and tries the
// cell after it (after the last, the first), then it, before it searches: the grid asks for the
// cells of a row in name order, some of them twice in a row, then for the next row's. The
// memory is the map's own (used on the view's thread only); adding a cell, clearing or copying
// makes it again.
class CellMap {
public:
    using Map = std::map<std::string, CellDef>;
    using iterator = Map::iterator;
    using const_iterator = Map::const_iterator;
    using value_type = Map::value_type;

    CellMap() = default;
    CellMap(std::initializer_list<value_type> cells) : map_(cells) {}
    CellMap(const CellMap& other) : map_(other.map_) {}
    CellMap& operator=(const CellMap& other) {
        map_ = other.map_;
        forget();
        return *this;
    }

    // The cell of that name, null for none.
    KIV_HOT_INLINE const CellDef* named(const std::string& name) const {
        const std::size_t count = order_.size();
        if (count != 0 && count == map_.size()) {
            const std::size_t next = last_ + 1 < count ? last_ + 1 : 0;
            if (sameName(order_[next]->first, name)) {
                last_ = next;
                return &order_[next]->second;
            }
            const value_type* last = order_[last_];
            if (sameName(last->first, name)) return &last->second;
        }
        return search(name);
    }

    CellDef& operator[](const std::string& name) {
        const auto [at, added] = map_.try_emplace(name);
        if (added) forget();
        return at->second;
    }
    const CellDef& at(const std::string& name) const { return map_.at(name); }
    iterator find(const std::string& name) { return map_.find(name); }
    const_iterator find(const std::string& name) const { return map_.find(name); }
    iterator begin() { return map_.begin(); }
    iterator end() { return map_.end(); }
    const_iterator begin() const { return map_.begin(); }
    const_iterator end() const { return map_.end(); }
    std::size_t size() const { return map_.size(); }
    bool empty() const { return map_.empty(); }
    std::size_t count(const std::string& name) const { return map_.count(name); }
    void clear() {
        map_.clear();
        forget();
    }

private:
    // Makes the order when asked and finds the name in it.
    const CellDef* search(const std::string& name) const;
    void forget() {
        order_.clear();
        last_ = 0;
    }

    Map map_;
    mutable std::vector<const value_type*> order_;  // the cells in name order, made when asked
    mutable std::size_t last_ = 0;                  // where in order_ the last answer was
};

// The value at a cell's binding in an object: "@name" an attribute of the object itself, any
// other binding a record path; the nil variant when there is none.
const data::Variant& bindingValue(const data::Record& row, const std::string& binding);
// The attribute name of a binding "@name" of the object itself, else empty.
std::string ownAttributeOf(const std::string& binding);

// The cell names ordered by row * 1000 + column; equal keys keep the order of their names.
std::vector<std::string> orderedCellNames(const CellMap& cells);

}  // namespace kiv::mvc
