#pragma once
// "kiv.pxl.Project": the open screen project. It holds the project tree (the record of
// "project.pxlprj"), its three plug slots (the record view showing the tree, the label showing
// the folder, the application), the nine tree actions and the deploy server, opens, saves and
// closes the project and relays the deployment's reports as signals of its own.

#include <array>
#include <memory>
#include <string>

#include "kiv.pxl/iproject.h"
#include "kiv.pxl/project/guiprojectdialogs.h"
#include "kiv.pxl/project/systemdeploythread.h"
#include "kiv.pxl/project/treeoperations.h"
#include "kiv/component/component.h"
#include "kiv/component/componentweakref.h"
#include "kiv/component/feature.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kiv::pxl {

class ProjectImpl : public IProject {
public:
    static constexpr const char* kRecordViewSlot = "RecordView";
    static constexpr const char* kLabelSlot = "ProjectLabel";
    static constexpr const char* kApplicationSlot = "Application";
    static constexpr const char* kRecordViewInterface = "kiv.grid3.IRecordView";
    static constexpr const char* kLabelInterface = "kiv.gui.ILabel";
    static constexpr const char* kApplicationInterface = "kiv.pxl.IApplication";
    static constexpr int kActionCount = 9;

    ProjectImpl(MetaObject* meta, IComponent* parent);
    ~ProjectImpl() override;

    // IComponent
    IComponent* getPlug(const std::string& slotName) override;
    bool getPlugs(const std::string& slotName, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& slotName, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& slotName, IComponent* plug) override;
    RESULT onRunLater(const std::list<data::Variant>& items) override;
    RESULT setProperty(const std::string& name, const data::Record& values,
                       const Order& order) override;
    RESULT getProperty(const std::string& name, data::Record& out, Order& order) override;

    // IProject
    RESULT setId(const std::string& id) override;
    RESULT getId(std::string& out) override;
    RESULT setName(const std::wstring& name) override;
    RESULT getName(std::wstring& out) override;
    RESULT setPrjFile(const std::wstring& path) override;
    RESULT getPrjFile(std::wstring& out) override;
    RESULT setIsOpen(bool open) override;
    RESULT isOpen(bool& out) override;
    RESULT setWorkingLocation(const std::wstring& folder) override;
    RESULT getWorkingLocation(std::wstring& out) override;
    IComponent* recordView() override;
    IComponent* projectLabel() override;
    IComponent* application() override;
    bool setRecordView(IComponent* view) override;
    bool setProjectLabel(IComponent* label) override;
    bool setApplication(IComponent* application) override;
    bool unsetRecordView() override;
    bool unsetProjectLabel() override;
    bool unsetApplication() override;
    RESULT getAction(const std::string& name, IComponent*& out) override;
    RESULT openProject(const data::Record& project) override;
    RESULT closeProject() override;
    RESULT rootNode(data::RecordRef& out) override;
    RESULT projectFolder(std::wstring& out) override;
    RESULT refreshTree() override;
    RESULT writeRecordFile(const std::wstring& path, const data::Record& record) override;
    RESULT addDataModel(const std::wstring& name, const std::wstring& extension,
                        const std::wstring& path) override;
    RESULT removeDataModel(const std::wstring& name) override;
    RESULT writeDictionary(const std::wstring& path, const data::Record& dictionary) override;
    RESULT listDictionaries(const std::wstring& folder, data::Record& target) override;
    RESULT createTheme(const std::wstring& name, const std::wstring& path) override;
    RESULT writeTheme(const std::wstring& path, const data::Record& theme) override;
    RESULT listThemes(const std::wstring& folder, data::Record& target) override;
    RESULT openNode(const std::string& key) override;
    RESULT runScreen(const std::wstring& path, bool antialias) override;
    RESULT deployProject() override;
    RESULT deploySystem() override;
    RESULT reserved(int ignored) override;
    // Where deployProject sends the open project: the address and port of the deploy server
    // as its tool reaches it (port 0: a free one is chosen at the deploy; when the last deploy
    // started, the port it listened on) and the tool's target folder (an empty host and port 0
    // without a deploy server); RESULT_NONE without an open project.
    RESULT deployTarget(std::wstring& host, int& port, std::wstring& folder);

    // Signal slots: the tree actions' exec signal and the deploy server's end of preparation.
    RESULT onActionExec(const Feature& action);
    RESULT onPrepareDeployEnd(bool done, const data::Record& data);

    // Writes "/project.data" and the project file; false without a project or on a failed write.
    bool saveProject();

private:
    void createActions();
    void createDeployServer();
    // The tool's target folder: the deploy path of the project's system deploy configuration,
    // else the tool's default folder.
    std::wstring deployFolder() const;
    void dropDeployReports();
    void showTree();
    void revealNode(const data::Record* node);
    void setLabelText(const std::wstring& text);
    void emitProjectChanged(int kind);
    int actionIndexOf(const Feature& action);
    bool runNode(const std::string& indexPath);
    bool openInFileBrowser(const std::string& indexPath);
    bool openScreen(const data::Record* node);

    // Each takes only a component of its interface (kRecordViewInterface and the others).
    PlugSlotS<IComponent> recordView_;
    PlugSlotS<IComponent> label_;
    PlugSlotS<IComponent> application_;
    kit::PlugTable plugs_;
    std::wstring workingLocation_;
    data::Record tree_;
    IComponent* dialogUtil_ = nullptr;
    std::wstring name_;
    std::wstring prjFile_;
    bool open_ = false;
    std::wstring projectFolder_;
    std::string id_;
    IComponent* workbench_ = nullptr;
    // Released through handles: their bundles may unload, and free them, before the project goes.
    Component dialogUtilHandle_;
    Component workbenchHandle_;
    std::array<IComponent*, kActionCount> actions_{};
    ComponentWeakRef* deployServer_ = nullptr;
    // The port the open project's last deploy listened on; 0 before one and after one that did
    // not start.
    int deployedPort_ = 0;
    GuiProjectDialogs dialogs_;
    WorkbenchEditors editors_;
    TreeOperations operations_;
    // Made on the first system deploy; joined before the component goes.
    std::unique_ptr<SystemDeployThread> systemDeploy_;
};

}  // namespace kiv::pxl
