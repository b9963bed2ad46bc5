// The main window's menus and tool bars: rebuilt from the defines of its resource, filtered
// against its actions, and pruned of the entries of an action that is destroyed.

#include <QAction>
#include <QMenu>
#include <QStatusBar>

#include "kiv.gui/menu/idefines.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv.gui/menu/menubuilders.h"
#include "kiv.gui/menu/uimenu.h"
#include "kiv.gui/menu/uimenubar.h"
#include "kiv.gui/menu/uitoolbar.h"
#include "kiv.gui/platform/text.h"
#include "kiv.gui/widget/triggerguard.h"
#include "kiv.gui/window/mainwindowimpl.h"
#include "kiv.gui/window/uimenuwidget.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/runtime/language.h"

namespace kiv::gui {

using data::Record;

namespace {

enum class Kept { None, SubMenu, Action, Separator };

IResource* resourceOf(UiMainWindow& ui) {
    return IResource::cast(ui.resource());
}

std::string defineName(IComponent* define) {
    std::string name;
    if (IMenuDefine* menu = IMenuDefine::cast(define)) menu->getName(name);
    if (IToolBarDefine* toolBar = IToolBarDefine::cast(define)) toolBar->name(name);
    return name;
}

// An action entry whose action is gone (its handle lost the shared object).
template <class Entry>
bool isStaleAction(const Entry& entry) {
    if (entry.subMenu != nullptr || entry.qaction == nullptr || entry.qaction->isSeparator()) {
        return false;
    }
    return entry.action == nullptr || !entry.action->actionValid();
}

template <class Entry>
void dropAction(QWidget& holder, Entry& entry) {
    if (entry.action != nullptr) entry.action->forgetShell();
    if (entry.qaction != nullptr) {
        holder.removeAction(entry.qaction);
        retireLater(entry.qaction);
    }
}

// Drops separators that come first, follow another or come last.
template <class Items>
void tidySeparators(QWidget& holder, Items& items) {
    Kept last = Kept::None;
    for (auto it = items.begin(); it != items.end();) {
        auto& entry = **it;
        const bool separator =
            entry.subMenu == nullptr && entry.qaction != nullptr && entry.qaction->isSeparator();
        if (separator && (last == Kept::None || last == Kept::Separator)) {
            dropAction(holder, entry);
            it = items.erase(it);
            continue;
        }
        last = separator                  ? Kept::Separator
               : entry.subMenu != nullptr ? Kept::SubMenu
                                          : Kept::Action;
        ++it;
    }
    if (!items.empty()) {
        auto& entry = *items.back();
        if (entry.subMenu == nullptr && entry.qaction != nullptr && entry.qaction->isSeparator()) {
            dropAction(holder, entry);
            items.pop_back();
        }
    }
}

// Removes the entries of destroyed actions; true when the menu is left empty (it then goes).
bool pruneMenu(UiMenu& menu) {
    auto& items = menu.items();
    for (auto it = items.begin(); it != items.end();) {
        UiMenu::ActionData& entry = **it;
        if (entry.subMenu != nullptr && pruneMenu(*entry.subMenu)) {
            menu.removeAction(entry.qaction);
            it = items.erase(it);
            continue;
        }
        if (isStaleAction(entry)) {
            dropAction(menu, entry);
            it = items.erase(it);
            continue;
        }
        ++it;
    }
    tidySeparators(menu, items);
    if (!items.empty()) return false;
    retireLater(&menu);
    return true;
}

// As pruneMenu for a tool bar; a widget standing for a destroyed action is handed back.
bool pruneToolBar(UiToolBar& toolBar) {
    auto& items = toolBar.items();
    for (auto it = items.begin(); it != items.end();) {
        UiToolBar::ActionData& entry = **it;
        if (entry.subMenu != nullptr) {
            if (pruneMenu(*entry.subMenu)) {
                if (entry.qaction != nullptr) {
                    toolBar.removeAction(entry.qaction);
                    retireLater(entry.qaction);
                }
                entry.component.____detach(false);
                it = items.erase(it);
                continue;
            }
        } else if (isStaleAction(entry)) {
            if (IComponent* shown = entry.component.component()) {
                if (auto* widget =
                        reinterpret_cast<QWidget*>(static_cast<uintptr_t>(shown->owner()))) {
                    widget->hide();
                    widget->setParent(nullptr);
                }
            }
            entry.component.____detach(false);
            dropAction(toolBar, entry);
            it = items.erase(it);
            continue;
        }
        ++it;
    }
    tidySeparators(toolBar, items);
    if (!items.empty()) return false;
    retireLater(&toolBar);
    return true;
}

UiToolBar* newToolBar(UiMainWindow& ui, const std::string& name) {
    auto* toolBar =
        new UiToolBar(platform::fromWide(kiv::tr(toWString(name), toWString(name))), &ui);
    toolBar->setObjectName(platform::fromNarrow(name));
    toolBar->setToolButtonStyle(ui.toolButtonStyle());
    toolBar->setResource(ui.resource());
    return toolBar;
}

}  // namespace

void MainWindowImpl::removeActionItems(const std::string& id) {
    UiMainWindow* ui = binder().ui();
    if (ui == nullptr || !ui->isOpen()) return;
    if (UiMenuWidget* row = ui->menuRow()) row->pruneMenus(&pruneMenu);
    auto& toolBars = ui->toolBars();
    for (auto it = toolBars.begin(); it != toolBars.end();) {
        if (pruneToolBar(*it->second)) {
            it = toolBars.erase(it);
        } else {
            ++it;
        }
    }
    actions_.remove(id);
}

RESULT MainWindowImpl::registerMenuDefine(IComponent* define) {
    UiMainWindow* ui = binder().ui();
    if (ui == nullptr || define == nullptr) return RESULT_NONE;
    if (IResource* resource = resourceOf(*ui)) resource->mergeMenuDefine(define);
    return RESULT_OK;
}

RESULT MainWindowImpl::addMenuDefine(IComponent* define) {
    UiMainWindow* ui = binder().ui();
    IMenuDefine* added = IMenuDefine::cast(define);
    if (ui == nullptr || added == nullptr) return RESULT_NONE;
    IResource* resource = resourceOf(*ui);
    if (resource == nullptr) return RESULT_OK;
    if (!defineName(define).empty()) resource->mergeMenuDefine(define);
    IComponent* main = nullptr;
    if (resource->createMenuDefine(std::string(), main) == RESULT_OK) added->mergeInto(main);
    return RESULT_OK;
}

RESULT MainWindowImpl::clearMenus() {
    UiMainWindow* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    if (IResource* resource = resourceOf(*ui)) resource->clearMenuDefines();
    if (UiMenuWidget* row = ui->menuRow()) row->clearMenus();
    return updateMenuBar();
}

RESULT MainWindowImpl::updateMenuBar() {
    UiMainWindow* ui = binder().ui();
    UiMenuWidget* row = ui != nullptr ? ui->menuRow() : nullptr;
    IResource* resource = ui != nullptr ? resourceOf(*ui) : nullptr;
    IComponent* found = nullptr;
    if (row == nullptr || resource == nullptr ||
        resource->menuDefine(std::string(), found) != RESULT_OK) {
        return RESULT_NONE;
    }
    actions_.update();
    UiMenuBar* bar = row->ensureMenuBar();
    IMenuDefine* define = IMenuDefine::cast(found);
    Record ordered;
    if (define == nullptr) return RESULT_NONE;
    if (define->buildOrdered(ordered) != RESULT_OK) {
        Record unresolved;
        define->getUnresolved(unresolved);
        return RESULT_NONE;
    }
    row->clearMenus();
    Record filtered;
    filterMenuDefine(ordered, actions_, filtered);
    for (unsigned i = 0; i < filtered.count(); ++i) {
        const Record& item = filtered.const_at(i);
        int type = 0;
        std::wstring title;
        std::string path;
        if (!item.getValueByName("type", type) || type != 1 ||
            !item.getValueByName("title", title) || !item.getValueByName("path", path)) {
            continue;
        }
        auto* menu = new UiMenu(bar, resource);
        menu->setTitle(platform::fromWide(kiv::tr(title, title)));
        bar->addMenu(menu);
        fillMenu(menu, item);
        row->addMenu(menu);
    }
    return RESULT_OK;
}

RESULT MainWindowImpl::registerToolBarDefine(IComponent* define) {
    UiMainWindow* ui = binder().ui();
    if (ui == nullptr || define == nullptr) return RESULT_NONE;
    if (IResource* resource = resourceOf(*ui)) resource->mergeToolBarDefine(define);
    return RESULT_OK;
}

RESULT MainWindowImpl::removeToolBar(const std::string& name) {
    UiMainWindow* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    auto found = ui->toolBars().find(name);
    if (found == ui->toolBars().end()) return RESULT_NONE;
    retireLater(found->second);
    ui->toolBars().erase(found);
    return RESULT_OK;
}

RESULT MainWindowImpl::clearToolBars() {
    UiMainWindow* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    if (IResource* resource = resourceOf(*ui)) resource->clearToolBarDefines();
    return updateToolBars(std::string());
}

RESULT MainWindowImpl::updateToolBars(const std::string& name) {
    UiMainWindow* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    auto& toolBars = ui->toolBars();
    actions_.update();
    if (!name.empty()) {
        auto found = toolBars.find(name);
        if (found == toolBars.end()) return RESULT_NONE;
        return fillToolBar(found->second, name, actions_) ? RESULT_OK : RESULT_NONE;
    }
    IResource* resource = resourceOf(*ui);
    std::vector<IComponent*> defines;
    if (resource == nullptr || resource->toolBarDefines(defines) != RESULT_OK || defines.empty()) {
        const bool had = !toolBars.empty();
        for (auto& [barName, toolBar] : toolBars) retireLater(toolBar);
        toolBars.clear();
        if (had) ui->updateGeometry();
        return RESULT_OK;
    }
    std::map<std::string, UiToolBar*> kept;
    bool changed = false;
    bool failed = false;
    for (IComponent* define : defines) {
        const std::string barName = defineName(define);
        if (kept.count(barName) != 0) continue;
        auto found = toolBars.find(barName);
        const bool created = found == toolBars.end();
        UiToolBar* toolBar = created ? newToolBar(*ui, barName) : found->second;
        if (!created) toolBars.erase(found);
        if (toolBar->resource() != nullptr && fillToolBar(toolBar, barName, actions_)) {
            if (created) {
                ui->addToolBar(toolBar);
                changed = true;
            }
            kept.emplace(barName, toolBar);
        } else {
            retireLater(toolBar);
            changed = failed = true;
        }
    }
    for (auto& [barName, toolBar] : toolBars) {
        retireLater(toolBar);
        changed = true;
    }
    toolBars = std::move(kept);
    if (changed) ui->updateGeometry();
    return failed ? RESULT_NONE : RESULT_OK;
}

}  // namespace kiv::gui
