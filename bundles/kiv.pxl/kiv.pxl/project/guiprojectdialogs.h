#pragma once
// The project's dialogs through the GUI bundle (its dialog utility, the file chooser service and
// the new-name module) and its editors through the workbench, all reached by procedure name.

#include <functional>

#include "kiv.pxl/project/projectdialogs.h"

namespace kiv {
class IComponent;
}

namespace kiv::pxl {

class GuiProjectDialogs : public ProjectDialogs {
public:
    // `owner` parents the new-name module; the dialog utility may be null (then every question
    // is a no and nothing is chosen).
    GuiProjectDialogs(IComponent* owner, IComponent* dialogUtil);

    bool askNewName(NameKind kind, const std::wstring& workingLocation, const std::wstring& folder,
                    const std::wstring& extension, std::wstring& name) override;
    bool confirm(const std::wstring& title, const std::wstring& text) override;
    void warn(const std::wstring& title, const std::wstring& text) override;
    std::vector<std::wstring> chooseScreenFiles(const std::wstring& folder) override;
    std::wstring chooseFolder(const std::wstring& folder) override;
    std::wstring chooseProjectFolder(const std::wstring& folder) override;

private:
    std::wstring chooseDirectory(const std::wstring& caption, const std::wstring& folder);

    IComponent* owner_;
    IComponent* dialogUtil_;
    IComponent* nameModule_ = nullptr;  // a child of the owner, made on first use
};

class WorkbenchEditors : public ProjectEditors {
public:
    // The workbench and the application may be null: no editor is then found or opened.
    WorkbenchEditors(IComponent*& workbench, std::function<IComponent*()> application);

    bool closeEditor(const std::wstring& type, const std::wstring& path) override;
    bool openDocument(const std::wstring& type, const std::wstring& path,
                      const std::wstring& title) override;

private:
    IComponent*& workbench_;
    std::function<IComponent*()> application_;
};

}  // namespace kiv::pxl
