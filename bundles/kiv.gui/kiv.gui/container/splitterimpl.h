#pragma once
// SplitterImpl ("kiv.gui.Splitter"): panes in a QSplitter. The remembered sizes may be set before
// the panes exist and are applied once their number matches; reading them while the numbers
// differ replaces them by the live sizes. Panes are the components bound to the splitter's
// widgets, so a pane released elsewhere leaves no stale entry.

#include <string>
#include <vector>

#include "kiv.gui/container/framegroup.h"
#include "kiv.gui/container/isplitter.h"
#include "kiv.gui/container/uisplitter.h"
#include "kiv.gui/widget/widgetcomponent.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

class SplitterImpl : public FrameGroup<WidgetComponent<ISplitter, UiSplitter>> {
public:
    SplitterImpl(MetaObject* meta, IComponent* parent);

    // "Sizes" travels as child records "item" with the int "value".
    RESULT setProperty(const std::string& name, const data::Record& values,
                       const Order& order) override;
    RESULT getProperty(const std::string& name, data::Record& out, Order& order) override;

    RESULT setChildrenCollapsible(bool collapsible) override;
    RESULT isChildrenCollapsible(bool& out) override;
    RESULT setHandleWidth(int width) override;
    RESULT handleWidth(int& out) override;
    RESULT setOpaqueResize(bool opaque) override;
    RESULT isOpaqueResize(bool& out) override;
    RESULT setOrientation(const std::string& name) override;
    RESULT setOrientationType(int type) override;
    RESULT orientationType(int& out) override;
    RESULT setSizes(const std::vector<int>& sizes) override;
    RESULT sizes(std::vector<int>& out) override;
    RESULT setSizesString(const std::string& text) override;
    RESULT sizesString(std::string& out) override;
    RESULT setSupportSaveStatus(bool support) override;
    RESULT isSupportSaveStatus(bool& out) override;
    RESULT widget(int index, IComponent*& pane) override;
    RESULT refresh() override;
    RESULT count(int& out) override;
    RESULT addWidget(IComponent* pane) override;
    RESULT insertWidget(int index, IComponent* pane) override;
    RESULT indexOf(IComponent* pane, int& index) override;
    RESULT setStretchFactor(int index, int stretch) override;
    RESULT setCollapsible(int index, bool collapsible) override;
    RESULT saveState(ByteArray& out) override;
    RESULT restoreState(const ByteArray& state) override;
    RESULT restoreStatus(const data::Record& state) override;
    RESULT saveStatus(data::Record& state) override;

    // The panes only: the splitter has no page texts, no current page and no pages of its own.
    RESULT pageLabels(std::vector<std::wstring>& labels, int& current) override;
    RESULT pages(ComponentList& pages, int& current) override;
    RESULT selectPage(int) override { return RESULT_NONE; }
    RESULT removePage(int) override { return RESULT_NONE; }
    RESULT addPage(IComponent*& page) override;
    RESULT setPageLabel(IComponent*, const std::wstring&) override { return RESULT_NONE; }
    RESULT setPageToolTip(IComponent*, const std::wstring&) override { return RESULT_NONE; }

    // Without effect.
    RESULT reserved638(unsigned long long, data::Record&, unsigned long long) override {
        return RESULT_NONE;
    }

private:
    // The remembered sizes, first replaced by the live ones when their numbers differ.
    const QList<int>& currentSizes(UiSplitter& splitter);
    // Applies the remembered sizes when their number matches the panes'.
    static void applyWhenComplete(UiSplitter& splitter);
    RESULT insertPane(int index, IComponent* pane);
};

}  // namespace kiv::gui
