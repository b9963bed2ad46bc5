#pragma once
// kiv::utility::CHtmlTemplate: the typed handle of the template component
// ("kiv.utility.CHtmlTemplate") for other bundles; it binds only a component that answers
// "kiv.utility.ICHtmlTemplate" and calls it by procedure name.

#include <string>

#include "kiv/component/component.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"

namespace kiv::utility {

class CHtmlTemplate : public Component {
public:
    static constexpr const char* kClassId = "kiv.utility.CHtmlTemplate";
    static constexpr const char* kInterfaceId = "kiv.utility.ICHtmlTemplate";

    CHtmlTemplate() = default;
    explicit CHtmlTemplate(IComponent* component) { ____attach(component); }

    // Fills the template file from the values into the output file; false with the reason
    // when unbound or when the component refuses.
    bool generate(const std::wstring& templatePath, const data::Record& values,
                  const std::wstring& outputPath, std::wstring& reason) const {
        std::wstring from = templatePath;
        data::Record data;
        data.copyFrom(values, true);
        std::wstring to = outputPath;
        reason.clear();
        if (!isValid()) {
            reason = L"no template component";
            return false;
        }
        return callProcedure(component(), "generate", from, data, to, reason) == RESULT_OK;
    }

protected:
    bool support(const IComponent* component) const override {
        return component != nullptr &&
               const_cast<IComponent*>(component)->as(kInterfaceId) != nullptr;
    }
};

}  // namespace kiv::utility
