#pragma once
// ModuleDialogUtilImpl ("kiv.gui.ModuleDialogUtil", singleton): runs a module as a modal dialog
// through its UI view, hands it a value and, on acceptance, reads one back. The module it makes
// is released on every path.

#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv {
class Feature;
namespace data {
class Record;
}  // namespace data
}  // namespace kiv

namespace kiv::gui {

class IModuleDialogUtil : public BasicComponent {
public:
    static constexpr const char* kInterfaceId = "kiv.gui.IModuleDialogUtil";

    // `code` selects the dialog's window style on entry and holds the dialog result on return.
    virtual RESULT execModuleDialog(const std::wstring& path, const data::Record& input, int& code,
                                    data::Record& output) = 0;
};

class ModuleDialogUtilImpl : public IModuleDialogUtil {
public:
    uint64_t owner() const override { return 0; }

    RESULT execModuleDialog(const std::wstring& path, const data::Record& input, int& code,
                            data::Record& output) override;
};

// A "kiv.common.feature.Output" handle on the component.
Feature outputFeature(const IComponent* component);

}  // namespace kiv::gui
