#include "projecttool/optionmessages.h"

#include "kiv/capi/kiv_c.h"
#include "kiv/component/procargs.h"

namespace kiv::projecttool {

void showOptionMessage(const std::wstring& caption, const std::wstring& text) {
    IBundle* gui = kiv_bundle_get("kiv.gui");
    if (gui == nullptr) return;
    IComponent* none = nullptr;
    std::wstring shownCaption = caption;
    std::wstring shownText = text;
    ProcArgs args;
    args.push(&none);
    args.push(&shownCaption);
    args.push(&shownText);
    kiv_bundle_call_service(gui, "kiv.gui.service.Dialog.about", args.data());
}

}  // namespace kiv::projecttool
