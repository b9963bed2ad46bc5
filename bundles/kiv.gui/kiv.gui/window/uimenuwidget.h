#pragma once
// UiMenuWidget: the menu row of a main window (QMainWindow::setMenuWidget): the menu bar built
// from the window's main menu define, an extra "kiv.gui.HLayout" component's layout, and the bar
// of exclusive perspective buttons, shown only while it holds two perspectives or more.

#include <QPointer>
#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "kiv.gui/menu/uimenu.h"
#include "kiv.gui/menu/uimenubar.h"
#include "kiv/component/component.h"

class QAction;
class QHBoxLayout;
class QToolBar;

namespace kiv::gui {

class ContentMenuExtend;

class UiMenuWidget : public QWidget {
    Q_OBJECT

public:
    // `resource` (not owned) gives the perspectives' icons and the menus' icons.
    UiMenuWidget(QWidget* parent, IComponent* resource);
    ~UiMenuWidget() override;

    // The component that sends the perspective signal; not owned.
    void setOwner(IComponent* owner) { owner_ = owner; }
    void setContentMenuExtend(ContentMenuExtend* handler) { contentMenu_ = handler; }

    UiMenuBar* menuBar() const { return menuBar_; }
    // Makes the menu bar and the row's extra layout once; the bar after that.
    UiMenuBar* ensureMenuBar();
    // The row's "kiv.gui.HLayout" component; null until the menu bar exists.
    IComponent* rowLayout() const { return rowLayout_.component(); }
    // Empties the menu bar and forgets its menus.
    void clearMenus();
    void addMenu(UiMenu* menu);
    // Applies `prune` to each menu of the bar; a menu it reports empty leaves the bar.
    void pruneMenus(bool (*prune)(UiMenu&));
    int menuCount() const { return static_cast<int>(menus_.size()); }

    void addPerspective(const std::string& id, const std::wstring& label,
                        const std::string& iconId);
    void removePerspective(const std::string& id);
    void setCurrentPerspective(const std::string& id);
    // False when none is checked.
    bool currentPerspective(std::string& out) const;
    void clearPerspectives();
    QToolBar* perspectiveBar() const { return perspectiveBar_; }

private Q_SLOTS:
    void onActionTriggered(QAction* action);

private:
    struct Perspective {
        std::wstring label;
        std::string iconId;
        QAction* action = nullptr;
    };

    // The resource's icon of that id on the action, else none.
    void applyIcon(QAction* action, const std::string& iconId);
    void uncheckOthers(const QAction* kept);
    void showBarWhenChoosing();

    QHBoxLayout* row_;
    QPointer<UiMenuBar> menuBar_;
    std::vector<QPointer<UiMenu>> menus_;
    Component rowLayout_;
    QToolBar* perspectiveBar_;
    std::map<std::string, Perspective> perspectives_;
    Component resource_;
    IComponent* owner_ = nullptr;
    ContentMenuExtend* contentMenu_ = nullptr;
};

}  // namespace kiv::gui
