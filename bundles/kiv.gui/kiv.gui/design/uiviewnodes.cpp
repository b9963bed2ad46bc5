#include "kiv.gui/design/uiviewnodes.h"

#include "kiv.gui/widget/iwidget.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"

namespace kiv::gui {

UiViewNodes::~UiViewNodes() {
    for (auto node = nodes_.rbegin(); node != nodes_.rend(); ++node) {
        if (node->owned) node->component->release();
    }
}

IComponent* UiViewNodes::find(const std::string& path) const {
    for (const Node& node : nodes_) {
        if (node.path == path) return node.component;
    }
    return nullptr;
}

IComponent* UiViewNodes::parentOf(const std::string& path) const {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == path.size()) return nullptr;
    const std::string parent = path.substr(0, dot);
    if (parent.find('.') == std::string::npos) return view_;
    return find(parent);
}

void UiViewNodes::applyProperties(IComponent* component, const data::Record& properties) {
    for (unsigned i = 0; i < properties.count(); ++i) {
        const data::Record& child = properties.const_at(i);
        std::string order;
        const bool ordered = child.getValueByName("____order", order);
        component->setProperty(child.keyword(), child, ordered ? Order(order) : Order());
    }
}

RESULT UiViewNodes::addNode(const std::string& path, const std::string& componentId,
                            const data::Record& properties, IComponent*& node) {
    node = nullptr;
    IComponent* parent = parentOf(path);
    if (parent == nullptr || find(path) != nullptr) return RESULT_NONE;
    IComponent* made = createComponent(componentId, parent);
    if (made == nullptr) return RESULT_NONE;
    if (IWidget* widget = IWidget::cast(made)) widget->create(parent);
    nodes_.push_back({path, made, true});
    applyProperties(made, properties);
    node = made;
    return RESULT_OK;
}

RESULT UiViewNodes::addModule(const std::string& path, IComponent* scene,
                              const data::Record& properties) {
    IComponent* parent = parentOf(path);
    if (scene == nullptr || parent == nullptr || find(path) != nullptr) return RESULT_NONE;
    if (IWidget* widget = IWidget::cast(scene)) widget->create(parent);
    nodes_.push_back({path, scene, false});
    applyProperties(scene, properties);
    return RESULT_OK;
}

}  // namespace kiv::gui
