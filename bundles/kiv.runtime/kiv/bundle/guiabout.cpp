#include "kiv/bundle/guiabout.h"

#include "kiv/capi/kiv_c.h"
#include "kiv/component/procargs.h"

namespace kiv {

void showGuiAbout(IComponent* parent, const std::wstring& caption, const std::wstring& text) {
    IBundle* gui = kiv_bundle_get("kiv.gui");
    if (gui == nullptr) return;
    IComponent* at = parent;
    std::wstring shownCaption = caption;
    std::wstring shownText = text;
    ProcArgs args;
    args.push(&at);
    args.push(&shownCaption);
    args.push(&shownText);
    kiv_bundle_call_service(gui, "kiv.gui.service.Dialog.about", args.data());
}

}  // namespace kiv
