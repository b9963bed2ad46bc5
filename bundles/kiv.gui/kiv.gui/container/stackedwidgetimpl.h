/*
 * Offers the same pages through two sets of calls: those of a stack, which take components or
 * positions, and the general page calls such as pages, selectPage and addPage. Both act on the one
 * stack widget, so they can be mixed without being kept in step. The class's own data serves only
 * the focus group.
 */
#pragma once
// StackedWidgetImpl ("kiv.gui.StackedWidget"): one page at a time, no tabs. Pages are the
// components bound to the stack's widgets; the keyword serves as a page's label.

#include <string>
#include <vector>

#include "kiv.gui/container/focusgroupslot.h"
#include "kiv.gui/container/ipagecontainers.h"
#include "kiv.gui/container/uipagecontainers.h"
#include "kiv.gui/widget/widgetcomponent.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

class StackedWidgetImpl : public WidgetComponent<IStackedWidget, UiStackedWidget> {
public:
    StackedWidgetImpl(MetaObject* meta, IComponent* parent);
    ~StackedWidgetImpl() override;

    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& name, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override;

    // The label is the action's only.
    RESULT setLabel(const std::wstring& label) override;
    RESULT label(std::wstring& out) override;
    RESULT createForUiDesign(int width, int height, const data::Record& sample, bool applySample,
                             int reserved, IComponent*& widget, bool& flag) override;

    RESULT count(int& out) override;
    RESULT setCurrentIndex(int index) override;
    RESULT currentIndex(int& out) override;
    // Plugs the same member that the constructor enters into plugs_, so the direct way and the way
    // by name share one slot.
    bool plugFocusGroup(IComponent* group) override { return focusGroup_.plug(group); }
    bool unplugFocusGroup() override { return focusGroup_.unplug(); }
    RESULT addWidget(IComponent* page) override;
    RESULT currentWidget(IComponent*& page) override;
    RESULT indexOf(IComponent* page, int& index) override;
    RESULT insertWidget(int index, IComponent* page) override;
    RESULT removeWidget(IComponent* page) override;
    RESULT widget(int index, IComponent*& page) override;
    RESULT setCurrentPageByName(const std::string& keyword) override;
    RESULT requestDisplayChild(const std::string& keyword) override;

    RESULT pageLabels(std::vector<std::wstring>& labels, int& current) override;
    RESULT pages(ComponentList& pages, int& current) override;
    RESULT selectPage(int index) override;
    // Also releases the page's component, whereas removeWidget leaves it to the caller. After this
    // call a pointer to the page must not be used unless the caller has its own hold on it.
    RESULT removePage(int index) override;
    RESULT addPage(IComponent*& page) override;
    // Labels are read from the keywords, so there is no separate text to set.
    RESULT setPageLabel(IComponent*, const std::wstring&) override { return RESULT_NONE; }
    RESULT setPageToolTip(IComponent*, const std::wstring&) override { return RESULT_NONE; }

    // Without effect.
    RESULT reserved873(data::Record&) override { return RESULT_OK; }
    RESULT reserved874(data::Record&) override { return RESULT_OK; }
    RESULT reserved882(unsigned long long, data::Record&, unsigned long long) override {
        return RESULT_NONE;
    }

private:
    // Declared before plugs_ and therefore destroyed after it, so the slot outlives the table it
    // was entered in. It receives this while the object is still being built.
    FocusGroupSlot focusGroup_{this};
    kit::PlugTable plugs_;
};

}  // namespace kiv::gui
