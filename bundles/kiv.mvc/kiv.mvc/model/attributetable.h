#pragma once
// A class meta's attributes as rows of what their definitions give: the attribute component of a
// row is made only when someone asks for it, so a class of many attributes costs one block of
// rows, not a component each. A table belongs to its class meta's thread: nothing locks it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kiv/base/datatype.h"
#include "kiv/component/eventslotweakhandle.h"

namespace kiv {
class IComponent;
}

namespace kiv::mvc {

// The values one attribute definition gives, with the type the meta manager found for it.
struct AttributeRow {
    std::string name;
    std::string dataType;
    std::string column;
    std::string constrains;
    std::wstring label;
    std::wstring toolTips;
    std::wstring symbol;
    std::wstring unit;
    std::wstring docURL;
    int length = 255;
    int dbDataType = 13;
    int variantDataType = type::TYPE_UNKNOW;
    bool required = false;
    bool query = true;
    bool temp = false;
};

class AttributeTable {
public:
    // Room for a first fill of at most `rows`; a table with rows grows as a vector does.
    void reserveFirst(std::size_t rows) {
        if (!entries_.empty()) return;
        entries_.reserve(rows);
        byName_.reserve(rows);
    }
    // True when an attribute of that name is there (made or not, but neither released nor
    // failed to be made).
    bool has(const std::string& name) const;
    // Appends a row; a listed one is among the attributes in definition order. A name already
    // there keeps its first attribute: the row is then only listed, never found by name.
    void add(AttributeRow row, bool listed);
    // A row filled in place: openRow() answers an empty row at the end, which keepRow() then
    // adds as add() does or dropRow() takes away again; nothing else touches the table between.
    AttributeRow& openRow();
    void keepRow(bool listed);
    void dropRow();
    // The attribute of that name, made under `owner` when first asked; null when there is none.
    // A row whose component could not be made is gone for good, as a released one is.
    IComponent* find(const std::string& name, IComponent* owner);
    // The listed attributes not marked temporary, in definition order.
    void persistent(std::vector<IComponent*>& out, IComponent* owner);

private:
    struct Entry {
        AttributeRow row;
        // Empty until the component is made; null again once it is released.
        ComponentWeakHandle component;
        bool listed = false;
        bool failed = false;
    };

    // A name's place in byName_: its hash, then its entry's name, so that a search compares
    // numbers held together and reads an entry's name only where the hashes are equal.
    struct NameKey {
        std::uint64_t hash;
        std::uint32_t entry;
    };
    // The first position in byName_ not below the name of that hash.
    std::size_t lowerBound(const std::string& name, std::uint64_t hash) const;
    // Whether byName_ holds the name at that position.
    bool namedAt(std::size_t at, const std::string& name, std::uint64_t hash) const;
    // The index in entries_ of the entry found under `name`, released or not; npos for none.
    std::size_t entryOf(const std::string& name) const;
    // Released, or its component could not be made: the row no longer answers for its name.
    static bool gone(const Entry& entry);
    IComponent* componentOf(Entry& entry, IComponent* owner);

    std::vector<Entry> entries_;
    // One per name, in the order of NameKey.
    std::vector<NameKey> byName_;
};

}  // namespace kiv::mvc
