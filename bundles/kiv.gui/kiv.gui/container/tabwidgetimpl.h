#pragma once
// TabWidgetImpl ("kiv.gui.TabWidget"): pages under tabs. Its label is the tab texts joined with
// commas; a tab text may carry the modified mark " *"; a module shown on a page is told when its
// page becomes current or stops being current ("kiv.gui.feature.TabPageModule"), after the
// switch, through the run-later queue.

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

class TabWidgetImpl : public WidgetComponent<ITabWidget, UiTabWidget> {
public:
    TabWidgetImpl(MetaObject* meta, IComponent* parent);
    ~TabWidgetImpl() override;

    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& name, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override;
    // The page-module switch.
    RESULT onRunLater(const std::list<data::Variant>& items) override;

    RESULT setLabel(const std::wstring& label) override;
    RESULT label(std::wstring& out) override;
    RESULT createForUiDesign(int width, int height, const data::Record& sample, bool applySample,
                             int reserved, IComponent*& widget, bool& flag) override;

    RESULT count(int& out) override;
    RESULT setCurrentIndex(int index) override;
    RESULT currentIndex(int& out) override;
    RESULT setMovable(bool movable) override;
    RESULT isMovable(bool& out) override;
    RESULT setCloseable(bool closeable) override;
    RESULT isCloseable(bool& out) override;
    RESULT setExpanding(bool expanding) override;
    RESULT isExpanding(bool& out) override;
    RESULT setIconSize(int width, int height) override;
    RESULT iconSize(int& width, int& height) override;
    RESULT setTabPosition(int position) override;
    RESULT tabPosition(int& out) override;
    RESULT setCurrentTabText(const std::wstring& text) override;
    RESULT currentTabText(std::wstring& out) override;
    RESULT setTabBarVisible(bool visible) override;
    RESULT isTabBarVisible(bool& out) override;
    bool plugFocusGroup(IComponent* group) override { return focusGroup_.plug(group); }
    bool unplugFocusGroup() override { return focusGroup_.unplug(); }
    RESULT addTab(const std::wstring& text, IComponent* page, bool closeButton,
                  IComponent* icon) override;
    RESULT insertTab(int index, const std::wstring& text, IComponent* page, bool closeButton,
                     IComponent* icon) override;
    RESULT removeTab(int index) override;
    RESULT isTabEnabled(int index, bool& out) override;
    RESULT setTabEnabled(int index, bool enabled) override;
    RESULT setTabText(int index, const std::wstring& text) override;
    RESULT setCloseButtonVisible(int index, bool visible) override;
    RESULT indexOf(IComponent* page, int& index) override;
    RESULT widget(int index, IComponent*& page) override;
    RESULT setTabModified(int index, bool modified) override;
    RESULT tabToolTip(int index, std::wstring& out) override;
    RESULT setTabToolTip(int index, const std::wstring& text) override;
    RESULT clear() override;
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
    RESULT reserved438(int, int) override { return RESULT_OK; }
    RESULT reserved442(int, data::Record&) override { return RESULT_NONE; }
    RESULT reserved443(int, int) override { return RESULT_OK; }
    RESULT reserved453(data::Record&) override { return RESULT_OK; }
    RESULT reserved454(data::Record&) override { return RESULT_OK; }
    RESULT reserved462(unsigned long long, data::Record&, unsigned long long) override {
        return RESULT_OK;
    }

private:
    // Inserts the tab at the index (appended when out of range): its icon, close button and the
    // page's label.
    RESULT placeTab(int index, const std::wstring& text, IComponent* page, bool closeButton,
                    IComponent* icon);
    // Whether the index names a tab.
    bool isTab(int index);
    // A new tab page under a fresh keyword, labelled with it and bound to this container.
    IComponent* addBoundPage();

    FocusGroupSlot focusGroup_{this};
    kit::PlugTable plugs_;
};

}  // namespace kiv::gui
