#pragma once
// The menu tests' search for an entry of a shown menu by its text.

#include <QAction>
#include <QMenu>
#include <QString>

namespace menutest {

// The first entry with that text (a submenu's own entry too), each submenu searched where it
// stands; null when there is none.
inline QAction* findAction(const QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
        if (action->text() == text) return action;
        if (action->menu() != nullptr) {
            if (QAction* inner = findAction(*action->menu(), text)) return inner;
        }
    }
    return nullptr;
}

}  // namespace menutest
