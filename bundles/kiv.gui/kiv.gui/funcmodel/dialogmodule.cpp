#include "kiv.gui/funcmodel/dialogmodule.h"

#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"

namespace ds {

DialogModule::DialogModule(const std::string& path) {
    made_ = kiv::createComponent(path, nullptr);
    if (made_ == nullptr) return;
    if (!module_.____attach("kiv.common.feature.Module", made_) || module_.component() == nullptr)
        return;
    kiv::IComponent* scene = module_.component()->getPlug("scene");
    view_ = scene != nullptr ? scene->as("kiv.gui.IUiView") : nullptr;
}

// The feature handles are weak: only the made component is released.
DialogModule::~DialogModule() {
    if (made_ != nullptr) made_->release();
}

void DialogModule::start() {
    if (!isValid()) return;
    void* none[] = {kiv::ProcArgs::countSlot(0)};
    module_.component()->kpc("activeModule", none);
    module_.component()->kpc("runModule", none);
}

int DialogModule::exec(const std::string& icon) {
    if (!isValid()) return 0;
    if (!icon.empty()) {
        kiv::data::Record value;
        value.setValueByName("_iconId", icon);
        view_->setProperty("IconId", value, kiv::Order::nil());
    }
    int kind = 1;
    void* args[] = {kiv::ProcArgs::countSlot(1), &kind};
    return view_->kpc("execDialog", args) == kiv::RESULT_OK ? kind : 0;
}

}  // namespace ds
