#pragma once
// WorkspaceDialogs: the message boxes of the solution manager and the workspace utility, one
// seam for the GUI form and the tests' scripted answers. No answer means Cancel.

#include <string>

namespace kiv {
class Component;
}

namespace kiv::jask {

class WorkspaceDialogs {
public:
    virtual ~WorkspaceDialogs() = default;
    virtual void information(const std::wstring& title, const std::wstring& text) = 0;
    // True for OK.
    virtual bool question(const std::wstring& title, const std::wstring& text) = 0;
};

// The boxes of the dialog component ("kiv.gui.DialogUtil") behind the owner's handle; while it
// holds none nothing is shown and every question is answered Cancel.
class GuiWorkspaceDialogs : public WorkspaceDialogs {
public:
    explicit GuiWorkspaceDialogs(const Component& dialogUtil) : dialogUtil_(dialogUtil) {}
    void information(const std::wstring& title, const std::wstring& text) override;
    bool question(const std::wstring& title, const std::wstring& text) override;

private:
    const Component& dialogUtil_;
};

}  // namespace kiv::jask
