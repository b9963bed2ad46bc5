#include "kiv.gui/designer/nodemenus.h"

#include <QWidget>

#include "kiv.gui/designer/designlayer.h"
#include "kiv.gui/designer/node.h"
#include "kiv.gui/designersignals.h"
#include "kiv/base/codepage.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procargs.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/runtime/language.h"

namespace kiv::gui::ui {

namespace {

constexpr const char* kMenuHandler = "onContextMenuAction";
constexpr const char* kAddPageId = "ui.designer.node.add";
constexpr const char* kRemovePageId = "ui.designer.node.remove";

struct ArrangeRow {
    const char* id;
    const wchar_t* label;
    const char* icon;
};

// The arrangement menu in its order; a separator goes before same width.
constexpr ArrangeRow kArrangeRows[] = {
    {"ui.designer.node.align_left", L"左对齐", ":lib/atelix/icon/align_left.png"},
    {"ui.designer.node.align_top", L"顶对齐", ":lib/atelix/icon/align_top.png"},
    {"ui.designer.node.align_right", L"右对齐", ":lib/atelix/icon/align_right.png"},
    {"ui.designer.node.align_bottom", L"底对齐", ":lib/atelix/icon/align_bottom.png"},
    {"ui.designer.node.same_width", L"宽度一致", ":lib/atelix/icon/resize_h.png"},
    {"ui.designer.node.same_height", L"高度一致", ":lib/atelix/icon/resize_v.png"},
};
constexpr int kSeparatorBefore = 4;

bool pagesOf(IComponent* container, std::vector<std::wstring>& titles, int& current) {
    return container != nullptr &&
           callProcedure(container, "getPages", titles, current) == RESULT_OK;
}

}  // namespace

bool pageWidgetsOf(IComponent* component, ComponentList& pages) {
    const feature::DesignPageContainer container(component);
    int current = -1;
    return container.isValid() &&
           callProcedure(container.component(), "getPageWidgets", pages, current) == RESULT_OK;
}

NodeMenus::NodeMenus(DesignLayer* layer) : layer_(layer) {}

NodeMenus::~NodeMenus() {
    clear();
}

IComponent* NodeMenus::uiDefine() {
    return menu_.uiDefine();
}

void NodeMenus::clear() {
    pageContainer_.bindTo(nullptr);
    menu_.clear();
}

Action& NodeMenus::addAction(const std::string& id, const std::wstring& label,
                             const std::string& icon) {
    return menu_.addAction(std::string(), id, label, layer_->owner(), kMenuHandler, icon);
}

bool NodeMenus::buildPageMenu(const feature::DesignPageContainer& container) {
    clear();
    std::vector<std::wstring> titles;
    int current = -1;
    if (!container.isValid() || !pagesOf(container.component(), titles, current)) return false;
    if (menu_.rootMenu() == nullptr) return false;
    pageContainer_.shareFrom(container);
    for (std::size_t i = 0; i < titles.size(); ++i) {
        std::string id;
        unicodeToAnsi(titles[i], id);
        Action& action = addAction(id, titles[i], std::string());
        if (static_cast<int>(i) == current) {
            action.setCheckable(true);
            action.setChecked(true);
        }
        action.record().setValueByName("index", static_cast<int>(i));
    }
    if (!titles.empty()) menu_.addSeparator(std::string(), "s1");
    addAction(kAddPageId, tr("uidesign", L"添加一个新页面"), std::string());
    if (!titles.empty()) addAction(kRemovePageId, tr("uidesign", L"删除当前页面"), std::string());
    return true;
}

bool NodeMenus::buildArrangeMenu() {
    clear();
    if (!layer_->canArrangeSelection()) return false;
    if (menu_.rootMenu() == nullptr) return false;
    int row = 0;
    for (const ArrangeRow& entry : kArrangeRows) {
        if (row++ == kSeparatorBefore) menu_.addSeparator(std::string(), "s1");
        addAction(entry.id, tr("uidesign", entry.label), entry.icon);
    }
    return true;
}

bool NodeMenus::popup(IComponent* at, const QPoint& position) {
    return menu_.popup(at, position);
}

// The page at the index and the nodes on it, about to go with it.
void NodeMenus::postPageRemoval(IComponent* container, int index) {
    ComponentList pages;
    if (!pageWidgetsOf(container, pages) || index < 0 || index >= static_cast<int>(pages.size()))
        return;
    const Node* page = Node::of(widgetOfComponent(pages[index]));
    if (page != nullptr && page->record() != nullptr) layer_->postRemovedNodes(*page->record());
}

bool NodeMenus::handlePageAction(Action* action) {
    IComponent* container = pageContainer_.component();
    QWidget* widget = widgetOfComponent(container);
    Node* node = widget != nullptr ? Node::of(widget) : nullptr;
    const std::string path = node != nullptr ? node->path() : std::string();
    int index = -1;
    if (action->const_record().getValueByName("index", index)) {
        if (container != nullptr) callProcedure(container, "setCurrentPage", index);
        if (widget != nullptr) layer_->postModified(path, "CurrentIndex");
    } else if (action->id() == kAddPageId) {
        IComponent* page = nullptr;
        if (container == nullptr || callProcedure(container, "addPage", page) != RESULT_OK ||
            page == nullptr || !layer_->registerComponent(page, true)) {
            return false;
        }
        layer_->postModified(path, "Count");
    } else if (action->id() == kRemovePageId) {
        std::vector<std::wstring> titles;
        int current = -1;
        if (!pagesOf(container, titles, current) || titles.empty()) return false;
        postPageRemoval(container, current);
        callProcedure(container, "removePage", current);
        layer_->postRemoved(std::string());
    } else {
        return false;
    }
    layer_->markModified();
    return true;
}

bool NodeMenus::handleNodeAction(Action* action) {
    if (action == nullptr) return false;
    if (pageContainer_.isValid()) return handlePageAction(action);
    const std::string& id = action->id();
    if (id == kArrangeRows[0].id) layer_->alignSelection(DesignLayer::kLeftEdge);
    if (id == kArrangeRows[1].id) layer_->alignSelection(DesignLayer::kTopEdge);
    if (id == kArrangeRows[2].id) layer_->alignSelection(DesignLayer::kRightEdge);
    if (id == kArrangeRows[3].id) layer_->alignSelection(DesignLayer::kBottomEdge);
    if (id == kArrangeRows[4].id) layer_->sameSizeSelection(true);
    if (id == kArrangeRows[5].id) layer_->sameSizeSelection(false);
    return false;
}

}  // namespace kiv::gui::ui
