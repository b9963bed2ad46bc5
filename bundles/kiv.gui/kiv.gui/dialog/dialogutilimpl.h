#pragma once
// DialogUtilImpl ("kiv.gui.DialogUtil", singleton): the standard modal dialogs, parented to the
// application's active window. Cancelling is an answer, not a failure: unless noted every
// operation answers 3.

#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

class QString;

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

class DialogUtilImpl : public IDialogUtil {
public:
    uint64_t owner() const override { return 0; }

    RESULT information(const std::wstring& title, const std::wstring& text) override;
    RESULT question(const std::wstring& title, const std::wstring& text, bool& yes) override;
    RESULT getText(const std::wstring& title, const std::wstring& label, bool& ok,
                   std::wstring& text) override;
    RESULT getOpenFileName(const std::wstring& caption, const std::wstring& folder,
                           const std::wstring& filter, bool& chosen, std::wstring& path) override;
    RESULT getExistingDirectory(const std::wstring& caption, const std::wstring& folder,
                                bool& chosen, std::wstring& path) override;
    RESULT getSaveFileName(const std::wstring& caption, const std::wstring& folder,
                           const std::wstring& filter, bool& chosen, std::wstring& path) override;
    RESULT getFont(std::wstring& family, int& pointSize, bool& bold, bool& italic) override;
    RESULT getColor(int& red, int& green, int& blue, int& alpha) override;
};

// The folder a file dialog starts in: a resource url resolved (empty when it does not
// resolve), the user's documents folder for an empty one.
QString startFolder(const std::wstring& folder);

}  // namespace kiv::gui
