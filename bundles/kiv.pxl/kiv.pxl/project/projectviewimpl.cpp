#include "kiv.pxl/project/projectviewimpl.h"

#include "kiv.gui/container/ifocus.h"
#include "kiv.pxl/ids.h"
#include "kiv.pxl/iproject.h"
#include "kiv.pxl/procedurecall.h"
#include "kiv/component/componentinfo.h"
#include "kiv/kit/accessors.h"
#include "kiv/runtime/language.h"

namespace kiv::pxl {

namespace {

constexpr const char* kModuleFeature = "kiv.common.feature.Module";
constexpr const char* kFocusUnitClass = "kiv.gui.FocusUnit";
constexpr int kSceneSizeHint = 300;

bool isWorkbenchApplication(IComponent* component) {
    return component != nullptr && component->as(kWorkbenchApplicationInterface) != nullptr;
}

}  // namespace

ProjectViewImpl::ProjectViewImpl(MetaObject* meta, IComponent* parent)
    : PlugsByTable(kit::DockValues{L"", kDefaultDockArea, true, "", true}),
      projectSlot_(kProjectSlot, this),
      applicationSlot_(kApplicationSlot, this) {
    // The module gets the application plugged here, and loses it with this slot.
    plugs_.slot(projectSlot_, kProjectInterface)
        .slot(
            applicationSlot_, kWorkbenchApplicationInterface,
            [this](IComponent* plug) {
                IComponent* module = viewModule_.component();
                if (module != nullptr && isWorkbenchApplication(plug)) {
                    module->installPlugToSlot(kApplicationSlot, plug);
                }
            },
            [this](IComponent* plug) {
                IComponent* module = viewModule_.component();
                if (module != nullptr) module->uninstallPlugFromSlot(kApplicationSlot, plug);
            });
    runtimeData().create(meta, this, parent, true);
    buildView();
}

ProjectViewImpl::~ProjectViewImpl() {
    projectSlot_.unplug();
    applicationSlot_.unplug();
    runtimeData().release();
    // The module and the focus unit are children and went with the runtime data.
    focusUnit_.____detach(false);
}

void ProjectViewImpl::buildView() {
    setTitle(tr(std::string("kiv.Project"), std::wstring(L"PXL工程")));
    IComponent* module = createComponent(std::wstring(kModuleUrl), this);
    Feature running(kModuleFeature, module);
    if (!running.isValid()) return;
    callProcedure(running.component(), "activeModule");
    callProcedure(running.component(), "runModule");
    auto* scene = gui::IFocusWidget::cast(module->getPlug("scene"));
    if (scene != nullptr) scene->setSizeHint(kSceneSizeHint, kSceneSizeHint);
    viewModule_.____attach(kViewModuleFeature, module);
    if (viewModule_.isValid()) {
        recordView_ = module->getPlug("RecordView");
        projectLabel_ = module->getPlug("ProjectLabel");
    }
    focusUnit_.____attach(createComponent(std::string(kFocusUnitClass), this));
    auto* unit = gui::IFocusUnit::cast(focusUnit_.component());
    if (unit != nullptr && scene != nullptr) {
        unit->setWidget(scene);
        unit->addWidget(scene);
        unit->setEventHandler(handle());
    }
}

IComponent* ProjectViewImpl::uiDefine() {
    IComponent* module = viewModule_.component();
    return module != nullptr ? module->getPlug("UiDefine") : nullptr;
}

bool ProjectViewImpl::setProject(IComponent* project) {
    plugs_.put(kProjectSlot, project);
    return true;
}

bool ProjectViewImpl::setApplication(IComponent* application) {
    plugs_.put(kApplicationSlot, application);
    return true;
}

bool ProjectViewImpl::unsetProject() {
    projectSlot_.unplug();
    return true;
}

bool ProjectViewImpl::unsetApplication() {
    applicationSlot_.unplug();
    return true;
}

RESULT ProjectViewImpl::recordView(IComponent*& out) {
    if (recordView_ == nullptr) return RESULT_NONE;
    out = recordView_;
    return RESULT_OK;
}

RESULT ProjectViewImpl::projectLabel(IComponent*& out) {
    if (projectLabel_ == nullptr) return RESULT_NONE;
    out = projectLabel_;
    return RESULT_OK;
}

RESULT ProjectViewImpl::projectViewFlag(bool& out) {
    out = true;
    return RESULT_OK;
}

RESULT ProjectViewImpl::createView() {
    return RESULT_OK;
}

RESULT ProjectViewImpl::show(bool) {
    if (auto* widget = gui::IWidget::cast(
            focusUnit() != nullptr ? gui::IFocusUnit::cast(focusUnit())->widget() : nullptr)) {
        widget->setVisible(true);
    }
    return RESULT_OK;
}

IComponent* ProjectViewImpl::getPlug(const std::string& name) {
    if (name == "uiDefine") return uiDefine();
    if (name == "focusUnit") return focusUnit();
    if (name == "application") return application();
    return nullptr;
}

RESULT ProjectViewImpl::setProperty(const std::string& name, const data::Record& value,
                                    const Order& order) {
    return kit::setPropertyByName(*this, name, value, order);
}

RESULT ProjectViewImpl::getProperty(const std::string& name, data::Record& out, Order& order) {
    return kit::getPropertyByName(*this, name, out, order);
}

}  // namespace kiv::pxl
