/*
 * Keeps a designed scene's definition record tree, its live nodes, the names in use and the
 * selection in step with one another. A record leads to its node through the number in its "node"
 * value and the live_ map, while a node holds its record directly. Paths from the UI view are
 * resolved in the definition first and then to a node, with the last hit cached. Nodes report when
 * they are added, named, renamed and destroyed, and those handlers update names, caches, tab order
 * and selection, because much of that state holds raw node pointers. The owner hears of changes
 * through signals emitted at once, or through records handed to add_runlater.
 */
#include "kiv.gui/designer/designlayer.h"

#include <QDateTimeEdit>
#include <QLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBox>
#include <algorithm>
#include <charconv>

#include "kiv.gui/container/iframes.h"
#include "kiv.gui/container/iwidgetcontainer.h"
#include "kiv.gui/designer/bandcache.h"
#include "kiv.gui/designer/node.h"
#include "kiv.gui/designer/nodemenus.h"
#include "kiv.gui/designer/nodenames.h"
#include "kiv.gui/designer/taborder.h"
#include "kiv.gui/designersignals.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/binder.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procargs.h"
#include "kiv/data/variant.h"

namespace kiv::gui::ui {

namespace {

// Without an owner the notification is dropped, so a layer that has none yet can still be edited.
void postRecord(IComponent* owner, const data::Record& record) {
    if (owner == nullptr) return;
    const data::Variant value(record);
    add_runlater(owner, &value);
}

bool isLayoutContainer(IComponent* component) {
    return IWidgetContainer::cast(component) != nullptr ||
           IFrameContainer::cast(component) != nullptr || IGroupBox::cast(component) != nullptr;
}

}  // namespace

// TabOrder and NodeMenus receive a layer whose later members, among them owner_, surface_ and
// live_, are not yet initialized, so their constructors must not read those.
DesignLayer::DesignLayer(QWidget* surface, IComponent* owner)
    : QWidget(surface),
      tabOrder_(std::make_unique<TabOrder>(this)),
      nodeMenus_(std::make_unique<NodeMenus>(this)),
      owner_(owner),
      surface_(surface) {
    for (Action& action : layoutActions_) action.create(std::string(), L"", nullptr, "");
    saveAction_.create(std::string(), L"", nullptr, "");
    // Mouse events fall through to the designed widgets beneath; the filter installed by
    // giveDesignTreatment catches them there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    bandCache_ = std::make_unique<BandCache>(surface, this);
    // In name order: each value goes after the last one without a search.
    nodeTemplate_.setValueByName("_component", nodeTemplateClass_);
    nodeTemplate_.setValueByName("_iconid", std::string());
    nodeTemplate_.setValueByName("_template", std::string());
    nodeTemplate_.setValueByName("node", 0ULL);
    // Taken once all four names are in, so that no insertion follows that might move the value it
    // points to.
    nodeTemplateNumber_ = &nodeTemplate_.getValueByName("node");
    updateGripPolygon();
    // Comes after the actions are created, since it sets their enabled state. With no selection
    // and no scene widget yet, the two make-layout actions are on and the other four off.
    updateLayoutActions();
}

DesignLayer::~DesignLayer() {
    nodeMenus_.reset();
    // Tells the nodes still alive that the layer is going, so that they do not report to it
    // afterwards. forgetLayer must leave live_ alone, because this loop is iterating it.
    for (auto& item : live_) item.second->forgetLayer();
    live_.clear();
    saveAction_.destroy();
    for (auto it = layoutActions_.rbegin(); it != layoutActions_.rend(); ++it) it->destroy();
}

// If there is no root yet, createRoot later hands the stored owner to the new root node.
void DesignLayer::setOwner(IComponent* owner) {
    owner_ = owner;
    if (root_ != nullptr) root_->bindComponent(owner);
}

// Does nothing while a root exists. The root's record is a child "scene" of the definition, and
// its address is kept in rootRecord_: path lookups recognise the root by that address, not by a
// "node" value.
void DesignLayer::createRoot() {
    if (root_ != nullptr || surface_ == nullptr) return;
    root_ = new Node(surface_, this, "kiv.gui.UiView", "scene", false, kRoot, owner_);
    data::Record& record = definition_.push("scene");
    record.setValueByName("_component", std::string("kiv.gui.UiView"));
    record.setValueByName("_template", std::string());
    record.setValueByName("_iconid", std::string());
    live_[nodeNumber(root_)] = root_;
    holdName("scene");
    rootRecord_ = &record;
    root_->bindRecord(&record);
}

void DesignLayer::setMode(int mode) {
    mode_ = mode;
    // Set again on each change, as the layer must stay out of the pointer's way whenever it is
    // shown.
    setAttribute(Qt::WA_TransparentForMouseEvents, mode == kDesignMode);
    setVisible(mode == kDesignMode);
    if (mode == kDesignMode) raise();
}

void DesignLayer::stayOnTop() {
    // Outside design mode it is hidden, and raised when shown again.
    if (mode_ == kDesignMode) raise();
}

// The node is entered in live_ before the signal goes out, so a receiver that asks the layer about
// it can already find it.
void DesignLayer::nodeAdded(Node* node) {
    live_[nodeNumber(node)] = node;
    bandCache_->invalidate();
    emitUiDesignerAdded(owner_, owner_, std::string());
}

void DesignLayer::nodeNamed(Node*, data::Record& record) {
    holdName(record.keyword());
}

void DesignLayer::nodeRenamed(const std::string& oldName, const std::string& newName) {
    // Renamed or moved: its path, and those below it, changed.
    forgetLookedUpPath();
    if (oldName == newName) return;
    releaseName(oldName);
    holdName(newName);
}

// Names are counted because the same keyword can occur more than once in the definition; only the
// first use can affect the number hints. Example: generatedName answered "button4" and left the
// hint at 4; holding "button4" moves it to 5. If "button2" was released in between, the hint is 2,
// no longer equals 4, and stays.
void DesignLayer::holdName(const std::string& name) {
    if (++names_[name] != 1) return;
    // The name generated last is taken: its stem's next free number is above it.
    if (lastGenerated_.hint != nullptr && *lastGenerated_.hint == lastGenerated_.number &&
        name == lastGenerated_.name) {
        *lastGenerated_.hint += 1;
    }
}

// The name becomes free only when its last use goes; an unknown name is ignored. The stem's hint
// is then lowered if needed: with the hint at 6, releasing "button3" sets it to 3, so "button3" is
// the next name generated.
void DesignLayer::releaseName(const std::string& name) {
    auto held = names_.find(name);
    if (held == names_.end() || --held->second > 0) return;
    names_.erase(held);
    const std::string stem = nameStem(name);
    if (stem.size() == name.size() || stem.empty()) return;
    // Eighteen digits always fit an unsigned long long, so stoull cannot overflow. A longer number
    // is cut to a smaller value, which can only set the hint too low; generatedName then tries
    // more candidates but still skips names in use.
    const unsigned long long number = std::stoull(name.substr(stem.size()).substr(0, 18));
    auto hint = freeFrom_.find(stem);
    if (hint != freeFrom_.end() && number < hint->second) hint->second = number;
}

// Does not reserve the name: until holdName is called for it, a second call with the same stem
// answers the same name. The candidate is built in lastGenerated_.name, where holdName later
// compares it.
std::string DesignLayer::generatedName(const std::string& stem) {
    auto hint = freeFrom_.find(stem);
    if (hint == freeFrom_.end()) hint = freeFrom_.emplace(stem, 1).first;
    std::string& candidate = lastGenerated_.name;
    char digits[24];
    for (unsigned long long n = std::max(hint->second, 1ULL);; ++n) {
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        candidate.assign(stem).append(digits, end);
        if (!nameInUse(candidate)) {
            // The hint stays at n and not n + 1, because the name is still free; holdName moves it
            // on once the name is taken.
            hint->second = n;
            lastGenerated_.hint = &hint->second;
            lastGenerated_.number = n;
            return candidate;
        }
    }
}

// Works from the leaves up and leaves the record in its parent; nodeDestroyed detaches it
// afterwards. Nodes below forget their records here, so one that is destroyed later does not drop
// its record a second time.
void DesignLayer::dropRecord(data::Record& record) {
    forgetLookedUpPath();
    for (unsigned i = 0; i < record.count(); ++i) dropRecord(record.at(i));
    if (Node* node = liveNode(record)) node->forgetRecord();
    releaseName(record.keyword());
}

// Clears each place where the layer may still point to the node. A new member that stores node
// pointers has to be cleared here and in forgetSceneNodes.
void DesignLayer::nodeDestroyed(Node* node) {
    forgetLookedUpPath();
    bandCache_->invalidate();
    if (containerFrames_.erase(node) != 0) update();
    tabOrder_->removeNode(node);
    takeOutOfSelection(node);
    if (dropNode_ == node) dropNode_ = nullptr;
    if (handleNode_ == node) resetHandle();
    // The pointer is taken first, because dropRecord makes the node forget its record while
    // removeFromParent still needs it.
    if (data::Record* record = node->record()) {
        dropRecord(*record);
        record->removeFromParent();
    }
    // Must follow dropRecord, which finds the node through live_.
    live_.erase(nodeNumber(node));
    if (node == root_) root_ = nullptr;
}

const data::Record& DesignLayer::nodeRecordTemplate(const std::string& classId,
                                                    unsigned long long number) {
    // A run of nodes of one class rewrites only the number; the class value is replaced just when
    // it differs from the last one asked for.
    if (classId != nodeTemplateClass_) {
        nodeTemplateClass_ = classId;
        nodeTemplate_.setValueByName("_component", classId);
    }
    nodeTemplateNumber_->set(number);
    return nodeTemplate_;
}

void DesignLayer::forgetSceneNodes() {
    // Every node goes: one step instead of a record, a name and a renumbering per node.
    tabOrder_->clear();
    clickOrder_.clear();
    selected_.clear();
    containerFrames_.clear();
    dropNode_ = nullptr;
    if (handleNode_ != nullptr) resetHandle();
    forgetLookedUpPath();
    bandCache_->invalidate();
    // Notes whether the loop meets the root, so that the root returns to the cleared map only if
    // it was there before.
    bool rootLive = false;
    for (auto& item : live_) {
        if (item.second == root_) {
            rootLive = true;
        } else {
            item.second->forgetLayer();
        }
    }
    live_.clear();
    if (rootLive) live_.emplace(nodeNumber(root_), root_);
}

// Going by number instead of a stored pointer means that a record which outlasts its node yields
// null, not a stale pointer. Null is also the answer for an invalid record or one without a "node"
// value.
Node* DesignLayer::liveNode(const data::Record& record) const {
    unsigned long long number = 0;
    if (!record.isValid() || !record.getValueByName("node", number)) return nullptr;
    auto found = live_.find(number);
    return found != live_.end() ? found->second : nullptr;
}

// Only hits are cached. A path that fails is looked up again the next time, so a node added there
// later is found.
Node* DesignLayer::nodeAt(const std::string& path) const {
    if (lookedUp_.node != nullptr && path == lookedUp_.path) return lookedUp_.node;
    const data::Record& record = recordAtPath(definition_, path);
    if (!record.isValid()) return nullptr;
    Node* node = &record == rootRecord_ ? root_ : liveNode(record);
    if (node != nullptr) {
        lookedUp_.path = path;
        lookedUp_.node = node;
    }
    return node;
}

void DesignLayer::forgetLookedUpPath() {
    // The path text stays behind, which is why nodeAt tests the node pointer before it compares
    // paths.
    lookedUp_.node = nullptr;
}

void DesignLayer::sceneWidgetRenamed(Node* node) {
    // The null test is needed: a node without a widget would otherwise equal an empty sceneWidget_
    // and overwrite scenePath_ with its own path.
    if (!sceneWidget_.isNull() && node->widget() == sceneWidget_) scenePath_ = node->path();
}

void DesignLayer::setSceneWidget(QWidget* widget, Node* node) {
    // This QPointer turns null by itself when the widget is destroyed; scenePath_ keeps its last
    // text.
    sceneWidget_ = widget;
    scenePath_ = node != nullptr ? node->path() : std::string();
}

// An edit may have moved a hidden widget, which tells no one.
void DesignLayer::markModified() {
    bandCache_->invalidate();
    // Changes made while loading do not count as edits to be saved.
    if (!loading_) saveAction_.setEnabled(true);
}

void DesignLayer::postRemoved(const std::string& path) {
    data::Record record("removed");
    record.setValueByName("path", path);
    postRecord(owner_, record);
}

// Has to run while the nodes are live and the records still in the definition, since both the
// check and the path depend on them. A record without a live node is not reported, but its
// children are still visited.
void DesignLayer::postRemovedNodes(const data::Record& record) {
    if (liveNode(record) != nullptr) postRemoved(recordPath(definition_, record));
    for (unsigned i = 0; i < record.count(); ++i) postRemovedNodes(record.const_at(i));
}

void DesignLayer::postModified(const std::string& path, const std::string& property) {
    data::Record record("modified");
    record.setValueByName("property", property);
    record.setValueByName("path", path);
    postRecord(owner_, record);
}

void DesignLayer::sendRenamed(const std::string& oldPath, const std::string& newPath) {
    emitUiDesignerRenamed(owner_, owner_, oldPath, newPath);
}

void DesignLayer::sendSelected(const std::string& path) {
    emitUiDesignerSelected(owner_, owner_, path);
}

// Without tracking, Qt delivers move events only while a button is down. Calling this twice for a
// widget is harmless, as Qt does not run the same filter object twice for one event.
void DesignLayer::giveDesignTreatment(QWidget* widget) {
    widget->setAttribute(Qt::WA_MouseTracking);
    widget->installEventFilter(this);
}

// Covers the inner widgets that exist at the time of the call, at any depth; the widget itself is
// not treated here. Children that are not widgets are skipped along with whatever is below them.
void DesignLayer::watchInnerWidgets(QWidget* widget) {
    if (qobject_cast<QListWidget*>(widget) == nullptr &&
        qobject_cast<QPlainTextEdit*>(widget) == nullptr &&
        qobject_cast<QDateTimeEdit*>(widget) == nullptr &&
        qobject_cast<QTextEdit*>(widget) == nullptr) {
        return;
    }
    std::vector<QWidget*> pending{widget};
    while (!pending.empty()) {
        QWidget* at = pending.back();
        pending.pop_back();
        for (QObject* child : at->children()) {
            auto* inner = qobject_cast<QWidget*>(child);
            if (inner == nullptr) continue;
            giveDesignTreatment(inner);
            pending.push_back(inner);
        }
    }
}

// Selection.

void DesignLayer::select(Node* node) {
    // selected_ and clickOrder_ must hold the same nodes: the set answers membership, ordered by
    // address, and the vector keeps the order of selection. The owner is not told; callers such as
    // selectByPath do that.
    if (node == nullptr || !selected_.insert(node).second) return;
    clickOrder_.push_back(node);
    updateLayoutActions();
    update();
}

void DesignLayer::takeOutOfSelection(Node* node) {
    auto at = std::find(clickOrder_.begin(), clickOrder_.end(), node);
    if (at != clickOrder_.end()) clickOrder_.erase(at);
    if (selected_.erase(node) != 0) updateLayoutActions();
}

void DesignLayer::clearSelection() {
    clickOrder_.clear();
    if (!selected_.empty()) {
        selected_.clear();
        updateLayoutActions();
    }
    update();
}

// The widget a layout command would act on: the node's own, or the current page of a tab widget or
// tool box. Null when there is no page, and for other kinds, splitters included.
QWidget* DesignLayer::targetContainer(Node* node) const {
    QWidget* widget = node->widget();
    switch (node->kind()) {
        case kPlainWidget:
        case kContainer:
        case kGroupBox:
            return widget;
        case kTabWidget: {
            auto* tabs = qobject_cast<QTabWidget*>(widget);
            return tabs != nullptr ? tabs->currentWidget() : nullptr;
        }
        case kToolBox: {
            auto* box = qobject_cast<QToolBox*>(widget);
            return box != nullptr ? box->currentWidget() : nullptr;
        }
        default:
            return nullptr;
    }
}

// Distinguishes one node, several siblings and no selection; a mixed selection leaves every flag
// false. With three nodes of which the second visited has another parent, alike stops at 1, which
// is not 3, so all six actions go off.
void DesignLayer::updateLayoutActions() {
    bool makeLayoutFlag = false;
    bool breakLayoutFlag = false;
    bool makeSplitterFlag = false;
    bool breakSplitterFlag = false;
    // How many selected nodes, from the first, are shown widgets of one parent.
    std::size_t alike = 0;
    QWidget* sharedParent = nullptr;
    for (Node* node : selected_) {
        QWidget* widget = node->widget();
        if (node->kind() == kSpacer || widget == nullptr || !widget->isVisible()) break;
        if (alike == 0) sharedParent = widget->parentWidget();
        if (widget->parentWidget() != sharedParent) break;
        ++alike;
    }
    if (!selected_.empty() && alike == selected_.size()) {
        if (alike == 1) {
            Node* node = *selected_.begin();
            // A splitter is its own content here because targetContainer answers null for it.
            QWidget* content = node->kind() == kSplitter ? node->widget() : targetContainer(node);
            // For a tab widget or tool box this is the page's node, not the selected one, so the
            // page's component decides whether a layout is possible.
            Node* contentNode = Node::of(content);
            IComponent* component = contentNode != nullptr ? contentNode->component() : nullptr;
            if (content != nullptr && node->kind() == kSplitter) {
                breakSplitterFlag = true;
            } else if (content != nullptr && isLayoutContainer(component)) {
                makeLayoutFlag = content->layout() == nullptr;
                breakLayoutFlag = content->layout() != nullptr;
            }
        } else {
            QWidget* parent = sharedParent;
            // Siblings already placed by a layout or a splitter cannot be gathered into a new
            // splitter.
            makeSplitterFlag = parent != nullptr && parent->layout() == nullptr &&
                               qobject_cast<QSplitter*>(parent) == nullptr;
        }
    } else if (selected_.empty()) {
        // With nothing selected the layout actions apply to the form itself: a scene widget can
        // only be broken up, and without one a layout can only be made.
        breakLayoutFlag = !sceneWidget_.isNull();
        makeLayoutFlag = sceneWidget_.isNull();
    }
    layoutActions_[kMakeHLayout].setEnabled(makeLayoutFlag);
    layoutActions_[kMakeVLayout].setEnabled(makeLayoutFlag);
    layoutActions_[kBreakLayout].setEnabled(breakLayoutFlag);
    layoutActions_[kMakeHSplitter].setEnabled(makeSplitterFlag);
    layoutActions_[kMakeVSplitter].setEnabled(makeSplitterFlag);
    layoutActions_[kBreakSplitter].setEnabled(breakSplitterFlag);
}

// Queries.

bool DesignLayer::classOfPath(const std::string& path, std::string& className,
                              std::string& classId) {
    const data::Record& record = recordAtPath(definition_, path);
    if (!record.isValid()) return false;
    // The root stands for the owner, so its class is the owner's and serves as both name and id.
    if (&record == rootRecord_) {
        className = owner_ != nullptr ? owner_->metaObject().componentClass() : std::string();
        classId = className;
        return true;
    }
    Node* node = liveNode(record);
    if (node == nullptr) return false;
    classId = node->classId();
    className =
        node->component() != nullptr ? node->component()->metaObject().componentClass() : classId;
    return true;
}

// No selection answers for the root. Only a selection of several nodes gives false, and the
// outputs are then left untouched.
bool DesignLayer::selectionInfo(std::string& path, std::string& className, std::string& classId) {
    if (selected_.empty()) {
        path = rootRecord_ != nullptr ? rootRecord_->keyword() : std::string("scene");
        className = owner_ != nullptr ? owner_->metaObject().componentClass() : std::string();
        classId = className;
        return true;
    }
    if (selected_.size() > 1) return false;
    Node* node = *selected_.begin();
    path = node->path();
    classId = node->classId();
    className =
        node->component() != nullptr ? node->component()->metaObject().componentClass() : classId;
    return true;
}

bool DesignLayer::propertyNamesOf(Node* node, std::vector<std::string>& out) const {
    out.assign(node->propertyNames().begin(), node->propertyNames().end());
    return !out.empty();
}

// Ignored while pressed_ is set. An unknown path keeps the current selection, but a path whose
// record has no live node clears it without a notification.
void DesignLayer::selectByPath(const std::string& path) {
    if (pressed_) return;
    const data::Record& record = recordAtPath(definition_, path);
    if (!record.isValid()) return;
    clearSelection();
    if (&record == rootRecord_) {
        sendSelected("scene");
        return;
    }
    Node* node = liveNode(record);
    if (node == nullptr) return;
    select(node);
    QWidget* widget = node->widget();
    // Climbs to the nearest Wrapper, starting with the widget itself; null once the surface or the
    // top of the parent chain is reached.
    const auto wrapperAtOrAbove = [this](QWidget* from) {
        while (from != nullptr && from != surface_ && qobject_cast<Wrapper*>(from) == nullptr) {
            from = from->parentWidget();
        }
        return from != surface_ ? from : nullptr;
    };
    QWidget* child = wrapperAtOrAbove(widget);
    // Brings a hidden widget into view, for instance one on a page that is not current. Each round
    // asks the design containers above child to display it by keyword, then moves child to the
    // next wrapper outward, so nested containers are opened from the inside out. It ends when the
    // widget is visible or no wrapper is left, since child rises each time.
    while (widget != nullptr && child != nullptr && !widget->isVisible()) {
        Node* childNode = Node::of(child);
        std::string keyword = childNode != nullptr && childNode->component() != nullptr
                                  ? childNode->component()->keyword()
                                  : std::string();
        for (QWidget* up = child->parentWidget();
             up != nullptr && up != surface_ && !widget->isVisible(); up = up->parentWidget()) {
            Node* upNode = Node::of(up);
            feature::DesignContainer container(upNode != nullptr ? upNode->component() : nullptr);
            if (!container.isValid()) continue;
            // The first slot carries the argument count, the second the address of the keyword,
            // which must stay alive during the call.
            void* args[] = {ProcArgs::countSlot(1), &keyword};
            container.kpc("requestDisplayChild", args);
        }
        child = wrapperAtOrAbove(child->parentWidget());
    }
    // A page switch selects its container: the node asked for is the selection.
    clearSelection();
    select(node);
    sendSelected(node->path());
}

// Appends the child records in the order shown, by layout position or page order, which may differ
// from their order in the record. False means that no such order can be told, as for a container
// without a layout.
bool DesignLayer::childRecordsInOrder(Node* node, std::vector<const data::Record*>& out) {
    data::Record* record = node != nullptr ? node->record() : nullptr;
    QWidget* widget = node != nullptr ? node->widget() : nullptr;
    if (record == nullptr || widget == nullptr || node->kind() < kPlainWidget ||
        node->kind() > kGroupBox) {
        return false;
    }
    if (node->kind() == kContainer || node->kind() == kGroupBox || node->kind() == kPlainWidget) {
        QLayout* layout = widget->layout();
        if (layout == nullptr) return false;
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem* item = layout->itemAt(i);
            if (QWidget* child = item->widget()) {
                Node* childNode = Node::of(child);
                // A widget in the layout counts only if its record is a direct child of this one.
                if (childNode != nullptr && childNode->record() != nullptr &&
                    &childNode->record()->parent() == record) {
                    out.push_back(childNode->record());
                }
                continue;
            }
            // A spacer has no widget, so its node is sought among the container's child objects by
            // the layout item it holds. An item that is neither, such as a nested layout, adds
            // nothing.
            for (QObject* sibling : widget->children()) {
                Node* spacer = Node::of(sibling);
                if (spacer != nullptr && spacer->spacerItem() == item && spacer->record()) {
                    out.push_back(spacer->record());
                }
            }
        }
        return true;
    }
    ComponentList list;
    if (!pageWidgetsOf(node->component(), list)) return false;
    for (IComponent* page : list) {
        if (page == nullptr) continue;
        // A page is matched by its keyword first; failing that, the record is taken from the node
        // of the page's widget.
        const data::Record& byName = record->const_at(page->keyword());
        if (byName.isValid()) {
            out.push_back(&byName);
            continue;
        }
        auto* pageWidget = widgetOfComponent(page);
        Node* pageNode = Node::of(pageWidget);
        if (pageNode != nullptr && pageNode->record() != nullptr) out.push_back(pageNode->record());
    }
    return true;
}

// Each path is stored as the keyword of a child of "taborder", in tab order. With no paths the
// target is left unchanged and no empty entry is written.
bool DesignLayer::writeTabOrder(data::Record& target) const {
    std::vector<std::string> paths;
    if (!tabOrder_->sortedPaths(paths) || paths.empty()) return false;
    data::Record& order = target.push("taborder");
    for (const std::string& path : paths) order.push(path);
    return true;
}

// A source without "taborder" leaves the present tab order as it is.
void DesignLayer::readTabOrder(const data::Record& source) {
    const data::Record& order = source.const_at("taborder");
    if (!order.isValid()) return;
    std::vector<std::string> paths;
    for (unsigned i = 0; i < order.count(); ++i) paths.push_back(order.const_at(i).keyword());
    tabOrder_->apply(paths);
}

}  // namespace kiv::gui::ui
