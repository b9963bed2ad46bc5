#include "kiv.jask/workspacedialogs.h"

#include "kiv/component/component.h"
#include "kiv/component/procedurecall.h"

namespace kiv::jask {

void GuiWorkspaceDialogs::information(const std::wstring& title, const std::wstring& text) {
    std::wstring t = title;
    std::wstring x = text;
    callProcedure(dialogUtil_.component(), "information", t, x);
}

bool GuiWorkspaceDialogs::question(const std::wstring& title, const std::wstring& text) {
    std::wstring t = title;
    std::wstring x = text;
    bool yes = false;
    return callProcedure(dialogUtil_.component(), "question", t, x, yes) == RESULT_OK && yes;
}

}  // namespace kiv::jask
