#pragma once
// "kiv.gui.IDialogUtil": the standard modal dialogs. Cancelling is an answer, not a failure:
// unless noted every operation answers 3.

#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::gui {

class IDialogUtil : public BasicComponent {
public:
    KIV_INTERFACE(IDialogUtil, "kiv.gui.IDialogUtil")

    virtual RESULT information(const std::wstring& title, const std::wstring& text) = 0;
    // `yes` only when OK was chosen.
    virtual RESULT question(const std::wstring& title, const std::wstring& text, bool& yes) = 0;
    // The text is always written; empty after a cancel.
    virtual RESULT getText(const std::wstring& title, const std::wstring& label, bool& ok,
                           std::wstring& text) = 0;
    // The path is written only when one was chosen.
    virtual RESULT getOpenFileName(const std::wstring& caption, const std::wstring& folder,
                                   const std::wstring& filter, bool& chosen,
                                   std::wstring& path) = 0;
    virtual RESULT getExistingDirectory(const std::wstring& caption, const std::wstring& folder,
                                        bool& chosen, std::wstring& path) = 0;
    virtual RESULT getSaveFileName(const std::wstring& caption, const std::wstring& folder,
                                   const std::wstring& filter, bool& chosen,
                                   std::wstring& path) = 0;
    // 3 when confirmed, 0 on cancel (values unchanged).
    virtual RESULT getFont(std::wstring& family, int& pointSize, bool& bold, bool& italic) = 0;
    virtual RESULT getColor(int& red, int& green, int& blue, int& alpha) = 0;
};

}  // namespace kiv::gui
