/*
 * Forwards the model's questions to the live view by procedure or property name. Each question
 * resolves the weak reference afresh through component(), so a view that has gone yields
 * RESULT_NONE instead of a stale pointer. The scene holds one count on the reference object, from
 * constructor to destructor.
 */
#include "kiv.gui/container/uiviewscene.h"

#include "kiv/component/componentweakref.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace kiv::gui {

namespace {

// Calls the view's procedure with the argument addresses; 0 without a view.
template <class... Args>
RESULT callView(IComponent* view, const char* name, Args&... arguments) {
    if (view == nullptr) return RESULT_NONE;
    // The array holds the argument count and then the address of each argument, in the procedure's
    // order. For itemInfo that is a count of 2, the path and out; results come back through the
    // same addresses, so nothing is copied here.
    void* args[] = {ProcArgs::countSlot(sizeof...(Args)),
                    const_cast<void*>(static_cast<const void*>(&arguments))...};
    return view->kpc(name, args);
}

RESULT setViewProperty(IComponent* view, const char* name, const char* key,
                       const data::Variant& value) {
    if (view == nullptr) return RESULT_NONE;
    data::Record record(name);
    // The record carries a single value: setMode(2) sends "Mode" with "_mode" set to 2.
    record.setValueByName(key, value);
    return view->setProperty(name, record, Order::nil());
}

}  // namespace

UiViewScene::UiViewScene(IComponent* view) {
    if (view == nullptr) return;
    ref_ = view->runtimeData().weakRef();
    // Paired with the decRef in the destructor. A copied scene would give this one count back
    // twice, which is why copying is deleted.
    if (ref_ != nullptr) ref_->incRef();
}

UiViewScene::~UiViewScene() {
    if (ref_ != nullptr) ref_->decRef();
}

IComponent* UiViewScene::component() const {
    return ref_ != nullptr ? ref_->component() : nullptr;
}

RESULT UiViewScene::itemInfo(const std::string& path, ds::PartType& out) {
    return callView(component(), "itemInfo", path, out);
}

RESULT UiViewScene::getItemProperty(const std::string& path, data::Record& property, bool& has) {
    IComponent* view = component();
    if (view == nullptr) return RESULT_NONE;
    bool editable = false;
    // A failed call is not an error here: RESULT_OK with has false means the view is there but
    // gave no such property. The procedure also takes an editable flag, which is dropped.
    has = callView(view, "getItemProperty", path, property, editable) == RESULT_OK;
    return RESULT_OK;
}

RESULT UiViewScene::allPaths(std::vector<std::string>& paths) {
    return callView(component(), "allPaths", paths);
}

RESULT UiViewScene::addComponent(const std::string& path, const ds::PartType& type,
                                 const data::Record& properties, int index, IComponent*& created) {
    // Cleared first, so the caller does not keep an old pointer when the view is gone.
    created = nullptr;
    return callView(component(), "addComponent", path, type, properties, index, created);
}

RESULT UiViewScene::adoptComponent(const std::string& path, IComponent* nested,
                                   const data::Record& properties, int index) {
    return callView(component(), "adoptComponent", path, nested, properties, index);
}

RESULT UiViewScene::writeTabOrder(data::Record& extend) {
    return callView(component(), "writeTabOrder", extend);
}

RESULT UiViewScene::setMode(int mode) {
    return setViewProperty(component(), "Mode", "_mode", data::Variant(mode));
}

RESULT UiViewScene::designSize(QSize& size) {
    IComponent* view = component();
    if (view == nullptr) return RESULT_NONE;
    data::Record value("SceneSize");
    Order order;
    if (view->getProperty("SceneSize", value, order) != RESULT_OK) return RESULT_NONE;
    // A dimension the record does not fill stays 0. The caller's size is written only after the
    // property was read.
    int width = 0;
    int height = 0;
    value.getValueByName("_width", width);
    value.getValueByName("_height", height);
    size = QSize(width, height);
    return RESULT_OK;
}

RESULT UiViewScene::removeNode(const std::string& path) {
    return callView(component(), "removeItem", path);
}

RESULT UiViewScene::applyExtend(const data::Record& extend) {
    return callView(component(), "setExtendData", extend);
}

RESULT UiViewScene::setModifiedState(bool modified) {
    return setViewProperty(component(), "Changed", "_changed", data::Variant(modified));
}

}  // namespace kiv::gui
