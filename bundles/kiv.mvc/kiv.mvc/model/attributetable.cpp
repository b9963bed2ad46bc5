#include "kiv.mvc/model/attributetable.h"

#include <functional>
#include <utility>

#include "kiv.mvc/imodel.h"
#include "kiv.mvc/model/guidtable.h"
#include "kiv/component/componentinfo.h"

namespace kiv::mvc {

namespace {

constexpr std::size_t kNoEntry = static_cast<std::size_t>(-1);

}  // namespace

std::size_t AttributeTable::lowerBound(const std::string& name, std::uint64_t hash) const {
    std::size_t low = 0;
    std::size_t high = byName_.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const NameKey& key = byName_[middle];
        if (key.hash < hash || (key.hash == hash && entries_[key.entry].row.name < name)) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

bool AttributeTable::namedAt(std::size_t at, const std::string& name, std::uint64_t hash) const {
    return at < byName_.size() && byName_[at].hash == hash &&
           entries_[byName_[at].entry].row.name == name;
}

std::size_t AttributeTable::entryOf(const std::string& name) const {
    const std::uint64_t hash = guidHashOf(name);
    const std::size_t at = lowerBound(name, hash);
    return namedAt(at, name, hash) ? byName_[at].entry : kNoEntry;
}

bool AttributeTable::gone(const Entry& entry) {
    return entry.failed || (!entry.component.isEmpty() && entry.component.get() == nullptr);
}

bool AttributeTable::has(const std::string& name) const {
    const std::size_t entry = entryOf(name);
    return entry != kNoEntry && !gone(entries_[entry]);
}

void AttributeTable::add(AttributeRow row, bool listed) {
    openRow() = std::move(row);
    keepRow(listed);
}

AttributeRow& AttributeTable::openRow() {
    return entries_.emplace_back().row;
}

void AttributeTable::keepRow(bool listed) {
    const auto index = static_cast<std::uint32_t>(entries_.size() - 1);
    Entry& added = entries_.back();
    added.listed = listed;
    const std::string& name = added.row.name;
    const std::uint64_t hash = guidHashOf(name);
    const std::size_t at = lowerBound(name, hash);
    if (!namedAt(at, name, hash)) {
        byName_.insert(byName_.begin() + static_cast<std::ptrdiff_t>(at), NameKey{hash, index});
    } else if (gone(entries_[byName_[at].entry])) {
        // The name's attribute is gone: the new row takes the name over.
        byName_[at].entry = index;
    }
}

void AttributeTable::dropRow() {
    entries_.pop_back();
}

IComponent* AttributeTable::componentOf(Entry& entry, IComponent* owner) {
    if (entry.failed) return nullptr;
    if (!entry.component.isEmpty()) return entry.component.get();
    IComponent* component = createComponent("kiv.mvc.AttributeInfo", owner);
    auto* attribute = dynamic_cast<IAttributeInfo*>(component);
    if (attribute == nullptr) {
        if (component != nullptr) component->release();
        entry.failed = true;
        return nullptr;
    }
    const AttributeRow& row = entry.row;
    attribute->init(row.name, row.label, row.required, row.toolTips);
    attribute->setDataType(row.dataType);
    attribute->setColumn(row.column);
    attribute->setLength(row.length);
    attribute->setDocURL(row.docURL);
    attribute->setSymbol(row.symbol);
    attribute->setUnit(row.unit);
    attribute->setQuery(row.query);
    attribute->setTemp(row.temp);
    attribute->setDBDataType(row.dbDataType);
    attribute->setVariantDataType(row.variantDataType);
    attribute->setConstrains(row.constrains);
    entry.component.assign(component);
    return component;
}

IComponent* AttributeTable::find(const std::string& name, IComponent* owner) {
    const std::size_t entry = entryOf(name);
    return entry != kNoEntry ? componentOf(entries_[entry], owner) : nullptr;
}

// A made attribute answers for itself (its temporary flag may have been set since).
void AttributeTable::persistent(std::vector<IComponent*>& out, IComponent* owner) {
    for (Entry& entry : entries_) {
        if (!entry.listed) continue;
        if (entry.component.isEmpty()) {
            if (entry.row.temp) continue;
            if (IComponent* component = componentOf(entry, owner)) out.push_back(component);
            continue;
        }
        IComponent* component = entry.component.get();
        bool temp = true;
        auto* attribute = dynamic_cast<IAttributeInfo*>(component);
        if (attribute != nullptr && attribute->getTemp(temp) == RESULT_OK && !temp) {
            out.push_back(component);
        }
    }
}

}  // namespace kiv::mvc
