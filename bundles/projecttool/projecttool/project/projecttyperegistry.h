#pragma once
// The project types a project manager knows: one entry per type (a later registration replaces
// the values) and the registration order, in which `projectTypes` lists them (a type registered
// twice is listed twice, both times with its latest values).

#include <map>
#include <string>
#include <vector>

#include "kiv/base/result.h"
#include "projecttool/project/projecttype.h"
#include "projecttool/support/nodekeyword.h"

namespace kiv::projecttool {

template <class E>
class ProjectTypeRegistry {
public:
    using Info = ProjectTypeInfo<E>;
    using TypeText = typename E::TypeText;

    void registerType(const Info& info) {
        types_[info.projectType] = info;
        order_.push_back(info.projectType);
    }

    // Exact, byte-wise; `out` is left alone when the type is unknown.
    RESULT findProjectType(const TypeText& type, Info& out) const {
        const auto it = types_.find(type);
        if (it == types_.end()) return RESULT_NONE;
        out = it->second;
        return RESULT_OK;
    }

    RESULT projectTypes(ProjectTypeList<E>& out) const {
        out.clear();
        for (const auto& type : order_) {
            const auto it = types_.find(type);
            if (it != types_.end()) out.push_back(it->second);
        }
        return RESULT_OK;
    }

    // The first type in key order whose `wizardKey(category, name)` equals `key` exactly.
    RESULT findProjectTypeByWizard(const std::string& key, Info& out) const {
        for (const auto& [type, info] : types_) {
            if (wizardKey(info.category, info.name) == key) {
                out = info;
                return RESULT_OK;
            }
        }
        return RESULT_NONE;
    }

    bool empty() const { return types_.empty(); }

private:
    std::map<TypeText, Info> types_;
    std::vector<TypeText> order_;
};

}  // namespace kiv::projecttool
