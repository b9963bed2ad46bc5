#pragma once
// ToolBoxImpl ("kiv.gui.ToolBox"): a column of titled items, one open at a time. Its pages are
// the components bound to the items' widgets; pages it makes carry it as their page container,
// so a page's label becomes its item text.

#include <string>
#include <vector>

#include "kiv.gui/container/framegroup.h"
#include "kiv.gui/container/ipagecontainers.h"
#include "kiv.gui/container/uipagecontainers.h"
#include "kiv.gui/widget/widgetcomponent.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

class ToolBoxImpl : public FrameGroup<WidgetComponent<IToolBox, UiToolBox>> {
public:
    ToolBoxImpl(MetaObject* meta, IComponent* parent);

    RESULT createForUiDesign(int width, int height, const data::Record& sample, bool applySample,
                             int reserved, IComponent*& widget, bool& flag) override;

    RESULT count(int& out) override;
    RESULT setCurrentIndex(int index) override;
    RESULT currentIndex(int& out) override;
    RESULT setCurrentWidget(IComponent* page) override;
    RESULT currentWidget(IComponent*& page) override;
    RESULT setCurrentItemText(const std::wstring& text) override;
    RESULT currentItemText(std::wstring& out) override;
    RESULT addItem(const std::wstring& text, IComponent* page, IComponent* icon) override;
    RESULT insertItem(int index, const std::wstring& text, IComponent* page,
                      IComponent* icon) override;
    RESULT removeItem(int index) override;
    RESULT setItemText(int index, const std::wstring& text) override;
    RESULT setItemEnabled(int index, bool enabled) override;
    RESULT setItemIcon(int index, IComponent* icon) override;
    RESULT setItemToolTip(int index, const std::wstring& text) override;
    RESULT setCurrentPageByName(const std::string& keyword) override;
    RESULT requestDisplayChild(const std::string& keyword) override;

    RESULT pageLabels(std::vector<std::wstring>& labels, int& current) override;
    RESULT pages(ComponentList& pages, int& current) override;
    RESULT selectPage(int index) override;
    RESULT removePage(int index) override;
    RESULT addPage(IComponent*& page) override;
    RESULT setPageLabel(IComponent* page, const std::wstring& text) override;
    RESULT setPageToolTip(IComponent* page, const std::wstring& text) override;

    // Without effect.
    RESULT reserved507(data::Record&) override { return RESULT_OK; }
    RESULT reserved508(data::Record&) override { return RESULT_OK; }
    RESULT reserved516(unsigned long long, data::Record&, unsigned long long) override {
        return RESULT_OK;
    }

private:
    bool isItem(int index);
    // The item index of the page's widget, -1 when it is none.
    int itemOf(IComponent* page);
};

}  // namespace kiv::gui
