/*
 * Loads a library module during construction and connects it with the project manager and the
 * application that are plugged in later. assemble starts the module, keeps its "RecordView" plug
 * and puts its "scene" into a focus unit. From then on the slot calls do the work: a manager is
 * handed the record view on install and told to drop it on uninstall, and the application is
 * passed through to the module. Without the module the view still exists, with a null record view.
 */
#include "kiv.designer/views/projectviewimpl.h"

#include "kiv.designer/ids.h"
#include "kiv.designer/iprojectmanager.h"
#include "kiv.gui/container/ifocus.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procedurecall.h"
#include "kiv/log/log.h"
#include "kiv/runtime/language.h"

namespace kiv::designer {

namespace {

constexpr const char* kModuleFeature = "kiv.common.feature.Module";
constexpr const char* kWorkbenchApplication = "kiv.workbench.IApplication";

}  // namespace

ProjectViewImpl::ProjectViewImpl(MetaObject* meta, IComponent* parent)
    : projectManager_(kProjectManagerSlot, this),
      application_(kApplicationSlot, this),
      module_(kProjectViewModuleFeature, nullptr) {
    plugs_.slot(projectManager_, kProjectManagerInterface)
        .heldOnly()
        .slot(application_, kWorkbenchApplication)
        .heldOnly();
    runtimeData().create(meta, this, parent, true);
    // Comes after the runtime data is created, because assemble makes children of this component
    // and uses its handle.
    assemble();
}

ProjectViewImpl::~ProjectViewImpl() {
    // The manager was given a record view that belongs to the module, and the module goes with the
    // runtime data below. It is told to drop the view first, while its slot still names it.
    if (IComponent* manager = projectManager()) {
        if (auto* typed = IProjectManager::cast(manager)) typed->unplugRecordView();
    }
    projectManager_.unplug();
    application_.unplug();
    runtimeData().release();
    // The module and the focus unit are children and went with the runtime data.
    focusUnit_.____detach(false);
}

void ProjectViewImpl::assemble() {
    setTitle(tr(std::wstring(L"kiv.designer.ProjectView"), std::wstring(L"解决方案资源浏览器")));
    IComponent* component = createComponent(std::wstring(kModuleUrl), this);
    Feature running(kModuleFeature, component);
    // On failure the function ends here, leaving module_, recordView_ and focusUnit_ empty, which
    // the other methods check for or return as null.
    if (!running.isValid()) {
        logWriteRecord(L"designer", L"解决方案资源浏览器: 未能加载模块 " + std::wstring(kModuleUrl),
                       3);
        return;
    }
    callProcedure(running.component(), "activeModule");
    callProcedure(running.component(), "runModule");
    IComponent* scene = gui::IFocusWidget::cast(component->getPlug("scene"));
    // This is a second feature check, under another constant than the one above: a module that
    // fails it still shows its scene, but recordView_ stays null and no application is passed to
    // it.
    module_.____attach(kProjectViewModuleFeature, component);
    if (module_.isValid()) recordView_ = component->getPlug("RecordView");
    focusUnit_.____attach(createComponent(std::string("kiv.gui.FocusUnit"), this));
    if (auto* unit = gui::IFocusUnit::cast(focusUnit())) {
        unit->setWidget(scene);
        unit->addWidget(scene);
        unit->setEventHandler(handle());
    }
}

// Returns RESULT_OK even without a record view, so the caller has to test the pointer for null.
RESULT ProjectViewImpl::recordView(IComponent*& out) {
    out = recordView_;
    return RESULT_OK;
}

RESULT ProjectViewImpl::isProjectView(bool& out) {
    out = true;
    return RESULT_OK;
}

// Asks the module anew on each call instead of keeping the plug.
IComponent* ProjectViewImpl::uiDefine() const {
    IComponent* module = module_.component();
    return module != nullptr ? module->getPlug("UiDefine") : nullptr;
}

void ProjectViewImpl::handRecordView(IComponent* manager) {
    auto* typed = IProjectManager::cast(manager);
    if (typed == nullptr) return;
    // A view whose module is missing has no record view to give.
    if (recordView_ == nullptr) {
        logWriteRecord(L"designer", L"解决方案资源浏览器没有记录视图, 不交给工程管理器", 3);
        return;
    }
    typed->plugRecordView(recordView_);
}

IComponent* ProjectViewImpl::getPlug(const std::string& name) {
    if (name == "uiDefine") return uiDefine();
    if (name == "focusUnit") return focusUnit();
    if (name == "application") return application();
    return nullptr;
}

bool ProjectViewImpl::getPlugs(const std::string& name, std::vector<IComponent*>& out) {
    return plugs_.getPlugs(name, out);
}

bool ProjectViewImpl::installPlugToSlot(const std::string& name, IComponent* plug) {
    // The slot table decides first: a plug it refuses is neither given the record view nor passed
    // on to the module.
    if (!plugs_.install(name, plug)) return false;
    if (name == kProjectManagerSlot) handRecordView(plug);
    if (name == kApplicationSlot && module_.isValid()) {
        module_.component()->installPlugToSlot(kApplicationSlot, plug);
    }
    return true;
}

void ProjectViewImpl::uninstallPlugFromSlot(const std::string& name, IComponent* plug) {
    // Both plugs are noted before the table call, since the slots no longer name them afterwards.
    // Comparing before and after means that only a slot that was really emptied has an effect:
    // removing the application does not take the record view from the manager, and a call that
    // removes nothing changes nothing.
    IComponent* manager = projectManager();
    IComponent* application = this->application();
    plugs_.uninstall(name, plug);
    if (manager != nullptr && projectManager() == nullptr) {
        if (auto* typed = IProjectManager::cast(manager)) typed->unplugRecordView();
    }
    if (application != nullptr && this->application() == nullptr && module_.isValid()) {
        module_.component()->uninstallPlugFromSlot(kApplicationSlot, application);
    }
}

}  // namespace kiv::designer
