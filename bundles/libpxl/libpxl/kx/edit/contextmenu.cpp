/*
 * Turns a menu data tree into a Qt menu, shows it modally and hands back the command text of the
 * triggered entry, without running that command. popup pushes the items, builds a QContextMenu
 * from menuData() and enters exec. While the menu is open the triggered signal reaches
 * onTriggered, which looks the action up in entries_ and stores its command for popup to read
 * afterwards.
 */
#include "kx/edit/contextmenu.h"

#include <QAction>
#include <QIcon>
#include <QWidget>

#include "kx/base/encoding.h"
#include "kx/base/log.h"
#include "kx/base/resource.h"
#include "kx/view/uiview.h"

namespace kx {

namespace {

// Built on first use and shared by every ContextMenu in the process; the returned reference lets
// setExecHook assign to it.
ContextMenu::ExecHook& execHook() {
    static ContextMenu::ExecHook hook;
    return hook;
}

QPoint toGlobal(QWidget* widget, const QPoint& point) {
    return widget ? widget->mapToGlobal(point) : point;
}

// The icon of an entry; null when the value is missing or does not resolve.
QIcon entryIcon(const Data& node) {
    std::string url;
    if (!node.getValue("icon", url) || url.empty()) return QIcon();
    std::wstring path;
    if (!getResourceUrl(toWString(url), path)) return QIcon();
    return QIcon(QString::fromStdWString(path));
}

// The caller passes its own line number, so the log points at the check that failed; a second
// entry shows the rejected node itself.
void logMalformed(const wchar_t* what, const Data& child, int line) {
    logWrite(L"ContextMenu", logOrigin(__FILE__, line) + what, 3, true);
    std::string text;
    child.writeToString(text);
    logWrite(L"ContextMenu", toWString(text), 3, true);
}

}  // namespace

// ---- ContextMenu ----

ContextMenu::ContextMenu(View& view, const QPoint& point)
    : position_(toGlobal(view.isValid() ? view.widget() : nullptr, point)) {}

ContextMenu::ContextMenu(QWidget* widget, const QPoint& point)
    : position_(toGlobal(widget, point)) {}

ContextMenu::~ContextMenu() = default;

// A malformed entry at any depth makes build fail, so nothing is shown and command keeps its old
// value. Dismissing the menu instead overwrites it with an empty string.
bool ContextMenu::popup(const Data& items, std::string& command) {
    push(items);
    QContextMenu menu;
    if (!menu.build(menuData())) return false;
    // The returned action is ignored; the choice arrives through the triggered signal.
    exec(menu, position_);
    command = menu.chosenCommand();
    return !command.empty();
}

void ContextMenu::setExecHook(ExecHook hook) {
    execHook() = std::move(hook);
}

QAction* ContextMenu::exec(QMenu& menu, const QPoint& position) {
    if (const ExecHook& hook = execHook()) return hook(menu, position);
    return menu.exec(position);
}

// ---- QContextMenu ----

QContextMenu::QContextMenu(QWidget* parent) : QMenu(parent) {
    // Qt also emits this signal on the top menu for actions inside submenus, so one connection
    // covers the whole tree.
    connect(this, &QMenu::triggered, this, &QContextMenu::onTriggered);
}

bool QContextMenu::build(const Data& node) {
    chosen_.clear();
    entries_.clear();
    return buildLevel(*this, node);
}

// Recurses for submenus, with all levels filling the same entries_ map. A malformed child is
// skipped while its siblings are still built, and unknown keywords are passed over without a log
// entry.
bool QContextMenu::buildLevel(QMenu& menu, const Data& node) {
    menu.clear();
    bool ok = true;
    for (int i = 0; i < node.count(); ++i) {
        const Data& child = node.const_at(i);
        const std::string& keyword = child.keyword();
        if (keyword == "action") {
            std::string command;
            std::string title;
            if (!child.getValue("command", command) || !child.getValue("title", title)) {
                logMalformed(L"action定义错误:", child, __LINE__);
                ok = false;
                continue;
            }
            QAction* action = menu.addAction(QString::fromStdWString(toWString(title)));
            const QIcon icon = entryIcon(child);
            if (!icon.isNull()) action->setIcon(icon);
            entries_[action] = command;
            // Checkable is set before checked, since only a checkable action can be checked.
            action->setCheckable(child.getBool("checkable", false));
            action->setChecked(child.getBool("checked", false));
            action->setEnabled(child.getBool("enabled", true));
        } else if (keyword == "sp") {
            menu.addSeparator();
        } else if (keyword == "menu") {
            std::string title;
            if (!child.getValue("title", title)) {
                logMalformed(L"menu定义错误:", child, __LINE__);
                ok = false;
                continue;
            }
            QMenu* sub = menu.addMenu(QString::fromStdWString(toWString(title)));
            const QIcon icon = entryIcon(child);
            if (!icon.isNull()) sub->setIcon(icon);
            if (!buildLevel(*sub, child)) ok = false;
        }
    }
    return ok;
}

void QContextMenu::onTriggered(QAction* action) {
    const auto it = entries_.find(action);
    chosen_ = it == entries_.end() ? std::string() : it->second;
}

}  // namespace kx
