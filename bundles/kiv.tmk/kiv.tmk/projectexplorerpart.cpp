#include "kiv.tmk/projectexplorerpart.h"

#include "kiv.grid/itreenoderender.h"
#include "kiv.gui/menu/idefines.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv.gui/menu/iuidefine.h"
#include "kiv/component/component.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procedurecall.h"
#include "projecttool/support/projectpath.h"

namespace kiv::tmk {

RESULT closeProjectOf(IComponent* component) {
    auto* project = IProject::cast(component);
    if (project == nullptr) return RESULT_NONE;
    auto* manager = IProjectManager::cast(project->projectManager());
    return manager != nullptr ? manager->closeProject(component) : RESULT_NONE;
}

void addCloseProjectEntry(Action& action, IComponent* menu) {
    auto* define = gui::IUiDefine::cast(menu);
    if (define == nullptr) return;
    define->addAction(&action);
    // The popup shows the actions its definition's menu "" names.
    auto* resource = gui::IResource::cast(define->resource());
    IComponent* entries = nullptr;
    if (resource == nullptr || resource->createMenuDefine("", entries) != RESULT_OK) return;
    auto* list = gui::IMenuDefine::cast(entries);
    if (list != nullptr && list->contains("", kCloseProjectAction) != RESULT_OK) {
        list->addAction("", kCloseProjectAction);
    }
}

ProjectExplorerPartImpl::ProjectExplorerPartImpl(MetaObject* meta, IComponent* parent) {
    // The project's folder is asked once, when the project is plugged.
    addSlots([this](IComponent* plugged) {
        projectFolder_.clear();
        if (auto* project = IProject::cast(plugged); project != nullptr) {
            project->projectFolder(projectFolder_);
        }
    });
    runtimeData().create(meta, this, parent, true);
    projectImageId_ = "kiv.tmk.image.project";
    folderImageId_ = "kiv.tmk.image.folder";
    fileImageId_ = "kiv.tmk.image.file";
    closeAction_.create(kCloseProjectAction, L"关闭工程", this, "onCloseProject");
}

ProjectExplorerPartImpl::~ProjectExplorerPartImpl() {
    plugs_.unplugAll();
    runtimeData().release();
}

RESULT ProjectExplorerPartImpl::fillRender(const std::string& path, const std::string&,
                                           IComponent* render) {
    auto* project = IProject::cast(project_.component());
    if (project == nullptr) return RESULT_NONE;
    auto* tree = grid::ITreeNodeRender::cast(render);
    if (tree == nullptr) return RESULT_OK;
    std::wstring label;
    std::wstring text;
    int kind = 0;  // a project that leaves the kind unset shows nothing
    project->nodeInfo(path, label, kind, text);
    const std::string* image = kind == 1   ? &projectImageId_
                               : kind == 3 ? &folderImageId_
                               : kind == 4 ? &fileImageId_
                                           : nullptr;
    if (image == nullptr) return RESULT_OK;
    tree->addImagePart(*image, false);
    tree->setTextPart(label, 0, 0);
    return RESULT_OK;
}

RESULT ProjectExplorerPartImpl::childCount(const std::string& path, int& count) {
    auto* project = IProject::cast(project_.component());
    if (project == nullptr) return RESULT_NONE;
    count = 0;  // a failing project leaves no children
    project->nodeChildCount(path, count);
    return RESULT_OK;
}

bool ProjectExplorerPartImpl::documentOf(const std::string& path, std::wstring& fullPath,
                                         std::wstring& title, std::wstring& type) {
    auto* project = IProject::cast(project_.component());
    std::wstring relative;
    data::Variant value;
    if (project == nullptr ||
        project->nodeDocument(path, relative, title, value, type) != RESULT_OK) {
        return false;
    }
    fullPath = projecttool::projectPath(projectFolder_, relative);
    return !fullPath.empty();
}

RESULT ProjectExplorerPartImpl::activateCell(const std::string& path, const std::string&, int) {
    std::wstring fullPath;
    std::wstring title;
    std::wstring type;
    if (!documentOf(path, fullPath, title, type)) return RESULT_NONE;
    data::Record parameters;
    parameters.setValueByName("title", title);
    Component workbench(createComponent(std::string("kiv.workbench.Workbench"), nullptr));
    if (!workbench.isValid()) return RESULT_NONE;
    return callProcedure(workbench.component(), "openDocument", type, fullPath, parameters);
}

RESULT ProjectExplorerPartImpl::assembleMenu(const std::string& path, IComponent* menu) {
    auto* project = IProject::cast(project_.component());
    if (project == nullptr || menu == nullptr) return RESULT_NONE;
    if (path.empty()) addCloseProjectEntry(closeAction_, menu);
    std::wstring fullPath;
    std::wstring title;
    std::wstring type;
    // The root's menu holds the close entry, so the tree shows it.
    if (!documentOf(path, fullPath, title, type)) return path.empty() ? RESULT_OK : RESULT_NONE;
    const RESULT answer = project->nodeMenu(path, type, fullPath, menu);
    return path.empty() ? RESULT_OK : answer;
}

RESULT ProjectExplorerPartImpl::setLabel(const std::wstring& label) {
    label_ = label;
    return RESULT_OK;
}
RESULT ProjectExplorerPartImpl::label(std::wstring& out) {
    out = label_;
    return RESULT_OK;
}
RESULT ProjectExplorerPartImpl::setImageId(const std::string& imageId) {
    imageId_ = imageId;
    return RESULT_OK;
}
RESULT ProjectExplorerPartImpl::imageId(std::string& out) {
    out = imageId_;
    return RESULT_OK;
}

}  // namespace kiv::tmk
