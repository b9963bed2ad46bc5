#include "kiv.gui/designer/node.h"

#include <QLayout>
#include <QSpacerItem>
#include <QSplitter>
#include <QWidget>
#include <string_view>

#include "kiv.gui/designer/designlayer.h"
#include "kiv.gui/designer/nodenames.h"
#include "kiv.gui/designer/taborder.h"
#include "kiv/base/addresschecker.h"
#include "kiv/component/icomponent.h"

namespace kiv::gui::ui {

Node::Node(QWidget* widget, DesignLayer* layer, const std::string& classId, const std::string& name,
           bool generated, int kind, IComponent* component)
    : Node(widget, layer, classId, name, generated, kind, feature::DesignHelper(component)) {}

namespace {

// The one user-data slot the nodes take. Qt deletes a widget's user data at its end, after the
// widget's children are gone.
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
uint nodeSlot() {
    static const uint slot = QObject::registerUserData();
    return slot;
}

void holdInSlot(QObject* object, Node* node) {
    object->setUserData(nodeSlot(), node);
}

Node* heldInSlot(const QObject* object) {
    return static_cast<Node*>(object->userData(nodeSlot()));
}
QT_WARNING_POP

// A watcher is no child that a widget's own handlers or layouts look at: it joins its widget
// without the child event, which would go through the application's notify and the widget's
// whole event chain.
void joinWithoutChildEvent(QObject* child, QWidget* widget) {
    const bool heard = !widget->testAttribute(Qt::WA_NoChildEventsFromChildren);
    if (heard) widget->setAttribute(Qt::WA_NoChildEventsFromChildren, true);
    child->setParent(widget);
    if (heard) widget->setAttribute(Qt::WA_NoChildEventsFromChildren, false);
}

// Room for the blocks of a large form's nodes: more than that go back to the heap.
constexpr std::size_t kMostKeptNodeBlocks = 4096;

// Under the address checker every node goes back to the heap, where a use after its end is seen.
#ifdef KIV_ADDRESS_CHECKER
constexpr bool kKeepsNodeBlocks = false;
#else
constexpr bool kKeepsNodeBlocks = true;
#endif

// Trivial, so it is there until the library goes, also after its drain has run.
struct KeptNodeBlocks {
    void* blocks[kMostKeptNodeBlocks];
    std::size_t count;
    bool closed;
    bool drains;
};
KeptNodeBlocks keptNodeBlocks;

// Gives the kept blocks back when the library goes; a node deleted later is freed at once.
struct KeptNodeBlocksDrain {
    ~KeptNodeBlocksDrain() {
        keptNodeBlocks.closed = true;
        while (keptNodeBlocks.count > 0)
            ::operator delete(keptNodeBlocks.blocks[--keptNodeBlocks.count]);
    }
};

}  // namespace

void* Node::operator new(std::size_t bytes) {
    KeptNodeBlocks& kept = keptNodeBlocks;
    if (kKeepsNodeBlocks && bytes == sizeof(Node) && kept.count > 0)
        return kept.blocks[--kept.count];
    return ::operator new(bytes);
}

void Node::operator delete(void* block, std::size_t bytes) noexcept {
    KeptNodeBlocks& kept = keptNodeBlocks;
    if (kKeepsNodeBlocks && block != nullptr && bytes == sizeof(Node) && !kept.closed &&
        kept.count < kMostKeptNodeBlocks) {
        if (!kept.drains) {
            kept.drains = true;
            static KeptNodeBlocksDrain drain;
            (void)drain;
        }
        kept.blocks[kept.count++] = block;
        return;
    }
    ::operator delete(block);
}

Node::Node(QWidget* widget, DesignLayer* layer, const std::string& classId, const std::string& name,
           bool generated, int kind, const feature::DesignHelper& helper)
    : widget_(widget), classId_(classId), helper_(helper), kind_(kind), layer_(layer) {
    if (widget_ != nullptr) {
        deleteOf(widget_);
        holdInSlot(widget_, this);
    }
    try {
        if (kind_ != kRoot) setName(name, generated);
        startsNamed_ = record_ != nullptr;
        if (layer_ != nullptr && kind_ != kRoot) layer_->nodeAdded(this);
    } catch (...) {
        // The node never was: the widget must not keep it, nor the layer know it.
        if (widget_ != nullptr) holdInSlot(widget_, nullptr);
        if (layer_ != nullptr) layer_->nodeDestroyed(this);
        throw;
    }
}

Node::~Node() {
    // Deleted by Qt, the widget is gone; through deleteOf, it let the node go.
    widget_ = nullptr;
    if (layer_ != nullptr) layer_->nodeDestroyed(this);
}

void Node::forgetLayer() {
    layer_ = nullptr;
    record_ = nullptr;
}

Node* Node::of(const QObject* object) {
    return object != nullptr ? heldInSlot(object) : nullptr;
}

void Node::deleteOf(QObject* object) {
    Node* node = of(object);
    if (node == nullptr) return;
    holdInSlot(object, nullptr);
    delete node;
}

PageSwitchWatcher::PageSwitchWatcher(QWidget* container) {
    joinWithoutChildEvent(this, container);
}

void PageSwitchWatcher::onCurrentChanged(int) {
    if (Node* node = Node::of(parent())) node->onContainerCurrentPageChanged();
}

namespace {

constexpr std::string_view kStartGeometry = "Geometry";
constexpr std::string_view kStartLabel = "Label";

}  // namespace

const Node::PropertyNames& Node::propertyNames() const {
    static const PropertyNames kNone;
    static const PropertyNames kNamedStart{std::string(kStartGeometry), std::string(kStartLabel)};
    if (propertyNames_ != nullptr) return *propertyNames_;
    return startsNamed_ ? kNamedStart : kNone;
}

void Node::notePropertySet(const std::string& name) {
    // The shared start already holds its two names: no set to search.
    if (propertyNames_ == nullptr && startsNamed_ &&
        (name == kStartGeometry || name == kStartLabel)) {
        return;
    }
    const PropertyNames& known = propertyNames();
    if (known.count(name) != 0) return;
    if (propertyNames_ == nullptr) propertyNames_ = std::make_unique<PropertyNames>(known);
    propertyNames_->insert(name);
}

std::string Node::path() const {
    if (layer_ == nullptr || record_ == nullptr) return std::string();
    return recordPath(layer_->definition(), *record_);
}

Node* Node::parentNode() const {
    if (layer_ == nullptr) return nullptr;
    QObject* surface = layer_->surface();
    for (QObject* up = widget_ != nullptr ? widget_->parent() : nullptr; up != nullptr;
         up = up->parent()) {
        if (Node* node = Node::of(up)) return node;
        if (up == surface) break;
    }
    return nullptr;
}

bool Node::setName(const std::string& name, bool generated) {
    // The stem is made only where a name is generated or a clash renames.
    const std::size_t stemSize = nameStemSize(name);
    if (layer_ == nullptr || stemSize == 0) return false;
    Node* parent = parentNode();
    if (parent == nullptr || parent->record_ == nullptr) return false;
    data::Record& parentRecord = *parent->record_;
    const auto taken = [&](const std::string& c) { return parentRecord.at(c).isValid(); };
    const auto stem = [&] { return name.substr(0, stemSize); };
    std::string chosen = name;
    if (generated) {
        chosen = layer_->generatedName(stem());
    } else if (const data::Record& holder = parentRecord.at(name);
               holder.isValid() && &holder != record_) {
        chosen = firstFreeName(stem(), taken);
    }
    if (record_ != nullptr) {
        const std::string oldPath = path();
        const std::string oldName = record_->keyword();
        if (&record_->parent() == &parentRecord) {
            if (chosen != oldName && parentRecord.at(chosen).isValid()) return false;
        } else {
            if (!record_->parent().takeout(*record_)) return false;
            if (taken(chosen)) chosen = firstFreeName(stem(), taken);
            parentRecord.pushWithoutClone(*record_);
        }
        record_->setKeyword(chosen);
        layer_->nodeRenamed(oldName, chosen);
        layer_->tabOrder().renameEntry(oldPath, path());
    } else {
        // A copy of the layer's record for the class under the name: one block, its values
        // copied as they are.
        record_ =
            &parentRecord.push(layer_->nodeRecordTemplate(classId_, nodeNumber(this)), chosen);
        layer_->nodeNamed(this, *record_);
        layer_->tabOrder().addNode(this);
    }
    adoptComponentName(parent, chosen);
    layer_->sceneWidgetRenamed(this);
    return true;
}

void Node::adoptComponentName(Node* parent, const std::string& name) {
    IComponent* mine = component();
    IComponent* theirs = parent != nullptr ? parent->component() : nullptr;
    if (mine == nullptr || theirs == nullptr || mine == theirs) return;
    if (mine->parent() != theirs) {
        mine->setParent(nullptr);
        mine->setKeyword(name);
        mine->setParent(theirs);
    } else {
        mine->setKeyword(name);
    }
}

bool Node::moveTo(Node* target) {
    QWidget* mine = widget();
    QWidget* into = target != nullptr ? target->widget() : nullptr;
    if (layer_ == nullptr || mine == nullptr || into == nullptr || record_ == nullptr ||
        mine->parentWidget() == into || target->record_ == nullptr) {
        return false;
    }
    if (auto* splitter = qobject_cast<QSplitter*>(into)) {
        const QList<int> sizes = splitter->sizes();
        int total = 0;
        for (int size : sizes) total += size;
        mine->setParent(splitter);
        splitter->addWidget(mine);
        const int each = total / splitter->count();
        QList<int> even;
        for (int i = 0; i < splitter->count(); ++i) even.append(each);
        splitter->setSizes(even);
    } else {
        mine->setParent(into);
    }
    const std::string oldPath = path();
    const std::string oldName = record_->keyword();
    data::Record& targetRecord = *target->record_;
    std::string chosen = oldName;
    if (targetRecord.at(oldName).isValid()) {
        chosen = firstFreeName(nameStem(oldName),
                               [&](const std::string& c) { return targetRecord.at(c).isValid(); });
    }
    adoptComponentName(target, chosen);
    record_->parent().takeout(*record_);
    record_->setKeyword(chosen);
    targetRecord.pushWithoutClone(*record_);
    layer_->nodeRenamed(oldName, chosen);
    const std::string newPath = path();
    layer_->tabOrder().renameEntry(oldPath, newPath);
    layer_->sceneWidgetRenamed(this);
    layer_->markModified();
    layer_->sendRenamed(oldPath, newPath);
    return true;
}

void Node::remove() {
    if (layer_ != nullptr && record_ != nullptr) layer_->postRemovedNodes(*record_);
    QWidget* mine = widget();
    if (kind_ == kSpacer && spacerItem_ != nullptr && mine != nullptr &&
        mine->parentWidget() != nullptr && mine->parentWidget()->layout() != nullptr) {
        QLayout* layout = mine->parentWidget()->layout();
        layout->removeItem(spacerItem_);
        layout->update();
        delete spacerItem_;
        spacerItem_ = nullptr;
    }
    if (mine != nullptr) mine->deleteLater();
    helper_.release();
}

void Node::onContainerCurrentPageChanged() {
    if (layer_ == nullptr || layer_->mode() != DesignLayer::kDesignMode) return;
    layer_->clearSelection();
    layer_->select(this);
    layer_->sendSelected(path());
}

unsigned long long nodeNumber(const Node* node) {
    return static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(node));
}

QWidget* widgetOfComponent(IComponent* component) {
    return component != nullptr
               ? reinterpret_cast<QWidget*>(static_cast<uintptr_t>(component->owner()))
               : nullptr;
}

IComponent* designComponentOf(const Feature& helper) {
    IComponent* component = helper.component();
    return component != nullptr ? component->getPlug("designUiComponent") : nullptr;
}

}  // namespace kiv::gui::ui
