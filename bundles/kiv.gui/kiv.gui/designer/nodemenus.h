#pragma once
// ui::NodeMenus: the design layer's context-menu holder. It keeps a UI define of its own whose
// resource holds the menu "" with either the page menu of a page container (its entries switch,
// add and remove pages) or the arrangement menu of a multiple selection (align, same size), and
// carries out the action chosen. A page container is reached by name through the feature
// "kiv.gui.feature.DesignPageContainer" ("getPages", "setCurrentPage", "addPage", "removePage";
// "getPageWidgets" for the layer, `pageWidgetsOf`).

#include <QPoint>
#include <memory>
#include <vector>

#include "kiv.gui/componentlist.h"
#include "kiv.gui/features.h"
#include "kiv.gui/widget/contextmenu.h"
#include "kiv/component/action.h"

namespace kiv {
class IComponent;
}

namespace kiv::gui::ui {

class DesignLayer;

// The page components of a page container in page order, asked by name ("getPageWidgets")
// through its page-container feature; false when the component does not offer the feature or
// the call fails.
bool pageWidgetsOf(IComponent* component, ComponentList& pages);

class NodeMenus {
public:
    explicit NodeMenus(DesignLayer* layer);
    ~NodeMenus();
    NodeMenus(const NodeMenus&) = delete;
    NodeMenus& operator=(const NodeMenus&) = delete;

    // The holder's "kiv.gui.UiDefine", made on first use; null when it cannot be made.
    IComponent* uiDefine();
    // Empties the UI define, lets the page container go and deletes the actions made.
    void clear();
    // The page menu of the container behind the feature; false when it lists no pages.
    bool buildPageMenu(const feature::DesignPageContainer& container);
    // The arrangement menu of the selection; false when no arrangement applies.
    bool buildArrangeMenu();
    bool isPageMenu() const { return pageContainer_.isValid(); }
    // Pops the built menu up at a position of the component's widget.
    bool popup(IComponent* at, const QPoint& position);
    bool handleNodeAction(Action* action);

private:
    Action& addAction(const std::string& id, const std::wstring& label, const std::string& icon);
    bool handlePageAction(Action* action);
    void postPageRemoval(IComponent* container, int index);

    DesignLayer* layer_;
    ContextMenu menu_;
    feature::DesignPageContainer pageContainer_;
};

}  // namespace kiv::gui::ui
