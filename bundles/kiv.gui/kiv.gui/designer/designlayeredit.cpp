// Renaming and removing nodes, moving and copying dropped nodes, and the layout and splitter
// commands.

#include <QBoxLayout>
#include <QSpacerItem>
#include <QSplitter>
#include <QWidget>
#include <algorithm>
#include <map>

#include "kiv.gui/container/iframes.h"
#include "kiv.gui/container/isplitter.h"
#include "kiv.gui/container/iwidgetcontainer.h"
#include "kiv.gui/designer/designlayer.h"
#include "kiv.gui/designer/node.h"
#include "kiv.gui/designer/nodemenus.h"
#include "kiv.gui/designer/nodenames.h"
#include "kiv.gui/designer/spacerwidget.h"
#include "kiv.gui/signals.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/icomponent.h"

namespace kiv::gui::ui {

namespace {

// Layout type access of the three layout-capable container interfaces.
struct LayoutHolder {
    IComponent* component = nullptr;

    RESULT type(int& out) const {
        if (auto* c = IWidgetContainer::cast(component)) return c->layoutType(out);
        if (auto* c = IFrameContainer::cast(component)) return c->layoutType(out);
        if (auto* c = IGroupBox::cast(component)) return c->layoutType(out);
        return RESULT_NONE;
    }
    RESULT setType(int type) const {
        if (auto* c = IWidgetContainer::cast(component)) return c->setLayoutType(type);
        if (auto* c = IFrameContainer::cast(component)) return c->setLayoutType(type);
        if (auto* c = IGroupBox::cast(component)) return c->setLayoutType(type);
        return RESULT_NONE;
    }
    bool isValid() const {
        return IWidgetContainer::cast(component) != nullptr ||
               IFrameContainer::cast(component) != nullptr || IGroupBox::cast(component) != nullptr;
    }
};

// Widgets keyed by x or y; a key already taken grows by one until free.
template <class Item>
void putByPosition(std::map<int, Item>& keyed, int key, const Item& item) {
    while (keyed.count(key) != 0) ++key;
    keyed.emplace(key, item);
}

bool acceptsFreeDrop(int kind) {
    return kind == kPlainWidget || kind == kContainer || kind == kGroupBox || kind == kRoot;
}

// The target's node and the drop point less the drag's offset; false without either.
bool dropStart(QWidget* target, const QPoint& at, const data::Record& drag, Node*& targetNode,
               QPoint& delta) {
    targetNode = Node::of(target);
    int dx = 0;
    int dy = 0;
    if (targetNode == nullptr || !drag.getValueByName("offset.x", dx) ||
        !drag.getValueByName("offset.y", dy)) {
        return false;
    }
    delta = at - QPoint(dx, dy);
    return true;
}

}  // namespace

bool isHorizontalLayout(const QBoxLayout* layout) {
    return layout->direction() == QBoxLayout::LeftToRight ||
           layout->direction() == QBoxLayout::RightToLeft;
}

bool DesignLayer::renameNodeAt(const std::string& path, const std::string& name) {
    Node* node = nodeAt(path);
    if (node == nullptr || node == root_ || nameInUse(name)) return false;
    if (!node->setName(name, false)) return false;
    markModified();
    sendRenamed(path, node->path());
    return true;
}

bool DesignLayer::removeNodeAt(const std::string& path) {
    const data::Record& record = recordAtPath(definition_, path);
    if (!record.isValid()) return false;
    clearSelection();
    if (&record == rootRecord_) return false;
    Node* node = liveNode(record);
    if (node == nullptr) return false;
    if (node->widget() == sceneWidget_) setSceneWidget(nullptr, nullptr);
    takeOutOfSelection(node);
    node->remove();
    markModified();
    return true;
}

void DesignLayer::removeSelectedNodes() {
    std::vector<Node*> kept;
    for (Node* node : selected_) {
        QWidget* widget = node->widget();
        if (widget == nullptr || !widget->isVisible()) continue;
        bool below = false;
        for (QWidget* up = widget->parentWidget(); up != nullptr && up != surface_ && !below;
             up = up->parentWidget()) {
            Node* upNode = Node::of(up);
            below = upNode != nullptr && selected_.count(upNode) != 0;
        }
        if (!below) kept.push_back(node);
    }
    if (kept.empty()) {
        clearSelection();
        return;
    }
    for (Node* node : kept) {
        if (node->widget() == sceneWidget_) setSceneWidget(nullptr, nullptr);
        selected_.erase(node);
        node->remove();
    }
    clickOrder_.clear();
    selected_.clear();
    updateLayoutActions();
    update();
    markModified();
}

void DesignLayer::setDropIndex(Node* node, int index) {
    dropNode_ = node;
    dropIndex_ = index;
}

std::vector<Node*> DesignLayer::sortedForLayout(const data::Record& drag,
                                                QBoxLayout* layout) const {
    const data::Record& widgets = drag.const_at("widgets");
    std::multimap<int, Node*> byPosition;
    for (unsigned i = 0; i < widgets.count(); ++i) {
        Node* node = liveNode(widgets.const_at(i));
        if (node == nullptr || node->widget() == nullptr || surface_ == nullptr) continue;
        const QPoint at = node->widget()->mapTo(surface_, QPoint(0, 0));
        byPosition.emplace(isHorizontalLayout(layout) ? at.x() : at.y(), node);
    }
    std::vector<Node*> out;
    for (const auto& item : byPosition) out.push_back(item.second);
    return out;
}

void DesignLayer::moveIntoLayout(const std::vector<Node*>& nodes, QBoxLayout* layout, int index) {
    QWidget* target = layout->parentWidget();
    for (Node* node : nodes) {
        QWidget* widget = node->widget();
        if (QWidget* from = widget->parentWidget()) {
            if (from->layout() != nullptr) from->layout()->removeWidget(widget);
        }
        node->moveTo(Node::of(target));
        node->setFree(false);
        widget->show();
        auto* spacer = dynamic_cast<SpacerWidget*>(widget);
        if (node->kind() == kSpacer && spacer != nullptr && node->spacerItem() != nullptr) {
            QSpacerItem* old = node->spacerItem();
            auto* item = new QSpacerItem(old->sizeHint().width(), old->sizeHint().height(),
                                         old->sizePolicy().horizontalPolicy(),
                                         old->sizePolicy().verticalPolicy());
            spacer->takeItemFromLayout();
            node->setSpacerItem(item);
            spacer->rebind(layout);
            if (index < 0) {
                layout->addSpacerItem(item);
            } else {
                layout->insertSpacerItem(index++, item);
            }
            layout->update();
        } else if (index < 0) {
            layout->addWidget(widget);
        } else {
            layout->insertWidget(index++, widget);
        }
    }
}

bool DesignLayer::moveDroppedNodes(QWidget* target, const QPoint& at, const data::Record& drag) {
    Node* targetNode = nullptr;
    QPoint delta;
    if (!dropStart(target, at, drag, targetNode, delta)) return false;
    if (target->layout() != nullptr) {
        auto* box = qobject_cast<QBoxLayout*>(target->layout());
        if (box == nullptr) return false;
        moveIntoLayout(sortedForLayout(drag, box), box, dropNode_ != nullptr ? dropIndex_ : -1);
    } else {
        if (!acceptsFreeDrop(targetNode->kind())) return false;
        const data::Record& widgets = drag.const_at("widgets");
        for (unsigned i = 0; i < widgets.count(); ++i) {
            const data::Record& entry = widgets.const_at(i);
            Node* node = liveNode(entry);
            int x = 0;
            int y = 0;
            int w = 0;
            int h = 0;
            if (node == nullptr || !entry.getValueByName("node.x", x) ||
                !entry.getValueByName("node.y", y) || !entry.getValueByName("node.width", w) ||
                !entry.getValueByName("node.height", h)) {
                continue;
            }
            QWidget* widget = node->widget();
            if (widget->parentWidget() != nullptr && widget->parentWidget()->layout() != nullptr) {
                widget->parentWidget()->layout()->removeWidget(widget);
            }
            node->moveTo(targetNode);
            node->setFree(true);
            widget->setGeometry(delta.x() + x, delta.y() + y, w, h);
            widget->show();
        }
    }
    stayOnTop();
    markModified();
    return true;
}

data::Record& DesignLayer::appendCopyEntry(data::Record& request, Node* node,
                                           const std::string& prefix) {
    data::Record& entry = request.push(node->path());
    const std::string relative = prefix.empty() ? node->name() : prefix + "." + node->name();
    entry.setValueByName("relative", relative);
    std::vector<const data::Record*> children;
    if (!childRecordsInOrder(node, children) && node->record() != nullptr) {
        for (unsigned i = 0; i < node->record()->count(); ++i) {
            children.push_back(&node->record()->const_at(i));
        }
    }
    for (const data::Record* child : children) {
        if (Node* childNode = liveNode(*child)) appendCopyEntry(request, childNode, relative);
    }
    return request.at(node->path());
}

bool DesignLayer::copyDroppedNodes(QWidget* target, const QPoint& at, const data::Record& drag) {
    data::Record request;
    if (!buildCopyRequest(target, at, drag, request)) return false;
    if (owner_ != nullptr) sendSignal(owner_, kDesignerCopySignal, owner_, request);
    return true;
}

bool DesignLayer::buildCopyRequest(QWidget* target, const QPoint& at, const data::Record& drag,
                                   data::Record& request) {
    Node* targetNode = nullptr;
    QPoint delta;
    if (!dropStart(target, at, drag, targetNode, delta)) return false;
    data::Record receiver;
    if (targetNode->record() != nullptr) {
        receiver.copyFromWithoutChild(*targetNode->record(), true);
        receiver.removeProperty("node");
    }
    request.setValueByName("receiver", receiver);
    request.setValueByName("path", targetNode->path());
    request.setValueByName("offset.x", delta.x());
    request.setValueByName("offset.y", delta.y());
    if (target->layout() != nullptr) {
        auto* box = qobject_cast<QBoxLayout*>(target->layout());
        if (box == nullptr) return false;
        request.setValueByName("layout_index", dropNode_ != nullptr ? dropIndex_ : -1);
        for (Node* node : sortedForLayout(drag, box)) {
            appendCopyEntry(request, node, std::string()).setValueByName("root", true);
        }
    } else {
        if (!acceptsFreeDrop(targetNode->kind())) return false;
        const data::Record& widgets = drag.const_at("widgets");
        for (unsigned i = 0; i < widgets.count(); ++i) {
            const data::Record& item = widgets.const_at(i);
            Node* node = liveNode(item);
            if (node == nullptr) continue;
            data::Record& entry = appendCopyEntry(request, node, std::string());
            entry.setValueByName("root", true);
            int x = 0;
            int y = 0;
            item.getValueByName("node.x", x);
            item.getValueByName("node.y", y);
            entry.setValueByName("node.x", x);
            entry.setValueByName("node.y", y);
        }
    }
    return true;
}

bool DesignLayer::makeLayout(bool horizontal) {
    const int wanted = horizontal ? 1 : 2;
    QWidget* container = nullptr;
    if (selected_.size() == 1) {
        container = targetContainer(*selected_.begin());
        Node* node = Node::of(container);
        const LayoutHolder holder{node != nullptr ? node->component() : nullptr};
        int type = 0;
        if (!holder.isValid() || (holder.type(type) == RESULT_OK && type == wanted)) return false;
        holder.setType(wanted);
        updateLayoutActions();
        markModified();
        return true;
    }
    if (!sceneWidget_.isNull() || surface_ == nullptr || root_ == nullptr) return false;
    std::vector<QWidget*> children;
    for (QObject* child : surface_->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget != nullptr && widget != this && Node::of(widget) != nullptr) {
            children.push_back(widget);
        }
    }
    container =
        createDesignWidget(surface_, "kiv.gui.WidgetContainer", QPoint(0, 0), designSize_.width(),
                           designSize_.height(), data::Record::nil(), "Layout", false);
    Node* containerNode = Node::of(container);
    if (containerNode == nullptr) return false;
    for (QWidget* child : children) {
        const QPoint position = child->pos();
        Node::of(child)->moveTo(containerNode);
        child->move(position);
        child->show();
    }
    setSceneWidget(container, containerNode);
    containerNode->setFree(false);
    containerNode->setMovable(false);
    std::map<int, QWidget*> keyed;
    for (QObject* child : container->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget != nullptr && Node::of(widget) != nullptr) {
            putByPosition(keyed, horizontal ? widget->x() : widget->y(), widget);
        }
    }
    const LayoutHolder holder{containerNode->component()};
    if (container->layout() == nullptr) holder.setType(wanted);
    QLayout* layout = container->layout();
    if (layout == nullptr) return false;
    for (const auto& item : keyed) {
        Node::of(item.second)->setFree(false);
        layout->addWidget(item.second);
    }
    connectSignal(containerNode->component(), EventId(kPaintEventSignal.id, kPaintEventSignal.key),
                  owner_, "onLayoutWidgetPaint", false);
    stayOnTop();
    updateLayoutActions();
    markModified();
    return true;
}

bool DesignLayer::breakLayout() {
    if (selected_.size() == 1 && targetContainer(*selected_.begin()) != sceneWidget_) {
        Node* node = Node::of(targetContainer(*selected_.begin()));
        const LayoutHolder holder{node != nullptr ? node->component() : nullptr};
        int type = 0;
        if (holder.type(type) != RESULT_OK || type == 0) return false;
        holder.setType(0);
        updateLayoutActions();
        markModified();
        return true;
    }
    if (selected_.size() > 1 || sceneWidget_.isNull()) return false;
    QWidget* scene = sceneWidget_;
    Node* sceneNode = Node::of(scene);
    if (scene->layout() == nullptr || sceneNode == nullptr ||
        IWidgetContainer::cast(sceneNode->component()) == nullptr) {
        return false;
    }
    std::vector<QWidget*> kept;
    for (QObject* child : scene->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget == nullptr) continue;
        Node* node = Node::of(widget);
        scene->layout()->removeWidget(widget);
        if (node == nullptr) continue;
        if (node->kind() == kSpacer) {
            widget->deleteLater();
            continue;
        }
        node->setFree(true);
        if (node->component() != nullptr) node->component()->setParent(nullptr);
        kept.push_back(widget);
    }
    setSceneWidget(nullptr, nullptr);
    takeOutOfSelection(sceneNode);
    Node* parentNode = Node::of(scene->parentWidget());
    if (parentNode == nullptr) {
        delete scene->layout();
    } else {
        for (QWidget* widget : kept) {
            const QRect geometry(widget->pos() + scene->pos(), widget->size());
            Node::of(widget)->moveTo(parentNode);
            widget->setGeometry(geometry);
            widget->show();
        }
        feature::DesignHelper(sceneNode->component()).release();
    }
    stayOnTop();
    updateLayoutActions();
    postRemoved(std::string());
    markModified();
    return true;
}

bool DesignLayer::makeSplitter(bool horizontal) {
    std::map<int, Node*> keyed;
    QRect united;
    QWidget* parent = nullptr;
    for (Node* node : selected_) {
        QWidget* widget = node->widget();
        if (node->kind() == kSpacer || widget == nullptr || !widget->isVisible()) continue;
        if (parent != nullptr && widget->parentWidget() != parent) break;
        parent = widget->parentWidget();
        putByPosition(keyed, horizontal ? widget->x() : widget->y(), node);
        united = united.isNull() ? widget->geometry() : united.united(widget->geometry());
    }
    if (parent == nullptr || parent->layout() != nullptr ||
        qobject_cast<QSplitter*>(parent) != nullptr || keyed.size() != selected_.size() ||
        keyed.size() < 2) {
        return false;
    }
    QWidget* made = createDesignWidget(parent, "kiv.gui.Splitter", united.topLeft(), united.width(),
                                       united.height(), data::Record::nil(), std::string(), true);
    auto* splitter = qobject_cast<QSplitter*>(made);
    if (splitter == nullptr) return false;
    splitter->setOrientation(horizontal ? Qt::Horizontal : Qt::Vertical);
    Node* splitterNode = Node::of(splitter);
    for (const auto& item : keyed) {
        item.second->moveTo(splitterNode);
        splitter->addWidget(item.second->widget());
    }
    stayOnTop();
    updateLayoutActions();
    markModified();
    return true;
}

bool DesignLayer::breakSplitter() {
    if (selected_.size() != 1 || (*selected_.begin())->kind() != kSplitter) return false;
    Node* node = *selected_.begin();
    QWidget* splitter = node->widget();
    ComponentList sections;
    if (splitter == nullptr || !pageWidgetsOf(node->component(), sections)) return false;
    QWidget* parent = splitter->parentWidget();
    Node* parentNode = Node::of(parent);
    takeOutOfSelection(node);
    std::vector<std::pair<QWidget*, QRect>> placed;
    for (IComponent* section : sections) {
        auto* widget = widgetOfComponent(section);
        if (widget == nullptr || parent == nullptr) continue;
        placed.emplace_back(widget, QRect(widget->mapTo(parent, QPoint(0, 0)), widget->size()));
    }
    for (const auto& item : placed) {
        Node* sectionNode = Node::of(item.first);
        if (sectionNode == nullptr) continue;
        sectionNode->moveTo(parentNode);
        sectionNode->setFree(true);
        sectionNode->setMovable(true);
        item.first->setGeometry(item.second);
        item.first->show();
    }
    feature::DesignHelper(node->component()).release();
    stayOnTop();
    updateLayoutActions();
    postRemoved(std::string());
    markModified();
    return true;
}

}  // namespace kiv::gui::ui
