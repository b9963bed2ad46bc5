#include "kiv.mvc/view/uiviewimpl.h"

#include <QCoreApplication>

#include "kiv.mvc/mvcids.h"
#include "kiv.mvc/plugnames.h"
#include "kiv/component/componentinfo.h"

namespace kiv::mvc {

namespace {

constexpr const char* kUiMetaManagerSlot = "MetaManager";
constexpr const char* kUiContextManagerSlot = "ContextManager";
constexpr const char* kUiStyleManagerSlot = "StyleManager";
constexpr const char* kUiExtendSlot = "UiViewExtend";

}  // namespace

UIViewImpl::UIViewImpl(MetaObject* meta, IComponent* parent)
    : metaManager_(kUiMetaManagerSlot, this),
      contextManager_(kUiContextManagerSlot, this),
      styleManager_(kUiStyleManagerSlot, this),
      extend_(kUiExtendSlot, this) {
    runtimeData().create(meta, this, parent, true);
    ownStyleManager_.____attach(createComponent(kStyleManagerClass, this));
    listManager_.____attach(createComponent(kBusinessObjectListManagerClass, this));
    applicationFolder_ = QCoreApplication::applicationDirPath().toStdWString();
}

// The owner hears the four removals in slot order before its runtime data goes; the managers
// it made go with its children.
UIViewImpl::~UIViewImpl() {
    metaManager_.unplug();
    contextManager_.unplug();
    styleManager_.unplug();
    extend_.unplug();
    runtimeData().release();
}

IComponent* UIViewImpl::getPlug(const std::string& name) {
    if (name == "metaManager") return metaManager();
    if (name == "contextManager") return contextManager();
    if (name == "styleManager") return styleManager();
    if (name == "businessObjectListManager") return businessObjectListManager();
    if (name == "widget") return widget();
    if (name == "focusUnit") return focusUnit();
    if (name == "resource") return resource();
    if (name == "uiViewExtend") return uiViewExtend();
    return nullptr;
}

bool UIViewImpl::getPlugs(const std::string& slot, std::vector<IComponent*>& out) {
    const detail::SinglePlugSlot* const slots[] = {&metaManager_, &contextManager_,
                                                   &styleManager_, &extend_};
    for (const detail::SinglePlugSlot* candidate : slots) {
        if (listsSlot(slot, candidate->name().c_str())) {
            appendPlug(out, candidate->component());
            return true;
        }
    }
    return false;
}

bool UIViewImpl::installPlugToSlot(const std::string& slot, IComponent* plug) {
    if (plug == nullptr) return false;
    if (namesSlot(slot, kUiMetaManagerSlot)) {
        return IMetaManager::cast(plug) != nullptr && setMetaManager(plug);
    }
    if (namesSlot(slot, kUiContextManagerSlot)) {
        return IContextManager::cast(plug) != nullptr && setContextManager(plug);
    }
    if (namesSlot(slot, kUiStyleManagerSlot)) {
        return IStyleManager::cast(plug) != nullptr && setStyleManager(plug);
    }
    if (namesSlot(slot, kUiExtendSlot)) {
        return IUIViewExtend::cast(plug) != nullptr && setUIViewExtend(plug);
    }
    return false;
}

void UIViewImpl::uninstallPlugFromSlot(const std::string& slot, IComponent* plug) {
    if (removalReaches(slot, kUiMetaManagerSlot) && fitsSlot(plug, IMetaManager::kInterfaceId)) {
        clearMetaManager();
    }
    if (removalReaches(slot, kUiContextManagerSlot) &&
        fitsSlot(plug, IContextManager::kInterfaceId)) {
        clearContextManager();
    }
    if (removalReaches(slot, kUiStyleManagerSlot) && fitsSlot(plug, IStyleManager::kInterfaceId)) {
        clearStyleManager();
    }
    if (removalReaches(slot, kUiExtendSlot) && fitsSlot(plug, IUIViewExtend::kInterfaceId)) {
        clearUIViewExtend();
    }
}

RESULT UIViewImpl::setName(const std::wstring& name) {
    name_ = name;
    return RESULT_OK;
}

RESULT UIViewImpl::getName(std::wstring& name) {
    name = name_;
    return RESULT_OK;
}

IComponent* UIViewImpl::metaManager() {
    return metaManager_.component();
}

IComponent* UIViewImpl::contextManager() {
    return contextManager_.component();
}

IComponent* UIViewImpl::styleManager() {
    IComponent* plugged = styleManager_.component();
    return plugged != nullptr ? plugged : ownStyleManager_.component();
}

IComponent* UIViewImpl::businessObjectListManager() {
    return listManager_.component();
}

IComponent* UIViewImpl::widget() {
    return widget_.component();
}

IComponent* UIViewImpl::focusUnit() {
    return focusUnit_.component();
}

IComponent* UIViewImpl::resource() {
    return resource_.component();
}

IComponent* UIViewImpl::uiViewExtend() {
    return extend_.component();
}

bool UIViewImpl::setMetaManager(IComponent* manager) {
    return metaManager_.plug(manager);
}

bool UIViewImpl::setContextManager(IComponent* manager) {
    return contextManager_.plug(manager);
}

bool UIViewImpl::setStyleManager(IComponent* manager) {
    return styleManager_.plug(manager);
}

bool UIViewImpl::setUIViewExtend(IComponent* extend) {
    return extend_.plug(extend);
}

bool UIViewImpl::clearMetaManager() {
    return metaManager_.unplug();
}

bool UIViewImpl::clearContextManager() {
    return contextManager_.unplug();
}

bool UIViewImpl::clearStyleManager() {
    return styleManager_.unplug();
}

bool UIViewImpl::clearUIViewExtend() {
    return extend_.unplug();
}

}  // namespace kiv::mvc
