#pragma once
// IPageContainer: the page operations that the stacked widget, the tab widget, the tool box and
// the splitter share (each interface derives it beside IWidget). Pages are widget components;
// a page's component is the one its Qt widget is bound to.

#include <string>
#include <vector>

#include "kiv.gui/componentlist.h"
#include "kiv/base/result.h"

namespace kiv {
class IComponent;
}

namespace kiv::gui {

class IPageContainer {
public:
    // The text of every page in page order, and the current index.
    virtual RESULT pageLabels(std::vector<std::wstring>& labels, int& current) = 0;
    // The component of every page bound to one, and the current index (-1 for the splitter).
    virtual RESULT pages(ComponentList& pages, int& current) = 0;
    virtual RESULT selectPage(int index) = 0;
    // Takes the page out and releases its component.
    virtual RESULT removePage(int index) = 0;
    // A new "kiv.gui.WidgetContainer" page under a fresh keyword.
    virtual RESULT addPage(IComponent*& page) = 0;
    // The text and tool tip shown for a page (a page's label and tool tip come here).
    virtual RESULT setPageLabel(IComponent* page, const std::wstring& text) = 0;
    virtual RESULT setPageToolTip(IComponent* page, const std::wstring& text) = 0;

protected:
    ~IPageContainer() = default;
};

}  // namespace kiv::gui
