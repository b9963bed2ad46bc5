#pragma once
// The builders that turn ordered define records into Qt menus and tool bars. A filtered record
// keeps only the entries the action map can show; an action entry carries the number of the
// live action handle it resolved to ("action", "menuaction"), looked up again when built, so a
// stale or forged number builds nothing.

#include <string>

#include "kiv/component/action.h"
#include "kiv/component/actionmap.h"
#include "kiv/data/record.h"

namespace kiv {
class IComponent;
}

namespace kiv::gui {

class UiMenu;
class UiToolBar;

// What both filters share: kept entries are copied without children, an action entry with the
// number of its action handle; no separator first, twice in a row or last.
class EntryFilter {
public:
    explicit EntryFilter(data::Record& out) : out_(out) {}

    data::Record& keep(const data::Record& item, int kind);
    // Null when the action is missing or hidden.
    data::Record* keepAction(const data::Record& item, const Action* action, const char* key);
    void keepSeparator(const data::Record& item);
    // Drops a trailing separator; true when something was kept.
    bool finish();

private:
    data::Record& out_;
    int last_ = 0;
};

// Appends the kept entries of an ordered menu record (no empty sub-menus, no separator at
// either end or twice in a row); true when the output has an entry.
bool filterMenuDefine(const data::Record& ordered, const ActionMap& actions, data::Record& out);
// Appends the entries of a filtered menu record to the menu; always true.
bool fillMenu(UiMenu* menu, const data::Record& filtered);

// As filterMenuDefine for an ordered tool-bar record; a menu button takes the filtered menu
// define of its name from the resource.
bool filterToolBarDefine(IComponent* resource, const data::Record& ordered,
                         const ActionMap& actions, data::Record& out);
// True when a menu or action button was added.
bool buildToolBarItems(UiToolBar* toolBar, const data::Record& filtered);
// Clears the tool bar and builds it from its resource's tool-bar define of that name.
bool fillToolBar(UiToolBar* toolBar, const std::string& name, const ActionMap& actions);

}  // namespace kiv::gui
