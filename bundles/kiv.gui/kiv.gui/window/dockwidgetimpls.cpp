#include "kiv.gui/window/dockwidgetimpls.h"

#include <QVBoxLayout>
#include <vector>

#include "kiv.gui/menu/iuidefine.h"
#include "kiv.gui/menu/menubuilders.h"
#include "kiv.gui/menu/uitoolbar.h"
#include "kiv.gui/platform/text.h"
#include "kiv.gui/widget/widgetcore.h"
#include "kiv/component/actionmap.h"

namespace kiv::gui {

// --- DockComponent

template <class Interface>
RESULT DockComponent<Interface>::setId(const std::string& id) {
    const RESULT stored = this->core().setId(id);
    if (UiDockWidget* dock = this->binder().ui()) dock->setObjectName(QString::fromStdString(id));
    return stored;
}

template <class Interface>
RESULT DockComponent<Interface>::id(std::string& out) {
    return this->withUi([&](UiDockWidget& dock) { out = dock.objectName().toStdString(); });
}

template <class Interface>
RESULT DockComponent<Interface>::createWidget(IComponent* parent) {
    QWidget* parentWidget = this->core().parentWidgetFor(parent);
    if (UiDockWidget* dock = this->binder().ui()) {
        if (parentWidget != dock && parentWidget != dock->parentWidget()) {
            dock->setParent(parentWidget);
        }
        return RESULT_OK;
    }
    auto* dock = new UiDockWidget(parentWidget);
    this->binder().setCheckable(true);
    this->binder().attach(dock);
    buildContentArea(*dock);
    return this->binder().ui() != nullptr ? RESULT_OK : RESULT_NONE;
}

template <class Interface>
RESULT DockComponent<Interface>::setFloating(bool floating) {
    return this->withUi([&](UiDockWidget& dock) { dock.setFloating(floating); });
}

template <class Interface>
RESULT DockComponent<Interface>::isFloating(bool& out) {
    return this->withUi([&](UiDockWidget& dock) { out = dock.isFloating(); });
}

template <class Interface>
RESULT DockComponent<Interface>::setFeatures(int features) {
    return this->withUi(
        [&](UiDockWidget& dock) { dock.setFeatures(QDockWidget::DockWidgetFeatures(features)); });
}

template <class Interface>
RESULT DockComponent<Interface>::features(int& out) {
    return this->withUi([&](UiDockWidget& dock) { out = static_cast<int>(dock.features()); });
}

template <class Interface>
RESULT DockComponent<Interface>::setTitleBarWidget(IComponent* titleBar) {
    UiDockWidget* dock = this->binder().ui();
    if (dock == nullptr) return RESULT_NONE;
    QWidget* shown = nullptr;
    if (titleBar != nullptr) {
        shown = nativeWidget(titleBar);
        if (shown == nullptr || shown == dock) return RESULT_NONE;
    }
    dock->setTitleBarWidget(shown);
    return RESULT_OK;
}

template <class Interface>
RESULT DockComponent<Interface>::titleBarWidget(IComponent*& out) {
    return this->withUi(
        [&](UiDockWidget& dock) { out = componentOfWidget(dock.titleBarWidget()); });
}

template <class Interface>
RESULT DockComponent<Interface>::setWidget(IComponent* content) {
    UiDockWidget* dock = this->binder().ui();
    if (dock == nullptr || content == nullptr) return RESULT_NONE;
    QWidget* shown = nativeWidget(content);
    if (shown == nullptr || shown == dock) return RESULT_NONE;
    placeContent(*dock, *shown);
    content_.assign(content);
    return RESULT_OK;
}

template <class Interface>
RESULT DockComponent<Interface>::widget(IComponent*& out) {
    if (this->binder().ui() == nullptr) return RESULT_NONE;
    IComponent* content = content_.get();
    if (content == nullptr) return RESULT_NONE;
    out = content;
    return RESULT_OK;
}

template <class Interface>
RESULT DockComponent<Interface>::createDock(const std::wstring& title, IComponent* content,
                                            IComponent* parent) {
    if (this->create(parent) != RESULT_OK) return RESULT_NONE;
    this->binder().ui()->setWindowTitle(platform::fromWide(title));
    return setWidget(content);
}

template <class Interface>
RESULT DockComponent<Interface>::setAllowedAreas(int areas) {
    return this->withUi(
        [&](UiDockWidget& dock) { dock.setAllowedAreas(Qt::DockWidgetAreas(areas)); });
}

template <class Interface>
RESULT DockComponent<Interface>::allowedAreas(int& out) {
    return this->withUi([&](UiDockWidget& dock) { out = static_cast<int>(dock.allowedAreas()); });
}

template class DockComponent<IDockWidget>;
template class DockComponent<IDockView>;

// --- DockWidgetImpl

DockWidgetImpl::DockWidgetImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

RESULT DockWidgetImpl::setToolTip(const std::wstring& text) {
    return withUi([&](UiDockWidget& dock) {
        dock.setToolTip(platform::fromWide(text));
        binder().setTooltip(text);
    });
}

RESULT DockWidgetImpl::setStyleSheet(const std::string& styleSheet) {
    return withUi(
        [&](UiDockWidget& dock) { dock.setStyleSheet(QString::fromStdString(styleSheet)); });
}

RESULT DockWidgetImpl::styleSheet(std::string& out) {
    return withUi([&](UiDockWidget& dock) { out = dock.styleSheet().toStdString(); });
}

void DockWidgetImpl::placeContent(UiDockWidget& dock, QWidget& content) {
    dock.setWidget(&content);
}

// --- DockViewImpl

DockViewImpl::DockViewImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

void DockViewImpl::buildContentArea(UiDockWidget& dock) {
    auto* area = new QWidget(&dock);
    dock.setWidget(area);
    layout_ = new QVBoxLayout(area);
    layout_->setContentsMargins(0, 0, 0, 0);
    toolBar_ = new UiToolBar(QString(), area);
    layout_->addWidget(toolBar_);
    toolBar_->hide();
}

void DockViewImpl::placeContent(UiDockWidget&, QWidget& content) {
    if (layout_ != nullptr) layout_->addWidget(&content);
}

RESULT DockViewImpl::setToolBar(IComponent* uiDefine) {
    IUiDefine* define = IUiDefine::cast(uiDefine);
    if (define == nullptr || binder().ui() == nullptr || toolBar_ == nullptr) {
        if (toolBar_ != nullptr) toolBar_->hide();
        return RESULT_NONE;
    }
    toolBar_->setResource(define->resource());
    std::vector<Action*> list;
    define->getActions(list);
    ActionMap actions;
    for (Action* action : list) {
        if (action != nullptr) actions.add(action->id(), action);
    }
    const bool built = fillToolBar(toolBar_, std::string(), actions);
    toolBar_->setVisible(built);
    return built ? RESULT_OK : RESULT_NONE;
}

}  // namespace kiv::gui
