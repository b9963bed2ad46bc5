// UiSiteMapMainWindow: the module cache and the operations on modules by name.

#include <QCursor>
#include <QWidget>

#include "kiv.gui/navigation/sitemapcalls.h"
#include "kiv.gui/navigation/uisitemapmainwindow.h"
#include "kiv.gui/navigation/uisitemapslots.h"
#include "kiv/base/sysutils.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/support/format.h"

namespace kiv::gui {

// Keeps loaded modules in cache_ by id and answers requests that name one. Creation goes through
// createModule, which returns an existing entry before loading anything, and precreateModule uses
// that to set up a hidden module ahead of its first display. Operations by name look at the
// current pop-up, then regions 1 to 3, then the client region, because a module on display is held
// there as well as, possibly, in the cache. Pop-ups are only queued here and die in a later turn,
// so the cache lookups leave out names that wait for deletion.
CachedModule* UiSiteMapMainWindow::findCachedModule(const std::string& id) {
    auto found = cache_.find(id);
    return found != cache_.end() ? found->second.get() : nullptr;
}

// An id already cached wins: its module is returned and the given module and scope are ignored.
// The result is never null. A failed load gives the address of noModule_, so callers must test
// validity, as precreateModule does with made.isValid(). The pointer leads into the cache entry
// and ends with it.
Feature* UiSiteMapMainWindow::createModule(const std::string& id, const std::wstring& module,
                                           int scope) {
    if (CachedModule* entry = findCachedModule(id)) return &entry->module;
    setCursor(Qt::BusyCursor);
    if (IComponent* component = kiv::createComponent(module, nullptr)) {
        common::feature::Module bound;
        if (bound.bindTo(component)) {
            auto entry = std::make_unique<CachedModule>(scope, bound);
            CachedModule* kept = entry.get();
            cache_[id] = std::move(entry);
            setCursor(Qt::ArrowCursor);
            return &kept->module;
        }
        // The component could not be bound, so no cache entry will own it and it has to be
        // released here.
        component->release();
    }
    setCursor(Qt::ArrowCursor);
    return &noModule_;
}

// True means that the entry was destroyed. False covers three cases: an unknown id, a view that
// sits under another parent, and a module that stays cached with its view merely taken off the
// caller.
bool UiSiteMapMainWindow::releaseCachedModule(const std::string& id, QWidget* parent) {
    auto found = cache_.find(id);
    if (found == cache_.end()) return false;
    QWidget* view = sitemap::viewOf(found->second->module.component());
    // A view placed elsewhere is another holder's: an item made since under the same id (a
    // reload) keeps its module when the old item goes later.
    if (view != nullptr && parent != nullptr && parent != view->parentWidget()) return false;
    if (found->second->scope == 0) {
        // The entry leaves the map before it is destroyed, so a lookup made while the module shuts
        // down no longer finds it.
        std::unique_ptr<CachedModule> entry = std::move(found->second);
        cache_.erase(found);
        entry.reset();
        return true;
    }
    // Any other scope outlives its holder. The view is detached from the parent, because Qt
    // deletes child widgets with their parent and the cached module would lose its view.
    if (view == nullptr) return false;
    view->setParent(nullptr);
    view->hide();
    return false;
}

// The first record with a matching id wins, and children without an id are passed over. The
// reference points into sitemap_, so it must not be kept across a change of the site map.
const data::Record& UiSiteMapMainWindow::moduleDefinition(const std::string& id) const {
    const data::Record& modules = sitemap_.const_at("modules");
    for (unsigned i = 0; modules.isValid() && i < modules.count(); ++i) {
        std::string childId;
        if (sitemap::exactId(modules.const_at(i), childId) && childId == id) {
            return modules.const_at(i);
        }
    }
    return data::Record::nil();
}

// Looks at the three bar regions and the client region only; a module open in a pop-up gives
// false.
bool UiSiteMapMainWindow::isModuleShown(const std::string& name) {
    for (int region = 1; region <= 3; ++region) {
        if (embedded(region).inUse() && embedded(region).name() == name) return true;
    }
    return client_->inUse() && client_->name() == name;
}

// Runs the whole opening sequence without displaying anything: request event, creation,
// activation, initSitemapModule, geometry, then the show events. It does nothing when the id
// already answers through moduleFeature. The result tells whether the module was bound, so a
// module without a view still gives true and stays cached.
bool UiSiteMapMainWindow::precreateModule(const std::string& id, const std::string& cached,
                                          const std::wstring& module,
                                          const data::Record& definition) {
    Feature existing;
    if (moduleFeature(id, existing)) return false;
    const unsigned started = getTickCount();
    std::string sentId = id;
    std::wstring sentModule = module;
    bool isNew = true;
    IComponent* callback = eventCallback();
    sitemap::call(callback, "onRequestShowModule", sentId, sentModule, isNew);
    common::feature::Module made;
    if (Feature* created = createModule(id, module, sitemap::scopeOf(cached))) {
        made.shareFrom(*created);
    }
    const bool bound = made.isValid();
    if (bound) {
        IComponent* component = made.component();
        sitemap::call(component, "activeModule");
        sitemap::call(component, "runModule");
        feature::SitemapModule side;
        if (side.bindTo(component)) {
            data::Record param;
            definition.getValueByName("param", param);
            IComponent* owner = owner_;
            sitemap::call(side.component(), "initSitemapModule", sentId, param, owner);
        }
        if (QWidget* view = sitemap::viewOf(component)) {
            if (view->parentWidget() != this) view->setParent(this);
            view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            view->hide();
            const data::Record& position = definition.const_at("modulepos");
            int left = view->x();
            int top = view->y();
            int width = view->width();
            int height = view->height();
            // The single | is deliberate in effect: both values must be read, and || would skip
            // "top" once "left" was found. Values not given keep the view's own. With only left =
            // 100 on a 400 x 300 view at (0, 0), the geometry becomes (100, 0, 400, 300).
            const bool moved =
                position.getValueByName("left", left) | position.getValueByName("top", top);
            const bool sized =
                position.getValueByName("width", width) | position.getValueByName("height", height);
            if (moved) {
                view->setGeometry(left, top, width, height);
            } else if (sized) {
                view->resize(width, height);
            }
            // Once, after the module is set up.
            Feature sent = made;
            sitemap::call(callback, "onShowModule", sentId, sent, isNew);
            if (side.isValid()) sitemap::call(side.component(), "onShowSitemapModule");
        } else {
            sitemap::log(L"NAV", __LINE__, L"嵌入module[" + module + L"]中没有定义ui");
        }
    }
    sitemap::log(L"NAV", __LINE__,
                 toWString(formatString("预创建缓存module: %s, %u ms", toString(module).c_str(),
                                        getTickCount() - started)));
    return bound;
}

// Each holder may refuse. Pop-ups are asked through canClose and then queued, so true means for
// them that the close is on its way, while the regions close at once.
bool UiSiteMapMainWindow::closeModule(const std::string& name) {
    if (currentPopup_ != nullptr && currentPopup_->name() == name) {
        if (!currentPopup_->canClose()) return false;
        queueCurrentPopup();
        return true;
    }
    for (int region = 1; region <= 3; ++region) {
        if (embedded(region).inUse() && embedded(region).name() == name) {
            return embedded(region).close(true);
        }
    }
    if (client_->inUse() && client_->name() == name) return client_->close(true);
    auto window = popupWindows_.find(name);
    if (window != popupWindows_.end()) {
        if (!window->second->canClose()) return false;
        queuePopup(window->second);
        return true;
    }
    return false;
}

bool UiSiteMapMainWindow::moduleFeature(const std::string& name, Feature& out) {
    auto answer = [&](const common::feature::Module& module) {
        if (!module.isValid()) return false;
        out = module;
        return true;
    };
    if (currentPopup_ != nullptr && currentPopup_->name() == name) {
        return answer(currentPopup_->module());
    }
    for (int region = 1; region <= 3; ++region) {
        if (embedded(region).inUse() && embedded(region).name() == name) {
            return answer(embedded(region).module());
        }
    }
    if (client_->inUse() && client_->name() == name) return answer(client_->module());
    auto found = cache_.find(name);
    // A queued pop-up's module is still in the cache until the delayed deletion runs; it is
    // treated as gone already.
    if (found == cache_.end() || isQueuedForDeletion(name)) return false;
    out = found->second->module;
    return out.isValid();
}

// Appends to the list without clearing it.
void UiSiteMapMainWindow::cachedModuleNames(std::vector<std::string>& out) {
    for (const auto& entry : cache_) {
        if (!isQueuedForDeletion(entry.first)) out.push_back(entry.first);
    }
}

// True says only that the client region is in use; the module handed out may still be invalid,
// which refreshClientToolBar checks for itself.
bool UiSiteMapMainWindow::currentClientModule(std::string& name, Feature& module) {
    if (!client_->inUse()) return false;
    name = client_->name();
    module = client_->module();
    return true;
}

bool UiSiteMapMainWindow::showClientModule(const std::string& id, const std::wstring& module,
                                           bool cached, const data::Record& param) {
    // Asking for the module already shown is refused rather than reloaded, and the module on
    // display can veto the change. Both tests come before the api record is touched.
    if ((client_->inUse() && client_->name() == id) || !client_->canClose()) return false;
    data::Record& api = client_->apiRecord();
    api.setKeyword("api");
    api.setValueByName("id", id);
    api.setValueByName("module", module);
    if (cached) api.setValueByName("cached", "sitemap");
    if (param.isValid()) api.setValueByName("param", param);
    data::Record request;
    request.copyFrom(api, true);
    return client_->show(request);
}

// An empty name stands for whatever the client region shows; any other name must match it.
bool UiSiteMapMainWindow::refreshClientToolBar(const std::string& name) {
    if (!client_->inUse() || (!name.empty() && name != client_->name()) ||
        !client_->module().isValid()) {
        return false;
    }
    client_->refreshToolBar();
    return true;
}

}  // namespace kiv::gui
