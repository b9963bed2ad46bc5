#pragma once
// The data side of a right-click menu: the entries contributors push, as a data tree, and the
// groups they leave out. Whoever shows the menu implements popup.

#include <set>
#include <string>

#include "kivcommon/api.h"
#include "kx/data/data.h"

namespace kx {

class KIV_API ContextMenuEntries {
public:
    ContextMenuEntries();
    virtual ~ContextMenuEntries();
    ContextMenuEntries(const ContextMenuEntries&) = delete;
    ContextMenuEntries& operator=(const ContextMenuEntries&) = delete;

    // Builders of a menu description: an entry (the icon only when given), a check entry and a
    // submenu, each appended to the menu tree and returned.
    static Data& addAction(Data& menu, const char* command, const std::string& title,
                           const char* icon = nullptr);
    static Data& addCheck(Data& menu, const char* command, const std::string& title, bool checked);
    static Data& addMenu(Data& menu, const std::string& title, const char* icon = nullptr);

    // Puts the children of items on top of the menu, above a separator when it had entries.
    void push(const Data& items);
    // Pushes items, shows the menu and gives the chosen entry's command; true when one was chosen.
    virtual bool popup(const Data& items, std::string& command) = 0;
    // Contributors leave out groups whose names were ignored.
    void ignore(const std::string& name);
    bool support(const std::string& name) const;

    const Data& menuData() const { return data_; }

private:
    Data data_;
    std::set<std::string> ignored_;
};

}  // namespace kx
