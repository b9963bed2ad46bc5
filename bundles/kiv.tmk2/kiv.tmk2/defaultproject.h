#pragma once
// The default project ("kiv.tmk2.DefaultProject"): one open project of the second edition, its
// node tree and project file, and the popup menu of its nodes with the new-folder,
// remove-folder and close-project actions. Every path on disk is joined to the working
// location through `projectPath`, so a stored or entered text never reaches beyond it.

#include <string>

#include "kiv.tmk2/idefaultproject.h"
#include "kiv.tmk2/projectnodes.h"
#include "kiv/component/component.h"
#include "kiv/component/feature.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/plugslots.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "projecttool/support/plugtableshell.h"

namespace kiv::tmk2 {

class IProjectManager;

class DefaultProjectImpl : public projecttool::PlugTableShell<IDefaultProject> {
public:
    static constexpr const char* kNewFolderAction = "kiv.tmk2.defaultproject.newfolder";
    static constexpr const char* kDeleteFolderAction = "kiv.tmk2.defaultproject.deletefolder";
    static constexpr const char* kCloseProjectAction = "kiv.tmk2.defaultproject.closeproject";

    DefaultProjectImpl(MetaObject* meta, IComponent* parent);
    ~DefaultProjectImpl() override;

    // kiv::IComponent
    IComponent* getPlug(const std::string& name) override;

    RESULT setId(const std::wstring& id) override;
    RESULT getId(std::wstring& out) override;
    RESULT setName(const std::wstring& name) override;
    RESULT getName(std::wstring& out) override;
    RESULT setDescription(const std::wstring& description) override;
    RESULT getDescription(std::wstring& out) override;
    RESULT setPrjFile(const std::wstring& file) override;
    RESULT getPrjFile(std::wstring& out) override;
    RESULT setPostfix(const std::wstring& postfix) override;
    RESULT getPostfix(std::wstring& out) override;
    RESULT setIsOpen(bool open) override;
    RESULT getIsOpen(bool& out) override;
    RESULT setWorkingLocation(const std::wstring& location) override;
    RESULT getWorkingLocation(std::wstring& out) override;
    IComponent* projectManager() override;
    bool plugProjectManager(IComponent* manager) override;
    bool unplugProjectManager() override;
    RESULT create(const std::wstring& type, const data::Record& parameters) override;
    RESULT open(const std::wstring& id, const data::Record& project) override;
    RESULT close() override;
    RESULT createFile(data::Record& parent, const std::wstring& name, const std::wstring& icon,
                      std::string& nodeId) override;
    RESULT createFolder(data::Record& parent, const std::wstring& name,
                        std::string& nodeId) override;
    RESULT getFile(const std::string& nodeId, std::wstring& name, std::wstring& fullPath,
                   std::wstring& title, std::wstring& resourceType) override;
    RESULT getFolder(const std::string& nodeId, std::wstring& fullPath,
                     std::wstring& name) override;
    RESULT deleteFile(const std::string& nodeId, int unused1, int unused2) override;
    RESULT deleteFolder(const std::string& nodeId, int unused1, int unused2) override;
    RESULT existed(const data::Record& parameters, bool& exists, std::wstring& message) override;
    RESULT getProjectRecord(data::Record& out) override;
    RESULT findNode(const std::string& nodeId, data::RecordRef& out) override;
    RESULT findNodeIdByPath(const std::wstring& path, std::string& nodeId) override;
    RESULT setAppProject(const Feature& appProject) override;
    RESULT getAppProject(Feature& out) override;
    RESULT getProjectPopupMenu(const std::string& nodeId, data::Record& menu) override;
    RESULT openFile(const std::string& nodeId) override;
    RESULT updateView() override;
    RESULT save() override;
    RESULT getActionById(const std::string& actionId, Feature& out) override;

    // "onActionExec": the trigger of one of the three actions.
    RESULT onActionExec(const Feature& action);
    // "setOpenedFile": the file an opened project was read from, where `save` then writes.
    RESULT setOpenedFile(const std::wstring& path);

    // The message a refused project or folder name gives.
    static std::wstring invalidNameMessage(const std::wstring& name);

private:
    // What a folder or file node holds besides the project's id and type.
    struct NodeValues {
        std::string nodeId;
        std::wstring fullPath;
        const char* kind;
        std::wstring icon;
        std::wstring name;
        std::wstring resourceType;
        std::wstring resourcePath;
        std::wstring resourceUrl;
    };
    // Appends the node as `parent`'s last child, its values in the node write order.
    data::Record& appendNode(data::Record& parent, const NodeValues& values);
    IProjectManager* manager() const;
    // The path on disk of a stored relative text; empty when it leaves the working location.
    std::wstring diskPath(const std::wstring& relative) const;
    bool closeEditors(data::Record& node);
    void callAppProject(const char* procedure, data::Record& record);
    void makeActions();
    void onNewFolder(const Feature& action);
    void onDeleteFolder(const Feature& action);
    void onCloseProject(const Feature& action);

    PlugSlotS<IComponent> manager_{"ProjectManager", this};
    data::Record project_;
    projectnode::NodeIndex index_{project_};
    std::wstring name_;
    std::wstring description_;
    std::wstring prjFile_;
    std::wstring postfix_ = L"prj";
    bool isOpen_ = false;
    std::wstring workingLocation_;
    std::wstring id_;
    std::wstring projectType_;
    std::wstring projectFolder_;
    std::wstring filePath_;  // the project file on disk, '/' separated
    Component newFolderAction_;
    Component deleteFolderAction_;
    Component closeProjectAction_;
    data::RecordRef menuNode_;
    Component workbench_;
    Feature appProject_{"kiv.tmk2.feature.AppProject", nullptr};
};

}  // namespace kiv::tmk2
