#include "kiv.tmk2/projectview.h"

#include "kiv.gui/container/ifocus.h"
#include "kiv/component/componentinfo.h"

namespace kiv::tmk2 {

ProjectViewImpl::ProjectViewImpl(MetaObject* meta, IComponent* parent) {
    // The module gets what the view gets.
    auto intoModule = [this](const char* slot) {
        return [this, slot](IComponent* plug) {
            if (IComponent* target = view_.component()) target->installPlugToSlot(slot, plug);
        };
    };
    auto outOfModule = [this](const char* slot) {
        return [this, slot](IComponent* plug) {
            if (IComponent* target = view_.component()) target->uninstallPlugFromSlot(slot, plug);
        };
    };
    plugs_
        .slot(manager_, "kiv.tmk2.IProjectManager", intoModule("ProjectManager"),
              outOfModule("ProjectManager"))
        .slot(application_, "kiv.workbench.IApplication", intoModule("Application"),
              outOfModule("Application"));
    runtimeData().create(meta, this, parent, true);
    buildModule(kModule);
}

ProjectViewImpl::~ProjectViewImpl() {
    plugs_.unplugAll();
    runtimeData().release();
}

void ProjectViewImpl::buildModule(const std::wstring& url) {
    IComponent* made = createComponent(url, this);
    Feature moduleFeature("kiv.common.feature.Module", made);
    IComponent* component = moduleFeature.component();
    if (component == nullptr) return;
    callProcedure(component, "activeModule");
    callProcedure(component, "runModule");
    IComponent* scene = component->getPlug("scene");
    IComponent* focusWidget = scene != nullptr ? scene->as("kiv.gui.IFocusWidget") : nullptr;
    view_ = Feature("kiv.tmk2.feature.ProjectView", component);
    focusUnit_ = createComponent(std::string("kiv.gui.FocusUnit"), this);
    if (auto* unit = gui::IFocusUnit::cast(focusUnit_.component())) {
        unit->setWidget(focusWidget);
        unit->addWidget(focusWidget);
        unit->setEventHandler(focusWidget != nullptr ? focusWidget->handle() : 0);
    }
}

IComponent* ProjectViewImpl::getPlug(const std::string& name) {
    if (name == "uiDefine") return uiDefine();
    if (name == "focusUnit") return focusUnit();
    if (name == "application") return application();
    return nullptr;
}

RESULT ProjectViewImpl::setTitle(const std::wstring& title) {
    std::wstring value = title;
    return forward("setTitle", value);
}
RESULT ProjectViewImpl::title(std::wstring& out) {
    return forward("getTitle", out);
}
RESULT ProjectViewImpl::setDockArea(int area) {
    return forward("setDockArea", area);
}
RESULT ProjectViewImpl::dockArea(int& out) {
    return forward("getDockArea", out);
}
RESULT ProjectViewImpl::setMoveable(bool moveable) {
    return forward("setMoveable", moveable);
}
RESULT ProjectViewImpl::isMoveable(bool& out) {
    return forward("getMoveable", out);
}
RESULT ProjectViewImpl::setIconId(const std::string& iconId) {
    std::string value = iconId;
    return forward("setIconId", value);
}
RESULT ProjectViewImpl::iconId(std::string& out) {
    return forward("getIconId", out);
}
RESULT ProjectViewImpl::isCloseable(bool& out) {
    return forward("getCloseable", out);
}

IComponent* ProjectViewImpl::uiDefine() {
    IComponent* target = view_.component();
    return target != nullptr ? target->getPlug("uiDefine") : nullptr;
}
IComponent* ProjectViewImpl::focusUnit() {
    return focusUnit_.component();
}
IComponent* ProjectViewImpl::application() {
    IComponent* target = view_.component();
    return target != nullptr ? target->getPlug("application") : nullptr;
}

bool ProjectViewImpl::setProjectManager(IComponent* manager) {
    return plugInto(manager_, manager);
}
bool ProjectViewImpl::setApplication(IComponent* application) {
    return plugInto(application_, application);
}
bool ProjectViewImpl::removeProjectManager() {
    plugs_.uninstall(manager_.name(), nullptr);
    return true;
}
bool ProjectViewImpl::removeApplication() {
    plugs_.uninstall(application_.name(), nullptr);
    return true;
}

RESULT ProjectViewImpl::openProject(const Feature& project, bool& ok, std::wstring& message) {
    Feature shown = project;
    return forward("openProject", shown, ok, message);
}
RESULT ProjectViewImpl::closeProject(const Feature& project, bool& ok, std::wstring& message) {
    Feature shown = project;
    return forward("closeProject", shown, ok, message);
}
RESULT ProjectViewImpl::registerImage(const std::string& id, const std::wstring& url) {
    std::string imageId = id;
    std::wstring imageUrl = url;
    return forward("registerImage", imageId, imageUrl);
}
RESULT ProjectViewImpl::registerAnimal(const std::string& id, const std::wstring& url) {
    std::string animalId = id;
    std::wstring animalUrl = url;
    return forward("registerAnimal", animalId, animalUrl);
}
RESULT ProjectViewImpl::updateProject(const Feature& project, bool& ok, std::wstring& message) {
    Feature shown = project;
    return forward("updateProject", shown, ok, message);
}
RESULT ProjectViewImpl::createView() {
    return forward("createView");
}
RESULT ProjectViewImpl::show(bool& shown) {
    return forward("show", shown);
}
RESULT ProjectViewImpl::hide(bool& hidden) {
    return forward("hide", hidden);
}

}  // namespace kiv::tmk2
