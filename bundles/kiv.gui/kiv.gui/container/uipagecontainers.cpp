/*
 * Turns Qt's tab signals into component signals and finds the module behind a page. Nothing
 * arrives until connectOwnSignals has run, and a handler gives up when the widget has no binder. A
 * page switch runs the widget's action before the signal goes out, so receivers see the state the
 * action left.
 */
#include "kiv.gui/container/uipagecontainers.h"

#include "kiv.gui/features.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv/component/procargs.h"
#include "kiv/data/variant.h"
#include "kiv/tasks/runlater.h"

namespace kiv::gui {

namespace {

constexpr const char* kPageContainerUiViewInterface = "kiv.gui.IUiView";

// The binder of a bound Qt widget as the widget's action, or null once it let go.
WidgetBinder* actionOf(const Wrapper& wrapper) {
    // The cast gives null both for a missing binder and for one that is not a WidgetBinder.
    return dynamic_cast<WidgetBinder*>(wrapper.binder());
}

}  // namespace

IComponent* pageView(const QWidget* page) {
    if (page == nullptr) return nullptr;
    for (QObject* child : page->children()) {
        // The children also include non-widgets such as the layout, which are skipped. The first
        // child widget settles the answer: if it is no UI view, later ones are not tried.
        if (!child->isWidgetType()) continue;
        IWidget* view = componentOfWidget(child);
        return view != nullptr && view->as(kPageContainerUiViewInterface) != nullptr ? view
                                                                                     : nullptr;
    }
    return nullptr;
}

void findPageModule(IComponent* view, Feature& module) {
    IComponent* plugged = view != nullptr ? view->getPlug("module") : nullptr;
    module.____attach(feature::TabPageModule::kType, plugged);
}

void UiTabWidget::connectOwnSignals() {
    connect(this, &QTabWidget::currentChanged, this, &UiTabWidget::onCurrentChanged);
    connect(this, &QTabWidget::tabCloseRequested, this, &UiTabWidget::onTabCloseRequested);
}

void UiTabWidget::onCurrentChanged(int index) {
    WidgetBinder* action = actionOf(*this);
    if (action == nullptr) return;
    const data::Variant pageSwitch(0);
    add_runlater(action->component(), &pageSwitch);
    action->runAction();
    IComponent* component = action->component();
    sendSignal(component, kCurrentChangedSignal, index);
}

void UiTabWidget::onTabCloseRequested(int index) {
    WidgetBinder* action = actionOf(*this);
    QWidget* page = widget(index);
    if (action == nullptr || page == nullptr) return;
    feature::TabPageModule module;
    findPageModule(pageView(page), module);
    // A page without a module has nobody to refuse, so its request goes straight to the signal.
    // With a module, any result but RESULT_OK counts as a refusal.
    if (module.isValid()) {
        void* none[] = {ProcArgs::countSlot(0)};
        if (module.kpc("onRequestClosePageModule", none) != RESULT_OK) return;
    }
    IComponent* component = action->component();
    // This only announces the request; the tab is not removed here.
    sendSignal(component, kCloseRequestedSignal, index);
}

void UiTab::connectOwnSignals() {
    connect(this, &QTabBar::currentChanged, this, &UiTab::onCurrentChanged);
    connect(this, &QTabBar::tabCloseRequested, this, &UiTab::onTabCloseRequested);
}

void UiTab::onCurrentChanged(int index) {
    WidgetBinder* action = actionOf(*this);
    if (action == nullptr) return;
    action->runAction();
    IComponent* component = action->component();
    sendSignal(component, kCurrentChangedSignal, index);
}

void UiTab::onTabCloseRequested(int index) {
    WidgetBinder* action = actionOf(*this);
    if (action == nullptr) return;
    // Unlike UiTabWidget, the bare bar has no pages to ask, and it runs the action for close
    // requests too.
    action->runAction();
    IComponent* component = action->component();
    sendSignal(component, kCloseRequestedSignal, index);
}

}  // namespace kiv::gui
