/*
 * Fills the site-map window's side regions and its client region with modules or built-in panels,
 * and empties them again. The free functions hold the conversation with a module and the event
 * callback; EmbedModule and ClientModule keep what one region shows. Both show() methods work in
 * the same order: ask the present occupant, open the new content, announce a module, close the old
 * content, then store and place the new. close() works from the stored fields, so they may be
 * overwritten only after it has run.
 */
#include "kiv.gui/navigation/uisitemapslots.h"

#include <QWidget>

#include "kiv.gui/menu/uidefineblocks.h"
#include "kiv.gui/navigation/sitemapcalls.h"
#include "kiv.gui/navigation/uinavarea.h"
#include "kiv.gui/navigation/uinavbackstagemenu.h"
#include "kiv.gui/navigation/uinavbar.h"
#include "kiv.gui/widget/triggerguard.h"
#include "kiv/base/textutils.h"

namespace kiv::gui {

namespace sitemap {

bool openModule(UiSiteMapMainWindow& window, const std::string& id, const std::wstring& value,
                const data::Record& definition, const wchar_t* noView, OpenedModule& out) {
    CachedModule* entry = window.findCachedModule(id);
    if (entry != nullptr) out.module.shareFrom(entry->module);
    out.isNew = entry == nullptr;
    // The call gets copies, because id and value are used again below to create or release the
    // module, and out.isNew must keep the result of the cache lookup.
    std::string sentId = id;
    std::wstring sentValue = value;
    bool isNew = out.isNew;
    call(window.eventCallback(), "onRequestShowModule", sentId, sentValue, isNew);
    // A module shared from the cache is already valid here, so it is not activated and run a
    // second time.
    if (!out.module.isValid()) {
        std::string cached;
        definition.getValueByName("cached", cached);
        if (Feature* made = window.createModule(id, value, scopeOf(cached))) {
            out.module.shareFrom(*made);
        }
        if (IComponent* component = out.module.component()) {
            call(component, "activeModule");
            call(component, "runModule");
        }
    }
    out.side.bindTo(out.module.component());
    out.view = viewOf(out.module.component());
    if (out.view != nullptr) return true;
    if (out.module.isValid()) {
        log(L"NAV", __LINE__, std::wstring(noView) + L"module[" + value + L"]中没有定义ui");
        // Not kept for a later show that would skip its set-up.
        const CachedModule* made = window.findCachedModule(id);
        // Scope 0 marks an entry that is not kept. The handles in `out` are emptied first, so that
        // they no longer hold the module when the cache releases it. An entry with another scope
        // stays, even without a view.
        if (made != nullptr && made->scope == 0) {
            out.module = common::feature::Module();
            out.side = feature::SitemapModule();
            window.releaseCachedModule(id, nullptr);
        }
    }
    return false;
}

void announceShown(UiSiteMapMainWindow& window, const std::string& id,
                   const data::Record& definition, OpenedModule& opened) {
    std::string sentId = id;
    Feature module = opened.module;
    bool isNew = opened.isNew;
    call(window.eventCallback(), "onShowModule", sentId, module, isNew);
    IComponent* side = opened.side.component();
    // A module without the site-map side is still announced to the callback above; it just gets no
    // calls of its own.
    if (side == nullptr) return;
    if (opened.isNew) {
        data::Record param;
        definition.getValueByName("param", param);
        IComponent* owner = window.windowComponent();
        call(side, "initSitemapModule", sentId, param, owner);
    }
    call(side, "onShowSitemapModule");
}

// The module is asked first, and its refusal ends the matter before the callback hears of it. Any
// result other than RESULT_OK counts as a refusal. An empty handle, a missing callback or an id
// that is not in the cache counts as consent.
bool mayClose(UiSiteMapMainWindow& window, const std::string& name,
              const common::feature::Module& module) {
    if (!module.isValid()) return true;
    feature::SitemapModule side;
    side.bindTo(module.component());
    if (side.isValid() && call(side.component(), "onRequestCloseSitemapModule") != RESULT_OK) {
        return false;
    }
    IComponent* callback = window.eventCallback();
    const CachedModule* entry = window.findCachedModule(name);
    if (callback == nullptr || entry == nullptr) return true;
    std::string sentName = name;
    Feature sent = module;
    bool destroyed = entry->scope == 0;
    return call(callback, "onRequestCloseModule", sentName, sent, destroyed) == RESULT_OK;
}

// The module hears of the close while it is still held, then the callback, then the cache releases
// the entry. The caller's handle is emptied last, through the reference, even when the cache has
// no entry for the name.
void closeModule(UiSiteMapMainWindow& window, const std::string& name,
                 common::feature::Module& module) {
    feature::SitemapModule side;
    side.bindTo(module.component());
    if (side.isValid()) call(side.component(), "onCloseSitemapModule");
    if (const CachedModule* entry = window.findCachedModule(name)) {
        std::string sentName = name;
        // Read before releaseCachedModule(), since the entry may not outlive that call.
        bool destroyed = entry->scope == 0;
        call(window.eventCallback(), "onCloseModule", sentName, destroyed);
        window.releaseCachedModule(name, nullptr);
    }
    module = common::feature::Module();
}

}  // namespace sitemap

namespace {

// Pins the size across the bar and lets the other direction stretch. A widget of 800 x 60 gets a
// minimum height of 60 in region 1, but a minimum width of 800 in the other regions, so any resize
// has to come before this call.
void sizeForRegion(QWidget* widget, int region) {
    if (region == 1) {
        widget->setMinimumHeight(widget->height());
        widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        widget->setMinimumWidth(widget->width());
        widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
}

}  // namespace

// --- embedded regions

UiSiteMapMainWindow::EmbedModule::~EmbedModule() {
    // Closes without asking, as a destructor cannot be refused.
    close(false);
}

IUiNav* UiSiteMapMainWindow::EmbedModule::panel() const {
    // A module's view is excluded before the casts, so only a panel this region built itself is
    // ever returned.
    if (moduleView_ || widget_ == nullptr) return nullptr;
    if (auto* area = qobject_cast<UiNavArea*>(widget_)) return area;
    if (auto* menu = qobject_cast<UiNavBackstageGroupMenu*>(widget_)) return menu;
    return nullptr;
}

bool UiSiteMapMainWindow::EmbedModule::canClose() {
    return sitemap::mayClose(*window_, name_, module_);
}

// The region's fields stay untouched until the new widget is known, so a refusal, a missing id, an
// unknown keyword or a module without view returns false with the old content still in place.
bool UiSiteMapMainWindow::EmbedModule::show(IUiNav* nav, const data::Record& definition) {
    if (!canClose()) return false;
    std::string id;
    if (!definition.getValueByName("id", id)) return false;
    QWidget* widget = nullptr;
    bool moduleView = false;
    sitemap::OpenedModule opened;
    std::wstring value;
    if (definition.getValueByName("module", value)) {
        if (sitemap::openModule(*window_, id, value, definition, L"嵌入", opened)) {
            QWidget* view = opened.view;
            // Qt hides a widget whenever setParent() is called, so a view that already belongs to
            // the window is left alone.
            if (view->parentWidget() != window_) view->setParent(window_);
            if (opened.isNew) {
                // Only a new module takes its size from the definition; a cached one keeps the
                // size it has. Both values start from the view: with a view of 300 x 400 and just
                // a width of 250 given, the view becomes 250 x 400.
                const data::Record& position = definition.const_at("modulepos");
                int width = view->width();
                int height = view->height();
                const bool hasWidth = position.getValueByName("width", width);
                const bool hasHeight = position.getValueByName("height", height);
                if (hasWidth || hasHeight) view->resize(width, height);
            }
            if (nav != nullptr) {
                sizeForRegion(view, region_);
                nav->setItemState(id, 2);
            } else {
                view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            }
            sitemap::announceShown(*window_, id, definition, opened);
            widget = view;
            moduleView = true;
        }
    } else if (nav != nullptr && definition.const_at("define").isValid()) {
        const std::string& keyword = definition.keyword();
        const data::Record& define = definition.const_at("define");
        if (keyword == "area") {
            auto* area =
                new UiNavArea(window_, nav->position(), window_, &window_->navStyle(), define);
            area->setPopup(false);
            widget = area;
        } else if (keyword == "menu" || keyword == "submenu") {
            widget = new UiNavBackstageGroupMenu(window_, false, nav->position(), window_,
                                                 &window_->navStyle(), define);
            widget->setWindowFlags(Qt::Popup | Qt::CustomizeWindowHint);
        }
        if (widget != nullptr) {
            sizeForRegion(widget, region_);
            nav->setItemState(id, 2);
        }
    }
    window_->updateFrame();
    if (widget == nullptr) return false;
    // Must run before the assignments below, because it uses the old name, module, widget and
    // navigator to take the previous content down.
    close(false);
    widget_ = widget;
    module_ = opened.module;
    nav_ = nav;
    // Pairs with removeNavItem() in close(). onNavDestroyed() clears nav_, so that close() does
    // not touch a navigator that is gone.
    if (nav_ != nullptr) nav_->addNavItem(this);
    name_ = id;
    moduleView_ = moduleView;
    // Reset first, so that a definition without the entry does not inherit the previous item's
    // setting.
    autoclose_ = false;
    definition.getValueByName("autoclose", autoclose_);
    window_->placeWidget(region_, widget_);
    widget_->show();
    return true;
}

bool UiSiteMapMainWindow::EmbedModule::close(bool ask) {
    if (!inUse()) return true;
    if (ask && !canClose()) return false;
    window_->placeWidget(region_, nullptr);
    if (nav_ != nullptr) {
        nav_->removeNavItem(this);
        // Takes back the state 2 that show() gave the item, but only on a navigator the window
        // counts as its own.
        if (window_->isOwnNavigator(nav_)) nav_->setItemState(name_, 0);
    }
    // A module's view is only hidden here, since it goes with its module; a panel built by show()
    // belongs to the region and has to be retired as well.
    if (module_.isValid()) {
        if (widget_ != nullptr) widget_->hide();
        sitemap::closeModule(*window_, name_, module_);
    } else if (!moduleView_ && widget_ != nullptr) {
        widget_->hide();
        retireLater(widget_);  // it may be the panel under a click
    }
    widget_ = nullptr;
    nav_ = nullptr;
    name_.clear();
    moduleView_ = false;
    window_->updateFrame();
    return true;
}

// --- client region

UiSiteMapMainWindow::ClientModule::~ClientModule() {
    close(false);
}

bool UiSiteMapMainWindow::ClientModule::canClose() {
    return sitemap::mayClose(*window_, name_, module_);
}

bool UiSiteMapMainWindow::ClientModule::show(const data::Record& item) {
    if (!canClose()) return false;
    std::string id;
    if (!item.getValueByName("id", id)) return false;
    // An item that carries its own "module" entry serves as the definition; otherwise the window's
    // definition for the same id is used.
    const data::Record& definition = item.getValueByName("module").type() != type::TYPE_UNKNOW
                                         ? item
                                         : window_->moduleDefinition(id);
    std::wstring value;
    if (!definition.getValueByName("module", value)) {
        window_->updateFrame();
        return false;
    }
    sitemap::OpenedModule opened;
    const bool hasView = sitemap::openModule(*window_, id, value, definition, L"嵌入", opened);
    if (hasView) {
        if (opened.view->parentWidget() != window_) opened.view->setParent(window_);
        opened.view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        sitemap::announceShown(*window_, id, definition, opened);
    }
    window_->updateFrame();
    if (!hasView) return false;
    // The old module hears that it is hidden only once the new one shows.
    if (module_.isValid()) {
        feature::SitemapModule side;
        side.bindTo(module_.component());
        if (side.isValid()) sitemap::call(side.component(), "onHideSitemapModule");
    }
    // Also clears api_, so the old module's record is not left for the new one.
    close(false);
    widget_ = opened.view;
    module_ = opened.module;
    name_ = id;
    // Needs module_ to be set already, as the tool-bar block is looked up on it.
    refreshToolBar();
    window_->placeWidget(5, widget_);
    widget_->show();
    return true;
}

void UiSiteMapMainWindow::ClientModule::refreshToolBar() {
    UiNavBar* navigator = window_->bar(kNavClient);
    if (navigator == nullptr) return;
    // A module without this feature, one without the plug and a block that setDefine() rejects all
    // end the same way: the bar is hidden and the frame updated.
    Feature client("kiv.gui.feature.SitemapClientModule", module_.component());
    IComponent* block = client.isValid() ? client.component()->getPlug("toolBarBlock") : nullptr;
    if (block == nullptr || !navigator->setDefine(IToolBarBlock::cast(block))) {
        navigator->hide();
        window_->updateFrame();
    }
}

// With `ask` false this always succeeds; with `ask` true a refusal returns before anything has
// changed.
bool UiSiteMapMainWindow::ClientModule::close(bool ask) {
    if (!inUse()) return true;
    if (ask && !canClose()) return false;
    window_->placeWidget(5, nullptr);
    if (module_.isValid()) {
        if (widget_ != nullptr) widget_->hide();
        // Empties module_ through the reference. Together with the cleared widget_ this makes
        // inUse() false, so a second close(), such as the destructor's, returns at once.
        sitemap::closeModule(*window_, name_, module_);
    } else if (widget_ != nullptr) {
        retireLater(widget_);  // it may be the panel under a click
    }
    widget_ = nullptr;
    name_.clear();
    api_.clear();
    window_->updateFrame();
    return true;
}

}  // namespace kiv::gui
