#pragma once
// The Qt widgets of the page containers: UiStackedWidget, UiToolBox, UiTabWidget (which
// announces page switches and close requests, and remembers the UI view shown at the last
// page-module switch) and the bare tab bar UiTab.

#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBox>

#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/feature.h"

namespace kiv::gui {

class UiStackedWidget : public SizeHinted<QStackedWidget>, public Wrapper {
    Q_OBJECT

public:
    explicit UiStackedWidget(QWidget* parent) : SizeHinted<QStackedWidget>(parent) {}
};

class UiToolBox : public SizeHinted<QToolBox>, public Wrapper {
    Q_OBJECT

public:
    explicit UiToolBox(QWidget* parent) : SizeHinted<QToolBox>(parent) {}
};

class UiTabWidget : public SizeHinted<QTabWidget>, public Wrapper {
    Q_OBJECT

public:
    explicit UiTabWidget(QWidget* parent) : SizeHinted<QTabWidget>(parent) {}

    void connectOwnSignals();
    ComponentWeakHandle& shownView() { return shownView_; }
    bool tabBarShown() const { return tabBarShown_; }
    void setTabBarShown(bool shown) { tabBarShown_ = shown; }

private Q_SLOTS:
    // Queues the page-module switch, runs the action, announces the index.
    void onCurrentChanged(int index);
    // Asks the page's module first; a refusal keeps the tab and sends nothing.
    void onTabCloseRequested(int index);

private:
    ComponentWeakHandle shownView_;
    bool tabBarShown_ = true;
};

class UiTab : public SizeHinted<QTabBar>, public Wrapper {
    Q_OBJECT

public:
    explicit UiTab(QWidget* parent) : SizeHinted<QTabBar>(parent) {}

    void connectOwnSignals();

private Q_SLOTS:
    void onCurrentChanged(int index);
    void onTabCloseRequested(int index);
};

// The component of the UI view shown on a page (its first child widget's), or null.
IComponent* pageView(const QWidget* page);
// The tab-page module of a page's UI view: "kiv.gui.feature.TabPageModule" bound to the
// component in the view's "module" slot; an unbound handle when there is none.
void findPageModule(IComponent* view, Feature& module);

}  // namespace kiv::gui
