#pragma once
// ProjectExplorerPartImpl ("kiv.tmk.ProjectExplorerPart"): one project's nodes as a branch of
// the view grid's explorer, each question asked of the plugged project. Activating a document
// node opens it in the workbench; the root's menu offers closing the project.

#include <string>

#include "kiv.tmk/interfaces.h"
#include "kiv.tmk/projectpartbase.h"
#include "kiv/component/action.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/plugslots.h"

namespace kiv::tmk {

// The close-project action both project parts offer on their root's menu.
inline constexpr const char* kCloseProjectAction = "kiv.tmk.projectview.closeproject";

// Closes the part's project through the project's manager: 0 without a project.
RESULT closeProjectOf(IComponent* project);
// Adds the close-project action to a menu definition.
void addCloseProjectEntry(Action& action, IComponent* menu);

class ProjectExplorerPartImpl : public ProjectPartBase<IProjectExplorerPart> {
public:
    ProjectExplorerPartImpl(MetaObject* meta, IComponent* parent);
    ~ProjectExplorerPartImpl() override;

    RESULT fillRender(const std::string& path, const std::string&, IComponent* render) override;
    RESULT childCount(const std::string& path, int& count) override;
    RESULT activateCell(const std::string& path, const std::string&, int) override;
    RESULT assembleMenu(const std::string& path, IComponent* menu) override;

    RESULT setLabel(const std::wstring& label) override;
    RESULT label(std::wstring& out) override;
    RESULT setImageId(const std::string& imageId) override;
    RESULT imageId(std::string& out) override;

    RESULT onCloseProject(Action*) { return closeProjectOf(project()); }

private:
    // The document of a node with its full path; false when it stands for none or its path
    // leaves the project folder.
    bool documentOf(const std::string& path, std::wstring& fullPath, std::wstring& title,
                    std::wstring& type);

    std::string projectImageId_;
    std::string folderImageId_;
    std::string fileImageId_;
    std::wstring label_;
    std::string imageId_;
    Action closeAction_;
    std::wstring projectFolder_;
};

}  // namespace kiv::tmk
