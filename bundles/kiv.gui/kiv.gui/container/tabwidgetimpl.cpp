#include "kiv.gui/container/tabwidgetimpl.h"

#include "kiv.gui/container/iwidgetcontainer.h"
#include "kiv.gui/container/pagecontainer.h"
#include "kiv.gui/features.h"
#include "kiv.gui/platform/text.h"
#include "kiv.gui/widget/widgetcore.h"
#include "kiv/base/codepage.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procargs.h"

namespace kiv::gui {

namespace {

const QString kModifiedMark = QStringLiteral(" *");

void callPageModule(IComponent* view, const char* procedure) {
    feature::TabPageModule module;
    findPageModule(view, module);
    if (!module.isValid()) return;
    void* none[] = {ProcArgs::countSlot(0)};
    module.kpc(procedure, none);
}

}  // namespace

TabWidgetImpl::TabWidgetImpl(MetaObject* meta, IComponent* parent) {
    plugs_.slot(focusGroup_, IFocusGroup::kInterfaceId);
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

TabWidgetImpl::~TabWidgetImpl() {
    binder().releaseWidget();
    focusGroup_.unplug();
}

bool TabWidgetImpl::getPlugs(const std::string& name, std::vector<IComponent*>& out) {
    return plugs_.getPlugs(name, out);
}

bool TabWidgetImpl::installPlugToSlot(const std::string& name, IComponent* plug) {
    return plugs_.install(name, plug);
}

void TabWidgetImpl::uninstallPlugFromSlot(const std::string& name, IComponent* plug) {
    plugs_.uninstall(name, plug);
}

// The new page's module is told first, then the one of the page shown before.
RESULT TabWidgetImpl::onRunLater(const std::list<data::Variant>&) {
    UiTabWidget* tabs = binder().ui();
    if (tabs == nullptr || tabs->currentWidget() == nullptr) return RESULT_OK;
    IComponent* view = pageView(tabs->currentWidget());
    callPageModule(view, "onShowPageModule");
    IComponent* shown = tabs->shownView().get();
    if (shown != nullptr && shown != view) callPageModule(shown, "onHidePageModule");
    tabs->shownView().assign(view);
    return RESULT_OK;
}

RESULT TabWidgetImpl::setLabel(const std::wstring& label) {
    binder().setLabel(label);
    return withUi([&](UiTabWidget& tabs) {
        std::vector<std::wstring> pieces;
        splitWString(label, L',', pieces);
        const int n = std::min(tabs.count(), static_cast<int>(pieces.size()));
        for (int i = 0; i < n; ++i) tabs.setTabText(i, platform::fromWide(pieces[i]).trimmed());
    });
}

RESULT TabWidgetImpl::label(std::wstring& out) {
    return withUi([&](UiTabWidget& tabs) {
        QStringList texts;
        for (int i = 0; i < tabs.count(); ++i) texts << tabs.tabText(i);
        out = platform::toWide(texts.join(QLatin1Char(',')));
    });
}

IComponent* TabWidgetImpl::addBoundPage() {
    IComponent* page = makePage(*this, "Tab", true);
    if (page == nullptr) return nullptr;
    std::wstring text;
    ansiToUnicode(page->keyword(), text);
    addTab(text, page, true, nullptr);
    if (IWidgetContainer* container = IWidgetContainer::cast(page))
        container->setPageContainer(this);
    return page;
}

RESULT TabWidgetImpl::createForUiDesign(int width, int height, const data::Record&,
                                        bool applySample, int, IComponent*& widget, bool& flag) {
    widget = nullptr;
    UiTabWidget* tabs = binder().ui();
    if (tabs == nullptr) return RESULT_NONE;
    tabs->resize(width, height);
    widget = this;
    flag = true;
    if (applySample) {
        addBoundPage();
        tabs->setMovable(true);
    }
    return RESULT_OK;
}

RESULT TabWidgetImpl::count(int& out) {
    return withUi([&](UiTabWidget& tabs) { out = tabs.count(); });
}

bool TabWidgetImpl::isTab(int index) {
    UiTabWidget* tabs = binder().ui();
    return tabs != nullptr && index >= 0 && index < tabs->count();
}

RESULT TabWidgetImpl::setCurrentIndex(int index) {
    if (!isTab(index)) return RESULT_NONE;
    UiTabWidget* tabs = binder().ui();
    if (tabs->currentIndex() != index) tabs->setCurrentIndex(index);
    return RESULT_OK;
}

RESULT TabWidgetImpl::currentIndex(int& out) {
    return withUi([&](UiTabWidget& tabs) { out = tabs.currentIndex(); });
}

RESULT TabWidgetImpl::setMovable(bool movable) {
    return withUi([&](UiTabWidget& tabs) { tabs.setMovable(movable); });
}

RESULT TabWidgetImpl::isMovable(bool& out) {
    return withUi([&](UiTabWidget& tabs) { out = tabs.isMovable(); });
}

RESULT TabWidgetImpl::setCloseable(bool closeable) {
    return withUi([&](UiTabWidget& tabs) { tabs.setTabsClosable(closeable); });
}

RESULT TabWidgetImpl::isCloseable(bool& out) {
    return withUi([&](UiTabWidget& tabs) { out = tabs.tabsClosable(); });
}

RESULT TabWidgetImpl::setExpanding(bool expanding) {
    return withUi([&](UiTabWidget& tabs) { tabs.tabBar()->setExpanding(expanding); });
}

RESULT TabWidgetImpl::isExpanding(bool& out) {
    return withUi([&](UiTabWidget& tabs) { out = tabs.tabBar()->expanding(); });
}

RESULT TabWidgetImpl::setIconSize(int width, int height) {
    return withUi([&](UiTabWidget& tabs) { tabs.setIconSize(QSize(width, height)); });
}

RESULT TabWidgetImpl::iconSize(int& width, int& height) {
    return withUi([&](UiTabWidget& tabs) {
        width = tabs.iconSize().width();
        height = tabs.iconSize().height();
    });
}

RESULT TabWidgetImpl::setTabPosition(int position) {
    return withUi([&](UiTabWidget& tabs) {
        tabs.setTabPosition(static_cast<QTabWidget::TabPosition>(position));
    });
}

RESULT TabWidgetImpl::tabPosition(int& out) {
    return withUi([&](UiTabWidget& tabs) { out = static_cast<int>(tabs.tabPosition()); });
}

RESULT TabWidgetImpl::setCurrentTabText(const std::wstring& text) {
    UiTabWidget* tabs = binder().ui();
    if (tabs == nullptr) return RESULT_NONE;
    if (tabs->currentIndex() >= 0) setTabText(tabs->currentIndex(), text);
    return RESULT_OK;
}

RESULT TabWidgetImpl::currentTabText(std::wstring& out) {
    return withUi(
        [&](UiTabWidget& tabs) { out = platform::toWide(tabs.tabText(tabs.currentIndex())); });
}

RESULT TabWidgetImpl::setTabBarVisible(bool visible) {
    return withUi([&](UiTabWidget& tabs) {
        tabs.setTabBarShown(visible);
        tabs.tabBar()->setVisible(visible);
    });
}

RESULT TabWidgetImpl::isTabBarVisible(bool& out) {
    return withUi([&](UiTabWidget& tabs) { out = tabs.tabBarShown(); });
}

RESULT TabWidgetImpl::placeTab(int index, const std::wstring& text, IComponent* page,
                               bool closeButton, IComponent* icon) {
    UiTabWidget* tabs = binder().ui();
    QWidget* pageWidget = nativeWidget(page);
    if (tabs == nullptr || pageWidget == nullptr || pageWidget == tabs) return RESULT_NONE;
    const int placed = tabs->insertTab(index, pageWidget, iconOf(icon), platform::fromWide(text));
    setCloseButtonVisible(placed, closeButton);
    IWidget::cast(page)->setLabel(text);
    return RESULT_OK;
}

RESULT TabWidgetImpl::addTab(const std::wstring& text, IComponent* page, bool closeButton,
                             IComponent* icon) {
    return placeTab(-1, text, page, closeButton, icon);
}

RESULT TabWidgetImpl::insertTab(int index, const std::wstring& text, IComponent* page,
                                bool closeButton, IComponent* icon) {
    return placeTab(index, text, page, closeButton, icon);
}

RESULT TabWidgetImpl::removeTab(int index) {
    return withUi([&](UiTabWidget& tabs) { tabs.removeTab(index); });
}

RESULT TabWidgetImpl::isTabEnabled(int index, bool& out) {
    return withUi([&](UiTabWidget& tabs) { out = tabs.isTabEnabled(index); });
}

RESULT TabWidgetImpl::setTabEnabled(int index, bool enabled) {
    return withUi([&](UiTabWidget& tabs) { tabs.setTabEnabled(index, enabled); });
}

// A tab that carries the modified mark keeps it; the page's window title gets the bare text.
RESULT TabWidgetImpl::setTabText(int index, const std::wstring& text) {
    return withUi([&](UiTabWidget& tabs) {
        const QString bare = platform::fromWide(text);
        const bool marked = tabs.tabText(index).endsWith(kModifiedMark);
        tabs.setTabText(index, marked ? bare + kModifiedMark : bare);
        if (QWidget* page = tabs.widget(index)) page->setWindowTitle(bare);
    });
}

RESULT TabWidgetImpl::setCloseButtonVisible(int index, bool visible) {
    UiTabWidget* tabs = binder().ui();
    QWidget* button =
        tabs != nullptr ? tabs->tabBar()->tabButton(index, QTabBar::RightSide) : nullptr;
    if (button != nullptr) button->setVisible(visible);
    return RESULT_OK;
}

RESULT TabWidgetImpl::indexOf(IComponent* page, int& index) {
    UiTabWidget* tabs = binder().ui();
    QWidget* pageWidget = nativeWidget(page);
    if (tabs == nullptr || pageWidget == nullptr) return RESULT_NONE;
    index = tabs->indexOf(pageWidget);
    return RESULT_OK;
}

RESULT TabWidgetImpl::widget(int index, IComponent*& page) {
    UiTabWidget* tabs = binder().ui();
    page = tabs != nullptr ? componentOfWidget(tabs->widget(index)) : nullptr;
    return page != nullptr ? RESULT_OK : RESULT_NONE;
}

RESULT TabWidgetImpl::setTabModified(int index, bool modified) {
    return withUi([&](UiTabWidget& tabs) {
        const QString text = tabs.tabText(index);
        const bool marked = text.endsWith(kModifiedMark);
        if (marked && !modified) tabs.setTabText(index, text.left(text.size() - 2));
        if (!marked && modified) tabs.setTabText(index, text + kModifiedMark);
    });
}

RESULT TabWidgetImpl::tabToolTip(int index, std::wstring& out) {
    if (!isTab(index)) return RESULT_NONE;
    out = platform::toWide(binder().ui()->tabToolTip(index));
    return RESULT_OK;
}

RESULT TabWidgetImpl::setTabToolTip(int index, const std::wstring& text) {
    if (!isTab(index)) return RESULT_NONE;
    binder().ui()->setTabToolTip(index, platform::fromWide(text));
    return RESULT_OK;
}

RESULT TabWidgetImpl::clear() {
    return withUi([](UiTabWidget& tabs) { tabs.clear(); });
}

RESULT TabWidgetImpl::requestDisplayChild(const std::string& keyword) {
    return showPageHolding(binder().ui(), keyword);
}

RESULT TabWidgetImpl::setCurrentPageByName(const std::string& keyword) {
    UiTabWidget* tabs = binder().ui();
    const int index = tabs != nullptr ? tabs->indexOf(childWidget(*this, keyword)) : -1;
    if (index < 0) return RESULT_NONE;
    tabs->setCurrentIndex(index);
    return RESULT_OK;
}

RESULT TabWidgetImpl::pageLabels(std::vector<std::wstring>& labels, int& current) {
    return withUi([&](UiTabWidget& tabs) {
        labels.clear();
        for (int i = 0; i < tabs.count(); ++i) labels.push_back(platform::toWide(tabs.tabText(i)));
        current = tabs.currentIndex();
    });
}

RESULT TabWidgetImpl::pages(ComponentList& pages, int& current) {
    return withUi([&](UiTabWidget& tabs) {
        pages = boundPages(tabs.count(), [&](int i) { return tabs.widget(i); });
        current = tabs.currentIndex();
    });
}

RESULT TabWidgetImpl::selectPage(int index) {
    if (!isTab(index)) return RESULT_NONE;
    binder().ui()->setCurrentIndex(index);
    return RESULT_OK;
}

RESULT TabWidgetImpl::removePage(int index) {
    if (!isTab(index)) return RESULT_NONE;
    IWidget* page = componentOfWidget(binder().ui()->widget(index));
    if (page == nullptr) return RESULT_NONE;
    binder().ui()->removeTab(index);
    page->release();
    return RESULT_OK;
}

RESULT TabWidgetImpl::addPage(IComponent*& page) {
    page = binder().ui() != nullptr ? addBoundPage() : nullptr;
    return page != nullptr ? RESULT_OK : RESULT_NONE;
}

RESULT TabWidgetImpl::setPageLabel(IComponent* page, const std::wstring& text) {
    int index = -1;
    if (indexOf(page, index) != RESULT_OK || index < 0) return RESULT_NONE;
    return setTabText(index, text);
}

RESULT TabWidgetImpl::setPageToolTip(IComponent* page, const std::wstring& text) {
    int index = -1;
    if (indexOf(page, index) != RESULT_OK) return RESULT_NONE;
    return setTabToolTip(index, text);
}

}  // namespace kiv::gui
