// The classic main window: kiv.gui.IMainWindow's properties by name and procedures, and the
// class with its slot, signal and the task centre's and language slots.

#include "kiv.gui/window/mainwindowdeclaration.h"

#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetdeclaration.h"
#include "kiv.gui/window/imainwindow.h"
#include "kiv.gui/window/mainwindowimpl.h"
#include "kiv.gui/window/mainwindowstatus.h"

namespace kiv::gui {

namespace {}  // namespace

// Makes known to the bundle the names the window works with: the task signals, the task centre's
// interface and the event handler feature. It then describes IMainWindow on top of IWidget's id,
// so that its operations can be reached by name. No window is made here; the calls only add
// entries to the bundle builder.
void declareMainWindowInterfaces(kit::BundleBuilder& bundle) {
    // Walks the whole table, so a signal added to kTaskSlots becomes known without a further line
    // here; its slot in declareMainWindowClass still has to be written by hand.
    for (const TaskSlot& task : kTaskSlots) bundle.known({task.signal});
    bundle.known({"kiv.common.ITaskCenter"});
    bundle.feature(feature::kWidgetEventHandler).service("requestClose", "");

    using M = IMainWindow;
    // Four operations of IMainWindow have no entry: resource, menuBarLayout, setWidgetEventHandler
    // and removeWidgetEventHandler. MainWindowImpl::getPlug answers the first two under "resource"
    // and "customedAreaLayout". The signature texts are written by hand and have to follow the C++
    // parameters: saveState takes four strings and lists four entries, saveGeometry takes two and
    // lists two.
    bundle.interface<IMainWindow>(M::kInterfaceId, IWidget::kInterfaceId)
        .property<&M::centralWidget, &M::setCentralWidget>("CentralWidget", ")ZEkiv.IComponent",
                                                           "@ZEkiv.gui.IWidget", {"_centralWidget"})
        .property<&M::toolbarStyle, &M::setToolbarStyle>("ToolbarStyle", ")l", "!l", {"_style"})
        .property<&M::supportStatusBar, &M::setSupportStatusBar>("SupportStatusBar", ")7", "!7",
                                                                 {"_supportStatusBar"})
        .property<&M::statusToolbarId, &M::setStatusToolbarId>("StatusToolbarId", ")B", "#B",
                                                               {"_id"})
        .procedure<&M::setWindowIcon>("setWindowIcon", "@ZEkiv.gui.IIcon")
        .procedure<&M::addDockWidget>("addDockWidget", "@ZEkiv.gui.IWidget !l")
        .procedure<&M::removeDockWidget>("removeDockWidget", "@ZEkiv.gui.IWidget")
        .procedure<&M::addAction>("addAction", "!M")
        .procedure<&M::removeAction>("removeAction", "!M")
        .procedure<&M::hasAction>("hasAction", "!M")
        .procedure<&M::close>("close", "")
        .procedure<&M::registerMenuDefine>("registerMenuDefine", "@ZEkiv.gui.IMenuDefine")
        .procedure<&M::addMenuDefine>("addMenuDefine", "@ZEkiv.gui.IMenuDefine")
        .procedure<&M::reservedMenuOperation>("reservedMenuOperation", "")
        .procedure<&M::clearMenus>("clearMenus", "")
        .procedure<&M::updateMenuBar>("updateMenuBar", "")
        .procedure<&M::registerToolBarDefine>("registerToolBarDefine", "@ZEkiv.gui.IToolBarDefine")
        .procedure<&M::removeToolBar>("removeToolBar", "#B")
        .procedure<&M::clearToolBars>("clearToolBars", "")
        .procedure<&M::clearActions>("clearActions", "")
        .procedure<&M::updateToolBars>("updateToolBars", "#B")
        .procedure<&M::reservedToolBarOperation>("reservedToolBarOperation", "")
        .procedure<&M::updateStatusBar>("updateStatusBar", "")
        .procedure<&M::saveState>("saveState", "#B #B #B #B")
        .procedure<&M::restoreState>("restoreState", "#B #B #B #B")
        .procedure<&M::saveGeometry>("saveGeometry", "#B #B")
        .procedure<&M::restoreGeometry>("restoreGeometry", "#B #B")
        .procedure<&M::addPerspective>("addPerspective", "#B #C #B")
        .procedure<&M::removePerspective>("removePerspective", "#B")
        .procedure<&M::setCurrentPerspective>("setCurrentPerspective", "#B")
        .procedure<&M::currentPerspective>("currentPerspective", ")B")
        .procedure<&M::clearPerspectives>("clearPerspectives", "")
        .procedure<&M::showStatusMessage>("showStatusMessage", "#C")
        .procedure<&M::flash>("flash", "")
        .procedure<&M::toggleDocks>("toggleDocks", "")
        .procedure<&M::docksShown>("docksShown", "");
}

// Binds MainWindowImpl to the interface and adds what belongs to the class alone: its signal, the
// handler plug slot, flashWindow and the slots that receive task signals and the language
// notification.
void declareMainWindowClass(kit::BundleBuilder& bundle) {
    auto window = declareWidgetComponent<MainWindowImpl, IMainWindow>(bundle, "kiv.gui.MainWindow");
    // The position in kTaskSlots decides which handler a signal reaches: entry 0 goes to
    // onTaskAdded, entry 5 to onTaskResumed. Reordering the table without these lines would send
    // signals to the wrong handler. The name "onLanguageChanged" is also handed to connectNotify
    // by the MainWindowImpl constructor, so both spellings have to change together.
    declareSignals(window, {kPerspectiveChangedSignal})
        .plugSlot(MainWindowImpl::kEventHandlerSlot, kit::featureType(feature::kWidgetEventHandler),
                  true)
        .procedure<&MainWindowImpl::flashWindow>("flashWindow", "")
        .signalSlot<&MainWindowImpl::onTaskAdded>("onTaskAdded", kTaskSlots[0].signal, kTaskKey)
        .signalSlot<&MainWindowImpl::onTaskRemoved>("onTaskRemoved", kTaskSlots[1].signal, kTaskKey)
        .signalSlot<&MainWindowImpl::onTaskChanged>("onTaskChanged", kTaskSlots[2].signal, kTaskKey)
        .signalSlot<&MainWindowImpl::onTaskStopped>("onTaskStopped", kTaskSlots[3].signal, kTaskKey)
        .signalSlot<&MainWindowImpl::onTaskPaused>("onTaskPaused", kTaskSlots[4].signal, kTaskKey)
        .signalSlot<&MainWindowImpl::onTaskResumed>("onTaskResumed", kTaskSlots[5].signal, kTaskKey)
        .notifySlot<&MainWindowImpl::onLanguageChanged>("onLanguageChanged",
                                                        kLanguageChangedNotification, "");
}

}  // namespace kiv::gui
