#pragma once
// ApplicationImpl ("kiv.pxlt.Application"): the component designer plugged into the workbench.
// It holds the fourteen actions with the "file" and "help" menus and the project tool bar, the
// perspective with its views and editor kinds, the options and library paths, the deploy
// configuration with the deployment server, and follows the editors the workbench reports.

#include <memory>
#include <string>

#include "kiv.pxlt/app/recordoptiondefine.h"
#include "kiv.pxlt/iapplication.h"
#include "kiv.workbench/applicationdefaults.h"
#include "kiv/component/component.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/data/record.h"

namespace kiv {
class MetaObject;
}

namespace kiv::pxlt {

class SystemDeployThread;

class ApplicationImpl : public workbench::ApplicationDefaults<IApplication>,
                        public RecordOptionDefine {
public:
    static constexpr const char* kGuid = "C5D79857-B4B0-4e87-91BD-D7D61AD8797F";
    static constexpr const char* kPerspectiveGuid = "CCA35BD0-E976-4589-960F-5E50EDC348C3";
    static constexpr const char* kToolBarName = "kiv.toolbar.project";
    static constexpr int kActionCount = 14;

    // `workbenchClass` and `directoryClass` are the classes of the workbench and directory
    // utility components it binds.
    ApplicationImpl(MetaObject* meta, IComponent* parent, const char* workbenchClass,
                    const char* directoryClass = "kiv.utility.DirectoryUtil");
    ApplicationImpl(MetaObject* meta, IComponent* parent);
    ~ApplicationImpl() override;

    // workbench::IApplication
    RESULT getId(std::string& out) override;
    RESULT createViews(IComponent* sharedRegistry) override;
    RESULT createActions(IComponent* sharedRegistry, IComponent* ui) override;
    RESULT onEditorCreated(const Feature&, const std::wstring&, const data::Record&) override {
        return RESULT_OK;
    }
    RESULT onEditorRemoved() override;
    RESULT layoutPerspective(const std::string& viewId, const Feature& view) override;
    RESULT reserved28(const std::string&, const Feature&) override { return RESULT_OK; }
    RESULT onEditorActivated(const Feature& editor) override;
    RESULT onEditorClosed(const Feature& editor) override;

    // RecordOptionDefine: nothing to offer, nothing kept.
    RESULT optionDefineRecord(data::Record&) override { return RESULT_OK; }
    RESULT setOptionDefineRecord(const data::Record&) override { return RESULT_OK; }

    // IApplication
    RESULT getDeployConfig(data::Record& out) override;
    RESULT setDeployConfig(const data::Record& config) override;
    RESULT forwardToLibraryBrowser(void* first, void* second) override;
    RESULT openComponentFile(const std::wstring& title, const std::wstring& url) override;
    RESULT isDocumentOpen(const std::wstring& url, bool& open) override;
    RESULT noteRequest() override { return RESULT_OK; }
    RESULT startDeployTool() override;
    RESULT startSymbolDeploy() override;
    RESULT onActionExec(const Feature& action) override;
    RESULT onEditorChanged(const Feature& editor) override;
    RESULT onPrepareDeployEnd(bool success, const data::Record& value) override;

    // IComponent
    IComponent* getPlug(const std::string&) override { return nullptr; }
    bool getPlugs(const std::string&, std::vector<IComponent*>&) override { return false; }
    bool installPlugToSlot(const std::string&, IComponent*) override { return false; }
    void uninstallPlugFromSlot(const std::string&, IComponent*) override {}
    void onInstallPlug(const std::string&, IComponent*) override {}
    void onUninstallPlug(const std::string&, IComponent*) override {}
    RESULT onRunLater(const std::list<data::Variant>& queued) override;
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }
    RESULT setProperty(const std::string& name, const data::Record& value,
                       const Order& order) override;
    RESULT getProperty(const std::string& name, data::Record& out, Order& order) override;

    // The action component of one of the fourteen ids, or null.
    IComponent* action(const std::string& id) const;
    IComponent* perspective() const { return perspective_.component(); }
    IComponent* workbench() const { return workbench_.component(); }
    IComponent* libraryBrowser() const { return libraryBrowser_.component(); }
    IComponent* directoryUtil() const { return dirUtil_.component(); }
    const std::wstring& libraryPath() const { return libPath_; }
    const std::wstring& systemPath() const { return sysPath_; }
    const std::wstring& lastPath() const { return lastPath_; }
    const std::wstring& deployConfigPath() const { return deployConfigPath_; }

    // The commands the dispatch runs.
    RESULT newFile();
    RESULT openFile();
    RESULT saveFileAs();
    RESULT showOptions();
    RESULT showLibraryManager();
    void refreshLibrary();
    void showDeployDialog();
    void showUserManual();
    void showAbout();

private:
    void initialize();
    void createActionComponents();
    void updateChangeFlags();
    void updateActionStates();
    void fillMenus(IComponent* resource);
    void fillToolBar(IComponent* resource);
    void defineLibraryManager();
    std::wstring libraryNames() const;
    void setUpDeployConfig();
    void loadOptions();
    bool settleLibraryPaths();
    // The option "pxlLibRootPath" and the root kept back to `root`.
    void restoreLibraryRootOption(const std::wstring& root);
    void setLibraryPaths(const std::wstring& library, const std::wstring& system, bool store);
    void setFollowingViews(IComponent* editor);
    // Empties the views that follow the component editors; given the closing editor, only the
    // views that follow it leave it.
    void clearFollowingViews(IComponent* editor);
    int actionIndexOf(const Feature& action) const;
    // Runs a module's "activeModule" and "runModule", then its scene as a modal dialog.
    void showModule(IComponent* module);

    Component workbench_;
    Component dirUtil_;
    Component pxlUtil_;
    Component perspective_;
    Component libraryBrowser_;
    Component newFileModule_;
    Component libManagerModule_;
    Component deployModule_;
    Component aboutModule_;
    ComponentWeakHandle views_[5];
    ComponentWeakHandle deployServer_;
    IComponent* actions_[kActionCount] = {};
    std::wstring libRootPath_;
    std::wstring libPath_;
    std::wstring sysPath_;
    std::wstring lastPath_;
    std::wstring deployConfigPath_;
    data::Record options_;
    data::Record deployConfig_;
    bool anyChanged_ = false;
    bool currentChanged_ = false;
    bool documentOpen_ = false;
    std::unique_ptr<SystemDeployThread> deployThread_;
};

}  // namespace kiv::pxlt
