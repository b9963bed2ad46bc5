#pragma once
// A registered project type (`ProjectTypeInfo`): the texts that describe one wizard, and its
// record form, one value per key of the edition's key list in that order. The first edition
// keeps the type, meta attribute, component and icon texts in 8 bits and has eight keys; the
// second keeps every text wide and has no "metaattributename".

#include <string>
#include <string_view>
#include <vector>

#include "kiv/base/codepage.h"
#include "kiv/base/result.h"
#include "kiv/data/record.h"
#include "kiv/kit/nativekind.h"

namespace kiv::projecttool {

template <class E>
struct ProjectTypeInfo {
    typename E::TypeText projectType;
    typename E::TypeText metaAttributeName;  // first edition only
    typename E::TypeText projectComponentInfo;
    std::wstring category;
    typename E::IconText icon;
    std::wstring name;
    std::wstring description;
    std::wstring wizard;  // the wizard's component id
};

// The types in registration order (a type registered twice comes twice).
template <class E>
struct ProjectTypeList : std::vector<ProjectTypeInfo<E>> {};

namespace projecttype {

// Calls `visit` with the member that `key` names; false for a key that names none.
template <class Info, class Visit>
bool visitField(Info& info, std::string_view key, Visit&& visit) {
    if (key == "projecttype") {
        visit(info.projectType);
    } else if (key == "metaattributename") {
        visit(info.metaAttributeName);
    } else if (key == "projectcomponentinfo") {
        visit(info.projectComponentInfo);
    } else if (key == "wizardcategory") {
        visit(info.category);
    } else if (key == "wizardicon") {
        visit(info.icon);
    } else if (key == "wizardname") {
        visit(info.name);
    } else if (key == "wizarddescription") {
        visit(info.description);
    } else if (key == "wizard") {
        visit(info.wizard);
    } else {
        return false;
    }
    return true;
}

}  // namespace projecttype

// Sets the edition's keys in their order.
template <class E>
void projectTypeToRecord(const ProjectTypeInfo<E>& info, data::Record& record) {
    for (const char* key : E::kProjectTypeKeys) {
        projecttype::visitField(info, key,
                                [&](const auto& text) { record.setValueByName(key, text); });
    }
}

// Reads the edition's keys; a missing key keeps its field. 3 only when all were present. A
// wide field also takes an 8-bit value, widened from the local code page.
template <class E>
RESULT projectTypeFromRecord(const data::Record& record, ProjectTypeInfo<E>& info) {
    bool all = true;
    for (const char* key : E::kProjectTypeKeys) {
        projecttype::visitField(info, key, [&](auto& text) {
            auto value = text;
            if (record.getValueByName(key, value)) {
                text = value;
            } else {
                all = false;
            }
        });
    }
    return all ? RESULT_OK : RESULT_NONE;
}

}  // namespace kiv::projecttool

namespace kiv::kit {

// The project manager hands types over in process by reference.
template <class E>
struct StructName<projecttool::ProjectTypeInfo<E>> {
    static constexpr const char* value = E::kProjectTypeStruct;
};
template <class E>
struct StructName<projecttool::ProjectTypeList<E>> {
    static constexpr const char* value = E::kProjectTypeListStruct;
};

}  // namespace kiv::kit
