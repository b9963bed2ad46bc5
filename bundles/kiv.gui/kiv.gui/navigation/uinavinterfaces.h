#pragma once
// What the navigation widgets (bars, areas, backstage group menus) and the site-map window that
// shows them know of each other: IUiNav, the window's view of a navigation widget; IUiNavItem,
// an observer told when a navigation widget goes, and NavItemObservers, a widget's list of them;
// INavBarEventHandler, the window as the widgets reach it (its module cache entries are
// CachedModule); and the position codes.

#include <QIcon>
#include <QImage>
#include <QRect>
#include <set>
#include <string>

#include "kiv.common/features.h"
#include "kiv.gui/navigation/cachedmodule.h"
#include "kiv/component/typedfeature.h"

class QEvent;
class QWidget;

namespace kiv {
class Action;
class IComponent;
namespace data {
class Record;
class RecordRef;
}  // namespace data
}  // namespace kiv

namespace kiv::gui {

namespace feature {
inline constexpr char kSitemapModule[] = "kiv.gui.feature.SitemapModule";
// The module side of the site map's show and close protocol ("initSitemapModule",
// "onShowSitemapModule", "onHideSitemapModule", "onRequestCloseSitemapModule",
// "onCloseSitemapModule").
using SitemapModule = TypedFeature<kSitemapModule>;
}  // namespace feature

// Where a navigation widget sits; the top and client bars lay their items out in a row, every
// other position in a column.
enum NavPosition : int {
    kNavTop = 1,
    kNavLeft = 2,
    kNavRight = 3,
    kNavClient = 5,
};

inline bool isHorizontalNav(int position) {
    return position == kNavTop || position == kNavClient;
}

// An observer of a navigation widget (a pop-up or an embedded region of the window).
class IUiNavItem {
public:
    virtual ~IUiNavItem() = default;
    // The navigation widget is being destroyed: forget it.
    virtual void onNavDestroyed() = 0;
};

// The items a navigation widget tells when it goes.
class NavItemObservers {
public:
    void add(IUiNavItem* item) {
        if (item != nullptr) items_.insert(item);
    }
    void remove(IUiNavItem* item) { items_.erase(item); }
    // Each once; an item that removes itself meanwhile is not told again.
    void tellDestroyed() {
        const std::set<IUiNavItem*> observers = std::move(items_);
        items_.clear();
        for (IUiNavItem* observer : observers) observer->onNavDestroyed();
    }

private:
    std::set<IUiNavItem*> items_;
};

// A navigation widget as the site-map window drives it.
class IUiNav {
public:
    virtual int position() = 0;
    // Only the two low bits of a state count as selected.
    virtual void setItemState(const std::string& id, int state) = 0;
    // The item's rectangle in global coordinates; false for an unknown id.
    virtual bool itemGlobalRect(const std::string& id, QRect& out) = 0;
    virtual QWidget* widget() = 0;
    virtual void addNavItem(IUiNavItem* item) = 0;
    virtual void removeNavItem(IUiNavItem* item) = 0;
    virtual void setContextComponent(IComponent* component) = 0;
    virtual IComponent* contextComponent() = 0;
    virtual void retranslate() = 0;

protected:
    ~IUiNav() = default;
};

// The window as the navigation widgets reach it.
class INavBarEventHandler {
public:
    // The window component; the bars hand it to "initSitemapModule".
    virtual IComponent* windowComponent() = 0;
    // Fills `out` from a resource URL; false leaves it as it was.
    virtual bool image(const std::wstring& url, QImage& out) = 0;
    virtual bool icon(const std::wstring& url, QIcon& out) = 0;
    // A click on an item without a runnable action.
    virtual void itemClicked(IUiNav* sender, const data::RecordRef& item) = 0;
    // A pop-up (an area or a menu panel) was hidden, or a press outside it asks it to go.
    virtual void closePopup(const std::string& name, QEvent* event) = 0;
    virtual CachedModule* findCachedModule(const std::string& id) = 0;
    // The item's module, created when missing; an unbound feature when creation fails.
    virtual Feature* createModule(const std::string& id, const std::wstring& module, int scope) = 0;
    // A module item goes (`parent` the item): scope 0 modules are released, cached ones take their
    // view back; nothing when the module's view sits under another parent.
    virtual bool releaseCachedModule(const std::string& id, QWidget* parent) = 0;
    // The live registered action of the id, or null.
    virtual Action* getAction(const std::string& id) = 0;
    virtual void registerAction(Action* action) = 0;
    // The translation section of the widgets' texts.
    virtual const std::string& sitemapName() = 0;
    // The custom record of an item (its bool "selected" marks a button selected), or the nil
    // record.
    virtual const data::Record& customRecord(const std::string& id) = 0;

protected:
    ~INavBarEventHandler() = default;
};

}  // namespace kiv::gui
