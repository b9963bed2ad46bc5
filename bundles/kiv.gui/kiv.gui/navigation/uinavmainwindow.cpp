#include "kiv.gui/navigation/uinavmainwindow.h"

#include <QCloseEvent>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <vector>

#include "kiv.gui/app/logline.h"
#include "kiv.gui/app/runlaterpost.h"
#include "kiv.gui/design/iuiview.h"
#include "kiv.gui/navigation/inavigation.h"
#include "kiv.gui/navigation/navigationstylecolors.h"
#include "kiv.gui/navigation/navpopupplacement.h"
#include "kiv.gui/platform/screen.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/procedurecall.h"
#include "kiv.gui/widget/widgetcore.h"
#include "kiv.gui/window/closeguard.h"
#include "kiv.gui/window/mainwindowstatusbar.h"
#include "kiv.gui/window/uitaskmanager.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"
#include "kiv/data/recordref.h"
#include "kiv/data/variant.h"
#include "kiv/log/log.h"
#include "kiv/support/format.h"

namespace kiv::gui {

namespace {

constexpr const char* kNavWindowSource = "bundles/kiv.gui/kiv.gui/UiNavMainWindow";
constexpr const char* kModuleFeature = "kiv.common.feature.Module";
constexpr const char* kNavigationFeature = "kiv.gui.feature.Navigation";
constexpr const char* kMainWindowSlot = "MainWindow";
constexpr uint32_t kNavWindowDefaultBackground = 0xFF3C3C3C;
constexpr uint32_t kNavWindowDefaultText = 0xFFDCDCDC;
constexpr int kBarSlot = 0;
constexpr int kEmbeddedSlot = 1;
constexpr int kContentSlot = 2;

void navWindowLogLine(const wchar_t* channel, int line, const std::wstring& text, float level) {
    writeLogLine(channel, kNavWindowSource, line, text, level);
}

// A source that is still alive and a navigation widget shows the status.
void tellSource(const ComponentWeakHandle& source, int status) {
    if (INavigationWidget* widget = INavigationWidget::cast(source.get())) {
        widget->setNavigationStatus(status);
    }
}

void setModuleVisible(IComponent* module, bool visible) {
    if (IWidget* widget = IWidget::cast(module)) widget->setVisible(visible);
}

bool degenerate(const QWidget& widget) {
    return widget.width() <= 1 || widget.height() <= 1;
}

QSpacerItem* placeholder(int slot) {
    return new QSpacerItem(1, 0, QSizePolicy::Expanding,
                           slot == kContentSlot ? QSizePolicy::Expanding : QSizePolicy::Fixed);
}

// The style manager's default style; false without a manager or style.
bool defaultStyle(Component& styleManage, data::RecordRef& out) {
    auto* styles = INavigationStyleManage::cast(styleManage.component());
    return styles != nullptr && styles->style(std::string(), out) == RESULT_OK && !out.isEmpty();
}

EventId hideEventId() {
    return EventId(kHideEventSignal.id, kHideEventSignal.key);
}

}  // namespace

UiNavMainWindow::UiNavMainWindow(QWidget* parent, IComponent* owner)
    : SizeHinted<QMainWindow>(parent), owner_(owner) {
    styleManage_.____attach(createComponent(std::string("kiv.gui.NavigationStyleManage"), nullptr));
    resource_.____attach(createComponent(std::string("kiv.gui.Resource"), nullptr));
    central_ = new QWidget(this);
    layout_ = new QVBoxLayout(central_);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    for (int slot = kBarSlot; slot <= kContentSlot; ++slot) layout_->addItem(placeholder(slot));
    setCentralWidget(central_);
    setGeometry(30, 40, 1024, 768);
}

UiNavMainWindow::~UiNavMainWindow() {
    releaseContent();
}

void UiNavMainWindow::releaseContent() {
    closeStatusPopups();
    releaseAll();
    owner_ = nullptr;
    barModule_.release();
    barModuleId_.clear();
    mainContent_.reset();
    styleManage_.____detach(false);
    resource_.release();
}

void UiNavMainWindow::post(unsigned code, int delayMs) {
    postRunLater(owner_, code, delayMs);
}

void UiNavMainWindow::resetRequest() {
    request_.source.reset();
    request_.moduleId.clear();
    request_.hiddenPopupId.clear();
}

void UiNavMainWindow::putSlot(int index, QWidget* widget) {
    delete layout_->takeAt(index);
    layout_->insertWidget(index, widget);
}

void UiNavMainWindow::restorePlaceholder(int index) {
    delete layout_->takeAt(index);
    layout_->insertItem(index, placeholder(index));
}

void UiNavMainWindow::relayout() {
    layout_->invalidate();
    updateGeometry();
}

void UiNavMainWindow::closeStatusPopups() {
    if (statusBar_ != nullptr) statusBar_->taskIndicator()->closeTaskList();
}

bool UiNavMainWindow::showModule(IComponent* sender, const std::wstring& moduleId, bool embed,
                                 bool cache, int kind) {
    request_.source.assign(sender);
    if (&moduleId != &request_.moduleId) request_.moduleId = moduleId;
    request_.embed = embed;
    request_.cacheIt = cache;
    request_.kind = kind;
    post(kApplyRequest);
    return true;
}

void UiNavMainWindow::closeHeld(Feature& module, const std::wstring& moduleId) {
    IComponent* component = module.component();
    if (component == nullptr) {
        module = Feature();
        return;
    }
    if (cache_.count(moduleId) != 0) {
        module = Feature();
        setModuleVisible(component, false);
    } else {
        module.release();
    }
}

// The members are cleared before the module is hidden: its hide must not come back here.
void UiNavMainWindow::closePopup() {
    Feature module = popup_;
    popup_ = Feature();
    const std::wstring moduleId = popupId_;
    popupId_.clear();
    if (IComponent* component = module.component()) {
        disconnectSignal(component, hideEventId(), owner_, "onPopupHidden");
    }
    closeHeld(module, moduleId);
}

void UiNavMainWindow::releasePopupSource() {
    if (popupSource_.get() != nullptr) {
        navWindowLogLine(L"nav", __LINE__, L"析构popup：" + popupId_, 3);
        tellSource(popupSource_, 0);
    }
    popupSource_.reset();
}

void UiNavMainWindow::dropEmbedded() {
    restorePlaceholder(kEmbeddedSlot);
    if (embeddedSource_.get() != nullptr) {
        navWindowLogLine(L"nav", __LINE__, L"析构嵌入：" + embeddedId_, 3);
        tellSource(embeddedSource_, 0);
    }
    embeddedSource_.reset();
    closeEmbedded();
}

void UiNavMainWindow::closeEmbedded() {
    Feature module = embedded_;
    embedded_ = Feature();
    hasEmbedded_ = false;
    closeHeld(module, embeddedId_);
}

void UiNavMainWindow::applyRequest() {
    if (!popupId_.empty()) releasePopupSource();
    const std::wstring moduleId = request_.moduleId;
    if (!moduleId.empty() && (moduleId == popupId_ || moduleId == request_.hiddenPopupId)) {
        resetRequest();
        closePopup();
        return;
    }
    closePopup();
    bool geometryChanged = false;
    if (request_.embed && hasEmbedded_) {
        dropEmbedded();
        const bool toggledOff = embeddedId_ == moduleId;
        embeddedId_.clear();
        if (toggledOff) {
            relayout();
            resetRequest();
            return;
        }
        geometryChanged = true;
    }
    if (moduleId.empty()) {
        resetRequest();
        if (geometryChanged) relayout();
        return;
    }
    bool created = false;
    Feature module = takeModule(moduleId, created);
    if (!module.isValid()) {
        if (geometryChanged) relayout();
        return;
    }
    IComponent* component = module.component();
    if (created) {
        callWithoutArguments(component, "activeModule");
        callWithoutArguments(component, "runModule");
        const Feature navigation(kNavigationFeature, component);
        if (navigation.isValid() && owner_ != nullptr) {
            component->installPlugToSlot(kMainWindowSlot, owner_);
        }
    }
    if (owner_ != nullptr) {
        IComponent* self = owner_;
        std::wstring sentId = moduleId;
        sendSignal(owner_, kNavigationPopupSignal, self, sentId, module);
    }
    if (request_.embed) {
        showEmbedded(module);
    } else {
        showPopup(module, geometryChanged);
    }
}

Feature UiNavMainWindow::takeModule(const std::wstring& moduleId, bool& created) {
    Feature module;
    created = false;
    const auto cached = cache_.find(moduleId);
    if (cached != cache_.end() && cached->second.isValid()) {
        module = cached->second;
    } else {
        IComponent* component = createComponent(moduleId, nullptr);
        if (component == nullptr) {
            navWindowLogLine(L"导航", __LINE__, L"不能加载module: " + moduleId, 1);
            resetRequest();
            return Feature();
        }
        created = true;
        if (!module.____attach(kModuleFeature, component)) {
            component->release();
            failModule(module, moduleId);
            return Feature();
        }
    }
    if (nativeWidget(module.component()) == nullptr) {
        failModule(module, moduleId);
        return Feature();
    }
    return module;
}

void UiNavMainWindow::failModule(Feature& module, const std::wstring& moduleId) {
    module.release();
    navWindowLogLine(L"导航", __LINE__, L"错误的module: " + moduleId, 1);
    resetRequest();
}

void UiNavMainWindow::showEmbedded(Feature& module) {
    QWidget* widget = nativeWidget(module.component());
    if (widget->parentWidget() != central_ || widget->isWindow()) {
        widget->setParent(central_, Qt::Widget);
    }
    widget->setMinimumHeight(widget->height());
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    putSlot(kEmbeddedSlot, widget);
    hasEmbedded_ = true;
    embedded_ = module;
    embeddedId_ = request_.moduleId;
    embeddedSource_.copyFrom(request_.source);
    tellSource(embeddedSource_, 1);
    if (request_.cacheIt && cache_.count(embeddedId_) == 0) cache_[embeddedId_] = module;
    setModuleVisible(module.component(), true);
    relayout();
    resetRequest();
}

void UiNavMainWindow::showPopup(Feature& module, bool geometryChanged) {
    const std::wstring moduleId = request_.moduleId;
    QWidget* source = nativeWidget(request_.source.get());
    if (source == nullptr || degenerate(*source)) {
        failModule(module, moduleId);
        return;
    }
    QWidget* widget = nativeWidget(module.component());
    const int kind = request_.kind;
    widget->setParent(source, (kind == 2 ? Qt::Tool : Qt::Popup) | Qt::CustomizeWindowHint);
    const QRect placed = placeOver(source, kind, widget->size());
    widget->setGeometry(placed);
    popupGeometry_ = placed;
    popup_ = module;
    popupId_ = moduleId;
    popupSource_.copyFrom(request_.source);
    popupKind_ = kind;
    tellSource(popupSource_, 2);
    if (request_.cacheIt && cache_.count(moduleId) == 0) cache_[moduleId] = module;
    if (geometryChanged) relayout();
    setModuleVisible(module.component(), true);
    if (owner_ != nullptr) {
        connectSignal(module.component(), hideEventId(), owner_, "onPopupHidden", false);
    }
    resetRequest();
}

QRect UiNavMainWindow::placeOver(QWidget* source, int kind, const QSize& size) const {
    const QPoint origin = source->mapToGlobal(QPoint(0, 0));
    QRect anchor(origin.x(), origin.y(), source->width(), source->height());
    QSize wanted = size;
    if (kind == 0) {
        wanted.setWidth(width());
        anchor.moveLeft(mapToGlobal(QPoint(0, 0)).x());
    }
    const QRect screen = platform::availableGeometryAt(anchor.center());
    return placeBelow(kind == 2 ? 7 : 1, 1, screen, anchor, wanted);
}

bool UiNavMainWindow::repositionPopup() {
    if (popupId_.empty() || popupKind_ == 0) return false;
    QWidget* source = nativeWidget(popupSource_.get());
    QWidget* widget = nativeWidget(popup_.component());
    if (source == nullptr || widget == nullptr || degenerate(*source)) return false;
    const QRect placed = placeOver(source, popupKind_, widget->size());
    if (placed == popupGeometry_) return false;
    widget->setGeometry(placed);
    popupGeometry_ = placed;
    return true;
}

void UiNavMainWindow::onPopupHidden(IComponent* module) {
    if (module == nullptr || module != popup_.component() || popupId_.empty()) return;
    resetRequest();
    request_.hiddenPopupId = popupId_;
    tellSource(popupSource_, 0);
    popupSource_.reset();
    closePopup();
    post(kClearHiddenPopup, kHiddenPopupMs);
}

bool UiNavMainWindow::closeModule(const Feature& module) {
    IComponent* component = module.component();
    if (component == nullptr) return false;
    if (component == popup_.component()) {
        releasePopupSource();
        closePopup();
        return true;
    }
    if (hasEmbedded_ && component == embedded_.component()) {
        dropEmbedded();
        embeddedId_.clear();
        relayout();
        return true;
    }
    return false;
}

void UiNavMainWindow::releaseAll() {
    if (IComponent* shown = popup_.component()) {
        disconnectSignal(shown, hideEventId(), owner_, "onPopupHidden");
    }
    std::vector<Feature*> held{&popup_, &embedded_};
    for (auto& entry : cache_) held.push_back(&entry.second);
    // Each module once, also when it is both shown and cached.
    std::vector<ComponentWeakHandle> modules;
    for (Feature* feature : held) {
        IComponent* component = feature->component();
        bool seen = component == nullptr;
        for (const ComponentWeakHandle& module : modules) seen = seen || module.get() == component;
        if (!seen) modules.emplace_back(component);
        *feature = Feature();
    }
    cache_.clear();
    popupId_.clear();
    embeddedId_.clear();
    hasEmbedded_ = false;
    popupSource_.reset();
    embeddedSource_.reset();
    for (ComponentWeakHandle& module : modules) {
        if (IComponent* component = module.get()) component->release();
    }
}

bool UiNavMainWindow::showBarModule(const std::wstring& moduleId) {
    if (moduleId == barModuleId_ || layout_ == nullptr) return false;
    delete layout_->takeAt(kBarSlot);
    barModule_.release();
    IComponent* component = createComponent(moduleId, nullptr);
    QWidget* widget = nativeWidget(component);
    if (component == nullptr || !barModule_.____attach(kModuleFeature, component) ||
        widget == nullptr) {
        if (component != nullptr && !barModule_.isValid()) component->release();
        barModule_.release();
        layout_->insertItem(kBarSlot, placeholder(kBarSlot));
        barModuleId_.clear();
        return false;
    }
    data::RecordRef style;
    QColor background = styleColor(kNavWindowDefaultBackground);
    if (defaultStyle(styleManage_, style)) readStyleColor(style.record(), "background", background);
    if (IUiView* view = IUiView::cast(component)) {
        view->setBackgroundColor(
            formatString("%d,%d,%d", background.red(), background.green(), background.blue()));
    }
    callWithoutArguments(component, "activeModule");
    callWithoutArguments(component, "runModule");
    if (owner_ != nullptr) {
        IComponent* self = owner_;
        std::wstring sentId = moduleId;
        sendSignal(owner_, kNavigationShowBarSignal, self, sentId, barModule_);
    }
    widget->setMinimumHeight(widget->height());
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout_->insertWidget(kBarSlot, widget);
    widget->show();
    const Feature navigation(kNavigationFeature, component);
    if (navigation.isValid() && owner_ != nullptr) {
        component->installPlugToSlot(kMainWindowSlot, owner_);
    }
    std::vector<std::string> names;
    void* namesArgs[] = {ProcArgs::countSlot(1), &names};
    if (component->kpc("getMemberNames", namesArgs) == RESULT_OK) {
        for (std::string& name : names) {
            IComponent* member = nullptr;
            void* memberArgs[] = {ProcArgs::countSlot(2), &name, &member};
            if (component->kpc("getMemberByName", memberArgs) != RESULT_OK) continue;
            if (INavigationWidget* linked = INavigationWidget::cast(member)) {
                linked->setLinkedComponent(owner_);
            }
        }
    }
    barModuleId_ = moduleId;
    relayout();
    return true;
}

bool UiNavMainWindow::setMainContent(IComponent* component) {
    QWidget* widget = nativeWidget(component);
    if (widget == nullptr) return false;
    delete layout_->takeAt(kContentSlot);
    mainContent_.assign(component);
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout_->addWidget(widget);
    return true;
}

void UiNavMainWindow::setStatusBarVisible(bool show) {
    if (show == (statusBar_ != nullptr)) return;
    if (!show) {
        closeStatusPopups();
        statusBar_->hide();
        statusBar_->deleteLater();
        statusBar_ = nullptr;
        return;
    }
    auto* bar = new MainWindowStatusBar(this, resource_.component());
    QColor background = styleColor(kNavWindowDefaultBackground);
    QColor text = styleColor(kNavWindowDefaultText);
    data::RecordRef style;
    if (defaultStyle(styleManage_, style)) {
        readStyleColor(style.record(), "background", background);
        readStyleColor(style.record(), "text", text);
        bar->setColors(background, text);
    }
    statusBar_ = bar;
}

void UiNavMainWindow::closeEvent(QCloseEvent* event) {
    auto* guard = dynamic_cast<CloseGuard*>(owner_);
    if (guard != nullptr && !guard->allowsClose()) {
        event->ignore();
        return;
    }
    open_ = false;
    closeStatusPopups();
    navWindowLogLine(L"Nav", __LINE__, L"关闭主窗口", 3);
    releaseAll();
    event->accept();
}

void UiNavMainWindow::moveEvent(QMoveEvent* event) {
    closeStatusPopups();
    post(kRepositionPopup);
    SizeHinted<QMainWindow>::moveEvent(event);
}

void UiNavMainWindow::resizeEvent(QResizeEvent* event) {
    closeStatusPopups();
    SizeHinted<QMainWindow>::resizeEvent(event);
}

void UiNavMainWindow::paintEvent(QPaintEvent*) {
    post(kRepositionPopup);
}

}  // namespace kiv::gui
