/*
 * Puts the save question through a replaceable asker and maps the button value it returns to a
 * SaveAnswer, with Cancel for whatever does not fit.
 */
#include "kiv.workbench/savequestion.h"

#include "kiv/base/result.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/procargs.h"
#include "kiv/runtime/language.h"

namespace kiv::workbench {

namespace {

constexpr const char* kContext = "kiv.workbench.Workbench";

}  // namespace

SaveQuestion::SaveQuestion() : asker_(serviceAsker("kiv.gui", "kiv.gui.service.Dialog.question")) {}

SaveAnswer SaveQuestion::ask(int buttons) const {
    const std::wstring title = tr(std::string(kContext), L"保存");
    const std::wstring text = tr(std::string(kContext), L"编辑器内容已经被改变, 要保存吗?");
    const int answer = asker_ ? asker_(title, text, buttons) : 0;
    // The mask test rejects buttons that were not offered: with 0x414000 offered, 0x8000 &
    // 0x414000 is 0, so Yes to all becomes Cancel. Two offered buttons combined, such as 0x14000,
    // pass here and end in the default case.
    if ((answer & buttons) != answer || answer == 0) return SaveAnswer::Cancel;
    switch (answer) {
        case kYes:
            return SaveAnswer::Yes;
        case kYesToAll:
            return SaveAnswer::YesToAll;
        case kNo:
            return SaveAnswer::No;
        default:
            return SaveAnswer::Cancel;
    }
}

SaveQuestion::Asker SaveQuestion::serviceAsker(const std::string& bundle,
                                               const std::string& service) {
    // The names are captured by value because the asker outlives this call. The bundle is looked
    // up anew for each question.
    return [bundle, service](const std::wstring& title, const std::wstring& text, int buttons) {
        kiv_bundle* gui = kiv_bundle_get(bundle.c_str());
        if (gui == nullptr) return 0;
        IComponent* parent = nullptr;
        // The argument slots are non-const pointers, so the const inputs are copied into locals
        // that live through the call.
        std::wstring shownTitle = title;
        std::wstring shownText = text;
        int offered = buttons;
        int answer = 0;
        void* args[] = {
            ProcArgs::countSlot(5), &parent, &shownTitle, &shownText, &offered, &answer};
        if (kiv_bundle_call_service(gui, service.c_str(), args) != RESULT_OK) return 0;
        return answer;
    };
}

}  // namespace kiv::workbench
