#pragma once
// The project tool's workbench application over both editions: id and title, the perspective
// "全局" with its resource, the project manager it makes and plugs itself into, the views and
// the module editor it registers, its menus and actions from the edition's table, the view
// bindings, the extension slot every workbench call is handed on to, and the commands (new
// and open project in the first edition; options, exit and about in both).

#include <QFileInfo>
#include <string>
#include <vector>

#include "kiv.gui/menu/idefines.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv.workbench/iperspective.h"
#include "kiv.workbench/isharedregistry.h"
#include "kiv.workbench/iui.h"
#include "kiv.workbench/iworkbench.h"
#include "kiv/component/action.h"
#include "kiv/component/component.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/feature.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/plugslots.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/kit/accessors.h"
#include "kiv/runtime/config.h"
#include "projecttool/editions.h"
#include "projecttool/ioptionmanager.h"
#include "projecttool/itmkapplication.h"
#include "projecttool/iwizards.h"
#include "projecttool/support/plugtableshell.h"

namespace kiv::projecttool {

template <class E>
class TMKApplication : public PlugTableShell<ITMKApplication<E>> {
public:
    using Extension = ITMKApplicationExtend<E>;

    static constexpr const char* kGuid = "68DDA762-B93F-48bb-857F-1BCD0048EA75";
    static constexpr const wchar_t* kTitle = L"工程管理";
    static constexpr const char* kPerspectiveGuid = "61F9D884-66AD-4f94-BD15-D83E99B1DD11";
    static constexpr const char* kProjectViewGuid = "787CDEFB-27B4-435b-9254-1E9DB633781E";
    static constexpr const char* kFunctionViewGuid = "183E76DB-3799-4e05-B286-00E147C5C51D";
    static constexpr const char* kExtensionSlot = "TmkApplicationExtend";

    TMKApplication(MetaObject* meta, IComponent* parent) {
        // An extension plugged here is told of this application, and told again when it goes
        // (unless it goes because it is being released).
        this->plugs_.multiSlot(
            extensions_, E::kITMKApplicationExtend,
            [this](IComponent* plug) {
                if (Extension* extension = Extension::cast(plug))
                    extension->attachApplication(this);
            },
            [this](IComponent* plug) {
                if (extensions_.releasing() == plug) return;
                if (Extension* extension = Extension::cast(plug))
                    extension->detachApplication(this);
            });
        this->runtimeData().create(meta, this, parent, true);
        perspective_ = createComponent(std::string("kiv.workbench.Perspective"), this);
        resource_ = createComponent(std::string("kiv.gui.Resource"), this);
        if (auto* perspective = workbench::IPerspective::cast(perspective_.component())) {
            perspective->init(kPerspectiveGuid, L"全局", std::string(), this);
        }
        data::Record option;
        if (readConfig(E::kProjectOptionRecord, option)) {
            option.getValueByName("projectLocation", workingLocation_);
        }
        readAboutModule();
        projectManager_ = createComponent(std::string(E::kProjectManager), this);
        if (IComponent* manager = projectManager_.component()) {
            manager->installPlugToSlot("Application", this);
            if constexpr (E::kManagerTakesWorkingLocation) {
                std::wstring location = workingLocation_;
                callProcedure(manager, "setWorkingLocation", location);
            }
        }
    }
    ~TMKApplication() override {
        extensions_.clear();
        for (Action* action : actions()) action->destroy();
        this->runtimeData().release();
    }

    // kiv::IComponent
    IComponent* getPlug(const std::string& name) override {
        if (name == "resource") return getResource();
        if (name == "globalPerspective") return globalPerspective();
        if (name == "projectPerspective") return projectPerspective();
        if constexpr (E::kHasProjectCommands) {
            if (name == "databasePerspective") return databasePerspective();
        }
        if (name == "projectManager") return projectManager();
        return nullptr;
    }
    // kiv::workbench::IApplication
    RESULT getIconId(std::string&) override { return RESULT_OK; }
    RESULT getId(std::string& out) override {
        out = kGuid;
        return RESULT_OK;
    }
    RESULT getTitle(std::wstring& out) override {
        out = kTitle;
        return RESULT_OK;
    }
    RESULT getViewCount(int&) override { return RESULT_OK; }
    RESULT setEditorCount(int) override { return RESULT_OK; }
    RESULT getEditorCount(int&) override { return RESULT_OK; }
    RESULT setOptionDefine(const std::string&) override { return RESULT_OK; }
    RESULT getOptionDefine(std::string&) override { return RESULT_OK; }
    IComponent* getResource() override { return resource_.component(); }
    RESULT load() override {
        for (Extension* extension : extensions()) {
            if (extension->load() == RESULT_NONE) return RESULT_NONE;
        }
        return RESULT_OK;
    }
    RESULT createViews(IComponent* sharedRegistry) override {
        if (auto* registry = workbench::ISharedRegistry::cast(sharedRegistry)) {
            registry->registerApplication(this);
            for (const ApplicationView& view : E::kViews) {
                registry->registerView(view.guid, view.classId, this);
            }
            registry->registerDocumentType(L"____ModuleEditor", E::kModuleContainerEditor, this);
        }
        return forward([&](Extension* e) { return e->createViews(sharedRegistry); });
    }
    RESULT createActions(IComponent* sharedRegistry, IComponent* ui) override {
        auto* desktop = workbench::IUi::cast(ui);
        if (desktop == nullptr) {
            forward([&](Extension* e) { return e->createActions(sharedRegistry, nullptr); });
            return RESULT_NONE;
        }
        desktop_ = ui;
        buildMenu();
        auto* perspective = workbench::IPerspective::cast(perspective_.component());
        std::vector<Action*> made = actions();
        for (std::size_t i = 0; i < made.size(); ++i) {
            const ApplicationAction& row = E::kActions[i];
            if (made[i]->actionValid()) made[i]->destroy();
            made[i]->create(row.id, row.label, this, row.procedure);
            if (row.iconId != nullptr) made[i]->setIconId(row.iconId);
        }
        for (std::size_t i = 0; i < made.size(); ++i) {
            if (E::kActions[i].inPerspective && perspective != nullptr) {
                perspective->addAction(made[i], this);
            }
        }
        // The workbench creates and docks only the views its perspective places.
        if (perspective != nullptr) {
            for (const ApplicationView& view : E::kViews) {
                perspective->addView(view.guid, view.first, view.area);
            }
        }
        forward([&](Extension* e) { return e->createActions(sharedRegistry, ui); });
        desktop->addPerspective(perspective_.component());
        return RESULT_OK;
    }
    RESULT unload() override {
        return forward([&](Extension* e) { return e->unload(); });
    }
    RESULT canOpenDocument(const std::wstring& type, const std::wstring& url,
                           bool& allow) override {
        return forward([&](Extension* e) { return e->canOpenDocument(type, url, allow); });
    }
    RESULT canShare(const std::string& requester, const std::string& key) override {
        return forward([&](Extension* e) { return e->canShare(requester, key); });
    }
    RESULT canShareEditor(const std::string& requester, const std::wstring& type,
                          const std::wstring& url) override {
        return forward([&](Extension* e) { return e->canShareEditor(requester, type, url); });
    }
    RESULT canShareMenu(const std::string& other) override {
        return forward([&](Extension* e) { return e->canShareMenu(other); });
    }
    RESULT canShareToolBar(const std::string& other) override {
        return forward([&](Extension* e) { return e->canShareToolBar(other); });
    }
    RESULT reserved19(int value) override {
        return forward([&](Extension* e) { return e->reserved19(value); });
    }
    RESULT reserved20(int value) override {
        return forward([&](Extension* e) { return e->reserved20(value); });
    }
    RESULT reserved21(int value) override {
        return forward([&](Extension* e) { return e->reserved21(value); });
    }
    RESULT canEnterPerspective(IComponent* perspective, bool& allow) override {
        return forward([&](Extension* e) { return e->canEnterPerspective(perspective, allow); });
    }
    RESULT canLeavePerspective(IComponent* perspective, bool& allow) override {
        return forward([&](Extension* e) { return e->canLeavePerspective(perspective, allow); });
    }
    RESULT onEditorCreated(const Feature& editor, const std::wstring& url,
                           const data::Record& parameters) override {
        return forward([&](Extension* e) { return e->onEditorCreated(editor, url, parameters); });
    }
    RESULT canCloseEditor(const Feature& editor, bool& allow) override {
        return forward([&](Extension* e) { return e->canCloseEditor(editor, allow); });
    }
    RESULT onEditorRemoved() override { return RESULT_OK; }
    RESULT layoutPerspective(const std::string& viewId, const Feature& view) override {
        IComponent* component = view.component();
        if (E::kBindsProjectViewUnderAnyGuid || viewId == kProjectViewGuid) {
            projectView_ = component != nullptr ? component->as(E::kIProjectView) : nullptr;
            if (projectView_ != nullptr) bindProjectView(projectView_);
        } else if constexpr (E::kHasProjectCommands) {
            if (viewId == kFunctionViewGuid) bindFunctionView(component);
        }
        return forward([&](Extension* e) { return e->layoutPerspective(viewId, view); });
    }
    RESULT reserved28(const std::string& viewId, const Feature& view) override {
        IComponent* component = view.component();
        if (viewId == kProjectViewGuid) {
            projectView_ = component != nullptr ? component->as(E::kIProjectView) : nullptr;
            if (projectView_ != nullptr) {
                if (IComponent* manager = projectManager()) {
                    callProcedure(manager, "removeProjectView");
                    manager->uninstallPlugFromSlot("ProjectView", nullptr);
                }
                projectView_->uninstallPlugFromSlot("ProjectManager", nullptr);
            }
        }
        return forward([&](Extension* e) { return e->reserved28(viewId, view); });
    }
    RESULT onEditorActivated(const Feature& editor) override {
        return forward([&](Extension* e) { return e->onEditorActivated(editor); });
    }
    RESULT onEditorClosed(const Feature& editor) override {
        return forward([&](Extension* e) { return e->onEditorClosed(editor); });
    }

    // ITMKApplication
    RESULT setWorkingLocation(const std::wstring& location) override {
        workingLocation_ = location;
        return RESULT_OK;
    }
    RESULT workingLocation(std::wstring& out) override {
        out = workingLocation_;
        return RESULT_OK;
    }
    IComponent* globalPerspective() override { return perspective_.component(); }
    IComponent* projectPerspective() override { return nullptr; }
    IComponent* databasePerspective() override { return nullptr; }
    IComponent* projectManager() override { return projectManager_.component(); }
    bool installExtension(IComponent* extension) override { return extensions_.add(extension); }
    bool uninstallExtension(IComponent* extension) override {
        return extensions_.remove(extension);
    }

    // "projectManager" by procedure: the manager through an out argument.
    RESULT projectManagerOut(IComponent*& out) {
        out = projectManager();
        return RESULT_OK;
    }

    // The commands.
    RESULT onOption(Action*) {
        IComponent* made = createComponent(std::string(E::kOptionManager), nullptr);
        if (auto* options = IOptionManager<E>::cast(made)) {
            if constexpr (E::kTitledOptionDialog) {
                options->showOptionDialog(L"选项", std::wstring());
            } else {
                options->showOptionDialog(std::wstring(), std::wstring());
            }
        }
        return RESULT_OK;
    }
    RESULT onExit(Action*) {
        IComponent* workbench = createComponent(std::string("kiv.workbench.Workbench"), nullptr);
        if (auto* typed = workbench::IWorkbench::cast(workbench)) typed->requestExit();
        return RESULT_OK;
    }
    RESULT onAbout(Action*) {
        if (aboutModule_.empty()) return RESULT_OK;
        Component module = createComponent(aboutModule_, nullptr);
        Feature feature("kiv.common.feature.Module", module.component());
        IComponent* view = feature.component();
        if (view == nullptr || view->as("kiv.gui.IUiView") == nullptr) return RESULT_OK;
        callProcedure(view, "activeModule");
        callProcedure(view, "runModule");
        IComponent* owner = nullptr;
        bool stayOnTop = false;
        callProcedure(view, "showDialog", owner, stayOnTop);
        return RESULT_OK;
    }
    // First edition: the new-item wizard in the wizard dialog.
    RESULT onNewProject(Action*) {
        Component dialog = createComponent(std::string(E::kWizardDialog), this);
        Component wizard = createComponent(std::string(E::kNewWizard), this);
        auto* typedWizard = INewWizard<E>::cast(wizard.component());
        auto* typedDialog = IWizardDialog<E>::cast(dialog.component());
        if (typedWizard != nullptr && typedDialog != nullptr) {
            typedWizard->init(std::wstring(), L"选择一个向导", std::wstring(),
                              typename E::IconText(), projectManager());
            typedDialog->attachWizard(typedWizard);
            int result = 0;
            typedDialog->open(result);
        }
        wizard.release();
        dialog.release();
        return RESULT_OK;
    }
    // First edition: a project file chosen in the file dialog, opened by the manager.
    RESULT onOpenProject(Action*) {
        Component dialogs = createComponent(std::string("kiv.gui.DialogUtil"), nullptr);
        std::wstring title = L"打开工程";
        std::wstring folder = workingLocation_;
        std::wstring filter = L"工程文件 (*.prj)";
        bool chosen = false;
        std::wstring path;
        callProcedure(dialogs.component(), "getOpenFileName", title, folder, filter, chosen, path);
        if (!chosen || path.empty()) return RESULT_OK;
        bool ok = false;
        std::wstring message;
        IComponent* manager = projectManager();
        if (manager == nullptr ||
            callProcedure(manager, "openProjectFile", path, ok, message) == RESULT_NONE) {
            std::wstring caption = L"警告";
            callProcedure(dialogs.component(), "information", caption, message);
            return RESULT_NONE;
        }
        return RESULT_OK;
    }

    // The project and function views bound last (null before).
    IComponent* projectView() const { return projectView_; }
    IComponent* functionView() const { return functionView_; }
    IComponent* functionExplorerPart() const { return functionPart_.component(); }

private:
    // The extensions in plug order, taken before a call reaches them.
    std::vector<Extension*> extensions() const {
        std::vector<Extension*> out;
        for (int i = 0; i < extensions_.count(); ++i) out.push_back(extensions_.at(i));
        return out;
    }
    template <class Call>
    RESULT forward(Call&& call) {
        for (Extension* extension : extensions()) call(extension);
        return RESULT_OK;
    }
    std::vector<Action*> actions() {
        std::vector<Action*> out;
        for (std::size_t i = 0; i < std::size(E::kActions); ++i) out.push_back(&actions_[i]);
        return out;
    }

    void readAboutModule() {
        Component configure =
            createComponent(std::string("kiv.appconfigure.ConfigureManager"), nullptr);
        std::string key = E::kAboutModuleKey;
        data::Variant value;
        if (callProcedure(configure.component(), "getConfigure", key, value) == RESULT_OK &&
            value.isValueValid()) {
            value.convertToString(aboutModule_);
        }
    }

    void buildMenu() {
        auto* perspective = workbench::IPerspective::cast(perspective_.component());
        auto* resource =
            gui::IResource::cast(perspective != nullptr ? perspective->resource() : nullptr);
        IComponent* made = nullptr;
        if (resource == nullptr || resource->createMenuDefine(std::string(), made) != RESULT_OK) {
            return;
        }
        auto* menu = gui::IMenuDefine::cast(made);
        if (menu == nullptr) return;
        bool pages = false;
        if (auto* options =
                IOptionManager<E>::cast(createComponent(std::string(E::kOptionManager), nullptr))) {
            options->hasOptionPages(pages);
        }
        for (const ApplicationMenuRow& row : E::kMenu) {
            switch (row.line) {
                case MenuLine::Menu:
                    menu->addMenu(row.path, row.title);
                    break;
                case MenuLine::Separator:
                    menu->addSeparator(row.path, row.id);
                    break;
                case MenuLine::OptionItem:
                    if (pages) menu->addAction(row.path, row.id);
                    break;
                case MenuLine::Item:
                    menu->addAction(row.path, row.id);
                    break;
            }
        }
    }

    void bindProjectView(IComponent* view) {
        IComponent* manager = projectManager();
        if (manager != nullptr) manager->installPlugToSlot("ProjectView", view);
        view->uninstallPlugFromSlot("ProjectManager", nullptr);
        if (manager != nullptr) view->installPlugToSlot("ProjectManager", manager);
    }
    void bindFunctionView(IComponent* view) {
        functionView_ = view != nullptr ? view->as(E::kIFunctionView) : nullptr;
        if (functionView_ == nullptr) return;
        functionPart_.release();
        functionPart_ = createComponent(std::string(E::kFunctionExplorerPart), this);
        if (IComponent* part = functionPart_.component()) {
            functionView_->installPlugToSlot("FunctionExplorerPart", part);
        }
    }

    PlugSlotM<Extension> extensions_{kExtensionSlot, this};
    IComponent* desktop_ = nullptr;
    Component projectManager_;
    Component resource_;
    Component perspective_;
    IComponent* projectView_ = nullptr;
    IComponent* functionView_ = nullptr;
    Component functionPart_;
    Action actions_[std::size(E::kActions)];
    std::wstring workingLocation_;
    std::wstring aboutModule_;
};

}  // namespace kiv::projecttool
