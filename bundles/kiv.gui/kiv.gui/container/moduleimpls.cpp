#include "kiv.gui/container/moduleimpls.h"

#include <QLayout>

#include "kiv.gui/container/ilayout.h"
#include "kiv.gui/widget/widgetcore.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procargs.h"
#include "kiv/kit/declaration.h"

namespace kiv::gui {

UiModelView::UiModelView(QWidget* parent) : SizeHinted<QScrollArea>(parent) {
    setLineWidth(0);
}

ModuleViewImpl::ModuleViewImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

ModuleViewImpl::~ModuleViewImpl() {
    binder().releaseWidget();
    designWidget_.unplug();
}

RESULT ModuleViewImpl::setProperty(const std::string& name, const data::Record& values,
                                   const Order& order) {
    if (kit::CaseBlindEqual()(name, "Id") || kit::CaseBlindEqual()(name, "Label")) {
        return RESULT_NO_PROPERTY;
    }
    return WidgetComponent::setProperty(name, values, order);
}

bool ModuleViewImpl::isDesignWidget(IComponent* component) {
    return component != nullptr && component->as(kDesignWidgetInterface) != nullptr;
}

bool ModuleViewImpl::getPlugs(const std::string& name, std::vector<IComponent*>& out) {
    if (!kit::CaseBlindEqual()(name, kDesignWidgetSlot)) return false;
    out.push_back(designWidget_.component());
    return true;
}

bool ModuleViewImpl::installPlugToSlot(const std::string& name, IComponent* plug) {
    return name == kDesignWidgetSlot && isDesignWidget(plug) && setDesignWidget(plug);
}

void ModuleViewImpl::uninstallPlugFromSlot(const std::string& name, IComponent* plug) {
    if (!name.empty() && name != kDesignWidgetSlot) return;
    if (plug == nullptr || isDesignWidget(plug)) designWidget_.unplug();
}

bool ModuleViewImpl::setDesignWidget(IComponent* designWidget) {
    if (!isDesignWidget(designWidget)) return designWidget_.unplug();
    return designWidget_.plug(designWidget);
}

RESULT ModuleViewImpl::setChanged(bool changed) {
    IComponent* designWidget = designWidget_.component();
    if (designWidget == nullptr) return RESULT_NONE;
    void* args[] = {ProcArgs::countSlot(1), &changed};
    return designWidget->kpc("setChanged", args);
}

RESULT ModuleViewImpl::setModuleId(const std::string& id) {
    moduleId_ = id;
    return RESULT_OK;
}

RESULT ModuleViewImpl::moduleId(std::string& out) {
    out = moduleId_;
    return RESULT_OK;
}

ModuleWidgetImpl::ModuleWidgetImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
    layout_ = createComponent(std::string("kiv.gui.HLayout"), nullptr);
    if (ILayout* layout = ILayout::cast(layout_)) {
        layout->setContentsMargins(0, 0, 0, 0);
        setLayout(layout_);
    }
}

ModuleWidgetImpl::~ModuleWidgetImpl() {
    module_.detach();
    binder().releaseWidget();
    if (layout_ != nullptr) layout_->release();
}

bool ModuleWidgetImpl::getPlugs(const std::string& name, std::vector<IComponent*>& out) {
    if (!kit::CaseBlindEqual()(name, kModuleSlot)) return false;
    out.push_back(module_.component());
    return true;
}

bool ModuleWidgetImpl::installPlugToSlot(const std::string& name, IComponent* plug) {
    return name == kModuleSlot && plug != nullptr && module_.plug(plug);
}

void ModuleWidgetImpl::uninstallPlugFromSlot(const std::string& name, IComponent*) {
    if (name.empty() || name == kModuleSlot) module_.unplug();
}

QWidget* ModuleWidgetImpl::sceneOf(IComponent* module) {
    common::feature::Module feature(module);
    IComponent* offered = feature.component();
    return offered != nullptr ? nativeWidget(offered->getPlug("scene")) : nullptr;
}

void ModuleWidgetImpl::onInstallPlug(const std::string& name, IComponent* plug) {
    QWidget* ui = binder().widget();
    QWidget* scene = name == kModuleSlot ? sceneOf(plug) : nullptr;
    if (ui != nullptr && ui->layout() != nullptr && scene != nullptr) ui->layout()->addWidget(scene);
}

void ModuleWidgetImpl::onUninstallPlug(const std::string& name, IComponent* plug) {
    QWidget* ui = binder().widget();
    QWidget* scene = name == kModuleSlot ? sceneOf(plug) : nullptr;
    if (ui != nullptr && ui->layout() != nullptr && scene != nullptr) {
        ui->layout()->removeWidget(scene);
    }
}

}  // namespace kiv::gui
