// The UI view's designer side: its tool actions and their tool bar, and the path-addressed
// operations it hands to its design layer.

#include <QApplication>
#include <QBoxLayout>
#include <QFrame>
#include <QPainter>
#include <QSpacerItem>

#include "kiv.gui/design/uiviewimpl.h"
#include "kiv.gui/designer/designlayer.h"
#include "kiv.gui/designer/node.h"
#include "kiv.gui/designer/spacerwidget.h"
#include "kiv.gui/designer/taborder.h"
#include "kiv.gui/designersignals.h"
#include "kiv.gui/widget/widgetevents.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/recordref.h"

namespace kiv::gui {

namespace {

using LayerActions = ui::DesignLayer;

// The tool actions: the layer's layout actions first, in its order.
enum ToolAction {
    kMakeHLayout = LayerActions::kMakeHLayout,
    kMakeVLayout = LayerActions::kMakeVLayout,
    kBreakLayout = LayerActions::kBreakLayout,
    kMakeHSplitter = LayerActions::kMakeHSplitter,
    kMakeVSplitter = LayerActions::kMakeVSplitter,
    kBreakSplitter = LayerActions::kBreakSplitter,
    kDesignModeAction = LayerActions::kLayoutActionCount,
    kTabOrderModeAction,
};
static_assert(kTabOrderModeAction + 1 == UiViewImpl::kToolActionCount, "eight tool actions");

struct ToolActionRow {
    const char* id;
    const wchar_t* label;
    const char* icon;
};

// In the order of ToolAction.
constexpr ToolActionRow kToolActionRows[UiViewImpl::kToolActionCount] = {
    {"kiv.gui.uieditor.make_hlayout", L"设置水平布局", "kiv.gui.icon.make_hlayout"},
    {"kiv.gui.uieditor.make_vlayout", L"设置垂直布局", "kiv.gui.icon.make_vlayout"},
    {"kiv.gui.uieditor.break_layout", L"解碎布局", "kiv.gui.icon.break_layout"},
    {"kiv.gui.uieditor.make_hsplitter", L"设置水平分割", "kiv.gui.icon.make_hsplitter"},
    {"kiv.gui.uieditor.make_vsplitter", L"设置垂直分割", "kiv.gui.icon.make_vsplitter"},
    {"kiv.gui.uieditor.break_splitter", L"解碎分割", "kiv.gui.icon.break_splitter"},
    {"kiv.gui.uieditor.designmode", L"设计模式", "kiv.gui.icon.designmode"},
    {"kiv.gui.uieditor.tabordermode", L"设置Tab顺序", "kiv.gui.icon.tabordermode"},
};

// The order in which the actions are registered with the UI define.
constexpr ToolAction kRegistrationOrder[] = {
    kDesignModeAction, kMakeHLayout,   kMakeVLayout,   kBreakLayout,
    kMakeHSplitter,    kMakeVSplitter, kBreakSplitter, kTabOrderModeAction,
};

// The tool bar's items: an action's index, or -1 for a separator with the id given.
struct ToolBarRow {
    int action;
    const char* separator;
};

constexpr ToolBarRow kToolBarRows[] = {
    {kDesignModeAction, nullptr},
    {kTabOrderModeAction, nullptr},
    {-1, "s1"},
    {kMakeHLayout, nullptr},
    {kMakeVLayout, nullptr},
    {kBreakLayout, nullptr},
    {-1, "s2"},
    {kMakeHSplitter, nullptr},
    {kMakeVSplitter, nullptr},
    {kBreakSplitter, nullptr},
};

// Frame shapes that draw a frame of their own: box, panel, Windows panel, styled panel.
bool drawsOwnFrame(const QWidget* widget) {
    const auto* frame = qobject_cast<const QFrame*>(widget);
    if (frame == nullptr) return false;
    const int shape = frame->frameShape();
    return shape == QFrame::Box || shape == QFrame::Panel || shape == QFrame::WinPanel ||
           shape == QFrame::StyledPanel;
}

void appendPaths(ui::DesignLayer& layer, const data::Record& record, const std::string& prefix,
                 std::vector<std::string>& out) {
    const std::string path = prefix + record.keyword();
    out.push_back(path);
    std::vector<const data::Record*> ordered;
    ui::Node* node = layer.liveNode(record);
    if (node != nullptr && layer.childRecordsInOrder(node, ordered)) {
        for (const data::Record* child : ordered) appendPaths(layer, *child, path + ".", out);
        return;
    }
    for (unsigned i = 0; i < record.count(); ++i) {
        const data::Record& child = record.const_at(i);
        if (child.isValid()) appendPaths(layer, child, path + ".", out);
    }
}

}  // namespace

void UiViewImpl::createToolActions() {
    for (int i = 0; i < kToolActionCount; ++i) {
        const ToolActionRow& row = kToolActionRows[i];
        toolActions_[i].create(row.id, row.label, this, "onAction");
        toolActions_[i].setIconId(row.icon);
    }
    toolActions_[kDesignModeAction].setCheckable(true);
    toolActions_[kDesignModeAction].setChecked(true);
    toolActions_[kTabOrderModeAction].setCheckable(true);
    toolActions_[kTabOrderModeAction].setChecked(false);
    for (ToolAction which : kRegistrationOrder) {
        Action* action = &toolActions_[which];
        callProcedure(uiDefine_, "addAction", action);
    }
}

void UiViewImpl::addToolBarItems() {
    IComponent* resource = resourceOf(uiDefine_);
    IComponent* toolBar = nullptr;
    std::string name = kToolBarName;
    if (callProcedure(resource, "toolBarDefine", name, toolBar) != RESULT_OK &&
        callProcedure(resource, "createToolBarDefine", name, toolBar) != RESULT_OK) {
        return;
    }
    for (const ToolBarRow& row : kToolBarRows) {
        std::string id = row.action >= 0 ? kToolActionRows[row.action].id : row.separator;
        if (callProcedure(toolBar, "hasItem", id) == RESULT_OK) continue;
        if (row.action < 0) {
            callProcedure(toolBar, "addSeparator", id);
            continue;
        }
        std::wstring title(id.begin(), id.end());
        std::string icon;
        callProcedure(toolBar, "addActionItem", id, title, icon);
    }
}

RESULT UiViewImpl::createWidget(IComponent* parent) {
    const RESULT made = FocusWidgetComponent::createWidget(parent);
    ui::DesignLayer* layer = designLayer();
    if (layer == nullptr) return made;
    for (int i = 0; i < ui::DesignLayer::kLayoutActionCount; ++i) {
        layer->layoutAction(static_cast<ui::DesignLayer::LayoutAction>(i)).attach(&toolActions_[i]);
    }
    setTabOrderMode(toolActions_[kTabOrderModeAction].checked());
    layer->updateLayoutActions();
    return made;
}

void UiViewImpl::setTabOrderMode(bool on) {
    if (UiDesign* ui = binder().ui()) ui->setTabOrderMode(on);
}

RESULT UiViewImpl::onAction(Action* action) {
    ui::DesignLayer* layer = designLayer();
    if (layer == nullptr || action == nullptr || !Action::isLive(action)) return RESULT_NONE;
    int which = 0;
    while (which < kToolActionCount && !toolActions_[which].is(action)) ++which;
    const auto done = [](bool ok) { return ok ? RESULT_OK : RESULT_NONE; };
    switch (which) {
        case kMakeHLayout:
            return done(layer->makeLayout(true));
        case kMakeVLayout:
            return done(layer->makeLayout(false));
        case kBreakLayout:
            return done(layer->breakLayout());
        case kMakeHSplitter:
            return done(layer->makeSplitter(true));
        case kMakeVSplitter:
            return done(layer->makeSplitter(false));
        case kBreakSplitter:
            return done(layer->breakSplitter());
        case kDesignModeAction:
            toolActions_[kTabOrderModeAction].setChecked(
                !toolActions_[kDesignModeAction].checked());
            break;
        case kTabOrderModeAction:
            toolActions_[kDesignModeAction].setChecked(
                !toolActions_[kTabOrderModeAction].checked());
            break;
        default:
            return RESULT_NONE;
    }
    setTabOrderMode(toolActions_[kTabOrderModeAction].checked());
    return RESULT_NONE;
}

RESULT UiViewImpl::onContextMenuAction(Action* action) {
    ui::DesignLayer* layer = designLayer();
    if (layer == nullptr || action == nullptr || !Action::isLive(action)) return RESULT_NONE;
    return layer->handleNodeAction(action) ? RESULT_OK : RESULT_NONE;
}

RESULT UiViewImpl::onLayoutWidgetPaint(IComponent* widget, unsigned long long painterAddress) {
    QPainter* painter = widgetevents::paintingPainter(painterAddress);
    if (painter == nullptr || widget == nullptr) return RESULT_OK;
    QWidget* qwidget = ui::widgetOfComponent(widget);
    ui::Node* node = qwidget != nullptr ? ui::Node::of(qwidget) : nullptr;
    if (node == nullptr) return RESULT_OK;
    if (node->isMovable() && node->kind() != ui::kGroupBox && !drawsOwnFrame(qwidget)) {
        painter->setPen(QColor(255, 0, 0, 255));
        painter->drawRect(0, 0, qwidget->width() - 1, qwidget->height() - 1);
    }
    if (qobject_cast<QBoxLayout*>(qwidget->layout()) == nullptr) return RESULT_OK;
    for (QObject* child : qwidget->children()) {
        auto* spacer = dynamic_cast<ui::SpacerWidget*>(child);
        if (spacer == nullptr || !ui::isLiveSpacer(spacer) || spacer->boxLayout() == nullptr) {
            continue;
        }
        ui::Node* spacerNode = spacer->node();
        if (spacerNode == nullptr || spacerNode->kind() != ui::kSpacer) continue;
        QRect geometry = spacerNode->spacerItem()->geometry();
        if (geometry.width() < 1) geometry.setWidth(2);
        if (geometry.height() < 1) geometry.setHeight(2);
        spacer->setGeometry(geometry);
    }
    return RESULT_OK;
}

RESULT UiViewImpl::bringDialogToFront() {
    if (dialog_.isNull() || !dialog_->isModal()) return RESULT_OK;
    dialog_->raise();
    dialog_->activateWindow();
    QApplication::alert(dialog_, 0);
    return RESULT_OK;
}

RESULT UiViewImpl::select(const std::string& path) {
    ui::DesignLayer* layer = designLayer();
    if (layer == nullptr) return RESULT_NONE;
    layer->selectByPath(path);
    return RESULT_OK;
}

RESULT UiViewImpl::pageMenuOf(const std::string& path, IComponent*& uiDefine) {
    ui::DesignLayer* layer = designLayer();
    return layer != nullptr && layer->pageMenuOf(path, uiDefine) ? RESULT_OK : RESULT_NONE;
}

RESULT UiViewImpl::designRecord(data::RecordRef& out) {
    ui::DesignLayer* layer = designLayer();
    if (layer == nullptr) return RESULT_NONE;
    out = data::RecordRef(layer->definition());
    return RESULT_OK;
}

RESULT UiViewImpl::currentSelection(std::string& path, ItemInfo& out) {
    ui::DesignLayer* layer = designLayer();
    return layer != nullptr && layer->selectionInfo(path, out.className, out.classId) ? RESULT_OK
                                                                                      : RESULT_NONE;
}

RESULT UiViewImpl::itemInfo(const std::string& path, ItemInfo& out) {
    ui::DesignLayer* layer = designLayer();
    return layer != nullptr && layer->classOfPath(path, out.className, out.classId) ? RESULT_OK
                                                                                    : RESULT_NONE;
}

RESULT UiViewImpl::getItemProperty(const std::string& path, data::Record& property,
                                   bool& editable) {
    ui::DesignLayer* layer = designLayer();
    return layer != nullptr && layer->nodePropertyAt(path, property, editable) ? RESULT_OK
                                                                               : RESULT_NONE;
}

RESULT UiViewImpl::setItemProperty(const std::string& path, const data::Record& property) {
    ui::DesignLayer* layer = designLayer();
    if (layer == nullptr || !layer->setNodePropertyAt(path, property)) return RESULT_NONE;
    if (QWidget* surface = layer->surface()) surface->update();
    return RESULT_OK;
}

RESULT UiViewImpl::renameItem(const std::string& oldPath, const std::string& newName) {
    ui::DesignLayer* layer = designLayer();
    return layer != nullptr && layer->renameNodeAt(oldPath, newName) ? RESULT_OK : RESULT_NONE;
}

RESULT UiViewImpl::changedProperties(const std::string& path, std::vector<std::string>& out) {
    ui::DesignLayer* layer = designLayer();
    ui::Node* node = layer != nullptr ? layer->nodeAt(path) : nullptr;
    if (node == nullptr || node == layer->rootNode()) return RESULT_NONE;
    return layer->propertyNamesOf(node, out) ? RESULT_OK : RESULT_NONE;
}

RESULT UiViewImpl::allPaths(std::vector<std::string>& out) {
    ui::DesignLayer* layer = designLayer();
    if (layer == nullptr) return RESULT_NONE;
    const data::Record& definition = layer->definition();
    if (definition.count() > 0 && definition.const_at(0).isValid()) {
        appendPaths(*layer, definition.const_at(0), std::string(), out);
    }
    return RESULT_OK;
}

RESULT UiViewImpl::addComponent(const std::string& path, const ItemInfo& what,
                                const data::Record& properties, int layoutIndex,
                                IComponent*& created) {
    created = nullptr;
    ui::DesignLayer* layer = designLayer();
    return layer != nullptr && layer->addComponent(path, what, properties, layoutIndex, created)
               ? RESULT_OK
               : RESULT_NONE;
}

RESULT UiViewImpl::adoptComponent(const std::string& path, IComponent* component,
                                  const data::Record& properties, int layoutIndex) {
    ui::DesignLayer* layer = designLayer();
    const feature::DesignHelper helper(component);
    if (layer == nullptr || !helper.isValid()) return RESULT_NONE;
    return layer->adoptComponent(path, helper, properties, layoutIndex) ? RESULT_OK : RESULT_NONE;
}

RESULT UiViewImpl::removeItem(const std::string& path) {
    ui::DesignLayer* layer = designLayer();
    if (layer == nullptr || layer->nodeAt(path) == layer->rootNode()) return RESULT_NONE;
    return layer->removeNodeAt(path) ? RESULT_OK : RESULT_NONE;
}

RESULT UiViewImpl::readTabOrder(const data::Record& extend) {
    ui::DesignLayer* layer = designLayer();
    if (layer == nullptr) return RESULT_NONE;
    layer->readTabOrder(extend);
    return RESULT_OK;
}

RESULT UiViewImpl::writeTabOrder(data::Record& extend) {
    ui::DesignLayer* layer = designLayer();
    if (layer == nullptr) return RESULT_NONE;
    layer->writeTabOrder(extend);
    return RESULT_OK;
}

}  // namespace kiv::gui
