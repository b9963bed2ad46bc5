#include "kiv.gui/container/uiviewscene.h"

#include "kiv.gui/design/iuiview.h"
#include "kiv/component/componentweakref.h"
#include "kiv/component/icomponent.h"
#include "kiv/data/record.h"

namespace kiv::gui {

UiViewScene::UiViewScene(IComponent* view) {
    if (view == nullptr) return;
    ref_ = view->runtimeData().weakRef();
    if (ref_ != nullptr) ref_->incRef();
}

UiViewScene::~UiViewScene() {
    if (ref_ != nullptr) ref_->decRef();
}

IComponent* UiViewScene::component() const {
    return ref_ != nullptr ? ref_->component() : nullptr;
}

IUiView* UiViewScene::view() const { return IUiView::cast(component()); }

RESULT UiViewScene::itemInfo(const std::string& path, ds::PartType& out) {
    IUiView* ui = view();
    return ui != nullptr ? ui->itemInfo(path, out) : RESULT_NONE;
}

RESULT UiViewScene::getItemProperty(const std::string& path, data::Record& property,
                                    bool& has) {
    IUiView* ui = view();
    if (ui == nullptr) return RESULT_NONE;
    bool editable = false;
    const RESULT got = ui->getItemProperty(path, property, editable);
    has = got == RESULT_OK;
    return got == RESULT_OK || got == RESULT_NONE ? RESULT_OK : got;
}

RESULT UiViewScene::allPaths(std::vector<std::string>& paths) {
    IUiView* ui = view();
    return ui != nullptr ? ui->allPaths(paths) : RESULT_NONE;
}

RESULT UiViewScene::addComponent(const std::string& path, const ds::PartType& type,
                                 const data::Record& properties, int index,
                                 IComponent*& created) {
    created = nullptr;
    IUiView* ui = view();
    return ui != nullptr ? ui->addComponent(path, type, properties, index, created) : RESULT_NONE;
}

RESULT UiViewScene::adoptComponent(const std::string& path, IComponent* nested,
                                   const data::Record& properties, int index) {
    IUiView* ui = view();
    return ui != nullptr ? ui->adoptComponent(path, nested, properties, index) : RESULT_NONE;
}

RESULT UiViewScene::writeTabOrder(data::Record& extend) {
    IUiView* ui = view();
    return ui != nullptr ? ui->writeTabOrder(extend) : RESULT_NONE;
}

RESULT UiViewScene::setMode(int mode) {
    IUiView* ui = view();
    return ui != nullptr ? ui->setMode(mode) : RESULT_NONE;
}

RESULT UiViewScene::designSize(QSize& size) {
    IUiView* ui = view();
    int width = 0;
    int height = 0;
    if (ui == nullptr || ui->sceneSize(width, height) != RESULT_OK) return RESULT_NONE;
    size = QSize(width, height);
    return RESULT_OK;
}

RESULT UiViewScene::removeNode(const std::string& path) {
    IUiView* ui = view();
    return ui != nullptr ? ui->removeItem(path) : RESULT_NONE;
}

RESULT UiViewScene::applyExtend(const data::Record& extend) {
    IUiView* ui = view();
    return ui != nullptr ? ui->setExtendData(extend) : RESULT_NONE;
}

RESULT UiViewScene::setModifiedState(bool modified) {
    IUiView* ui = view();
    return ui != nullptr ? ui->setChanged(modified) : RESULT_NONE;
}

}  // namespace kiv::gui
