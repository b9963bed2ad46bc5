#include "kx/object/contextmenuentries.h"

namespace kx {

ContextMenuEntries::ContextMenuEntries() = default;

ContextMenuEntries::~ContextMenuEntries() = default;

Data& ContextMenuEntries::addAction(Data& menu, const char* command, const std::string& title,
                                    const char* icon) {
    Data& action = menu.push("action");
    action.setValue("command", command);
    action.setValue("title", title);
    if (icon && *icon) action.setValue("icon", icon);
    return action;
}

Data& ContextMenuEntries::addCheck(Data& menu, const char* command, const std::string& title,
                                   bool checked) {
    Data& action = addAction(menu, command, title);
    action.setValue("checkable", true);
    action.setValue("checked", checked);
    return action;
}

Data& ContextMenuEntries::addMenu(Data& menu, const std::string& title, const char* icon) {
    Data& sub = menu.push("menu");
    sub.setValue("title", title);
    if (icon && *icon) sub.setValue("icon", icon);
    return sub;
}

void ContextMenuEntries::push(const Data& items) {
    // An empty group adds no separator of its own.
    if (items.count() == 0) return;
    if (data_.count() > 0) data_.insert(0, "sp");
    for (int i = items.count() - 1; i >= 0; --i)
        data_.insert(0, std::string()).copyFrom(items.const_at(i), true);
}

void ContextMenuEntries::ignore(const std::string& name) {
    ignored_.insert(name);
}

bool ContextMenuEntries::support(const std::string& name) const {
    return ignored_.count(name) == 0;
}

}  // namespace kx
