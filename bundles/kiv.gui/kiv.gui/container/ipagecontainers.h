#pragma once
// The page containers: kiv::gui::IStackedWidget ("kiv.gui.IStackedWidget"), ITabWidget
// ("kiv.gui.ITabWidget"), IToolBox ("kiv.gui.IToolBox"), and the bare tab bar ITab
// ("kiv.gui.ITab"). Page components are derived from the pages' Qt widgets.

#include <string>

#include "kiv.gui/container/iframes.h"
#include "kiv.gui/container/ipagecontainer.h"
#include "kiv/data/record.h"

namespace kiv::gui {

class IStackedWidget : public IWidget, public IPageContainer {
public:
    KIV_INTERFACE(IStackedWidget, "kiv.gui.IStackedWidget")

    virtual RESULT count(int& out) = 0;
    virtual RESULT setCurrentIndex(int index) = 0;
    virtual RESULT currentIndex(int& out) = 0;
    // The "FocusGroup" slot.
    virtual bool plugFocusGroup(IComponent* group) = 0;
    virtual bool unplugFocusGroup() = 0;
    virtual RESULT addWidget(IComponent* page) = 0;
    virtual RESULT currentWidget(IComponent*& page) = 0;
    virtual RESULT indexOf(IComponent* page, int& index) = 0;
    virtual RESULT insertWidget(int index, IComponent* page) = 0;
    // Takes the page out; its component is not released.
    virtual RESULT removeWidget(IComponent* page) = 0;
    virtual RESULT widget(int index, IComponent*& page) = 0;
    // Shows the child component of that keyword.
    virtual RESULT setCurrentPageByName(const std::string& keyword) = 0;
    // Makes current the page that is or holds the component of that keyword.
    virtual RESULT requestDisplayChild(const std::string& keyword) = 0;

    // Without effect; named by their table position (each class gives the answer).
    virtual RESULT reserved873(data::Record&) = 0;
    virtual RESULT reserved874(data::Record&) = 0;
    virtual RESULT reserved882(unsigned long long, data::Record&, unsigned long long) = 0;
};

class ITabWidget : public IWidget, public IPageContainer {
public:
    KIV_INTERFACE(ITabWidget, "kiv.gui.ITabWidget")

    virtual RESULT count(int& out) = 0;
    virtual RESULT setCurrentIndex(int index) = 0;
    virtual RESULT currentIndex(int& out) = 0;
    virtual RESULT setMovable(bool movable) = 0;
    virtual RESULT isMovable(bool& out) = 0;
    virtual RESULT setCloseable(bool closeable) = 0;
    virtual RESULT isCloseable(bool& out) = 0;
    virtual RESULT setExpanding(bool expanding) = 0;
    virtual RESULT isExpanding(bool& out) = 0;
    virtual RESULT setIconSize(int width, int height) = 0;
    virtual RESULT iconSize(int& width, int& height) = 0;
    virtual RESULT setTabPosition(int position) = 0;
    virtual RESULT tabPosition(int& out) = 0;
    // The current tab's text; a modified mark (" *") stays.
    virtual RESULT setCurrentTabText(const std::wstring& text) = 0;
    virtual RESULT currentTabText(std::wstring& out) = 0;
    virtual RESULT setTabBarVisible(bool visible) = 0;
    virtual RESULT isTabBarVisible(bool& out) = 0;
    virtual bool plugFocusGroup(IComponent* group) = 0;
    virtual bool unplugFocusGroup() = 0;
    virtual RESULT addTab(const std::wstring& text, IComponent* page, bool closeButton,
                          IComponent* icon) = 0;
    virtual RESULT insertTab(int index, const std::wstring& text, IComponent* page,
                             bool closeButton, IComponent* icon) = 0;
    // Takes the tab away; the page is not released.
    virtual RESULT removeTab(int index) = 0;
    virtual RESULT isTabEnabled(int index, bool& out) = 0;
    virtual RESULT setTabEnabled(int index, bool enabled) = 0;
    virtual RESULT setTabText(int index, const std::wstring& text) = 0;
    virtual RESULT setCloseButtonVisible(int index, bool visible) = 0;
    virtual RESULT indexOf(IComponent* page, int& index) = 0;
    virtual RESULT widget(int index, IComponent*& page) = 0;
    virtual RESULT setTabModified(int index, bool modified) = 0;
    virtual RESULT tabToolTip(int index, std::wstring& out) = 0;
    virtual RESULT setTabToolTip(int index, const std::wstring& text) = 0;
    virtual RESULT clear() = 0;
    virtual RESULT setCurrentPageByName(const std::string& keyword) = 0;
    // Makes current the page that is or holds the component of that keyword.
    virtual RESULT requestDisplayChild(const std::string& keyword) = 0;

    // Without effect; named by their table position (each class gives the answer).
    virtual RESULT reserved438(int, int) = 0;
    virtual RESULT reserved442(int, data::Record&) = 0;
    virtual RESULT reserved443(int, int) = 0;
    virtual RESULT reserved453(data::Record&) = 0;
    virtual RESULT reserved454(data::Record&) = 0;
    virtual RESULT reserved462(unsigned long long, data::Record&, unsigned long long) = 0;
};

class ITab : public IWidget {
public:
    KIV_INTERFACE(ITab, "kiv.gui.ITab")

    virtual RESULT count(int& out) = 0;
    virtual RESULT setCurrentIndex(int index) = 0;
    virtual RESULT currentIndex(int& out) = 0;
    virtual RESULT setMoveable(bool movable) = 0;
    virtual RESULT isMoveable(bool& out) = 0;
    virtual RESULT setExpanding(bool expanding) = 0;
    virtual RESULT isExpanding(bool& out) = 0;
    virtual RESULT setIconSize(int width, int height) = 0;
    virtual RESULT iconSize(int& width, int& height) = 0;
    // 0 north, 1 south, 2 west, 3 east; the shape's family stays.
    virtual RESULT setTabPosition(int position) = 0;
    virtual RESULT tabPosition(int& out) = 0;
    // 0 rounded, 1 triangular; the shape's side stays.
    virtual RESULT setShape(int shape) = 0;
    virtual RESULT shape(int& out) = 0;
    virtual RESULT addTab(const std::wstring& text, IComponent* icon) = 0;

    // Without effect; named by their table position (each class gives the answer).
    virtual RESULT reserved310(int, data::Record&, bool, unsigned long long) = 0;
    virtual RESULT reserved311(int, int) = 0;
    virtual RESULT reserved312(int) = 0;
    virtual RESULT reserved313(int, data::Record&) = 0;
    virtual RESULT reserved314(int, bool) = 0;
    virtual RESULT reserved315(int, data::Record&) = 0;
    virtual RESULT reserved316(int, int) = 0;
    virtual RESULT reserved317(int, bool) = 0;
    virtual RESULT reserved318() = 0;
};

class IToolBox : public IFrame, public IPageContainer {
public:
    KIV_INTERFACE(IToolBox, "kiv.gui.IToolBox")

    virtual RESULT count(int& out) = 0;
    virtual RESULT setCurrentIndex(int index) = 0;
    virtual RESULT currentIndex(int& out) = 0;
    virtual RESULT setCurrentWidget(IComponent* page) = 0;
    virtual RESULT currentWidget(IComponent*& page) = 0;
    virtual RESULT setCurrentItemText(const std::wstring& text) = 0;
    virtual RESULT currentItemText(std::wstring& out) = 0;
    virtual RESULT addItem(const std::wstring& text, IComponent* page, IComponent* icon) = 0;
    virtual RESULT insertItem(int index, const std::wstring& text, IComponent* page,
                              IComponent* icon) = 0;
    // Takes the item out; its page is not released.
    virtual RESULT removeItem(int index) = 0;
    virtual RESULT setItemText(int index, const std::wstring& text) = 0;
    virtual RESULT setItemEnabled(int index, bool enabled) = 0;
    virtual RESULT setItemIcon(int index, IComponent* icon) = 0;
    virtual RESULT setItemToolTip(int index, const std::wstring& text) = 0;
    virtual RESULT setCurrentPageByName(const std::string& keyword) = 0;
    // Makes current the page that is or holds the component of that keyword.
    virtual RESULT requestDisplayChild(const std::string& keyword) = 0;

    // Without effect; named by their table position (each class gives the answer).
    virtual RESULT reserved507(data::Record&) = 0;
    virtual RESULT reserved508(data::Record&) = 0;
    virtual RESULT reserved516(unsigned long long, data::Record&, unsigned long long) = 0;
};

}  // namespace kiv::gui
