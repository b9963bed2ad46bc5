#pragma once
// UiMainWindow: the Qt window of "kiv.gui.MainWindow". It holds the menu row, the tool bars by
// name, the docks added through the component (by weak reference: the window releases them
// with its content), the optional status bar and the window's resource component. Ctrl+F1
// hides the visible docks and shows them again. Closing asks the component first; a close that
// goes through releases the content.

#include <QDockWidget>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QStatusBar>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kiv.gui/menu/contentmenuextend.h"
#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"
#include "kiv.gui/window/uimenuwidget.h"
#include "kiv/component/component.h"

namespace kiv::gui {

class UiToolBar;

class UiMainWindow : public SizeHinted<QMainWindow>, public Wrapper, public ContentMenuExtend {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper)

public:
    // `owner` sends the perspective signal.
    explicit UiMainWindow(QWidget* parent, IComponent* owner = nullptr);
    ~UiMainWindow() override;

    // True until the window was closed.
    bool isOpen() const { return open_; }
    void setClosed() { open_ = false; }
    IComponent* resource() const { return resource_.component(); }
    UiMenuWidget* menuRow() const { return menuRow_; }
    std::map<std::string, UiToolBar*>& toolBars() { return toolBars_; }

    QStatusBar* ownStatusBar() const { return statusBar_; }
    // Installs a status bar made for this window, or removes the one it has (null).
    void setOwnStatusBar(QStatusBar* bar);

    // False when the component has no QDockWidget. The docks of the area share its length
    // evenly afterwards; a stored layout restored later decides again.
    bool addDock(IComponent* dock, Qt::DockWidgetArea area);
    // A stored layout was restored: the even shares pending give way to it, and the docks it
    // holds hidden have its sizes.
    void noteLayoutRestored() {
        pendingShares_ = 0;
        neverShown_.clear();
    }
    bool removeDock(IComponent* dock);
    void toggleDocks();
    bool docksShown() const;

    // Closes the task list, deletes the status bar, the tool bars and the menu row, releases
    // the docks and the resource. Runs again harmlessly.
    void releaseContent();

    // The docks' toggles at the global position.
    void showContentMenu(const QPoint& global) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Dock {
        QPointer<QDockWidget> widget;
        std::unique_ptr<Component> component;
        bool hiddenByToggle = false;
    };

    void closeStatusPopups();
    void shareDockArea(QDockWidget* dock, Qt::DockWidgetArea area);
    void onDockShown(bool visible);
    // False while a dock of the area waits to be shown.
    bool shareDockAreaNow(Qt::DockWidgetArea area);

    bool open_ = true;
    int pendingShares_ = 0;
    bool sharePosted_ = false;
    // Docks added but not shown yet: one first shown after its side was shared has no size of
    // its own, and its side is shared again.
    QList<QPointer<QDockWidget>> neverShown_;
    QPointer<QStatusBar> statusBar_;
    std::vector<Dock> docks_;
    QPointer<UiMenuWidget> menuRow_;
    std::map<std::string, UiToolBar*> toolBars_;
    Component resource_;
};

}  // namespace kiv::gui
