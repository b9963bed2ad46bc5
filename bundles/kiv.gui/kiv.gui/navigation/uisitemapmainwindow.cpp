#include "kiv.gui/navigation/uisitemapmainwindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "kiv.gui/app/runlaterpost.h"
#include "kiv.gui/navigation/sitemapcalls.h"
#include "kiv.gui/navigation/uinavbar.h"
#include "kiv.gui/navigation/uisitemapslots.h"
#include "kiv.gui/widget/triggerguard.h"
#include "kiv.gui/window/mainwindowstatusbar.h"
#include "kiv.gui/window/uitaskmanager.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/action.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/variant.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/support/format.h"

namespace kiv::gui {

namespace {

QBoxLayout* bareLayout(QBoxLayout* layout) {
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// The first record among the descendants, depth first, with more than one property and that id.
const data::Record& findDefinition(const data::Record& record, const std::string& id) {
    for (unsigned i = 0; i < record.count(); ++i) {
        const data::Record& child = record.const_at(i);
        std::string childId;
        if (child.propertyCount() > 1 && child.getValueByName("id", childId) && childId == id) {
            return child;
        }
        const data::Record& found = findDefinition(child, id);
        if (found.isValid()) return found;
    }
    return data::Record::nil();
}

QString channelHex(const QColor& color) {
    return QString::asprintf("%02x%02x%02x", color.red(), color.green(), color.blue());
}

}  // namespace

UiSiteMapMainWindow::UiSiteMapMainWindow(QWidget* parent, IComponent* owner)
    : SizeHinted<QMainWindow>(parent), owner_(owner) {
    resource_.____attach(createComponent(std::string("kiv.gui.Resource"), nullptr));
    for (int region = 1; region <= 3; ++region) {
        embedded_[region - 1] = std::make_unique<EmbedModule>(this, region);
    }
    client_ = std::make_unique<ClientModule>(this);
    central_ = new QWidget(this);
    buildBars();
    setCentralWidget(central_);
    setGeometry(30, 40, 1024, 768);
}

UiSiteMapMainWindow::~UiSiteMapMainWindow() {
    releaseContent();
    deleteRetiredBars();
    owner_ = nullptr;
}

void UiSiteMapMainWindow::releaseContent() {
    closeStatusTaskList();
    cleanUp();
    deleteBars();
    // Kept while a trigger runs: the window itself may be let go under one of their items.
    if (!triggerRunning()) deleteRetiredBars();
    resource_.release();
}

void UiSiteMapMainWindow::deleteRetiredBars() {
    // Their module items still reach the window as they go.
    for (QPointer<UiNavBar>& bar : retiredBars_) delete bar.data();
    retiredBars_.clear();
}

void UiSiteMapMainWindow::buildBars() {
    delete central_->layout();
    outer_ = new QVBoxLayout(central_);
    bareLayout(outer_);
    middle_ = new QHBoxLayout();
    centre_ = new QVBoxLayout();
    inner_ = new QHBoxLayout();
    clientColumn_ = new QVBoxLayout();
    for (QBoxLayout* layout :
         std::initializer_list<QBoxLayout*>{middle_, centre_, inner_, clientColumn_}) {
        bareLayout(layout);
    }
    top_ = new UiNavBar(central_, nullptr, &style_, kNavTop);
    left_ = new UiNavBar(central_, nullptr, &style_, kNavLeft);
    right_ = new UiNavBar(central_, nullptr, &style_, kNavRight);
    clientBar_ = new UiNavBar(this, nullptr, &style_, kNavClient);
    for (UiNavBar* each : {top_, left_, right_, clientBar_}) each->setEventHandler(this);
    outer_->addWidget(top_);
    outer_->addLayout(middle_);
    middle_->addWidget(left_);
    middle_->addLayout(centre_);
    middle_->addWidget(right_);
    centre_->addItem(new QSpacerItem(1, 0, QSizePolicy::Expanding, QSizePolicy::Fixed));
    centre_->addLayout(inner_);
    centre_->addItem(new QSpacerItem(1, 0, QSizePolicy::Expanding, QSizePolicy::Fixed));
    inner_->addItem(new QSpacerItem(0, 1, QSizePolicy::Fixed, QSizePolicy::Expanding));
    inner_->addLayout(clientColumn_);
    inner_->addItem(new QSpacerItem(0, 1, QSizePolicy::Fixed, QSizePolicy::Expanding));
    clientColumn_->addWidget(clientBar_);
    clientColumn_->addItem(new QSpacerItem(1, 0, QSizePolicy::Expanding, QSizePolicy::Expanding));
}

// After a close the bars are gone; a later load builds them again. A close from one of their
// own items (under its trigger) retires them instead.
void UiSiteMapMainWindow::deleteBars() {
    for (UiNavBar** each : {&top_, &left_, &right_, &clientBar_}) {
        UiNavBar* bar = *each;
        *each = nullptr;
        if (bar == nullptr) continue;
        if (triggerRunning()) {
            retiredBars_.emplace_back(bar);
            retireLater(bar);
        } else {
            delete bar;
        }
    }
}

UiNavBar* UiSiteMapMainWindow::bar(int position) const {
    switch (position) {
        case kNavTop:
            return top_;
        case kNavLeft:
            return left_;
        case kNavRight:
            return right_;
        case kNavClient:
            return clientBar_;
        default:
            return nullptr;
    }
}

UiSiteMapMainWindow::EmbedModule& UiSiteMapMainWindow::embedded(int region) {
    return *embedded_[region - 1];
}

bool UiSiteMapMainWindow::isOwnNavigator(IUiNav* nav) const {
    if (nav == nullptr) return false;
    for (UiNavBar* each : {top_, left_, right_, clientBar_}) {
        if (each != nullptr && static_cast<IUiNav*>(each) == nav) return true;
    }
    return false;
}

void UiSiteMapMainWindow::post(unsigned code, int delayMs) {
    postRunLater(owner_, code, delayMs);
}

IComponent* UiSiteMapMainWindow::plugged(const char* slot) const {
    if (owner_ == nullptr) return nullptr;
    std::vector<IComponent*> found;
    if (!owner_->getPlugs(slot, found) || found.empty()) return nullptr;
    return found.front();
}

IComponent* UiSiteMapMainWindow::eventCallback() const {
    return plugged(kEventCallbackSlot);
}

IComponent* UiSiteMapMainWindow::customisation() const {
    return plugged(kCustomSlot);
}

void UiSiteMapMainWindow::updateFrame() {
    if (central_->layout() != nullptr) central_->layout()->invalidate();
    updateGeometry();
}

void UiSiteMapMainWindow::placeWidget(int region, QWidget* widget) {
    QBoxLayout* layout = nullptr;
    int index = 0;
    QSpacerItem* spacer = nullptr;
    switch (region) {
        case 1:
            layout = centre_;
            spacer = new QSpacerItem(1, 0, QSizePolicy::Expanding, QSizePolicy::Fixed);
            break;
        case 2:
            layout = inner_;
            spacer = new QSpacerItem(0, 1, QSizePolicy::Fixed, QSizePolicy::Expanding);
            break;
        case 3:
            layout = inner_;
            index = 2;
            spacer = new QSpacerItem(0, 1, QSizePolicy::Fixed, QSizePolicy::Expanding);
            break;
        case 5:
            layout = clientColumn_;
            index = 1;
            spacer = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding);
            break;
        default:
            return;
    }
    if (layout == nullptr) {
        delete spacer;
        return;
    }
    QLayoutItem* old = layout->takeAt(index);
    if (old != nullptr && old->widget() == nullptr)
        delete old;
    else
        delete old;  // a widget's item only; the widget stays with its owner
    if (widget != nullptr) {
        delete spacer;
        layout->insertWidget(index, widget);
    } else {
        layout->insertItem(index, spacer);
    }
}

// --- loading

bool UiSiteMapMainWindow::loadSitemap(const data::Record& given) {
    for (int region = 1; region <= 3; ++region) {
        if (!embedded(region).canClose()) return false;
    }
    if (!client_->canClose()) return false;
    if (currentPopup_ != nullptr && !currentPopup_->canClose()) return false;
    for (auto& [name, window] : popupWindows_) {
        if (!window->canClose()) return false;
    }
    if (top_ == nullptr) buildBars();
    resetForLoading();
    sitemap_.copyFrom(given, true);
    style_.read(sitemap_.const_at("style"));
    colourStatusBar();
    sitemapName_.clear();
    sitemap_.getValueByName("name", sitemapName_);
    top_->build(sitemap_.const_at("top"));
    left_->build(sitemap_.const_at("left"));
    right_->build(sitemap_.const_at("right"));
    clientBar_->setMinimumSize(0, 0);
    clientBar_->applyBarSizePolicy(0, 0);
    const data::Record& clientItem = sitemap_.const_at("client");
    std::string clientId;
    if (clientItem.isValid() && sitemap::exactId(clientItem, clientId)) {
        itemClicked(nullptr, data::RecordRef(clientItem));
    }
    if (IComponent* callback = eventCallback()) {
        data::Record argument;
        argument.copyFrom(given, true);
        sitemap::call(callback, "onLoadSitemap", argument);
    }
    loadInitModules(given);
    openLoadWindows();
    return true;
}

void UiSiteMapMainWindow::colourStatusBar() {
    if (statusBar_ == nullptr) return;
    statusBar_->setStyleSheet(QStringLiteral("QStatusBar{background:#%1; color:#%2;} "
                                             "QStatusBar::item{border:0px}")
                                  .arg(channelHex(style_.background), channelHex(style_.color)));
}

void UiSiteMapMainWindow::loadInitModules(const data::Record& given) {
    const data::Record& init = sitemap_.const_at("init_module");
    for (unsigned i = 0; init.isValid() && i < init.count(); ++i) {
        std::string id;
        if (!sitemap::exactId(init.const_at(i), id)) continue;
        const data::Record& definition = findDefinition(given, id);
        if (!definition.isValid()) {
            sitemap::log(L"sitemap", __LINE__, L"找不到init_module: " + toWString(id));
            continue;
        }
        std::wstring module;
        std::string cached;
        definition.getValueByName("cached", cached);
        if (definition.getValueByName("module", module) &&
            (cached == "sitemap" || cached == "global")) {
            precreateModule(id, cached, module, definition);
        }
    }
}

void UiSiteMapMainWindow::openLoadWindows() {
    const data::Record& windows = sitemap_.const_at("windows");
    for (unsigned i = 0; windows.isValid() && i < windows.count(); ++i) {
        const data::Record& definition = windows.const_at(i);
        bool popup = false;
        std::string style;
        definition.getValueByName("popup", popup);
        definition.getValueByName("style", style);
        if (!popup || style != "window") continue;
        auto window = std::make_unique<PopupModule>(this, nullptr, definition);
        if (!window->isValid()) continue;
        const std::string name = window->name();
        if (const CachedModule* entry = findCachedModule(name)) {
            if (entry->scope != 0) keptWindows_.insert(name);
        }
        window->show();
        auto existing = popupWindows_.find(name);
        // One queued meanwhile goes with the queue.
        if (existing != popupWindows_.end() && !isQueued(existing->second)) {
            delete existing->second;
        }
        popupWindows_[name] = window.release();
    }
}

void UiSiteMapMainWindow::resetForLoading() {
    customRecords_.clear();
    // A pop-up queued earlier goes now, not again with the pop-up windows below.
    deletePendingPopups();
    pending_ = PendingCommand();
    queueCurrentPopup();
    post(kDeletePendingPopups, kPopupDeleteDelayMs);
    for (UiNavBar* each : {top_, left_, right_}) each->clear();
    for (int region = 1; region <= 3; ++region) embedded(region).close(false);
    client_->close(false);
    // Pop-up windows close while their modules are still cached, so each is told it closes.
    deletePopupWindows();
    destroyCacheEntries(true);
    clearResources();
    sitemap_.clear();
    sitemapFile_.clear();
}

void UiSiteMapMainWindow::cleanUp() {
    customRecords_.clear();
    deletePendingPopups();
    // Forgotten first: its panel's hide event must not queue it again.
    PopupModule* popup = currentPopup_;
    currentPopup_ = nullptr;
    delete popup;
    for (int region = 1; region <= 3; ++region) {
        if (embedded_[region - 1]) embedded(region).close(false);
    }
    if (client_) client_->close(false);
    deletePopupWindows();
    destroyCacheEntries(false);
    clearResources();
}

void UiSiteMapMainWindow::deletePopupWindows() {
    std::map<std::string, PopupModule*> windows;
    windows.swap(popupWindows_);
    for (auto& [name, window] : windows) {
        // A window queued for deletion goes with the queue.
        if (!isQueued(window)) delete window;
    }
}

void UiSiteMapMainWindow::destroyCacheEntries(bool keepGlobal) {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (keepGlobal && it->second->scope == 2) {
            ++it;
            continue;
        }
        std::unique_ptr<CachedModule> entry = std::move(it->second);
        it = cache_.erase(it);
        entry.reset();
    }
}

void UiSiteMapMainWindow::clearResources() {
    images_.clear();
    icons_.clear();
    actions_.clear();
}

void UiSiteMapMainWindow::closeStatusTaskList() {
    if (statusBar_ != nullptr && statusBar_->taskIndicator() != nullptr) {
        statusBar_->taskIndicator()->closeTaskList();
    }
}

void UiSiteMapMainWindow::setStatusBarVisible(bool visible) {
    if (visible) {
        if (statusBar_ != nullptr) return;
        statusBar_ = new MainWindowStatusBar(this, resource_.component());
        setStatusBar(statusBar_);
        return;
    }
    if (statusBar_ == nullptr) return;
    MainWindowStatusBar* bar = statusBar_;
    statusBar_ = nullptr;
    setStatusBar(nullptr);
    bar->deleteLater();
}

bool UiSiteMapMainWindow::setCustomRecord(const std::string& id, const data::Record& record) {
    auto found = customRecords_.find(id);
    if (!record.isValid()) {
        if (found == customRecords_.end()) return false;
        customRecords_.erase(found);
    } else if (found == customRecords_.end()) {
        auto copy = std::make_unique<data::Record>();
        copy->copyFrom(record, true);
        customRecords_.emplace(id, std::move(copy));
    } else {
        found->second->copyFrom(record, true);
    }
    update();
    return true;
}

const data::Record& UiSiteMapMainWindow::customRecord(const std::string& id) {
    auto found = customRecords_.find(id);
    return found != customRecords_.end() ? *found->second : data::Record::nil();
}

void UiSiteMapMainWindow::retranslate() {
    for (UiNavBar* each : {top_, left_, right_, clientBar_}) {
        if (each != nullptr) each->retranslate();
    }
    if (currentPopup_ != nullptr && currentPopup_->nav() != nullptr) {
        currentPopup_->nav()->retranslate();
    }
    for (int region = 1; region <= 3; ++region) {
        if (IUiNav* panel = embedded(region).panel()) panel->retranslate();
    }
}

// --- resources

bool UiSiteMapMainWindow::image(const std::wstring& url, QImage& out) {
    auto found = images_.find(url);
    if (found != images_.end()) {
        out = found->second;
        return true;
    }
    std::wstring path;
    if (!getResourceUrl(url, path)) return false;
    QImage loaded(QString::fromStdWString(path));
    if (loaded.isNull()) return false;
    out = loaded;
    images_.emplace(url, loaded);
    return true;
}

bool UiSiteMapMainWindow::icon(const std::wstring& url, QIcon& out) {
    auto found = icons_.find(url);
    if (found != icons_.end()) {
        out = found->second;
        return true;
    }
    std::wstring path;
    if (!getResourceUrl(url, path)) return false;
    QIcon loaded(QString::fromStdWString(path));
    if (loaded.isNull()) return false;
    out = loaded;
    icons_.emplace(url, loaded);
    return true;
}

Action* UiSiteMapMainWindow::getAction(const std::string& id) {
    auto found = actions_.find(id);
    if (found == actions_.end()) return nullptr;
    if (found->second->actionValid()) return found->second.get();
    actions_.erase(found);
    return nullptr;
}

void UiSiteMapMainWindow::registerAction(Action* action) {
    if (action == nullptr) return;
    const std::string id = action->id();
    if (getAction(id) != nullptr) return;
    actions_[id] = std::make_unique<Action>(*action);
}

// --- Qt events

void UiSiteMapMainWindow::paintEvent(QPaintEvent* event) {
    if (currentPopup_ != nullptr && currentPopup_->placementDue()) postPlacement();
    QMainWindow::paintEvent(event);
}

void UiSiteMapMainWindow::moveEvent(QMoveEvent* event) {
    closeStatusTaskList();
    if (currentPopup_ != nullptr) postPlacement();
    QMainWindow::moveEvent(event);
}

void UiSiteMapMainWindow::resizeEvent(QResizeEvent* event) {
    closeStatusTaskList();
    QMainWindow::resizeEvent(event);
}

void UiSiteMapMainWindow::closeEvent(QCloseEvent* event) {
    if (IComponent* callback = eventCallback()) {
        if (sitemap::call(callback, "onRequestExit") != RESULT_OK) {
            event->ignore();
            return;
        }
    }
    sitemap::log(L"SiteMap", __LINE__, L"关闭主窗口...Begin");
    closeStatusTaskList();
    cleanUp();
    deleteBars();
    resource_.release();
    sitemap_.clear();
    sitemap::log(L"SiteMap", __LINE__, L"关闭主窗口...End");
    event->accept();
}

}  // namespace kiv::gui
