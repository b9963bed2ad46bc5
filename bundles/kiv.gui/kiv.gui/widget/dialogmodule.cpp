/*
 * Holds one module component and drives its dialog through procedures called by name. Construction
 * looks up the view once, and start and exec do nothing unless that lookup succeeded.
 */
#include "kiv.gui/widget/dialogmodule.h"

#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"

namespace kiv::gui {

DialogModule::DialogModule(const std::string& path)
    : DialogModule(createComponent(path, nullptr)) {}

DialogModule::DialogModule(IComponent* made) : made_(made) {
    if (made_ == nullptr) return;
    // On failure the view stays null, but the component is still held and the destructor releases
    // it.
    if (!module_.____attach("kiv.common.feature.Module", made_) || module_.component() == nullptr)
        return;
    IComponent* scene = module_.component()->getPlug("scene");
    view_ = scene != nullptr ? scene->as("kiv.gui.IUiView") : nullptr;
}

// The feature handle is weak: only the made component is released.
DialogModule::~DialogModule() {
    if (made_ != nullptr) made_->release();
}

void DialogModule::start() {
    if (!isValid()) return;
    void* none[] = {ProcArgs::countSlot(0)};
    module_.component()->kpc("activeModule", none);
    module_.component()->kpc("runModule", none);
}

RESULT DialogModule::exec(const std::string& icon, int& kind) {
    if (!isValid()) return RESULT_NONE;
    if (!icon.empty()) {
        data::Record value;
        value.setValueByName("_iconId", icon);
        view_->setProperty("IconId", value, Order::nil());
    }
    // The first slot carries the argument count; the address of kind lets the procedure write its
    // result into the caller's variable.
    void* args[] = {ProcArgs::countSlot(1), &kind};
    return view_->kpc("execDialog", args);
}

}  // namespace kiv::gui
