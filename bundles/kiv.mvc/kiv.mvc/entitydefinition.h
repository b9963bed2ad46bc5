#pragma once
// One grid-view or form-view entity definition of the meta manager: how a cell of a type is
// rendered and edited. A value, copied in and out; procedures take it by reference in process.

#include <string>

#include "kiv/kit/nativekind.h"

namespace kiv::mvc {

struct EntityDefinition {
    std::string name;
    std::string type;
    int kind = 13;  // MetaTypeKind: 13 unknown
    std::wstring desc;
    bool isDefault = false;
    std::wstring renderName;
    std::wstring renderFormator;
    std::wstring renderAttributes;
    std::string iconValueName;
    std::wstring editorName;
    std::wstring editorValidator;
    std::string editorAttributes;
    std::string filter = "kiv.mvc.ObjectFilter";
    std::wstring selectorModule;
    std::string editAttribute;
    int editAttributeType = 0;
    int width = 600;
    int height = 400;
    std::string source;
};

}  // namespace kiv::mvc

template <>
struct kiv::kit::StructName<kiv::mvc::EntityDefinition> {
    static constexpr const char* value = "kiv.mvc.EntityDefinition";
};
