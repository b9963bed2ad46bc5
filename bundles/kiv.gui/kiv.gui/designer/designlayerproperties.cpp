// Properties of designed components by path, the names set on each node, and the changes
// components report by themselves.

#include "kiv.gui/designer/bandcache.h"
#include "kiv.gui/designer/designlayer.h"
#include "kiv.gui/designer/node.h"
#include "kiv.gui/designer/spacerwidget.h"
#include "kiv.gui/propertykeys.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/order.h"

namespace kiv::gui::ui {

// Fills the record for the property named by its keyword. A component answers for itself; without
// one only a spacer has a property to give, its size hint, and other nodes return false.
bool Node::propertyRecord(data::Record& record) {
    if (IComponent* component = this->component()) {
        Order order;
        if (component->getProperty(record.keyword(), record, order) != RESULT_OK) return false;
        // The field order travels inside the record under this key, and setPropertyRecord reads it
        // from there when the property is set.
        record.setValueByName(kOrderKey, order.string());
        return true;
    }
    if (kind_ != kSpacer) return false;
    auto* spacer = dynamic_cast<SpacerWidget*>(widget());
    return spacer != nullptr && spacer->getSizeHint(record);
}

RESULT setPropertyRecord(IComponent* component, const data::Record& property) {
    std::string fields;
    // A record without the key is passed on with a default Order.
    const Order order = property.getValueByName(kOrderKey, fields) ? Order(fields) : Order();
    return component->setProperty(property.keyword(), property, order);
}

bool DesignLayer::nodePropertyAt(const std::string& path, data::Record& property, bool& editable) {
    Node* node = nodeAt(path);
    if (node == nullptr) return false;
    editable = true;
    if (property.keyword() == "Geometry") {
        QWidget* widget = node->widget();
        // Geometry can be edited only where no layout of the parent would override it. The surface
        // itself and a widget without a parent pass that test, but must still be movable and free.
        // Other properties stay editable.
        editable = node->isMovable() && node->isFree() && widget != nullptr &&
                   (widget == surface_ || widget->parentWidget() == nullptr ||
                    widget->parentWidget()->layout() == nullptr);
    }
    return node->propertyRecord(property);
}

bool DesignLayer::setNodePropertyAt(const std::string& path, const data::Record& property) {
    Node* node = nodeAt(path);
    if (node == nullptr || !applyNodeProperty(node, property)) return false;
    // Repaints because handles and frames follow the widget's geometry, which the property may
    // have changed.
    update();
    return true;
}

bool DesignLayer::applyNodeProperty(Node* node, const data::Record& property) {
    // A refused property may still have moved the widget.
    bandCache_->invalidate();
    if (IComponent* component = node->component()) {
        // The root's answer 17 (no such property) is not an applied property either.
        if (setPropertyRecord(component, property) != RESULT_OK) return false;
        // Noted only after the component accepted the value, so a refused name is not recorded as
        // set. The root keeps no such names.
        if (node != root_) node->notePropertySet(property.keyword());
    } else {
        auto* spacer =
            node->kind() == kSpacer ? dynamic_cast<SpacerWidget*>(node->widget()) : nullptr;
        if (spacer == nullptr || !spacer->setSizeHint(property)) return false;
    }
    markModified();
    return true;
}

bool DesignLayer::childPropertyChanged(IComponent* sender, const std::string& name) {
    IWidget* widget = IWidget::cast(sender);
    if (widget == nullptr) return false;
    Node* node = Node::of(widgetOfComponent(sender));
    // The form counts as modified even when the function goes on to return false; the result only
    // tells whether the change was posted. That happens just when the sender's node is the whole
    // selection, the same condition eventFilter uses for Geometry.
    markModified();
    if (node == nullptr || selected_.size() != 1 || *selected_.begin() != node) return false;
    postModified(node->path(), name);
    return true;
}

}  // namespace kiv::gui::ui
