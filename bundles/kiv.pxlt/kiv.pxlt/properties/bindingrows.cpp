/*
 * Builds the rows in two stages. First a scratch record of categories is filled with property
 * names, which settles grouping, order and duplicates; then fillRows walks that record and adds
 * the labels, types and values. One object and a selection share both stages and differ in how the
 * definitions and the order are obtained: for a selection, the common definitions are collected
 * first and then passed in. A single row can be read again later through the same value code, so
 * it takes the same form as in a full build. The definition maps hold plain pointers to properties
 * and do not own them.
 */
#include "kiv.pxlt/properties/bindingrows.h"

#include <cstdint>
#include <iterator>

#include "kiv.pxlt/properties/commonvalues.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/runtime/language.h"
#include "kx/object/classdefine.h"
#include "kx/object/dbobject.h"
#include "kx/value/objectref.h"
#include "kx/value/variable.h"

namespace kiv::pxlt {

namespace {

using Property = kx::ParameterTable::Property;

// Access bits asked of a property: without the shown bit it is placed in no category, and the
// several bit is also required for a selection. The own editor bit only sets the row's "pxledit"
// flag, and the single object bit chooses between the two object row types.
constexpr uint16_t kShownBit = 0x04;
constexpr uint16_t kSeveralBit = 0x40;
constexpr uint16_t kOwnEditorBit = 0x80;
constexpr uint16_t kSingleObjectBit = 0x20;

struct Category {
    const char* number;
    const wchar_t* label;
};

// The table order is the display order, while the number is the key matched with a property's
// group index: index 0 lands in the fourth category.
constexpr Category kCategories[] = {{"1", L"基本信息"},
                                    {"2", L"几何信息"},
                                    {"3", L"样式信息"},
                                    {"0", L"扩展信息"},
                                    {"4", L"绑定信息"}};

bool hasRow(int type) {
    return type != kx::ParameterTable::TypeNone && type != kx::ParameterTable::TypeData &&
           type != kx::ParameterTable::TypeDataRef && type != kx::ParameterTable::TypeCurve;
}

// For other kinds an enumeration name on the property is ignored.
bool isEnumeratedKind(int type) {
    return type == kx::ParameterTable::TypeInt || type == kx::ParameterTable::TypeReal ||
           type == kx::ParameterTable::TypeBool || type == kx::ParameterTable::TypeString;
}

// The value, its label and the members' values of a row made nil.
void clearValues(data::Record& row) {
    // The checks keep a text from being set on a row that has none.
    if (row.getValueByName("value").isValueValid()) row.setValueByName("value", data::Variant());
    if (row.getValueByName("text").isValueValid()) row.setValueByName("text", data::Variant());
    for (unsigned int i = 0; i < row.count(); ++i) {
        row.at(i).setValueByName("value", data::Variant());
    }
}

// The property's row type and value from the read variable; nil values when the variable is
// not of the property's kind (or there is no common value).
void fillPropertyRow(data::Record& row, const Property& property, const kx::Variable& read,
                     bool hasValue) {
    const int type = property.type();
    const std::string enumerationKey =
        property.hasEnum() && isEnumeratedKind(type) ? property.enumName() : std::string();
    // Object properties get a type marker and a nil value only; what was read is not shown and the
    // value template is not used.
    if (type == kx::ParameterTable::TypeObject) {
        row.setValueByName(
            "*", std::wstring(property.hasAccess(kSingleObjectBit) ? L"OBJECT" : L"OBJECTARRAY"));
        row.setValueByName("value", data::Variant());
        return;
    }
    if (hasValue && read.type() == type && !read.isArray() &&
        PropertyTemplates::fillValueRow(row, read, enumerationKey)) {
        return;
    }
    // An empty variable of the property's own type goes through the same template, so that the row
    // gets the shape of its kind before the values are wiped.
    kx::Variable empty;
    empty.init(static_cast<kx::ParameterTable::Type>(type), false);
    PropertyTemplates::fillValueRow(row, empty, enumerationKey);
    clearValues(row);
    // clearValues skips a value that is not valid, so the nil is set here whatever the template
    // left.
    row.setValueByName("value", data::Variant());
}

}  // namespace

void BindingRows::buildCategories(const std::string& suffix, const std::vector<std::string>& order,
                                  const PropertyDefines& defines, data::Record& categories) const {
    for (const Category& category : kCategories) {
        std::wstring label = tr(std::string("properties"), std::wstring(category.label));
        // Only the basic category carries the suffix, after a colon; a selection passes none.
        if (category.number[0] == '1' && !suffix.empty()) label += L": " + toWString(suffix);
        categories.push(category.number).setValueByName("label", label);
    }
    // The ordered names go first, then the whole map in name order; names already placed are
    // ignored. With order "id", "w" and definitions "a", "id", "w" in one group, the result is
    // "id", "w", "a".
    for (const std::string& name : order) placeProperty(name, defines, categories);
    for (const auto& entry : defines) placeProperty(entry.first, defines, categories);
}

void BindingRows::placeProperty(const std::string& name, const PropertyDefines& defines,
                                data::Record& categories) const {
    const auto found = defines.find(name);
    // The order may name properties that have no definition; these are skipped without a report.
    if (found == defines.end() || found->second == nullptr ||
        !found->second->hasAccess(kShownBit)) {
        return;
    }
    const int number = found->second->groupIndex();
    data::Record& category = categories.at(std::to_string(number));
    // A group index outside the table, such as 7, is reported and the property gets no row.
    if (!category.isValid()) {
        templates_.report(L"属性:" + toWString(name) + L"的分类:" +
                          toWString(std::to_string(number)) + L"错误");
        return;
    }
    if (!category.at(name).isValid()) category.push(name);
}

void BindingRows::fillRows(const data::Record& categories, const PropertyDefines& defines,
                           const std::vector<kx::DbObjectReader>& selection,
                           data::Record& rows) const {
    const bool several = selection.size() > 1;
    for (unsigned int c = 0; c < categories.count(); ++c) {
        const data::Record& category = categories.const_at(c);
        // A category in which nothing was placed gets no row at all.
        if (category.count() == 0) continue;
        data::Record& categoryRow = rows.push(category.keyword());
        categoryRow.setValueByName("name", category.keyword());
        categoryRow.setValueByName("*", std::wstring(L"CATEGORY"));
        std::wstring label;
        category.getValueByName("label", label);
        categoryRow.setValueByName("label", label);
        for (unsigned int p = 0; p < category.count(); ++p) {
            const std::string& name = category.const_at(p).keyword();
            // The lookup cannot fail as long as this is the same map the categories were built
            // from: placeProperty admits only names with a non-null definition.
            const Property& property = *defines.at(name);
            if (!hasRow(property.type())) continue;
            // Object properties are listed for a single object only.
            if (several && property.type() == kx::ParameterTable::TypeObject) continue;
            data::Record& row = categoryRow.push(name);
            row.setValueByName("name", name);
            const kx::ClassDefine* owner = property.owner();
            // The translation context is "t_" and the name of the property's owner, or "t_" alone
            // without one.
            const std::string context = "t_" + (owner != nullptr ? owner->name() : std::string());
            row.setValueByName("*", std::wstring());
            row.setValueByName("label", escapeHtml(tr(context, toWString(name))));
            row.setValueByName("pxledit", property.hasAccess(kOwnEditorBit));
            kx::Variable read;
            // When the objects differ, read still holds the first one's value; the false answer
            // makes fillPropertyRow ignore it.
            bool hasValue = commonVariable(selection, name, read);
            fillPropertyRow(row, property, read, hasValue);
        }
    }
}

bool BindingRows::currentRow(const kx::DbObjectReader& object, const PropertyDefines& defines,
                             const std::string& name, data::Record& out) {
    const auto found = defines.find(name);
    if (found == defines.end() || found->second == nullptr) return false;
    const kx::DbObject* target = object.object();
    kx::Variable read;
    if (target == nullptr || target->get(name, read) != kx::RES_SUCCESS) return false;
    fillPropertyRow(out, *found->second, read, true);
    return true;
}

bool BindingRows::buildObjectRecord(const kx::DbObjectReader& object, PropertyDefines& defines,
                                    data::Record& rows) const {
    // The definitions are cleared at once, but the rows only when new definitions are available:
    // an object without a valid class leaves the rows as they were.
    defines.clear();
    const kx::DbObject* target = object.object();
    const kx::ClassDefine* definition = target != nullptr ? target->classDefine() : nullptr;
    if (definition == nullptr || !definition->isValid()) return true;
    std::vector<std::string> order;
    // The walk climbs from the class to its root and inserts each level in front, so for C derived
    // from B derived from A the order is A, B, C.
    for (const kx::ClassDefine* at = definition; at->isValid(); at = &at->parent()) {
        order.insert(order.begin(), at->propertyOrder().begin(), at->propertyOrder().end());
    }
    // Should a class list "id" as well, the second mention is dropped on placing.
    order.insert(order.begin(), "id");
    if (!definition->getAllPropertyDefine(defines)) return true;
    rows.clear();
    data::Record categories;
    buildCategories(definition->name(), order, defines, categories);
    fillRows(categories, defines, {object}, rows);
    return true;
}

bool BindingRows::collectCommonProperties(const std::vector<kx::DbObjectReader>& selection,
                                          PropertyDefines& defines) {
    defines.clear();
    bool first = true;
    for (const kx::DbObjectReader& reader : selection) {
        const kx::DbObject* object = reader.object();
        const kx::ClassDefine* definition = object != nullptr ? object->classDefine() : nullptr;
        kx::ClassDefine::PropertyDefineMap all;
        // An object without a class or without properties is passed over and does not narrow the
        // common set.
        if (definition == nullptr || !definition->getAllPropertyDefine(all) || all.empty()) {
            continue;
        }
        PropertyDefines kept;
        for (const auto& [name, property] : all) {
            if (property == nullptr || !property->hasAccess(kShownBit) ||
                !property->hasAccess(kSeveralBit)) {
                continue;
            }
            // The first contributing object fills the set and later ones intersect it: "a", "b"
            // and then "b", "c" leave "b". The pointer kept is that of the latest object.
            if (first || defines.count(name) != 0) kept[name] = property;
        }
        defines.swap(kept);
        first = false;
        if (defines.empty()) return false;
    }
    return !defines.empty();
}

bool BindingRows::buildSelectionRecord(const std::vector<kx::DbObjectReader>& selection,
                                       const PropertyDefines& defines, data::Record& rows) const {
    if (selection.empty()) return false;
    rows.clear();
    std::vector<std::string> order;
    const kx::DbObject* first = selection.front().object();
    // Only the first object's own class order is used, without its ancestors; the remaining common
    // properties follow by name.
    if (const kx::ClassDefine* definition = first != nullptr ? first->classDefine() : nullptr) {
        for (const std::string& name : definition->propertyOrder()) {
            if (defines.count(name) != 0) order.push_back(name);
        }
    }
    data::Record categories;
    buildCategories(std::string(), order, defines, categories);
    fillRows(categories, defines, selection, rows);
    return true;
}

}  // namespace kiv::pxlt
