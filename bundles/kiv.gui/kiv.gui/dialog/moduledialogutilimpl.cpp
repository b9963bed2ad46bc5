#include "kiv.gui/dialog/moduledialogutilimpl.h"

#include "kiv.gui/dialog/dialogfeatures.h"
#include "kiv.gui/features.h"
#include "kiv.gui/widget/dialogmodule.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/feature.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/log/log.h"

namespace kiv::gui {

namespace {

constexpr const wchar_t* kLogChannel = L"Lua输出";

template <class Value>
RESULT callWith(IComponent* component, const char* procedure, Value& value) {
    void* args[] = {ProcArgs::countSlot(1), const_cast<void*>(static_cast<const void*>(&value))};
    return component->kpc(procedure, args);
}

}  // namespace

Feature outputFeature(const IComponent* component) {
    return Feature("kiv.common.feature.Output", component);
}

RESULT ModuleDialogUtilImpl::execModuleDialog(const std::wstring& path, const data::Record& input,
                                              int& code, data::Record& output) {
    if (path.size() <= 2) return RESULT_NONE;
    const std::wstring id = path.compare(0, 2, L"m:") == 0 ? path : L"m:" + path;
    IComponent* created = createComponent(id, nullptr);
    if (created == nullptr) {
        logWriteRecord(kLogChannel, L"加载" + path + L"失败。", 3);
        code = 0;
        return RESULT_NONE;
    }
    DialogModule dialog(created);  // the module goes when the run ends
    feature::ModuleDialogInputOutput io(created);
    if (!io.isValid() || !dialog.isValid()) return RESULT_NONE;
    dialog.start();
    callWith(io.component(), "setModuleDialogValue", input);
    dialog.exec(std::string(), code);
    if (code != 1) return RESULT_NONE;
    feature::ModuleDialogInputOutput answer(common::feature::Module(created).component());
    if (!answer.isValid()) {
        logWriteRecord(kLogChannel,
                       L"模块" + path + L"未实现kiv.common.feature.ModuleDialogInputOutput接口规范",
                       3);
        code = 0;
        return RESULT_NONE;
    }
    callWith(answer.component(), "getModuleDialogValue", output);
    return RESULT_OK;
}

}  // namespace kiv::gui
