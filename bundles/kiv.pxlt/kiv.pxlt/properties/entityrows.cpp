/*
 * Walks the property editor's fields in order and turns each one whose group reads "category.name"
 * into a property row under its category row. Enumerated fields are also registered in the
 * definitions and recorded in the kinds map before their value is written, and their value row
 * takes its type from the same enumeration key.
 */
#include "kiv.pxlt/properties/entityrows.h"

#include <cstdint>

#include "kiv.pxlt/properties/propertytemplates.h"
#include "kiv/data/record.h"
#include "kx/base/encoding.h"
#include "kx/data/data.h"
#include "kx/edit/propertyeditor.h"

namespace kiv::pxlt {

namespace {

// Bit of a field's access that becomes the row's "pxledit" flag: 0x81 has it, 0x7F does not.
constexpr uint16_t kAccessEditedByObject = 0x80;

// The category row of the key's category, made at its first field.
data::Record& categoryRowOf(data::Record& rows, const std::wstring& category) {
    const std::string keyword = kx::toString(category);
    data::Record* row = &rows.at(keyword);
    if (row->isValid()) return *row;
    row = &rows.push(keyword);
    row->setValueByName("name", keyword);
    row->setValueByName("*", std::wstring(L"CATEGORY"));
    row->setValueByName("label", escapeHtml(category));
    return *row;
}

}  // namespace

bool buildEntityRows(kx::PropertyEditor& editor, const PropertyTemplates& templates,
                     data::Record& rows, data::Record& definitions, EnumerationKinds& kinds) {
    for (int i = 0; i < editor.count(); ++i) {
        const kx::PropertyEditor::Field& field = editor.at(i);
        const std::wstring& key = field.group();
        const std::size_t point = key.find(L'.');
        // Exactly one point with text on both sides passes: "pen.width" gives category "pen" and
        // keyword "width", while "pen", ".width" and "a.b.c" are skipped without failing the
        // build.
        if (point == std::wstring::npos || point == 0 || point + 1 == key.size() ||
            key.find(L'.', point + 1) != std::wstring::npos) {
            continue;
        }
        data::Record& categoryRow = categoryRowOf(rows, key.substr(0, point));
        data::Record& row = categoryRow.push(kx::toString(key.substr(point + 1)));
        row.setValueByName("name", field.name());
        row.setValueByName("label", escapeHtml(field.label()));
        row.setValueByName("pxledit", (field.access() & kAccessEditedByObject) != 0);
        std::string enumerationKey;
        if (field.enumDefine().isValid() && field.enumDefine().count() > 0) {
            enumerationKey = categoryRow.keyword() + "_" + field.name();
            kinds[enumerationKey] = field.value().type();
            templates.registerEnumeration(definitions, field.enumDefine(), enumerationKey);
        }
        // On failure the rows and definitions added so far stay, so false means a partly filled
        // result.
        if (!PropertyTemplates::fillValueRow(row, field.value(), enumerationKey)) return false;
    }
    return true;
}

}  // namespace kiv::pxlt
