/*
 * Runs the main window's content from construction to close. The constructor makes the resource
 * and the menu row; docks, tool bars and a status bar are added later. addDock marks an area in
 * pendingShares_, the docks' visibility signals post one deferred pass, and that pass evens out
 * the areas that are ready. The docks' toggle keeps a flag per entry of docks_, so it can restore
 * what it hid. An accepted close runs releaseContent, and the destructor runs it again on whatever
 * is left.
 */
#include "kiv.gui/window/uimainwindow.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QKeyEvent>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>

#include "kiv.gui/menu/uitoolbar.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv.gui/widget/triggerguard.h"
#include "kiv.gui/window/closeguard.h"
#include "kiv.gui/window/mainwindowstatus.h"
#include "kiv.gui/window/uimenuwidget.h"
#include "kiv/component/componentinfo.h"

namespace kiv::gui {

namespace {

// The component's owner() is a number that holds a QObject pointer. qobject_cast then turns an
// object of another class into null, which addDock and removeDock report as false.
QDockWidget* dockWidgetOf(IComponent* component) {
    if (component == nullptr) return nullptr;
    auto* object = reinterpret_cast<QObject*>(static_cast<uintptr_t>(component->owner()));
    return qobject_cast<QDockWidget*>(object);
}

}  // namespace

UiMainWindow::UiMainWindow(QWidget* parent, IComponent* owner) : SizeHinted<QMainWindow>(parent) {
    // The resource must exist before the menu row, whose constructor takes its component.
    resource_.____attach(createComponent(std::string("kiv.gui.Resource"), nullptr));
    menuRow_ = new UiMenuWidget(this, resource_.component());
    setMenuWidget(menuRow_);
    menuRow_->setOwner(owner);
    menuRow_->setContentMenuExtend(this);
}

UiMainWindow::~UiMainWindow() {
    releaseContent();
}

// Popups of the old bar are closed while that bar still exists. With null the old bar is hidden at
// once and deleted by the event loop; with another bar the deletion is left to setStatusBar, so
// deleting it here too would be wrong.
void UiMainWindow::setOwnStatusBar(QStatusBar* bar) {
    if (bar == statusBar_) return;
    if (statusBar_ != nullptr) {
        closeMainWindowStatusPopups(*statusBar_);
        // QMainWindow deletes the status bar it replaces.
        if (bar == nullptr) {
            statusBar_->hide();
            statusBar_->deleteLater();
        }
    }
    statusBar_ = bar;
    if (bar != nullptr) setStatusBar(bar);
}

bool UiMainWindow::addDock(IComponent* component, Qt::DockWidgetArea area) {
    QDockWidget* dock = dockWidgetOf(component);
    if (dock == nullptr) return false;
    QMainWindow::addDockWidget(area, dock);
    shareDockArea(dock, area);
    // A dock added a second time keeps its one entry, and with it the hiddenByToggle flag; only
    // the component reference is renewed. Two entries for one widget would make the toggle and the
    // content menu handle it twice.
    for (Dock& entry : docks_) {
        if (entry.widget == dock) {
            entry.component->____detach(false);
            entry.component->____attach(component);
            return true;
        }
    }
    Dock entry;
    entry.widget = dock;
    entry.component = std::make_unique<Component>();
    entry.component->____attach(component);
    docks_.push_back(std::move(entry));
    return true;
}

void UiMainWindow::shareDockArea(QDockWidget* dock, Qt::DockWidgetArea area) {
    // A dock added beside others gets only what the first ones leave over: once the docks of
    // the area are shown (and have their sizes) they share it evenly, unless a stored layout
    // was restored meanwhile.
    pendingShares_ |= area;
    // isVisible() is also false for a dock whose window is not on screen yet, so docks added
    // before the window is shown are listed here as well.
    if (!dock->isVisible() && !neverShown_.contains(dock)) neverShown_.append(dock);
    connect(dock, &QDockWidget::visibilityChanged, this, &UiMainWindow::onDockShown,
            Qt::UniqueConnection);
}

void UiMainWindow::onDockShown(bool visible) {
    // The dock comes from sender(), so this must run as a slot; a direct call finds no dock and
    // can only post areas that are already pending. The dock leaves neverShown_ only once
    // isVisible() holds, because removeAll comes last in the condition.
    auto* dock = qobject_cast<QDockWidget*>(sender());
    // A tab shown below another is shown unseen: its group has its share already.
    const bool first = dock != nullptr && dock->isVisible() && neverShown_.removeAll(dock) > 0;
    if (!visible) return;
    if (first && !dock->isFloating()) {
        // Shown for the first time after the others of its side took their shares.
        pendingShares_ |= dockWidgetArea(dock);
    }
    if (pendingShares_ == 0 || sharePosted_) return;
    sharePosted_ = true;
    // The zero timer lets the current event finish, so several docks shown together lead to one
    // pass with their sizes known. The flag is cleared first, so later signals can post again. An
    // area that answers false keeps its bit and is tried at the next show.
    QTimer::singleShot(0, this, [this] {
        sharePosted_ = false;
        for (Qt::DockWidgetArea area : {Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea,
                                        Qt::TopDockWidgetArea, Qt::BottomDockWidgetArea}) {
            if ((pendingShares_ & area) != 0 && shareDockAreaNow(area)) pendingShares_ &= ~area;
        }
    });
}

bool UiMainWindow::shareDockAreaNow(Qt::DockWidgetArea area) {
    QList<QDockWidget*> column;
    for (QDockWidget* dock : findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (dock->isFloating() || dockWidgetArea(dock) != area) continue;
        // A dock hidden by an explicit call takes no share and must not hold up the area. One that
        // was merely not shown yet lacks the attribute and reaches the wait below.
        if (dock->isHidden() && dock->testAttribute(Qt::WA_WState_ExplicitShowHide)) continue;
        // One not shown yet: the area waits for it.
        if (!dock->isVisible()) return false;
        // A tab group takes one share, through its open tab: the others lie outside the window.
        const QList<QDockWidget*> tabs = tabifiedDockWidgets(dock);
        if (!tabs.isEmpty()) {
            if (!rect().intersects(dock->geometry())) continue;
            // findChildren can return several docks of the same tab group; one already in the
            // column stands for the whole group.
            if (std::any_of(tabs.begin(), tabs.end(),
                            [&column](QDockWidget* tab) { return column.contains(tab); })) {
                continue;
            }
        }
        column.append(dock);
    }
    // A single dock has nothing to share with, and true clears the area's pending bit.
    if (column.size() < 2) return true;
    const Qt::Orientation across = area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea
                                       ? Qt::Vertical
                                       : Qt::Horizontal;
    int length = 0;
    for (QDockWidget* dock : column)
        length += across == Qt::Vertical ? dock->height() : dock->width();
    QList<int> shares;
    // Integer division drops the remainder: three docks of 200, 300 and 101 add up to 601 and get
    // 200 each.
    for (int i = 0; i < column.size(); ++i) shares.append(length / column.size());
    resizeDocks(column, shares, across);
    return true;
}

// Drops the window's reference and takes the dock out of the layout; QMainWindow hides the widget
// but does not delete it. The answer is true for any component with a dock widget, even one
// without an entry in docks_.
bool UiMainWindow::removeDock(IComponent* component) {
    QDockWidget* dock = dockWidgetOf(component);
    if (dock == nullptr) return false;
    for (auto entry = docks_.begin(); entry != docks_.end(); ++entry) {
        if (entry->widget == dock) {
            entry->component->____detach(false);
            docks_.erase(entry);
            break;
        }
    }
    QMainWindow::removeDockWidget(dock);
    return true;
}

bool UiMainWindow::docksShown() const {
    // One flagged entry is enough for false; without docks the answer is true.
    for (const Dock& entry : docks_) {
        if (entry.hiddenByToggle) return false;
    }
    return true;
}

// Shows what the toggle hid; else hides every visible dock. Gone docks are skipped.
void UiMainWindow::toggleDocks() {
    // Decided once before the loop, since the loop changes the flags that docksShown() reads.
    const bool restore = !docksShown();
    for (Dock& entry : docks_) {
        IWidget* dock = IWidget::cast(entry.component->component());
        if (dock == nullptr) continue;
        if (restore) {
            if (entry.hiddenByToggle) dock->setVisible(true);
            entry.hiddenByToggle = false;
            continue;
        }
        bool visible = false;
        // Only docks visible now are flagged. With A and B open and C closed, the first toggle
        // hides A and B, the second shows those two, and C stays closed.
        if (dock->isVisible(visible) == RESULT_OK && visible) {
            entry.hiddenByToggle = true;
            dock->setVisible(false);
        }
    }
    if (restore) {
        // Clears the flags of gone docks that the loop skipped; one left set would keep
        // docksShown() false and make the next toggle restore again instead of hide.
        for (Dock& entry : docks_) entry.hiddenByToggle = false;
    }
}

void UiMainWindow::closeStatusPopups() {
    if (statusBar_ != nullptr) closeMainWindowStatusPopups(*statusBar_);
}

// A second run finds null pointers and empty containers, which is what lets the destructor follow
// closeEvent. Popups go first because closing them needs the status bar.
void UiMainWindow::releaseContent() {
    closeStatusPopups();
    if (statusBar_ != nullptr) statusBar_->deleteLater();
    statusBar_ = nullptr;
    for (auto& [name, toolBar] : toolBars_) retireLater(toolBar);
    toolBars_.clear();
    if (menuRow_ != nullptr) {
        menuRow_->clearMenus();
        retireLater(menuRow_);
        menuRow_ = nullptr;
    }
    // The entries move to a local list first, so code reached from release() that looks at docks_
    // finds it empty and cannot disturb this loop.
    std::vector<Dock> docks = std::move(docks_);
    docks_.clear();
    for (Dock& entry : docks) entry.component->release();
    resource_.release();
}

void UiMainWindow::showContentMenu(const QPoint& global) {
    QMenu menu;
    for (auto entry = docks_.begin(); entry != docks_.end();) {
        // Opening the menu also drops entries whose component or widget is gone; erase returns the
        // next entry, so the loop advances only for those kept.
        if (entry->component->component() == nullptr || entry->widget == nullptr) {
            entry = docks_.erase(entry);
            continue;
        }
        menu.addAction(entry->widget->toggleViewAction());
        ++entry;
    }
    if (!menu.actions().isEmpty()) menu.exec(global);
}

void UiMainWindow::keyPressEvent(QKeyEvent* event) {
    // The modifiers must equal Ctrl exactly: Ctrl+Shift+F1 goes on to the base class.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::ControlModifier) {
        toggleDocks();
        return;
    }
    SizeHinted<QMainWindow>::keyPressEvent(event);
}

void UiMainWindow::moveEvent(QMoveEvent* event) {
    closeStatusPopups();
    SizeHinted<QMainWindow>::moveEvent(event);
}

void UiMainWindow::resizeEvent(QResizeEvent* event) {
    closeStatusPopups();
    SizeHinted<QMainWindow>::resizeEvent(event);
}

void UiMainWindow::closeEvent(QCloseEvent* event) {
    // A window without a component, or whose component is no CloseGuard, closes unasked.
    auto* guard = dynamic_cast<CloseGuard*>(componentOfWidget(this));
    if (guard != nullptr && !guard->allowsClose()) {
        event->ignore();
        return;
    }
    // Docks hidden by the toggle are shown again before releaseContent, which empties docks_ and
    // loses the flags.
    if (!docksShown()) toggleDocks();
    open_ = false;
    releaseContent();
    event->accept();
}

}  // namespace kiv::gui
