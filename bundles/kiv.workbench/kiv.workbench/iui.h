/*
 * Splits the user interface in two: IUi holds the commands the workbench gives, and IDesktopUi
 * adds the main window and the handlers that events arrive at. Commands go down, as when a
 * perspective's activate calls setCurrentPerspective with its guid. Events come up, as when
 * notifyActionChanged sends a signal that carries the perspective. Handlers receive plain
 * components, names or indexes and have to find the affected object from them.
 */
#pragma once
// kiv::workbench::IUi ("kiv.workbench.IUi"): the user interface the workbench drives;
// kiv::workbench::IDesktopUi ("kiv.workbench.IDesktopUi"): the desktop main window, with the
// handlers its signals and notifications reach.

#include <string>

#include "kiv/component/action.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/feature.h"
#include "kiv/component/interfacecast.h"

namespace kiv::workbench {

class IUi : public BasicComponent {
public:
    // PerspectiveImpl::activate casts the workbench's "ui" plug to this id; a component that does
    // not answer it makes activate return RESULT_NONE.
    KIV_INTERFACE(IUi, "kiv.workbench.IUi")

    virtual RESULT setTitle(const std::wstring& title) = 0;                                // 1
    virtual RESULT getTitle(std::wstring& out) = 0;                                        // 2
    virtual RESULT setToolbarStyle(int style) = 0;                                         // 3
    virtual RESULT getToolbarStyle(int& out) = 0;                                          // 4
    // The last two values are a size, not a corner: left 100 with width 800 puts the right edge at
    // 900.
    virtual RESULT setGeometry(int left, int top, int width, int height) = 0;              // 5
    virtual RESULT getGeometry(int& left, int& top, int& width, int& height) = 0;          // 6
    // Takes the guid given to IPerspective::init, not the title.
    virtual RESULT setCurrentPerspective(const std::string& id) = 0;                       // 7
    virtual RESULT getCurrentPerspective(std::string& out) = 0;                            // 8
    virtual RESULT setEditorTabVisible(bool visible) = 0;                                  // 9
    virtual RESULT getEditorTabVisible(bool& out) = 0;                                     // 10
    virtual IComponent* resource() = 0;                                                    // 11
    virtual RESULT prepare(IComponent* starter) = 0;                                       // 12
    virtual RESULT run() = 0;                                                              // 13
    virtual RESULT setApplicationPerspective(IComponent* perspective) = 0;                 // 14
    virtual RESULT addPerspective(IComponent* perspective) = 0;                            // 15
    // The answer is in out; RESULT_OK by itself does not mean that the view is visible.
    virtual RESULT isViewVisible(const Feature& view, bool& out) = 0;                      // 16
    virtual RESULT showView(const Feature& view) = 0;                                      // 17
    virtual RESULT hideView(const Feature& view) = 0;                                      // 18
    virtual RESULT addEditor(const Feature& editor) = 0;                                   // 19
    virtual RESULT addView(const std::string& viewId, const Feature& view, int area) = 0;  // 20
    virtual RESULT addAction(Action* action) = 0;                                          // 21
    virtual RESULT activateEditor(const Feature& editor) = 0;                              // 22
    virtual RESULT editorChanged(const Feature& editor) = 0;                               // 23
    virtual RESULT getCurrentEditor(Feature& out) = 0;                                     // 24
    virtual RESULT saveCurrentEditor(bool ask) = 0;                                        // 25
    virtual RESULT saveAsCurrentEditor(bool ask) = 0;                                      // 26
    // Names its editor explicitly, whereas closeCurrentEditor leaves the choice to the user
    // interface, so use this one when the current editor may have changed.
    virtual RESULT closeEditor(const Feature& editor, bool ask) = 0;                       // 27
    virtual RESULT closeCurrentEditor(bool ask) = 0;                                       // 28
    virtual RESULT refresh() = 0;                                                          // 29
    virtual RESULT show() = 0;                                                             // 30
    virtual RESULT showFullScreen() = 0;                                                   // 31
    virtual RESULT showMaximized() = 0;                                                    // 32
    virtual RESULT showMinimized() = 0;                                                    // 33
    virtual RESULT showNormal() = 0;                                                       // 34
    virtual RESULT hide() = 0;                                                             // 35
};

// These slots follow the 35 of IUi in the table. A method appended to IUi would therefore shift
// all of them, so additions belong at the end of this class.
class IDesktopUi : public IUi {
public:
    KIV_INTERFACE(IDesktopUi, "kiv.workbench.IDesktopUi")

    virtual IComponent* mainWindow() = 0;
    // The main window's close request; anything but 3 keeps the window open.
    virtual RESULT requestClose() = 0;

    // Handlers of the perspectives' signals, the editor tabs, the docks and the main window.
    virtual RESULT onAddView(IComponent* perspective, const Feature& view) = 0;
    virtual RESULT onRemoveView(IComponent* perspective, const Feature& view) = 0;
    // The menu, tool bar and action handlers learn which perspective changed but not what changed
    // in it, so a handler has to read the current state back from the perspective.
    virtual RESULT onMenuChanged(IComponent* perspective) = 0;
    virtual RESULT onToolBarChanged(IComponent* perspective) = 0;
    virtual RESULT onActionChanged(IComponent* perspective) = 0;
    virtual RESULT onShutdown() = 0;
    // Identifies the dock and not the view inside it; the handler has to map one to the other.
    virtual RESULT onViewVisibilityChanged(IComponent* dock, bool visible) = 0;
    // The editor comes as a tab index. Indexes shift when a tab is closed or moved, so turn it
    // into a Feature at once instead of keeping it.
    virtual RESULT onEditorChanged(int index) = 0;
    virtual RESULT onRequestCloseEditor(int index) = 0;
    // Carries an id of the kind setCurrentPerspective takes, not a component as the perspective
    // handlers above do.
    virtual RESULT onCurrentPerspectiveChanged(const std::string& id) = 0;
};

}  // namespace kiv::workbench
