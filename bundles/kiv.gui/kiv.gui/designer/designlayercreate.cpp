// Creating designed widgets, adding them by path, adopting existing components and placing
// them in their parents: freely, in a box layout, or as a page of a page container.

#include <QBoxLayout>
#include <QScopedValueRollback>
#include <QSpacerItem>
#include <QWidget>
#include <algorithm>
#include <optional>

#include "kiv.gui/container/iframes.h"
#include "kiv.gui/container/ipagecontainers.h"
#include "kiv.gui/container/isplitter.h"
#include "kiv.gui/container/iwidgetcontainer.h"
#include "kiv.gui/designer/designlayer.h"
#include "kiv.gui/designer/node.h"
#include "kiv.gui/designer/nodenames.h"
#include "kiv.gui/designer/spacerwidget.h"
#include "kiv.gui/designer/taborder.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"

namespace kiv::gui::ui {

namespace {

DesignLayer::DesignKind findDesignKind(IComponent* designed) {
    if (ITabWidget::cast(designed) != nullptr) return {kTabWidget, "TabWidget1", true};
    if (IStackedWidget::cast(designed) != nullptr) return {kStackedWidget, "StackWidget1", true};
    if (ISplitter::cast(designed) != nullptr) return {kSplitter, "Splitter1", true};
    if (IToolBox::cast(designed) != nullptr) return {kToolBox, "ToolBox1", true};
    if (IGroupBox::cast(designed) != nullptr) return {kGroupBox, "GroupBox1", true};
    if (IWidgetContainer::cast(designed) != nullptr) return {kContainer, "Widget1", false};
    if (IFrameContainer::cast(designed) != nullptr) return {kContainer, "FrameWidget1", false};
    if (IWidget::cast(designed) != nullptr) return {kPlainWidget, "Widget1", false};
    return {};
}

void connectPaint(IComponent* component, IComponent* owner) {
    if (component == nullptr || owner == nullptr) return;
    connectSignal(component, EventId(kPaintEventSignal.id, kPaintEventSignal.key), owner,
                  "onLayoutWidgetPaint", false);
}

// What a designed container gets in design mode: a page container follows its page switches;
// a group box or widget container sends its paint events to the owner and, with the drop
// marker, takes drops (so does a frame container).
void designContainer(QWidget* widget, Node* node, IComponent* component, IComponent* owner) {
    switch (node->kind()) {
        case kTabWidget:
        case kStackedWidget:
        case kToolBox:
            QObject::connect(widget, SIGNAL(currentChanged(int)), new PageSwitchWatcher(widget),
                             SLOT(onCurrentChanged(int)));
            break;
        case kGroupBox:
        case kContainer:
            if (IFrameContainer::cast(component) == nullptr) connectPaint(component, owner);
            if (implementsAcceptDrops(widget)) widget->setAcceptDrops(true);
            break;
        default:
            break;
    }
}

}  // namespace

const DesignLayer::DesignKind& DesignLayer::designKindOf(IComponent* designed) {
    static const DesignKind kNone;
    if (designed == nullptr) return kNone;
    const std::string& className = designed->metaObject().componentClass();
    auto known = kinds_.find(className);
    if (known == kinds_.end()) known = kinds_.emplace(className, findDesignKind(designed)).first;
    return known->second;
}

Node* DesignLayer::createNodeFor(QWidget* widget, const feature::DesignHelper& created,
                                 IComponent* designed, const std::string& classId,
                                 const DesignKind& kind, const std::string& name, bool generated) {
    if (kind.kind == 0) return nullptr;
    // The name as given, without a copy; the kind's default only where none is.
    std::string byKind;
    if (name.empty()) byKind = kind.name;
    auto* node = new Node(widget, this, classId, name.empty() ? byKind : name,
                          generated || name.empty(), kind.kind, created);
    if (kind.kind == kStackedWidget || kind.kind == kSplitter) addContainerFrame(node);
    if (mode_ != kDesignMode) return node;
    giveDesignTreatment(widget);
    designContainer(widget, node, designed, owner_);
    if (kind.kind == kPlainWidget) {
        watchInnerWidgets(widget);
        widget->setFocusPolicy(Qt::NoFocus);
        if (implementsAcceptDrops(widget)) {
            widget->setAcceptDrops(true);
        } else {
            // Drops go to the container below; keys reach the layer.
            widget->setAcceptDrops(false);
            widget->setFocusProxy(this);
        }
    }
    return node;
}

QWidget* DesignLayer::createDesignWidget(QWidget* parent, const std::string& classId,
                                         const QPoint& at, int width, int height,
                                         const data::Record& data, const std::string& name,
                                         bool generated) {
    Node* node = createDesignNode(Node::of(parent), parent, classId, at, width, height, data, name,
                                  generated);
    return node != nullptr ? node->widget() : nullptr;
}

Node* DesignLayer::createDesignNode(Node* parentNode, QWidget* parent, const std::string& classId,
                                    const QPoint& at, int width, int height,
                                    const data::Record& data, const std::string& name,
                                    bool generated) {
    // Made under its parent component: a widget component then builds its Qt widget under the
    // parent's instead of as a window moved there afterwards.
    IComponent* parentComponent = parentNode != nullptr ? parentNode->component() : nullptr;
    IComponent* created = createComponent(classId, parentComponent);
    if (created == nullptr) return nullptr;
    feature::DesignHelper helper(unboundHelper_);
    if (!helper.____attach(created)) {
        created->release();
        return nullptr;
    }
    // The helper may write to its sample (a scripted one can): given data goes as a copy; without
    // it, the layer's empty record, made empty again below if the helper wrote to it.
    std::optional<data::Record> given;
    if (data.isValid()) given.emplace().copyFrom(data, true);
    data::Record* sample = given ? &*given : noSample_.get();
    bool byUser = !loading_;
    int mode = mode_;
    IComponent* designed = nullptr;
    bool inner = false;
    void* args[] = {
        ProcArgs::countSlot(7), &width, &height, sample, &byUser, &mode, &designed, &inner};
    static const std::string kCreateForUiDesign = "createForUiDesign";
    const RESULT made = helper.kpc(kCreateForUiDesign, args);
    if (sample == noSample_.get() &&
        (sample->count() != 0 || sample->propertyStamp() != 0 || !sample->keyword().empty()))
        noSample_ = std::make_unique<data::Record>();
    QWidget* widget = made == RESULT_OK ? widgetOfComponent(designed) : nullptr;
    const DesignKind& kind = designKindOf(widget != nullptr ? designed : nullptr);
    if (kind.kind == 0) {
        // A designed component of its own goes as well as the one created.
        if (designed != nullptr && designed != created) designed->release();
        created->release();
        return nullptr;
    }
    if (designed != created) designed->setParent(created);
    // A widget of a window kind made under its parent becomes its child here, as one moved in.
    if (widget->parentWidget() != parent || widget->isWindow()) widget->setParent(parent);
    Node* node = createNodeFor(widget, helper, designed, classId, kind, name, generated);
    if (node == nullptr) {
        created->release();
        return nullptr;
    }
    made_.emplace_back(helper);
    // The helper gave the size: a widget it already sized in place is only marked placed, as a
    // move does. One never resized keeps its default geometry, which a show would adjust.
    const QRect placed(at, QSize(width, height));
    if (widget->testAttribute(Qt::WA_Resized) && widget->geometry() == placed) {
        widget->setAttribute(Qt::WA_Moved);
    } else {
        widget->setGeometry(placed);
    }
    // Under a parent not shown yet the widget is not hidden: it shows, and is polished, with
    // its parent. Under a shown parent (or hidden by its component) it is shown now.
    if (widget->isHidden()) widget->show();
    if (inner) registerChildComponents(widget, kind.innerNotMovable);
    return node;
}

bool DesignLayer::registerComponent(IComponent* component, bool notMovable) {
    QWidget* widget = widgetOfComponent(component);
    if (widget == nullptr) return false;
    const DesignKind& kind = designKindOf(component);
    if (kind.kind == 0) return false;
    std::string name = kind.name;
    if ((kind.kind == kContainer || kind.kind == kPlainWidget) && !component->keyword().empty()) {
        name = component->keyword();
    }
    auto* node = new Node(widget, this, component->metaObject().componentClass(), name, true,
                          kind.kind, component);
    if (kind.kind == kStackedWidget || kind.kind == kSplitter) addContainerFrame(node);
    if (kind.kind == kGroupBox || kind.kind == kContainer || kind.kind == kPlainWidget) {
        node->setFree(false);
    }
    if (mode_ == kDesignMode) {
        giveDesignTreatment(widget);
        designContainer(widget, node, component, owner_);
        if (kind.kind == kPlainWidget) {
            widget->setAcceptDrops(implementsAcceptDrops(widget));
            watchInnerWidgets(widget);
        }
    }
    node->setMovable(!notMovable);
    return true;
}

bool DesignLayer::registerChildComponents(QWidget* widget, bool notMovable) {
    bool any = false;
    for (QObject* child : widget->children()) {
        auto* inner = qobject_cast<QWidget*>(child);
        if (inner == nullptr || Node::of(inner) != nullptr) continue;
        if (IWidget* component = componentOfWidget(inner)) {
            any = registerChildComponents(inner, false) || any;
            any = registerComponent(component, notMovable) || any;
        } else {
            any = registerChildComponents(inner, notMovable) || any;
        }
    }
    return any;
}

Node* DesignLayer::createDefinedNode(Node* parentNode, const std::string& classId,
                                     const std::string& name) {
    return createDesignNode(parentNode, parentNode->widget(), classId, QPoint(0, 0), 100, 100,
                            data::Record::nil(), name, false);
}

void DesignLayer::removeMadeComponent(IComponent* component) {
    for (auto it = made_.begin(); it != made_.end(); ++it) {
        if (it->component() == component) {
            it->release();
            made_.erase(it);
            return;
        }
    }
}

void DesignLayer::releaseMadeComponents() {
    forgetSceneNodes();
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) it->release();
    made_.clear();
}

bool DesignLayer::resolveParent(const std::string& path, Node*& parentNode, QWidget*& parent,
                                std::string& name) const {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos) return false;
    parentNode = nodeAt(path.substr(0, dot));
    parent = parentNode != nullptr ? parentNode->widget() : nullptr;
    name = path.substr(dot + 1);
    return parent != nullptr;
}

void DesignLayer::applyProperties(Node* node, const data::Record& properties, bool adopting) {
    const bool view = adopting && node->component() != nullptr &&
                      node->component()->as("kiv.gui.IUiView") != nullptr;
    for (unsigned i = 0; i < properties.count(); ++i) {
        const data::Record& property = properties.const_at(i);
        if (adopting && (property.keyword() == "____component" ||
                         (view && property.keyword() == "StyleSheet"))) {
            continue;
        }
        applyNodeProperty(node, property);
    }
}

bool DesignLayer::addSpacer(QWidget* parent, int index, const data::Record& properties,
                            const std::string& name) {
    auto* box = parent != nullptr ? qobject_cast<QBoxLayout*>(parent->layout()) : nullptr;
    if (box == nullptr) return false;
    if (index < 0 || index >= box->count()) {
        box->addStretch(0);
        index = box->count() - 1;
    } else {
        box->insertStretch(index, 0);
    }
    QSpacerItem* item = box->itemAt(index)->spacerItem();
    if (item == nullptr) return false;
    auto* spacer = new SpacerWidget(parent, box, item, this, name);
    if (spacer->node() == nullptr) return false;
    if (mode_ == kDesignMode) {
        spacer->setGeometry(item->geometry());
        giveDesignTreatment(spacer);
        spacer->show();
    } else {
        spacer->hide();
    }
    applyProperties(spacer->node(), properties, false);
    return true;
}

bool DesignLayer::addComponent(const std::string& path, const ItemInfo& what,
                               const data::Record& properties, int index, IComponent*& created) {
    created = nullptr;
    Node* parentNode = nullptr;
    QWidget* parent = nullptr;
    std::string key;
    if (!resolveParent(path, parentNode, parent, key)) return false;
    // A stored component without an id is named by its key, unless the key has no stem (digits
    // alone name nothing); a spacer takes a fresh name.
    std::string name;
    properties.getValueByName("id", name);
    if (name.empty() && what.classId != kSpacerClass && nameStemSize(key) != 0) name = key;
    return addNamedComponent(parentNode, path, name, what.classId, properties, index, created);
}

bool DesignLayer::addNamedComponent(Node* parentNode, const std::string& path,
                                    const std::string& name, const std::string& classId,
                                    const data::Record& properties, int index, IComponent*& created,
                                    Node** added) {
    const QScopedValueRollback<bool> loading(loading_, true);
    created = nullptr;
    QWidget* parent = parentNode->widget();
    if (classId == kSpacerClass) return addSpacer(parent, index, properties, name);
    Node* node = createDefinedNode(parentNode, classId, name);
    if (node == nullptr) return false;
    QWidget* widget = node->widget();
    if (parentNode == root_ && !scenePath_.empty() && path == scenePath_ &&
        (classId == "kiv.gui.WidgetContainer" || classId == "kiv.gui.GroupBox")) {
        sceneWidget_ = widget;
        node->setFree(false);
    }
    created = node->component();
    applyProperties(node, properties, false);
    if (mode_ == kDesignMode) {
        connectSignal(designComponentOf(node->helper()),
                      EventId(kPropertyChangedSignal.id, kPropertyChangedSignal.key), owner_,
                      "onChildPropertyChanged", false);
    }
    placeInParent(node, parent, parentNode, index);
    stayOnTop();
    if (added != nullptr) *added = node;
    return true;
}

bool DesignLayer::adoptComponent(const std::string& path, const Feature& helper,
                                 const data::Record& properties, int index) {
    const QScopedValueRollback<bool> loading(loading_, true);
    Node* parentNode = nullptr;
    QWidget* parent = nullptr;
    std::string name;
    if (!resolveParent(path, parentNode, parent, name)) return false;
    std::string wanted;
    if (properties.getValueByName("id", wanted) && !wanted.empty()) name = wanted;
    IComponent* designed = designComponentOf(helper);
    QWidget* widget = IWidget::cast(designed) != nullptr ? widgetOfComponent(designed) : nullptr;
    if (widget == nullptr) return false;
    widget->setParent(parent);
    if (parentNode->component() != nullptr && designed != parentNode->component()) {
        designed->setParent(parentNode->component());
    }
    // The node the widget held goes as the new one takes its place.
    auto* node = new Node(widget, this, designed->metaObject().componentClass(),
                          name.empty() ? std::string("Widget1") : name, name.empty(), kAdopted,
                          helper.component());
    widget->show();
    if (mode_ == kDesignMode) giveDesignTreatment(widget);
    if (parentNode == root_ && !scenePath_.empty() && path == scenePath_) {
        sceneWidget_ = widget;
        if (mode_ == kDesignMode) node->setFree(false);
    }
    applyProperties(node, properties, true);
    placeInParent(node, parent, parentNode, index);
    stayOnTop();
    return true;
}

void DesignLayer::placeInParent(Node* node, QWidget* parent, Node* parentNode, int index) {
    QWidget* widget = node->widget();
    auto* box = qobject_cast<QBoxLayout*>(parent->layout());
    if (box != nullptr && (parentNode->kind() == kContainer || parentNode->kind() == kGroupBox)) {
        // The layout's sizes are those of the styled widget.
        widget->ensurePolished();
        box->insertWidget(index < 0 ? -1 : index, widget, 0);
        node->setFree(false);
        const QSize minimum = box->minimumSize();
        parent->resize(std::max(parent->width(), minimum.width()),
                       std::max(parent->height(), minimum.height()));
        return;
    }
    IComponent* child = node->component();
    IComponent* holder = parentNode->component();
    if (child == nullptr || holder == nullptr || holder == owner_) return;
    if (IWidgetContainer* container = IWidgetContainer::cast(child)) {
        feature::DesignPageContainer pages(holder);
        if (pages.isValid()) container->setPageContainer(pages.component());
    }
    std::wstring label;
    if (IWidget* shown = IWidget::cast(child)) shown->label(label);
    if (ITabWidget* tabs = ITabWidget::cast(holder)) {
        tabs->addTab(label, child, false, nullptr);
    } else if (IToolBox* box = IToolBox::cast(holder)) {
        box->addItem(label, child, nullptr);
    } else if (IStackedWidget* stack = IStackedWidget::cast(holder)) {
        stack->addWidget(child);
    } else if (ISplitter* splitter = ISplitter::cast(holder)) {
        splitter->addWidget(child);
    } else {
        return;
    }
    node->setFree(false);
}

}  // namespace kiv::gui::ui
