/*
 * Maps each added action to a command string; onTriggered stores the chosen one while the menu's
 * modal loop runs, so it can be read once popup_inloop returns.
 */
#include "kx/widget/qpxlcommandmenu.h"

#include <QAction>
#include <QPoint>

QPxlCommandMenu::QPxlCommandMenu(QWidget* parent) : QMenu(parent) {
    connect(this, &QMenu::triggered, this, &QPxlCommandMenu::onTriggered);
}

QPxlCommandMenu::QPxlCommandMenu() : QPxlCommandMenu(nullptr) {}

bool QPxlCommandMenu::addCmdAction(const QString& label, wchar_t key) {
    if (key == 0) return false;
    // Keys that differ only above the low byte collide: 0x141 and 0x41 both give "A".
    return addEntry(label, std::string(1, static_cast<char>(key & 0xff)));
}

bool QPxlCommandMenu::addCmdAction(const QString& label, wchar_t, const std::string& command) {
    if (command.empty()) return false;
    return addEntry(label, command);
}

bool QPxlCommandMenu::addEntry(const QString& label, const std::string& command) {
    // Checked before the action is created, so a refused entry leaves nothing visible.
    if (usedKeys_.count(command) != 0) return false;
    QAction* action = addAction(label);
    entries_[action] = command;
    usedKeys_.insert(command);
    return true;
}

void QPxlCommandMenu::popup_inloop(const QPoint& globalPos) {
    exec(globalPos);
}

void QPxlCommandMenu::onTriggered(QAction* action) {
    const auto it = entries_.find(action);
    if (it != entries_.end()) command_ = it->second;
}
