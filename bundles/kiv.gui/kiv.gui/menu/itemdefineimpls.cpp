/*
 * Keeps tool-bar and status-bar items, and a tool bar's options, in the record behind items_, and
 * copies one define into another of the same kind. Adding goes through the base class's addItem,
 * where a null pointer means that the item lacks that value. mergeInto reads the stored items back
 * one by one and replays them through the target's own add and insert calls, so the target decides
 * what happens to an id it already has.
 */
#include "kiv.gui/menu/itemdefineimpls.h"

#include <type_traits>
#include "kiv.gui/menu/definekinds.h"

namespace kiv::gui {

using data::Record;

namespace {

// One item as read for a replay: "title" and "icon" are required for menu and action items.
struct ItemValues {
    int type = 0;
    // Stays false for an item without a "type", which replayItems then skips.
    bool complete = false;
    std::string before;
    // True when the item has a "before" value; it picks the insert call over the add call.
    bool insert = false;
    std::wstring title;
    std::string icon;
    std::string action;
    std::string widget;

    explicit ItemValues(const Record& item) {
        if (!item.getValueByName("type", type)) return;
        insert = item.getValueByName("before", before);
        bool described = item.getValueByName("title", title) && item.getValueByName("icon", icon);
        item.getValueByName("action", action);
        item.getValueByName("widget", widget);
        // A separator needs neither title nor icon. A type other than these three is never
        // complete, so the last branch of replayItems can only be a separator.
        complete = type == kSeparatorEntry ||
                   ((type == kSubMenuEntry || type == kActionEntry) && described);
    }
};

// Replays the items in record order; the target's existing items win.
template <class Target>
void replayItems(const Record& define, Target& target) {
    for (unsigned i = 0; i < define.count(); ++i) {
        const Record& item = define.const_at(i);
        if (!item.isValid()) continue;
        ItemValues v(item);
        if (!v.complete) continue;
        const std::string& id = item.keyword();
        if (v.type == kSubMenuEntry) {
            v.insert ? target.insertMenuItem(id, v.action, v.before, v.title, v.icon)
                     : target.addMenuItem(id, v.action, v.title, v.icon);
        } else if (v.type == kActionEntry) {
            // Only the status-bar calls take a widget. The branch must be chosen at compile time:
            // a plain if would not compile for the tool-bar target.
            if constexpr (std::is_same_v<Target, IStatusBarDefine>) {
                v.insert ? target.insertActionItem(id, v.before, v.title, v.icon, v.widget)
                         : target.addActionItem(id, v.title, v.icon, v.widget);
            } else {
                v.insert ? target.insertActionItem(id, v.before, v.title, v.icon)
                         : target.addActionItem(id, v.title, v.icon);
            }
        } else {
            v.insert ? target.insertSeparator(id, v.before) : target.addSeparator(id);
        }
    }
}

}  // namespace

// --- ToolBarDefineImpl

RESULT ToolBarDefineImpl::setName(const std::string& name) {
    // The name is the keyword of the record itself; orderedItems copies it to its output.
    items_.define().setKeyword(name);
    return RESULT_OK;
}

RESULT ToolBarDefineImpl::name(std::string& out) {
    out = items_.define().keyword();
    return RESULT_OK;
}

RESULT ToolBarDefineImpl::setFloatable(bool floatable) {
    items_.define().setValueByName("floatable", floatable);
    return RESULT_OK;
}

RESULT ToolBarDefineImpl::floatable(bool& out) {
    // The default goes in first and stays when no value is stored; the other option getters work
    // the same way.
    out = false;
    items_.define().getValueByName("floatable", out);
    return RESULT_OK;
}

RESULT ToolBarDefineImpl::setMoveable(bool moveable) {
    items_.define().setValueByName("moveable", moveable);
    return RESULT_OK;
}

RESULT ToolBarDefineImpl::moveable(bool& out) {
    out = true;
    items_.define().getValueByName("moveable", out);
    return RESULT_OK;
}

RESULT ToolBarDefineImpl::setAllowedAreas(int areas) {
    items_.define().setValueByName("allowedAreas", areas);
    return RESULT_OK;
}

RESULT ToolBarDefineImpl::allowedAreas(int& out) {
    out = 15;
    items_.define().getValueByName("allowedAreas", out);
    return RESULT_OK;
}

RESULT ToolBarDefineImpl::setStyle(int style) {
    items_.define().setValueByName("style", style);
    return RESULT_OK;
}

RESULT ToolBarDefineImpl::style(int& out) {
    out = 3;
    items_.define().getValueByName("style", out);
    return RESULT_OK;
}

RESULT ToolBarDefineImpl::addActionItem(const std::string& id, const std::wstring& title,
                                        const std::string& icon) {
    return addItem(id, kActionEntry, nullptr, &title, &icon, nullptr);
}

RESULT ToolBarDefineImpl::insertActionItem(const std::string& id, const std::string& before,
                                           const std::wstring& title, const std::string& icon) {
    return addItem(id, kActionEntry, &before, &title, &icon, nullptr);
}

RESULT ToolBarDefineImpl::mergeInto(IComponent* component) {
    IToolBarDefine* target = IToolBarDefine::cast(component);
    // A component that is no tool-bar define, or this define itself, leaves nothing to merge and
    // still answers 3.
    if (target == nullptr || target == this) return RESULT_OK;
    int areas = 15, buttonStyle = 3;
    bool canFloat = false, canMove = true;
    allowedAreas(areas);
    floatable(canFloat);
    moveable(canMove);
    style(buttonStyle);
    // Options overwrite the target's, even with defaults that were never stored here, while items
    // give way to the target's. If this define stores only style 2, the target gets areas 15, not
    // floatable, moveable and style 2.
    target->setAllowedAreas(areas);
    target->setFloatable(canFloat);
    target->setMoveable(canMove);
    target->setStyle(buttonStyle);
    replayItems(items_.define(), *target);
    return RESULT_OK;
}

// --- StatusBarDefineImpl

RESULT StatusBarDefineImpl::addActionItem(const std::string& id, const std::wstring& title,
                                          const std::string& icon, const std::string&) {
    return addItem(id, kActionEntry, nullptr, &title, &icon, nullptr);
}

RESULT StatusBarDefineImpl::insertActionItem(const std::string& id, const std::string& before,
                                             const std::wstring& title, const std::string& icon,
                                             const std::string&) {
    return addItem(id, kActionEntry, &before, &title, &icon, nullptr);
}

RESULT StatusBarDefineImpl::mergeInto(IComponent* component) {
    IStatusBarDefine* target = IStatusBarDefine::cast(component);
    if (target == nullptr || target == this) return RESULT_OK;
    // A status bar has no options, so the items are all there is to merge.
    replayItems(items_.define(), *target);
    return RESULT_OK;
}

}  // namespace kiv::gui
