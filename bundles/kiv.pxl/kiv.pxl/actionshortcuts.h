#pragma once
// The designers' keys for their actions: Ctrl+Z undo, Ctrl+Y redo, Ctrl+S save, Ctrl+C copy,
// Ctrl+V paste and Delete. Each key is a shortcut of the main window that triggers the first
// enabled menu or tool-bar entry of its action (the entries the GUI bundle makes carry their
// kiv::Action); a key pressed while a text editor has the focus goes to that editor instead,
// since the code editor does not claim these keys from the window itself. Ctrl+S stays with the
// code editor and a one-line field; in a plain or rich text editor it saves through the window's
// action.

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QVariant>
#include <QWidget>
#include <cstddef>
#include <iterator>
#include <string>

#include "kiv.gui/menu/actioncast.h"
#include "kiv.gui/widget/nativewidget.h"
#include "kiv.workbench/iui.h"
#include "kiv/component/action.h"

namespace kiv::pxl {

struct ActionKey {
    const char* keys;      // QKeySequence's portable text
    const char* actionId;  // the kiv::Action it triggers
    bool everyEditorsKey;  // false: only the code editor and one-line fields take it
};

inline constexpr ActionKey kDesignerActionKeys[] = {
    {"Ctrl+Z", "kiv.pxlt.pxleditor.undo", true},  {"Ctrl+Y", "kiv.pxlt.pxleditor.redo", true},
    {"Ctrl+S", "application.save", false},        {"Ctrl+C", "kiv.pxlt.pxleditor.copy", true},
    {"Ctrl+V", "kiv.pxlt.pxleditor.paste", true}, {"Del", "kiv.pxlt.pxleditor.delete", true},
};

namespace shortcuts {

inline const char* const kInstalledProperty = "kivActionShortcuts";

// The action a menu or tool-bar entry runs, or null for an entry made otherwise.
inline kiv::Action* actionOfEntry(const QAction* entry) {
    for (QObject* child : entry->children()) {
        if (auto* action = qobject_cast<kiv::Action*>(child)) return action;
    }
    return nullptr;
}

// Widgets that edit text take these keys for themselves.
inline bool editsText(const QWidget* widget) {
    return widget->inherits("QLineEdit") || widget->inherits("QTextEdit") ||
           widget->inherits("QPlainTextEdit") || widget->inherits("QAbstractSpinBox") ||
           widget->inherits("QsciScintillaBase");
}

// Whether the text editor takes the key of the row for itself. A key not every editor takes
// (the save) runs its action from a document's plain text editor only, not from a field being
// typed into.
inline bool takesKey(const QWidget& editor, const ActionKey& row) {
    return row.everyEditorsKey ||
           !(editor.inherits("QTextEdit") || editor.inherits("QPlainTextEdit")) ||
           editor.inherits("QsciScintillaBase");
}

// The text editor the focus is in (the focus may be on an editor's viewport), or null.
inline QWidget* textEditorOf(QWidget* focus, const QWidget& window) {
    for (QWidget* at = focus; at != nullptr && at != &window; at = at->parentWidget()) {
        if (editsText(at)) return at;
    }
    return nullptr;
}

// Hands the key to the widget as if no shortcut had it: the shortcut stays out of the way
// while the press is delivered.
inline void passKey(QShortcut& shortcut, QWidget& widget) {
    const int combined = shortcut.key()[0];
    const auto key = static_cast<Qt::Key>(combined & ~Qt::KeyboardModifierMask);
    const auto modifiers = static_cast<Qt::KeyboardModifiers>(combined & Qt::KeyboardModifierMask);
    shortcut.setEnabled(false);
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(&widget, &release);
    shortcut.setEnabled(true);
}

}  // namespace shortcuts

// Triggers the first enabled entry of the action under the window; false when there is none.
inline bool triggerActionEntry(QWidget& window, const std::string& actionId) {
    for (QAction* entry : window.findChildren<QAction*>()) {
        const kiv::Action* action = shortcuts::actionOfEntry(entry);
        if (action == nullptr || action->id() != actionId) continue;
        if (!entry->isEnabled() || !entry->isVisible()) continue;
        entry->trigger();
        return true;
    }
    return false;
}

// Gives the window the keys of the rows (the designers' keys by default), once.
template <std::size_t N = std::size(kDesignerActionKeys)>
inline void installActionShortcuts(QWidget& window,
                                   const ActionKey (&rows)[N] = kDesignerActionKeys) {
    if (window.property(shortcuts::kInstalledProperty).toBool()) return;
    window.setProperty(shortcuts::kInstalledProperty, true);
    for (const ActionKey& row : rows) {
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(row.keys)), &window);
        shortcut->setContext(Qt::WindowShortcut);
        QWidget* const owner = &window;
        QObject::connect(shortcut, &QShortcut::activated, owner, [shortcut, owner, row] {
            QWidget* focus = QApplication::focusWidget();
            QWidget* editor = shortcuts::textEditorOf(focus, *owner);
            if (editor != nullptr && shortcuts::takesKey(*editor, row)) {
                shortcuts::passKey(*shortcut, *editor);
                return;
            }
            triggerActionEntry(*owner, row.actionId);
        });
    }
}

// The same for the main window of a workbench desktop; nothing while it has no window yet.
template <std::size_t N = std::size(kDesignerActionKeys)>
inline void installActionShortcuts(IComponent* desktop,
                                   const ActionKey (&rows)[N] = kDesignerActionKeys) {
    auto* ui = workbench::IDesktopUi::cast(desktop);
    if (ui == nullptr) return;
    if (QWidget* window = gui::nativeObject<QWidget>(ui->mainWindow(), "kiv.gui.IWidget"))
        installActionShortcuts(*window, rows);
}

}  // namespace kiv::pxl
