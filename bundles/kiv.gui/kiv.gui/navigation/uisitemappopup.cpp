// UiSiteMapMainWindow::PopupModule and the window's pop-up handling: a module view, an area
// panel or a command menu floating beside the item that opened it, or a window of its own.
// Pop-ups are queued and deleted 50 ms later, never inside one of their own events.

#include <QWidget>

#include "kiv.gui/navigation/navpopupplacement.h"
#include "kiv.gui/navigation/sitemapcalls.h"
#include "kiv.gui/navigation/uinavarea.h"
#include "kiv.gui/navigation/uinavbackstagemenu.h"
#include "kiv.gui/navigation/uinavbar.h"
#include "kiv.gui/navigation/uisitemapslots.h"
#include "kiv.gui/platform/screen.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/triggerguard.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"

namespace kiv::gui {

namespace {

// Builds a pop-up from its definition, places it beside the navigator item that opened it, and
// deletes it later. The constructor registers with the navigator and makes one of three contents:
// a module view, an area panel or a command menu. The content stays hidden until show() computes
// its place through target(). Closing never deletes directly: a pop-up is put in toDelete_, a
// run-later item is posted, and deletePendingPopups does the deletion in its own turn. The
// destructor undoes the registration and either closes the module or retires the panel.
EventId popupHideEventId() {
    return EventId(kHideEventSignal.id, kHideEventSignal.key);
}

// Pins the size across the bar at its current value and lets the size along the bar grow. For a
// horizontal bar the height is fixed and the width expands.
void sizeAlong(QWidget* widget, int orientation) {
    if (isHorizontalNav(orientation)) {
        widget->setMinimumHeight(widget->height());
        widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        widget->setMinimumWidth(widget->width());
        widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
}

}  // namespace

// The definition is copied first, and the open methods read the copy, so the caller's record need
// not outlive the call. A "module" value takes precedence over the keyword: a "menu" record that
// names a module opens the module. Area and menu need a navigator because they take their position
// from it. A definition without an id opens nothing and registers nowhere.
UiSiteMapMainWindow::PopupModule::PopupModule(UiSiteMapMainWindow* window, IUiNav* nav,
                                              const data::Record& definition)
    : window_(window) {
    if (!definition.getValueByName("id", name_)) return;
    definition_.copyFrom(definition, true);
    nav_ = nav;
    if (nav_ != nullptr) nav_->addNavItem(this);
    std::wstring value;
    const std::string& keyword = definition.keyword();
    if (definition.getValueByName("module", value)) {
        openModule(value, definition_);
    } else if (nav_ != nullptr && keyword == "area") {
        openArea(definition_);
    } else if (nav_ != nullptr &&
               (keyword == "menu" || keyword == "submenu" || keyword == "custommenu")) {
        openMenu(keyword, definition_);
    }
}

void UiSiteMapMainWindow::PopupModule::openModule(const std::wstring& value,
                                                  const data::Record& definition) {
    sitemap::OpenedModule opened;
    const bool hasView = sitemap::openModule(*window_, name_, value, definition, L"弹出", opened);
    // Kept even when there is no view, so that the destructor still closes the module.
    module_ = opened.module;
    if (!hasView) return;
    QWidget* view = opened.view;
    std::string style;
    definition.getValueByName("style", style);
    // The default is a tool tip style window. "expand" keeps these flags, "window" becomes a real
    // window, frameless when titlebar is false, and "resize" becomes a tool window.
    Qt::WindowFlags windowFlags = Qt::ToolTip | Qt::CustomizeWindowHint;
    if (style == "expand") {
        flags_ |= kExpand;
    } else if (style == "window") {
        flags_ |= kWindow;
        bool titlebar = true;
        definition.getValueByName("titlebar", titlebar);
        windowFlags = titlebar ? Qt::Window : (Qt::Window | Qt::FramelessWindowHint);
    } else if (style == "resize") {
        flags_ |= kResize;
        windowFlags = Qt::Tool | Qt::CustomizeWindowHint;
    }
    view->setParent(window_, windowFlags);
    CachedModule* entry = window_->findCachedModule(name_);
    // The configured geometry is applied once per cached module. A module cached by
    // precreateModule is not new here but has not been positioned by a pop-up, so it still gets
    // it. On a later opening positioned is true and the view keeps the size it had. "expand" takes
    // no geometry from the record.
    if (style != "expand" && (opened.isNew || (entry != nullptr && !entry->positioned))) {
        const data::Record& position = definition.const_at("modulepos");
        int left = view->x();
        int top = view->y();
        int width = view->width();
        int height = view->height();
        const bool sized =
            position.getValueByName("width", width) | position.getValueByName("height", height);
        // Left and top are read only for a window of its own; other pop-ups get their place from
        // target(). A "resize" record with left 50, width 300 and height 200 is resized to 300 x
        // 200 and its left is ignored.
        const bool moved = (flags_ & kWindow) != 0 && (position.getValueByName("left", left) |
                                                       position.getValueByName("top", top));
        if (moved) {
            view->setGeometry(left, top, width, height);
        } else if (sized) {
            view->resize(width, height);
        }
    }
    if (IComponent* owner = window_->windowComponent()) {
        connectSignal(sitemap::sceneOf(module_.component()), popupHideEventId(), owner,
                      "onPopupHidden", false);
    }
    view->hide();
    if (nav_ != nullptr) nav_->setItemState(name_, 1);
    moduleView_ = true;
    widget_ = view;
    sitemap::announceShown(*window_, name_, definition, opened);
    // Set after the geometry test above, which needs the old value.
    if (CachedModule* cached = window_->findCachedModule(name_)) cached->positioned = true;
}

// Without a "define" child no panel is made; the pop-up then has no widget and show() returns at
// once.
void UiSiteMapMainWindow::PopupModule::openArea(const data::Record& definition) {
    const data::Record& define = definition.const_at("define");
    if (!define.isValid()) return;
    auto* area = new UiNavArea(window_, nav_->position(), window_, &window_->navStyle(), define);
    bool popup = true;
    definition.getValueByName("popup", popup);
    area->setPopup(popup);
    area->setWindowFlags(Qt::Popup | Qt::CustomizeWindowHint);
    sizeAlong(area, nav_->position() == kNavTop ? kNavTop : kNavLeft);
    flags_ |= kExpand;
    widget_ = area;
    nav_->setItemState(name_, 2);
}

void UiSiteMapMainWindow::PopupModule::openMenu(const std::string& keyword,
                                                const data::Record& definition) {
    if (keyword == "custommenu") {
        IComponent* custom = window_->customisation();
        if (custom == nullptr) return;
        std::string id = name_;
        data::Record param;
        definition.getValueByName("param", param);
        data::Record filled;
        // The customisation plug supplies the menu's content. No answer, or a record that is not a
        // "define", leaves the pop-up without a widget.
        if (sitemap::call(custom, "onGetCustomDefineById", id, param, filled) == RESULT_NONE ||
            filled.keyword() != "define") {
            return;
        }
        // The content goes into definition_, the pop-up's own copy, since the parameter is const.
        // The constructor passes that same record, so the lookup after this block finds what was
        // filled in.
        data::Record& define = definition_.at("define").isValid() ? definition_.at("define")
                                                                  : definition_.push("define");
        define.copyFrom(filled, false);
    }
    const data::Record& define = definition_.const_at("define");
    if (!define.isValid()) return;
    auto* menu = new UiNavBackstageGroupMenu(window_, true, nav_->position(), window_,
                                             &window_->navStyle(), define);
    menu->setWindowFlags(Qt::Popup | Qt::CustomizeWindowHint);
    menu->setAttribute(Qt::WA_X11NetWmWindowTypePopupMenu, true);
    sizeAlong(menu, nav_->position());
    std::string style;
    definition.getValueByName("style", style);
    if (style == "expand") flags_ |= kExpand;
    if (IComponent* owner = nav_->contextComponent()) menu->setContextComponent(owner);
    widget_ = menu;
    nav_->setItemState(name_, 1);
}

// The hide signal is disconnected before the view is hidden, otherwise this very hide would reach
// the owner as "onPopupHidden". A module's view is left to closeModule and not deleted here; area
// panels and menus belong to the pop-up and are retired.
UiSiteMapMainWindow::PopupModule::~PopupModule() {
    if (nav_ != nullptr) {
        nav_->removeNavItem(this);
        // The item state is reset only on a navigator that the window recognises as its own.
        if (window_->isOwnNavigator(nav_)) nav_->setItemState(name_, 0);
    }
    if (module_.isValid()) {
        if (IComponent* owner = window_->windowComponent()) {
            disconnectSignal(sitemap::sceneOf(module_.component()), popupHideEventId(), owner,
                             "onPopupHidden");
        }
        if (widget_ != nullptr) widget_->hide();
        sitemap::closeModule(*window_, name_, module_);
    } else if (!moduleView_ && widget_ != nullptr) {
        widget_->hide();
        retireLater(widget_);  // it may be the panel under a click
    }
}

bool UiSiteMapMainWindow::PopupModule::canClose() {
    return sitemap::mayClose(*window_, name_, module_);
}

// Works out the global rectangle for a given size from the bar's side: below the item for top and
// client bars, beside it for left and right ones. nav_ and its widget must exist, which both
// callers check first. An unknown position gives an empty rectangle.
QRect UiSiteMapMainWindow::PopupModule::target(QSize size) {
    QWidget* navWidget = nav_->widget();
    QRect anchor;
    // With no rectangle for the item, the anchor is derived from the bar itself and the pop-up
    // stretches along it.
    if (!nav_->itemGlobalRect(name_, anchor)) {
        const QPoint corner(nav_->position() == kNavLeft ? navWidget->width() : 0, 0);
        anchor = QRect(navWidget->mapToGlobal(corner), navWidget->size());
        flags_ |= kExpand;
    }
    const QRect screen = platform::availableGeometryAt(anchor.center());
    const QPoint navTopLeft = navWidget->mapToGlobal(QPoint(0, 0));
    switch (nav_->position()) {
        case kNavTop:
        case kNavClient:
            // An expanded pop-up ignores where the item sits along the bar. For a bar at x = 100
            // that is 1200 wide, an item at x = 300 and a 400 x 250 pop-up, the size becomes 1200
            // x 250 and the anchor starts at 100.
            if ((flags_ & kExpand) != 0) {
                size.setWidth(navWidget->width());
                anchor.moveLeft(navTopLeft.x());
            }
            return placeBelow((flags_ & kResize) != 0 ? 7 : 1, 1, screen, anchor, size);
        case kNavLeft:
        case kNavRight:
            if ((flags_ & kExpand) != 0) {
                size.setHeight(navWidget->height());
                anchor.moveTop(navTopLeft.y());
            }
            return nav_->position() == kNavLeft ? placeRightOf(screen, anchor, size)
                                                : placeLeftOf(screen, anchor, size);
        default:
            return QRect();
    }
}

// Tells whether show() would move the pop-up, by comparing a fresh target with the last geometry
// applied. Windows of their own and pop-ups without a navigator are never due.
bool UiSiteMapMainWindow::PopupModule::placementDue() {
    if (!isValid() || widget_ == nullptr) return false;
    if (nav_ == nullptr || (flags_ & kWindow) != 0 || nav_->widget() == nullptr) return false;
    return target(widget_->size()) != lastGeometry_;
}

void UiSiteMapMainWindow::PopupModule::show() {
    if (!isValid() || widget_ == nullptr) return;
    const bool wasVisible = widget_->isVisible();
    // Nothing to anchor to: the widget appears where it already stands.
    if (nav_ == nullptr || (flags_ & kWindow) != 0 || nav_->widget() == nullptr) {
        widget_->show();
    } else {
        const QRect placed = target(widget_->size());
        if (placed != lastGeometry_) {
            lastGeometry_ = placed;
            widget_->setGeometry(placed);
            widget_->show();
        }
    }
    // Only the change from hidden to visible raises and activates, so placing a visible pop-up
    // again does not take the focus.
    if (!wasVisible) {
        widget_->window()->raise();
        widget_->window()->activateWindow();
    }
}

// --- the window's side

void UiSiteMapMainWindow::queuePopup(PopupModule* popup) {
    if (popup == nullptr) return;
    toDelete_[popup->name()] = popup;
    post(kDeletePendingPopups, kPopupDeleteDelayMs);
}

// The current pop-up goes to the queue and is no longer current.
void UiSiteMapMainWindow::queueCurrentPopup() {
    if (currentPopup_ == nullptr) return;
    PopupModule* popup = currentPopup_;
    currentPopup_ = nullptr;
    queuePopup(popup);
}

// A queued pop-up is no longer current: nothing shows it again before it goes.
void UiSiteMapMainWindow::closePopup(const std::string& name, QEvent* /*event*/) {
    if (currentPopup_ != nullptr && currentPopup_->name() == name) {
        queueCurrentPopup();
        return;
    }
    // Unlike closeModule, this does not ask canClose.
    auto window = popupWindows_.find(name);
    if (window != popupWindows_.end()) queuePopup(window->second);
}

void UiSiteMapMainWindow::closePopupOf(IComponent* view) {
    if (view == nullptr) return;
    if (currentPopup_ != nullptr && sitemap::sceneOf(currentPopup_->module().component()) == view) {
        queueCurrentPopup();
        return;
    }
    for (auto& [name, window] : popupWindows_) {
        // Windows listed in keptWindows_ stay open; the current pop-up above is queued without
        // that test.
        if (sitemap::sceneOf(window->module().component()) == view &&
            keptWindows_.count(name) == 0) {
            queuePopup(window);
            return;
        }
    }
}

void UiSiteMapMainWindow::postPlacement() {
    // Without an owner nothing would run the item and clear the flag, so the flag is not set
    // either.
    if (placementPosted_ || owner_ == nullptr) return;
    placementPosted_ = true;
    post(kPlacePopup);
}

void UiSiteMapMainWindow::placeCurrentPopup() {
    // Cleared before show(), so that a placement asked for while showing can be posted again.
    placementPosted_ = false;
    if (currentPopup_ != nullptr) currentPopup_->show();
}

bool UiSiteMapMainWindow::isQueued(const PopupModule* popup) const {
    auto queued = popup != nullptr ? toDelete_.find(popup->name()) : toDelete_.end();
    // The pointer is compared as well as the name, because a new pop-up may carry the name of one
    // still waiting.
    return queued != toDelete_.end() && queued->second == popup;
}

void UiSiteMapMainWindow::deletePendingPopups() {
    std::map<std::string, PopupModule*> queued;
    // The queue is emptied first: a pop-up queued while another is being deleted lands in the
    // fresh map and does not disturb this loop.
    queued.swap(toDelete_);
    for (auto& [name, popup] : queued) {
        // Every reference to the pop-up is dropped before the delete. popupWindows_ is cleared
        // only when it holds this same object, so a newer window under the same name survives.
        if (popup == currentPopup_) currentPopup_ = nullptr;
        auto window = popupWindows_.find(name);
        if (window != popupWindows_.end() && window->second == popup) popupWindows_.erase(window);
        delete popup;
    }
}

}  // namespace kiv::gui
