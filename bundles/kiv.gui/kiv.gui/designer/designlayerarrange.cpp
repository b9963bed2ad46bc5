#include "kiv.gui/designer/designlayer.h"
#include "kiv.gui/designer/node.h"
#include "kiv.gui/designer/nodemenus.h"
#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/widgetevents.h"

#include <QLayout>
#include <QMouseEvent>

namespace kiv::gui::ui {

bool DesignLayer::skippedByArrangement(QWidget* widget, QWidget* reference) const {
    if (widget == nullptr || reference == nullptr) return true;
    QWidget* parent = widget->parentWidget();
    if (parent != nullptr && parent->layout() != nullptr) return true;
    return reference->isAncestorOf(widget) || widget->isAncestorOf(reference);
}

bool DesignLayer::canArrangeSelection() const {
    if (clickOrder_.size() < 2) return false;
    QWidget* reference = clickOrder_.front()->widget();
    for (std::size_t i = 1; i < clickOrder_.size(); ++i) {
        if (!skippedByArrangement(clickOrder_[i]->widget(), reference)) return true;
    }
    return false;
}

bool DesignLayer::alignSelection(Edge edge) {
    if (clickOrder_.size() < 2) return false;
    QWidget* reference = clickOrder_.front()->widget();
    if (reference == nullptr) return true;
    QPoint topLeft = reference->pos();
    if (QWidget* parent = reference->parentWidget()) topLeft = parent->mapToGlobal(topLeft);
    const QRect target(topLeft, reference->size());
    bool changed = false;
    for (std::size_t i = 1; i < clickOrder_.size(); ++i) {
        QWidget* widget = clickOrder_[i]->widget();
        if (skippedByArrangement(widget, reference)) continue;
        QWidget* parent = widget->parentWidget();
        const auto local = [parent](const QPoint& global) {
            return parent != nullptr ? parent->mapFromGlobal(global) : global;
        };
        QRect geometry = widget->geometry();
        switch (edge) {
            case kLeftEdge:
                geometry.moveLeft(local(target.topLeft()).x());
                break;
            case kTopEdge:
                geometry.moveTop(local(target.topLeft()).y());
                break;
            case kRightEdge:
                geometry.moveRight(local(target.bottomRight()).x());
                break;
            case kBottomEdge:
                geometry.moveBottom(local(target.bottomRight()).y());
                break;
        }
        if (geometry == widget->geometry()) continue;
        widget->setGeometry(geometry);
        changed = true;
    }
    if (changed) markModified();
    update();
    return true;
}

bool DesignLayer::sameSizeSelection(bool width) {
    if (clickOrder_.size() < 2) return false;
    QWidget* reference = clickOrder_.front()->widget();
    if (reference == nullptr) return true;
    bool changed = false;
    for (std::size_t i = 1; i < clickOrder_.size(); ++i) {
        QWidget* widget = clickOrder_[i]->widget();
        if (skippedByArrangement(widget, reference)) continue;
        const QSize size = width ? QSize(reference->width(), widget->height())
                                 : QSize(widget->width(), reference->height());
        if (size == widget->size()) continue;
        widget->resize(size);
        changed = true;
    }
    if (changed) markModified();
    update();
    return true;
}

bool DesignLayer::handleNodeAction(Action* action) {
    return nodeMenus_->handleNodeAction(action);
}

bool DesignLayer::showArrangeMenu(IComponent* clicked, const QPoint& position) {
    if (!nodeMenus_->buildArrangeMenu()) return false;
    nodeMenus_->popup(clicked, position);
    return true;
}

bool DesignLayer::pageMenuOf(const std::string& path, IComponent*& uiDefine) {
    Node* node = nodeAt(path);
    IComponent* component = node != nullptr && node != root_ ? componentBehind(node) : nullptr;
    if (component == nullptr) return false;
    if (!nodeMenus_->buildPageMenu(feature::DesignPageContainer(component))) return false;
    uiDefine = nodeMenus_->uiDefine();
    return true;
}

// The component behind the widget's wrapper, else the node's own: a page container need not
// be a designed class.
IComponent* DesignLayer::componentBehind(Node* node) const {
    const auto* wrapper = dynamic_cast<const Wrapper*>(node->widget());
    IComponent* component = wrapper != nullptr ? boundComponent(*wrapper) : nullptr;
    return component != nullptr ? component : node->component();
}

void DesignLayer::contextMenuPress(Node* node, QMouseEvent* event) {
    IComponent* component = componentBehind(node);
    if (component == nullptr) return;
    const feature::DesignPageContainer container(component);
    if (container.isValid() && nodeMenus_->buildPageMenu(container)) {
        nodeMenus_->popup(component, event->pos());
    } else if (selected_.count(node) != 0) {
        showArrangeMenu(component, event->pos());
    }
}

}  // namespace kiv::gui::ui
