#pragma once
// Answers the next pop-up menu of a test on the offscreen platform: the event loop is polled
// until one shows (at most 3 s, so a turn before it does not miss it); its entries are noted
// ("-" for a separator, "(off)" after a disabled entry, a sub-menu as its title with its own
// entries in brackets, "扩展[演示]"), the top-level entry with the given text is triggered
// (none when the text is empty) and the menu is closed.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace kivtest {

class MenuAnswer {
public:
    explicit MenuAnswer(const QString& choice = QString()) {
        QObject::connect(&timer_, &QTimer::timeout, [this, choice] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) {
                if (++tries_ > 300) timer_.stop();
                return;
            }
            timer_.stop();
            entries_ = entriesOf(*menu);
            for (QAction* entry : menu->actions()) {
                if (!choice.isEmpty() && entry->text().trimmed() == choice) {
                    entry->trigger();
                    break;
                }
            }
            menu->close();
        });
        timer_.start(10);
    }
    // What the menu showed; empty when none came.
    const QStringList& entries() const { return entries_; }

private:
    static QStringList entriesOf(const QMenu& menu) {
        QStringList entries;
        for (QAction* entry : menu.actions()) {
            const QString text = entry->text().trimmed();
            if (entry->isSeparator()) {
                entries << QStringLiteral("-");
            } else if (entry->menu() != nullptr) {
                entries << text + "[" + entriesOf(*entry->menu()).join('|') + "]";
            } else {
                entries << (entry->isEnabled() ? text : text + QStringLiteral("(off)"));
            }
        }
        return entries;
    }

    QTimer timer_;
    QStringList entries_;
    int tries_ = 0;
};

}  // namespace kivtest
