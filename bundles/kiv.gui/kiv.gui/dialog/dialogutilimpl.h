#pragma once
// DialogUtilImpl ("kiv.gui.DialogUtil", singleton): the standard modal dialogs, parented to the
// application's active window. Cancelling is an answer, not a failure: unless noted every
// operation answers 3.

#include <string>

#include "kiv.gui/dialog/idialogutil.h"

class QString;

namespace kiv::gui {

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
