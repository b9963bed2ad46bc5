/*
 * Compiles a record file of display patterns into a two-level map, table key and then field name,
 * and renders field values through it. Loading empties the map before anything can fail, so after
 * a failed load each field shows its type's own text. Formatting only reads the map and falls back
 * to the type's conversion wherever a lookup finds nothing.
 */
#include "kiv.grid3/data/fieldformat.h"

#include "kiv.grid3/gridlog.h"
#include "kiv.grid3/resourcenames.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/store/bfield.h"
#include "kiv/store/bfielddefine.h"
#include "kiv/store/displayformat.h"
#include "kiv/store/tablemetametadefine.h"

namespace {

constexpr const char* kFieldFormatSource = "bundles/kiv.grid3/kiv.grid3/data/fieldformat.cpp";

}  // namespace

FieldFormat::FieldFormat() = default;

FieldFormat::~FieldFormat() = default;

void FieldFormat::clear() {
    tables_.clear();
}

bool FieldFormat::load(const std::wstring& path) {
    path_ = path;
    clear();
    if (path.empty()) return false;
    std::wstring resolved;
    kiv::data::Record file;
    if (!G3::resolveResourceName(path, true, resolved) || !file.loadFromRecordFile(resolved)) {
        G3::writeGridLog(L"format", kFieldFormatSource, __LINE__, L"找不到格式定义文件:" + path,
                         3.0f);
        return false;
    }
    for (unsigned int i = 0; i < file.count(); ++i) {
        const kiv::data::Record& entry = file.at(i);
        // The first entry of a keyword wins: a later one with the same keyword is skipped whole,
        // not merged.
        if (tables_.count(entry.keyword()) != 0) continue;
        FieldMap& fields = tables_[entry.keyword()];
        for (auto it = entry.const_property_begin(); !it.atEnd(); ++it) {
            const kiv::data::Variant& value = it.value();
            std::wstring pattern;
            if (value.type() == kiv::type::TYPE_STR) {
                pattern = kiv::toWString(value.toString());
            } else if (value.type() == kiv::type::TYPE_WSTR) {
                pattern = value.toWString();
            } else {
                continue;
            }
            auto compiled =
                std::make_unique<kiv::DisplayFormat>(kiv::toWString(it.name()), pattern);
            if (compiled->empty()) continue;
            fields.emplace(it.name(), std::move(compiled));
        }
    }
    return true;
}

bool FieldFormat::format(const std::string& tableKey, const kiv::BField& field,
                         std::wstring& text) const {
    const kiv::BTableMetaMetaDefine& type = field.metameta();
    if (tables_.empty() || !field.isValueValid() ||
        type.type() == kiv::BTableMetaMetaDefine::VALUE_SET) {
        return type.toString(field, text);
    }
    auto entry = tables_.find(tableKey);
    // The entry under the empty keyword serves only tables that have no entry of their own. A
    // table with an entry does not fall back to it, even for a field which that entry lacks.
    if (entry == tables_.end()) entry = tables_.find(std::string());
    if (entry == tables_.end()) return type.toString(field, text);
    const auto found = entry->second.find(kiv::toString(field.logicDefine().name()));
    if (found == entry->second.end()) return type.toString(field, text);
    kiv::DisplayFormat::Job job(*found->second, text);
    job.add(type.storageType(), field.value());
    return job.end();
}
