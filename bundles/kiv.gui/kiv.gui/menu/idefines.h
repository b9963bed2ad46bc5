#pragma once
// The three define kinds a UI definition keeps in its resource: the menu define (a tree of
// sub-menus, actions and separators placed by path), the tool-bar define and the status-bar
// define (flat lists of items with options). Each keeps its raw entries, orders them on request
// and replays them into another define of its kind (the first definition of an entry wins).

#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"
#include "kiv/data/record.h"

namespace kiv::gui {

class IMenuDefine : public BasicComponent {
public:
    KIV_INTERFACE(IMenuDefine, "kiv.gui.IMenuDefine")

    virtual RESULT setName(const std::string& name) = 0;
    virtual RESULT getName(std::string& out) = 0;
    virtual IComponent* resource() = 0;
    // Stored also when null (then 0).
    virtual RESULT setResource(IComponent* resource) = 0;
    // Entry operations: 3 when written, 6 when the entry is already defined (unchanged), 0 for
    // a path that gives no node.
    virtual RESULT addMenu(const std::string& path, const std::wstring& title) = 0;
    virtual RESULT insertMenu(const std::string& path, const std::wstring& title,
                              const std::string& before) = 0;
    virtual RESULT addAction(const std::string& path, const std::string& id) = 0;
    virtual RESULT insertAction(const std::string& path, const std::string& id,
                                const std::string& before) = 0;
    virtual RESULT addSeparator(const std::string& path, const std::string& id) = 0;
    virtual RESULT insertSeparator(const std::string& path, const std::string& id,
                                   const std::string& before) = 0;
    // Every entry keyed `id`, at any depth.
    virtual RESULT remove(const std::string& id) = 0;
    // Never creates the path.
    virtual RESULT contains(const std::string& path, const std::string& id) = 0;
    // The entries in display order; 0 when some could not be placed (getUnresolved).
    virtual RESULT buildOrdered(data::Record& out) = 0;
    virtual RESULT clear() = 0;
    virtual RESULT getUnresolved(data::Record& out) = 0;
    // Replays every entry into the target; 3, also for null.
    virtual RESULT mergeInto(IComponent* target) = 0;
    // The raw entries, read only.
    virtual const data::Record& rawDefine() const = 0;
};

// The operations the tool-bar and status-bar defines share.
class IItemDefine : public BasicComponent {
public:
    virtual IComponent* resource() = 0;
    virtual RESULT setResource(IComponent* resource) = 0;
    // 0 for an unknown id.
    virtual RESULT removeItem(const std::string& id) = 0;
    virtual RESULT hasItem(const std::string& id) = 0;
    // Items with "before" go before that sibling (the front when it is not placed yet).
    virtual RESULT orderedItems(data::Record& out) = 0;
    virtual RESULT clear() = 0;
    virtual RESULT getUnresolved(data::Record& out) = 0;
    virtual RESULT mergeInto(IComponent* target) = 0;
};

class IToolBarDefine : public IItemDefine {
public:
    KIV_INTERFACE(IToolBarDefine, "kiv.gui.IToolBarDefine")

    virtual RESULT setName(const std::string& name) = 0;
    virtual RESULT name(std::string& out) = 0;
    virtual RESULT setFloatable(bool floatable) = 0;
    virtual RESULT floatable(bool& out) = 0;
    virtual RESULT setMoveable(bool moveable) = 0;
    virtual RESULT moveable(bool& out) = 0;
    virtual RESULT setAllowedAreas(int areas) = 0;
    virtual RESULT allowedAreas(int& out) = 0;
    virtual RESULT setStyle(int style) = 0;
    virtual RESULT style(int& out) = 0;
    virtual RESULT addActionItem(const std::string& id, const std::wstring& title,
                                 const std::string& icon) = 0;
    virtual RESULT addMenuItem(const std::string& id, const std::string& action,
                               const std::wstring& title, const std::string& icon) = 0;
    virtual RESULT insertActionItem(const std::string& id, const std::string& before,
                                    const std::wstring& title, const std::string& icon) = 0;
    virtual RESULT insertMenuItem(const std::string& id, const std::string& action,
                                  const std::string& before, const std::wstring& title,
                                  const std::string& icon) = 0;
    virtual RESULT addSeparator(const std::string& id) = 0;
    virtual RESULT insertSeparator(const std::string& id, const std::string& before) = 0;
};

class IStatusBarDefine : public IItemDefine {
public:
    KIV_INTERFACE(IStatusBarDefine, "kiv.gui.IStatusBarDefine")

    // `widget` is not stored.
    virtual RESULT addActionItem(const std::string& id, const std::wstring& title,
                                 const std::string& icon, const std::string& widget) = 0;
    virtual RESULT addMenuItem(const std::string& id, const std::string& action,
                               const std::wstring& title, const std::string& icon) = 0;
    virtual RESULT insertActionItem(const std::string& id, const std::string& before,
                                    const std::wstring& title, const std::string& icon,
                                    const std::string& widget) = 0;
    virtual RESULT insertMenuItem(const std::string& id, const std::string& action,
                                  const std::string& before, const std::wstring& title,
                                  const std::string& icon) = 0;
    virtual RESULT addSeparator(const std::string& id) = 0;
    virtual RESULT insertSeparator(const std::string& id, const std::string& before) = 0;
};

}  // namespace kiv::gui
