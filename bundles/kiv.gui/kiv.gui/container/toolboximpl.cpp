#include "kiv.gui/container/toolboximpl.h"

#include "kiv.gui/container/iwidgetcontainer.h"
#include "kiv.gui/container/pagecontainer.h"
#include "kiv.gui/platform/text.h"
#include "kiv.gui/widget/widgetcore.h"
#include "kiv/base/codepage.h"

namespace kiv::gui {

ToolBoxImpl::ToolBoxImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

RESULT ToolBoxImpl::createForUiDesign(int width, int height, const data::Record&, bool applySample,
                                      int, IComponent*& widget, bool& flag) {
    widget = nullptr;
    UiToolBox* box = binder().ui();
    if (box == nullptr) return RESULT_NONE;
    box->resize(width, height);
    widget = this;
    flag = true;
    if (applySample) {
        IComponent* page = nullptr;
        addPage(page);
    }
    return RESULT_OK;
}

bool ToolBoxImpl::isItem(int index) {
    UiToolBox* box = binder().ui();
    return box != nullptr && index >= 0 && index < box->count();
}

int ToolBoxImpl::itemOf(IComponent* page) {
    UiToolBox* box = binder().ui();
    QWidget* pageWidget = nativeWidget(page);
    return box != nullptr && pageWidget != nullptr ? box->indexOf(pageWidget) : -1;
}

RESULT ToolBoxImpl::count(int& out) {
    return withUi([&](UiToolBox& box) { out = box.count(); });
}

RESULT ToolBoxImpl::setCurrentIndex(int index) {
    return withUi([&](UiToolBox& box) { box.setCurrentIndex(index); });
}

RESULT ToolBoxImpl::currentIndex(int& out) {
    return withUi([&](UiToolBox& box) { out = box.currentIndex(); });
}

RESULT ToolBoxImpl::setCurrentWidget(IComponent* page) {
    const int index = itemOf(page);
    if (index < 0) return RESULT_NONE;
    binder().ui()->setCurrentIndex(index);
    return RESULT_OK;
}

// No open item (or one no component is bound to): null and 0.
RESULT ToolBoxImpl::currentWidget(IComponent*& page) {
    UiToolBox* box = binder().ui();
    page = box != nullptr ? componentOfWidget(box->currentWidget()) : nullptr;
    return page != nullptr ? RESULT_OK : RESULT_NONE;
}

RESULT ToolBoxImpl::setCurrentItemText(const std::wstring& text) {
    UiToolBox* box = binder().ui();
    if (box == nullptr) return RESULT_NONE;
    if (box->currentIndex() >= 0) setItemText(box->currentIndex(), text);
    return RESULT_OK;
}

RESULT ToolBoxImpl::currentItemText(std::wstring& out) {
    return withUi(
        [&](UiToolBox& box) { out = platform::toWide(box.itemText(box.currentIndex())); });
}

RESULT ToolBoxImpl::addItem(const std::wstring& text, IComponent* page, IComponent* icon) {
    return insertItem(-1, text, page, icon);
}

RESULT ToolBoxImpl::insertItem(int index, const std::wstring& text, IComponent* page,
                               IComponent* icon) {
    UiToolBox* box = binder().ui();
    QWidget* pageWidget = nativeWidget(page);
    if (box == nullptr || pageWidget == nullptr || pageWidget == box) return RESULT_NONE;
    if (index < 0 || index > box->count()) index = box->count();
    box->insertItem(index, pageWidget, iconOf(icon), platform::fromWide(text));
    IWidget::cast(page)->setLabel(text);
    return RESULT_OK;
}

RESULT ToolBoxImpl::removeItem(int index) {
    return withUi([&](UiToolBox& box) {
        if (index >= 0 && index < box.count()) box.removeItem(index);
    });
}

RESULT ToolBoxImpl::setItemText(int index, const std::wstring& text) {
    return withUi([&](UiToolBox& box) {
        box.setItemText(index, platform::fromWide(text));
        if (QWidget* page = box.widget(index)) page->setWindowTitle(platform::fromWide(text));
    });
}

RESULT ToolBoxImpl::setItemEnabled(int index, bool enabled) {
    return withUi([&](UiToolBox& box) { box.setItemEnabled(index, enabled); });
}

RESULT ToolBoxImpl::setItemIcon(int index, IComponent* icon) {
    const QIcon picture = iconOf(icon);
    if (picture.isNull()) return RESULT_NONE;
    return withUi([&](UiToolBox& box) { box.setItemIcon(index, picture); });
}

RESULT ToolBoxImpl::setItemToolTip(int index, const std::wstring& text) {
    return withUi([&](UiToolBox& box) { box.setItemToolTip(index, platform::fromWide(text)); });
}

RESULT ToolBoxImpl::requestDisplayChild(const std::string& keyword) {
    return showPageHolding(binder().ui(), keyword);
}

RESULT ToolBoxImpl::setCurrentPageByName(const std::string& keyword) {
    UiToolBox* box = binder().ui();
    const int index = box != nullptr ? box->indexOf(childWidget(*this, keyword)) : -1;
    if (index < 0) return RESULT_NONE;
    box->setCurrentIndex(index);
    return RESULT_OK;
}

RESULT ToolBoxImpl::pageLabels(std::vector<std::wstring>& labels, int& current) {
    return withUi([&](UiToolBox& box) {
        labels.clear();
        for (int i = 0; i < box.count(); ++i) labels.push_back(platform::toWide(box.itemText(i)));
        current = box.currentIndex();
    });
}

RESULT ToolBoxImpl::pages(ComponentList& pages, int& current) {
    return withUi([&](UiToolBox& box) {
        pages = boundPages(box.count(), [&](int i) { return box.widget(i); });
        current = box.currentIndex();
    });
}

RESULT ToolBoxImpl::selectPage(int index) {
    if (!isItem(index)) return RESULT_NONE;
    binder().ui()->setCurrentIndex(index);
    return RESULT_OK;
}

RESULT ToolBoxImpl::removePage(int index) {
    if (!isItem(index)) return RESULT_NONE;
    if (IWidget* page = componentOfWidget(binder().ui()->widget(index))) {
        binder().ui()->removeItem(index);
        page->release();
    }
    return RESULT_OK;
}

RESULT ToolBoxImpl::addPage(IComponent*& page) {
    page = binder().ui() != nullptr ? makePage(*this, "Page", true) : nullptr;
    if (page == nullptr) return RESULT_NONE;
    std::wstring text;
    ansiToUnicode(page->keyword(), text);
    addItem(text, page, nullptr);
    if (IWidgetContainer* container = IWidgetContainer::cast(page))
        container->setPageContainer(this);
    return RESULT_OK;
}

RESULT ToolBoxImpl::setPageLabel(IComponent* page, const std::wstring& text) {
    const int index = itemOf(page);
    return index >= 0 ? setItemText(index, text) : RESULT_NONE;
}

RESULT ToolBoxImpl::setPageToolTip(IComponent* page, const std::wstring& text) {
    const int index = itemOf(page);
    return index >= 0 ? setItemToolTip(index, text) : RESULT_NONE;
}

}  // namespace kiv::gui
