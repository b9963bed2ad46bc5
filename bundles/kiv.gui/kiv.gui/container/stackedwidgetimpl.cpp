/*
 * Shows component pages through a stack widget that holds their native widgets. The class keeps no
 * page list of its own: order and current page live in the stack, and each lookup by position
 * turns the widget back into its component. Insertions by addWidget, addPage and the design sample
 * all pass through insertWidget. Plug requests are handed to a table holding the focus group slot.
 */
#include "kiv.gui/container/stackedwidgetimpl.h"

#include <algorithm>
#include <climits>

#include "kiv.gui/container/pagecontainer.h"
#include "kiv.gui/widget/widgetcore.h"
#include "kiv/base/codepage.h"

namespace kiv::gui {

StackedWidgetImpl::StackedWidgetImpl(MetaObject* meta, IComponent* parent) {
    // This is the only slot the class enters, so the three plug methods below reach nothing but
    // the focus group.
    plugs_.slot(focusGroup_, IFocusGroup::kInterfaceId);
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

StackedWidgetImpl::~StackedWidgetImpl() {
    // Both steps belong here because focusGroup_ and plugs_ are already destroyed when the base
    // class destructors run.
    binder().releaseWidget();
    focusGroup_.unplug();
}

bool StackedWidgetImpl::getPlugs(const std::string& name, std::vector<IComponent*>& out) {
    return plugs_.getPlugs(name, out);
}

bool StackedWidgetImpl::installPlugToSlot(const std::string& name, IComponent* plug) {
    return plugs_.install(name, plug);
}

void StackedWidgetImpl::uninstallPlugFromSlot(const std::string& name, IComponent* plug) {
    plugs_.uninstall(name, plug);
}

RESULT StackedWidgetImpl::setLabel(const std::wstring& label) {
    // The label is kept by the binder, not by the stack; withUi only ties the call to an existing
    // widget.
    return withUi([&](UiStackedWidget&) { binder().setLabel(label); });
}

RESULT StackedWidgetImpl::label(std::wstring& out) {
    return withUi([&](UiStackedWidget&) { out = binder().label(); });
}

RESULT StackedWidgetImpl::createForUiDesign(int width, int height, const data::Record&,
                                            bool applySample, int, IComponent*& widget,
                                            bool& flag) {
    widget = nullptr;
    UiStackedWidget* stack = binder().ui();
    if (stack == nullptr) return RESULT_NONE;
    stack->resize(width, height);
    widget = this;
    flag = true;
    // The sample page is optional: if it cannot be created, the call still succeeds with an empty
    // stack. Its keyword also becomes its label in pageLabels.
    if (applySample) {
        IComponent* page = createComponent(std::string("kiv.gui.WidgetContainer"), this);
        if (page != nullptr) {
            page->setKeyword("Page1");
            addWidget(page);
        }
    }
    return RESULT_OK;
}

RESULT StackedWidgetImpl::count(int& out) {
    return withUi([&](UiStackedWidget& stack) { out = stack.count(); });
}

RESULT StackedWidgetImpl::setCurrentIndex(int index) {
    // The index is passed on unchecked; selectPage is the call that answers RESULT_NONE for a
    // position outside the range.
    return withUi([&](UiStackedWidget& stack) { stack.setCurrentIndex(index); });
}

RESULT StackedWidgetImpl::currentIndex(int& out) {
    return withUi([&](UiStackedWidget& stack) { out = stack.currentIndex(); });
}

RESULT StackedWidgetImpl::addWidget(IComponent* page) {
    // insertWidget limits the position to the page count, so INT_MAX means "at the end": with
    // three pages it becomes 3.
    return insertWidget(INT_MAX, page);
}

RESULT StackedWidgetImpl::currentWidget(IComponent*& page) {
    UiStackedWidget* stack = binder().ui();
    page = stack != nullptr ? componentOfWidget(stack->currentWidget()) : nullptr;
    return page != nullptr ? RESULT_OK : RESULT_NONE;
}

RESULT StackedWidgetImpl::indexOf(IComponent* page, int& index) {
    UiStackedWidget* stack = binder().ui();
    QWidget* pageWidget = nativeWidget(page);
    if (stack == nullptr || pageWidget == nullptr) return RESULT_NONE;
    const int found = stack->indexOf(pageWidget);
    // For a widget that is not in the stack the result is still RESULT_OK and index keeps the
    // caller's value.
    if (found >= 0) index = found;
    return RESULT_OK;
}

RESULT StackedWidgetImpl::insertWidget(int index, IComponent* page) {
    UiStackedWidget* stack = binder().ui();
    QWidget* pageWidget = nativeWidget(page);
    if (stack == nullptr || pageWidget == nullptr || pageWidget == stack) return RESULT_NONE;
    // With three pages, -5 becomes 0 and 7 becomes 3.
    stack->insertWidget(std::max(0, std::min(index, stack->count())), pageWidget);
    return RESULT_OK;
}

RESULT StackedWidgetImpl::removeWidget(IComponent* page) {
    UiStackedWidget* stack = binder().ui();
    QWidget* pageWidget = nativeWidget(page);
    if (stack == nullptr || pageWidget == nullptr || stack->indexOf(pageWidget) < 0) {
        return RESULT_NONE;
    }
    // This only takes the widget out of the stack; the component is not released and can be
    // inserted again.
    stack->removeWidget(pageWidget);
    return RESULT_OK;
}

RESULT StackedWidgetImpl::widget(int index, IComponent*& page) {
    UiStackedWidget* stack = binder().ui();
    page = stack != nullptr ? componentOfWidget(stack->widget(index)) : nullptr;
    return page != nullptr ? RESULT_OK : RESULT_NONE;
}

RESULT StackedWidgetImpl::requestDisplayChild(const std::string& keyword) {
    return showPageHolding(binder().ui(), keyword);
}

RESULT StackedWidgetImpl::setCurrentPageByName(const std::string& keyword) {
    UiStackedWidget* stack = binder().ui();
    // The -1 covers a missing stack as well as a widget that is no page. A child nested deeper
    // inside a page has no index of its own here and so does not match.
    const int index = stack != nullptr ? stack->indexOf(childWidget(*this, keyword)) : -1;
    if (index < 0) return RESULT_NONE;
    stack->setCurrentIndex(index);
    return RESULT_OK;
}

RESULT StackedWidgetImpl::pageLabels(std::vector<std::wstring>& labels, int& current) {
    UiStackedWidget* stack = binder().ui();
    if (stack == nullptr) return RESULT_NONE;
    labels.clear();
    for (int i = 0; i < stack->count(); ++i) {
        IWidget* page = componentOfWidget(stack->widget(i));
        // Skipping the page would shift the labels against the stack's positions, to which current
        // refers. On this exit labels may be partly filled and current is not set.
        if (page == nullptr) return RESULT_NONE;
        std::wstring label;
        ansiToUnicode(page->keyword(), label);
        labels.push_back(label);
    }
    current = stack->currentIndex();
    return RESULT_OK;
}

RESULT StackedWidgetImpl::pages(ComponentList& pages, int& current) {
    return withUi([&](UiStackedWidget& stack) {
        pages = boundPages(stack.count(), [&](int i) { return stack.widget(i); });
        current = stack.currentIndex();
    });
}

RESULT StackedWidgetImpl::selectPage(int index) {
    UiStackedWidget* stack = binder().ui();
    if (stack == nullptr || index < 0 || index >= stack->count()) return RESULT_NONE;
    stack->setCurrentIndex(index);
    return RESULT_OK;
}

RESULT StackedWidgetImpl::removePage(int index) {
    UiStackedWidget* stack = binder().ui();
    if (stack == nullptr || index < 0 || index >= stack->count()) return RESULT_NONE;
    QWidget* pageWidget = stack->widget(index);
    if (IWidget* page = componentOfWidget(pageWidget)) {
        // The widget leaves the stack before the release, because releasing the component may end
        // the widget too and pageWidget must not be used after that. A widget without a component
        // stays where it is.
        stack->removeWidget(pageWidget);
        page->release();
    }
    return RESULT_OK;
}

RESULT StackedWidgetImpl::addPage(IComponent*& page) {
    // No page is made without a stack, as there would be nothing to hold it.
    page = binder().ui() != nullptr ? makePage(*this, "Page", false) : nullptr;
    if (page == nullptr) return RESULT_NONE;
    addWidget(page);
    return RESULT_OK;
}

}  // namespace kiv::gui
