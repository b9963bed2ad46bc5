/*
 * Gives the tool-bar and status-bar defines one implementation of item handling and leaves to each
 * class what differs: action items, merging and, for the tool bar, its options. The item calls end
 * in the template's addItem or go straight to items_, so the rules for ids and order are those of
 * ItemDefineRecord. The template parameter is the interface being implemented and also decides
 * whether items carry "method".
 */
#pragma once
// ToolBarDefineImpl ("kiv.gui.ToolBarDefine") and StatusBarDefineImpl
// ("kiv.gui.StatusBarDefine"): the items of one tool bar (with its docking options) and of a
// window's status bar, over one shared item list.

#include <type_traits>

#include "kiv.gui/menu/definekinds.h"
#include "kiv.gui/menu/idefines.h"
#include "kiv.gui/menu/itemdefinerecord.h"
#include "kiv/kit/accessors.h"

namespace kiv::gui {

// The shared part of both defines.
template <class I>
class ItemDefineBase : public kit::PropertiesByName<I> {
public:
    IComponent* getPlug(const std::string& name) override {
        return name == "resource" ? resource_ : nullptr;
    }
    IComponent* resource() override { return resource_; }
    // Null is stored as well, which detaches the define, but answers 0. Since the pointer is not
    // counted, it has to be set to null before the resource goes away.
    RESULT setResource(IComponent* resource) override {
        resource_ = resource;
        return resource != nullptr ? RESULT_OK : RESULT_NONE;
    }
    RESULT removeItem(const std::string& id) override { return items_.removeItem(id); }
    RESULT hasItem(const std::string& id) override { return items_.hasItem(id); }
    // The order is worked out anew from the stored "before" values on each call.
    RESULT orderedItems(data::Record& out) override { return items_.orderedItems(out); }
    RESULT clear() override { return items_.clear(); }
    RESULT getUnresolved(data::Record& out) override { return items_.getUnresolved(out); }
    RESULT addMenuItem(const std::string& id, const std::string& action, const std::wstring& title,
                       const std::string& icon) override {
        return addItem(id, kSubMenuEntry, nullptr, &title, &icon, &action);
    }
    // The sibling is kept by name and only looked up in orderedItems, so it need not be defined
    // yet.
    RESULT insertMenuItem(const std::string& id, const std::string& action,
                          const std::string& before, const std::wstring& title,
                          const std::string& icon) override {
        return addItem(id, kSubMenuEntry, &before, &title, &icon, &action);
    }
    RESULT addSeparator(const std::string& id) override {
        return addItem(id, kSeparatorEntry, nullptr, nullptr, nullptr, nullptr);
    }
    RESULT insertSeparator(const std::string& id, const std::string& before) override {
        return addItem(id, kSeparatorEntry, &before, nullptr, nullptr, nullptr);
    }

protected:
    // Tool-bar items carry "method" first.
    RESULT addItem(const std::string& id, int type, const std::string* before,
                   const std::wstring* title, const std::string* icon, const std::string* action) {
        // Null arguments stand for values the item does not have: without before it is appended,
        // and a separator passes no title, icon or action.
        return items_.addItem(id, type, before, title, icon, action,
                              std::is_same_v<I, IToolBarDefine>);
    }

    ItemDefineRecord items_;
    IComponent* resource_ = nullptr;  // the owning resource, not counted
};

// Has no fields of its own: name and options are the keyword and values of the record in items_,
// and the items are its children.
class ToolBarDefineImpl : public ItemDefineBase<IToolBarDefine> {
public:
    RESULT setName(const std::string& name) override;
    RESULT name(std::string& out) override;
    RESULT setFloatable(bool floatable) override;
    RESULT floatable(bool& out) override;
    RESULT setMoveable(bool moveable) override;
    RESULT moveable(bool& out) override;
    RESULT setAllowedAreas(int areas) override;
    RESULT allowedAreas(int& out) override;
    RESULT setStyle(int style) override;
    RESULT style(int& out) override;
    RESULT addActionItem(const std::string& id, const std::wstring& title,
                         const std::string& icon) override;
    RESULT insertActionItem(const std::string& id, const std::string& before,
                            const std::wstring& title, const std::string& icon) override;
    RESULT mergeInto(IComponent* target) override;
};

// Its action items take a widget argument that the tool bar's do not, so these two methods cannot
// come from the shared base.
class StatusBarDefineImpl : public ItemDefineBase<IStatusBarDefine> {
public:
    RESULT addActionItem(const std::string& id, const std::wstring& title, const std::string& icon,
                         const std::string& widget) override;
    RESULT insertActionItem(const std::string& id, const std::string& before,
                            const std::wstring& title, const std::string& icon,
                            const std::string& widget) override;
    RESULT mergeInto(IComponent* target) override;
};

}  // namespace kiv::gui
