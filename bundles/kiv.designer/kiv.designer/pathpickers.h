#pragma once
// What the designer's path dialogs and option page ask of the user: an existing file, a folder,
// and the error box. The Qt standard dialogs and the GUI bundle's question service unless a test
// installed others.

#include <string>

namespace kiv {
class IComponent;
}  // namespace kiv

namespace kiv::designer {

class PathPickers {
public:
    virtual ~PathPickers() = default;
    // The chosen file; empty when cancelled.
    virtual std::wstring openFile(const std::wstring& caption, const std::wstring& folder,
                                  const std::wstring& filter) = 0;
    // The chosen folder (links not resolved); empty when cancelled.
    virtual std::wstring chooseFolder(const std::wstring& caption) = 0;
    // An error box with an OK button only.
    virtual void question(const std::wstring& title, const std::wstring& text) = 0;
};

// The pickers in use: the standard ones unless a test installed others.
PathPickers& pathPickers();
// Installs pickers (null: the standard ones again); the caller keeps them alive.
void setPathPickers(PathPickers* pickers);

// A "kiv.common.Action" child of `owner` labelled "选择...", its exec signal connected to the
// owner's procedure `handler`; null when the common bundle is missing.
IComponent* createChoiceAction(IComponent* owner, const char* handler);

}  // namespace kiv::designer
