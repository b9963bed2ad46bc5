#pragma once
// Right-click menus described as data trees: contributors push entries, the party that shows
// the menu gets back the chosen command and carries it out itself.

#include <QMenu>
#include <QPoint>
#include <functional>
#include <map>
#include <string>

#include "kivcommon/api.h"
#include "kx/data/data.h"
#include "kx/object/contextmenuentries.h"

class QAction;
class QWidget;

namespace kx {

class View;

// One menu: built, filled by push calls, shown once by popup.
class KIV_API ContextMenu : public ContextMenuEntries {
public:
    // Stands in for the modal menu loop (tests): answers the chosen action or null; an action it
    // triggers is taken as chosen.
    using ExecHook = std::function<QAction*(QMenu& menu, const QPoint& position)>;

    // The point is in the view's widget coordinates; taken as global without a widget.
    ContextMenu(View& view, const QPoint& point);
    // The point is in the widget's coordinates; taken as global with a null widget.
    ContextMenu(QWidget* widget, const QPoint& point);
    ~ContextMenu() override;

    // Pushes items, shows the menu and gives the chosen entry's command; true when one was chosen.
    bool popup(const Data& items, std::string& command) override;

    const QPoint& position() const { return position_; }

    // Installs a process-wide stand-in for the modal loop; an empty hook restores QMenu::exec.
    static void setExecHook(ExecHook hook);

protected:
    // Runs the built menu modally at the position; the hook when one is set.
    virtual QAction* exec(QMenu& menu, const QPoint& position);

private:
    QPoint position_;
};

// The Qt menu built from a menu data tree; remembers the command of the triggered entry.
class QContextMenu : public QMenu {
    Q_OBJECT
public:
    explicit QContextMenu(QWidget* parent = nullptr);

    // Clears the menu and builds it from the node's children; false when an entry or submenu
    // was malformed (it is logged and left out).
    bool build(const Data& node);
    const std::string& chosenCommand() const { return chosen_; }

private slots:
    void onTriggered(QAction* action);

private:
    bool buildLevel(QMenu& menu, const Data& node);

    std::string chosen_;
    std::map<QAction*, std::string> entries_;
};

}  // namespace kx
