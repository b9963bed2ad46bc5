// The editor tabs and view docks of the desktop: placing views, adding and tracking editors,
// saving and closing them with the save question.

#include "kiv.gui/signals.h"
#include "kiv.gui/window/idockwidget.h"
#include "kiv.workbench/desktopuiimpl.h"
#include "kiv.workbench/features.h"
#include "kiv.workbench/iapplication.h"
#include "kiv.workbench/ids.h"
#include "kiv.workbench/iperspective.h"
#include "kiv.workbench/procedurecalls.h"
#include "kiv.workbench/workbenchlog.h"
#include "kiv.workbench/workbenchobject.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"

namespace kiv::workbench {

namespace {

constexpr const char* kDockViewClass = "kiv.gui.DockView";
// What the desktop calls on every view it places.
constexpr const char* kViewProcedures[] = {"createView", "getTitle", "getDockArea", "show"};

// Calls a procedure whose single argument is an output value: args[0] carries the argument count
// and args[1] the address of out. Several callers ignore the result and preset out, so their
// preset stands when the target is invalid or writes nothing.
template <class Value>
RESULT askValue(Feature& target, const char* procedure, Value& out) {
    if (!target.isValid()) return RESULT_NONE;
    void* args[] = {ProcArgs::countSlot(1), &out};
    return target.kpc(procedure, args);
}

constexpr const char* kEditorKey = "~ZDkiv.workbench.feature.Editor";
constexpr const char* kViewKey = "~ZDkiv.workbench.feature.View";

// The notification's one argument is the feature its key names ("~ZD" and the feature id) on
// the component, as the listeners' slots read it.
void notifyWith(const EventId& notify, IComponent* component) {
    // Cuts the three characters before the feature id: "~ZDkiv.workbench.feature.Editor" gives
    // "kiv.workbench.feature.Editor". A key shorter than that would make substr() throw, so a
    // notification with an empty key cannot be sent this way. The handle is a local, so a listener
    // must not keep its address.
    Feature handle(notify.mask().substr(3), component);
    void* args[] = {ProcArgs::countSlot(1), &handle};
    sendNotify(notify, args);
}

// Callers have to test the result: onEditorChanged() goes on without an application,
// closeAfterQuestion() refuses to close.
IApplication* applicationOf(IComponent* component) {
    return IApplication::cast(component != nullptr ? component->getPlug("application") : nullptr);
}

}  // namespace

IComponent* DesktopUiImpl::widgetOf(IComponent* component) {
    gui::IFocusUnit* unit =
        gui::IFocusUnit::cast(component != nullptr ? component->getPlug("focusUnit") : nullptr);
    return unit != nullptr ? unit->widget() : nullptr;
}

// The null test comes first because a placed handle that yields null would otherwise match a null
// view.
IComponent* DesktopUiImpl::dockOf(IComponent* view) const {
    if (view == nullptr) return nullptr;
    for (const auto& [placed, dock] : viewDocks_) {
        if (placed.get() == view) return dock.get();
    }
    return nullptr;
}

// --- views --------------------------------------------------------------------------------------

RESULT DesktopUiImpl::addView(const std::string& viewId, const Feature& viewFeature, int area) {
    // A copy, because askValue() takes a Feature it may change and the parameter is const.
    Feature view(viewFeature);
    IComponent* component = view.component();
    gui::IFocusGroup* group = focusGroup_.get();
    gui::IMainWindow* window = mainWindow_.get();
    if (component == nullptr || group == nullptr || window == nullptr) return RESULT_NONE;
    IComponent* unit = component->getPlug("focusUnit");
    // A view whose unit is already in the focus group has been placed and is refused. A missing
    // unit is no error yet, since createView may be what makes it; it is fetched again after that
    // call.
    if (unit != nullptr && group->hasUnit(unit) == RESULT_OK) return RESULT_NONE;
    // All four names are checked before the first call, so a view that lacks one is left
    // untouched.
    for (const char* procedure : kViewProcedures) {
        if (!component->supportKpc(procedure)) {
            logWorkbenchFailure(L"DesktopUiImpl::addView: 视图 " + toWString(viewId) +
                                L" 缺少过程 " + toWString(procedure));
            return RESULT_NONE;
        }
    }
    if (callWithoutArguments(view, "createView") != RESULT_OK) return RESULT_NONE;
    unit = component->getPlug("focusUnit");
    IComponent* widget = widgetOf(component);
    if (unit == nullptr || widget == nullptr) return RESULT_NONE;
    IComponent* dockComponent = createComponent(std::string(kDockViewClass), window);
    gui::IDockView* dock = gui::IDockView::cast(dockComponent);
    if (dock == nullptr) {
        // The component exists but is not a dock, so it is released here before giving up.
        if (dockComponent != nullptr) dockComponent->release();
        return RESULT_NONE;
    }
    dock->create(window);
    // The dock is created first because it is the parent of the view's content.
    if (gui::IWidget* content = gui::IWidget::cast(widget)) content->create(dock);
    std::wstring title;
    askValue(view, "getTitle", title);
    dock->setLabel(title);
    dock->setWidget(widget);
    dock->setId(viewId);
    // Connected before the dock is added and shown, so visibility changes during placing reach the
    // slot too.
    connectSignal(dock, EventId(gui::kDockVisibilitySignal.id, gui::kDockVisibilitySignal.key),
                  this, "onViewVisibilityChanged", false);
    int32_t areas = 0;
    if (askValue(view, "getDockArea", areas) == RESULT_OK) dock->setAllowedAreas(areas);
    window->addDockWidget(dock, area);
    // Keeps one entry per view; dockOf() stops at the first match.
    if (dockOf(component) == nullptr) {
        viewDocks_.emplace_back(ComponentWeakHandle(component), ComponentWeakHandle(dock));
    }
    bool shown = false;
    // The flag merely fills the procedure's argument slot; its value is not used.
    askValue(view, "show", shown);
    // The membership that the check at the top looks for. The failure returns all lie before this
    // line, so a failed call does not block a later attempt.
    group->addUnit(unit);
    if (IComponent* define = component->getPlug("uiDefine")) {
        // Connected before update is called, so that the first definition already reaches the
        // dock.
        connectSignal(define,
                      EventId(gui::kUiDefineUpdateSignal.id, gui::kUiDefineUpdateSignal.key), dock,
                      "OnUpdateUiDefine", false);
        callWithoutArguments(define, "update");
    }
    static const EventId created(kViewCreateNotify, kViewKey);
    notifyWith(created, component);
    return RESULT_OK;
}

// A view without a dock gives RESULT_NONE and leaves out as it was.
RESULT DesktopUiImpl::isViewVisible(const Feature& view, bool& out) {
    gui::IWidget* dock = gui::IWidget::cast(dockOf(view.component()));
    return dock != nullptr ? dock->isVisible(out) : RESULT_NONE;
}

RESULT DesktopUiImpl::showView(const Feature& view) {
    gui::IWidget* dock = gui::IWidget::cast(dockOf(view.component()));
    return dock != nullptr ? dock->setVisible(true) : RESULT_NONE;
}

RESULT DesktopUiImpl::hideView(const Feature& view) {
    gui::IWidget* dock = gui::IWidget::cast(dockOf(view.component()));
    return dock != nullptr ? dock->setVisible(false) : RESULT_NONE;
}

// --- editors ------------------------------------------------------------------------------------

RESULT DesktopUiImpl::addEditor(const Feature& editorFeature) {
    Feature editor(editorFeature);
    IComponent* component = editor.component();
    gui::ITabWidget* tabs = tabs_.get();
    IComponent* unit = component != nullptr ? component->getPlug("focusUnit") : nullptr;
    IComponent* widget = widgetOf(component);
    // Tested before anything is created or announced, so a refused editor leaves no trace in the
    // tabs.
    if (tabs == nullptr || unit == nullptr || widget == nullptr) return RESULT_NONE;
    // Stands for an editor that does not answer the question.
    bool closeable = true;
    askValue(editor, "getCloseable", closeable);
    if (gui::IWidget* content = gui::IWidget::cast(widget)) content->create(tabs);
    std::wstring title;
    askValue(editor, "getTitle", title);
    static const EventId created(kEditorCreateNotify, kEditorKey);
    // Sent before addTab() and setCurrentIndex(), either of which may change the current tab, so
    // listeners hear of the editor before it can be reported as active.
    notifyWith(created, component);
    tabs->addTab(title, widget, closeable, nullptr);
    int index = -1;
    if (tabs->indexOf(widget, index) == RESULT_OK && index >= 0) {
        tabs->setCurrentIndex(index);
        std::wstring tooltip;
        if (askValue(editor, "getTooltip", tooltip) == RESULT_OK && !tooltip.empty()) {
            tabs->setTabToolTip(index, tooltip);
        }
    }
    if (gui::IFocusGroup* group = focusGroup_.get()) group->addUnit(unit);
    // An editor that has nothing to do once shown offers no "onOpen": it is open now. (Both
    // designers' drawing editors and the script bundle's text editors are such.)
    if (!component->supportKpc("onOpen")) return RESULT_OK;
    // The tab and the focus unit stay in place even if onOpen fails; the caller just gets its
    // result.
    return callWithoutArguments(editor, "onOpen");
}

// Searches the registered editors for the one whose widget sits at the given tab. anyWidget tells
// two kinds of "not found" apart: false means no registered editor has a widget, true means the
// tab belongs to something else.
Feature DesktopUiImpl::editorAtTab(int index, bool& anyWidget) {
    Feature found(feature::kEditor, nullptr);
    anyWidget = false;
    gui::ITabWidget* tabs = tabs_.get();
    if (registry_ == nullptr || tabs == nullptr) return found;
    std::vector<IComponent*> editors;
    registry_->editors(editors);
    for (IComponent* editor : editors) {
        Feature typed(feature::kEditor, editor);
        IComponent* widget = typed.isValid() ? widgetOf(editor) : nullptr;
        if (widget == nullptr) continue;
        anyWidget = true;
        int at = -1;
        // No tab (-1) is the place of every widget that has none, a closing editor's too.
        if (index >= 0 && !found.isValid() && tabs->indexOf(widget, at) == RESULT_OK &&
            at == index) {
            found.____attach(editor);
        }
    }
    return found;
}

// Has three outcomes. With no editor widget left, the current editor is cleared; if the tab is not
// an editor's, the current editor stays as it was; otherwise the editor found becomes current, and
// the perspective, its application and the listeners are told in that order.
RESULT DesktopUiImpl::onEditorChanged(int index) {
    bool anyWidget = false;
    Feature editor = editorAtTab(index, anyWidget);
    if (!anyWidget) {
        currentEditor_.____attach(nullptr);
        return RESULT_OK;
    }
    IComponent* component = editor.component();
    if (component == nullptr) return RESULT_OK;
    currentEditor_.____attach(component);
    if (IPerspective* current = IPerspective::cast(perspectives_.current())) {
        saveLayout();
        current->notifyActionChanged();
    }
    if (IApplication* application = applicationOf(component)) {
        application->onEditorActivated(editor);
    }
    static const EventId activated(kEditorActivateNotify, kEditorKey);
    notifyWith(activated, component);
    return RESULT_OK;
}

// Does not set currentEditor_ itself: selecting the tab raises the tab widget's signal, and
// onEditorChanged() does the rest.
RESULT DesktopUiImpl::activateEditor(const Feature& editor) {
    gui::ITabWidget* tabs = tabs_.get();
    IComponent* widget = widgetOf(editor.component());
    if (tabs == nullptr || widget == nullptr) return RESULT_NONE;
    int index = -1;
    if (tabs->indexOf(widget, index) != RESULT_OK || index < 0) return RESULT_NONE;
    return tabs->setCurrentIndex(index);
}

RESULT DesktopUiImpl::editorChanged(const Feature& editorFeature) {
    Feature editor(editorFeature);
    IComponent* component = editor.component();
    IComponent* widget = widgetOf(component);
    gui::ITabWidget* tabs = tabs_.get();
    if (widget == nullptr || tabs == nullptr) return RESULT_NONE;
    std::wstring title;
    askValue(editor, "getTitle", title);
    // Qualified because this method has the same name and would hide the free function.
    const bool changed = workbench::editorChanged(editor);
    if (registry_ != nullptr) {
        // The signal is sent from the workbench component, and its argument is the component
        // pointer, not a Feature as in notifyWith(). It goes out before the tab is looked up, so
        // listeners hear of the change even if the editor has no tab and the call ends in
        // RESULT_NONE.
        if (IComponent* workbench = createComponent(std::string(kWorkbenchClass), nullptr)) {
            static const EventId editorChangedSignal(kEditorChangedSignal, kEditorKey);
            void* args[] = {ProcArgs::countSlot(1), &component};
            workbench->runtimeData().sendEvent(editorChangedSignal, args);
        }
    }
    int index = -1;
    if (tabs->indexOf(widget, index) != RESULT_OK || index < 0) return RESULT_NONE;
    tabs->setTabText(index, title);
    tabs->setTabModified(index, changed);
    std::wstring tooltip;
    // An empty tooltip is set as well, which clears an earlier one; addEditor() skips it because a
    // new tab has none.
    if (askValue(editor, "getTooltip", tooltip) == RESULT_OK) tabs->setTabToolTip(index, tooltip);
    return RESULT_OK;
}

RESULT DesktopUiImpl::getCurrentEditor(Feature& out) {
    if (!currentEditor_.isValid()) return RESULT_NONE;
    out.____attach(currentEditor_.component());
    return out.isValid() ? RESULT_OK : RESULT_NONE;
}

// --- saving and closing -------------------------------------------------------------------------

RESULT DesktopUiImpl::askAndSave(Feature& editor) {
    if (registry_ == nullptr) return RESULT_NONE;
    switch (registry_->question().ask(SaveQuestion::kSaveButtons)) {
        case SaveAnswer::Cancel:
            return RESULT_NONE;
        case SaveAnswer::Yes:
        case SaveAnswer::YesToAll:
            return saveEditor(editor) ? RESULT_OK : RESULT_NONE;
        case SaveAnswer::No:
            return RESULT_OK;
    }
    return RESULT_NONE;
}

RESULT DesktopUiImpl::saveCurrentEditor(bool ask) {
    if (registry_ == nullptr || !currentEditor_.isValid()) return RESULT_NONE;
    Feature editor(currentEditor_);
    // With the question, an unchanged editor succeeds at once without one; without it, the editor
    // is saved even if nothing changed.
    if (ask) return workbench::editorChanged(editor) ? askAndSave(editor) : RESULT_OK;
    return saveEditor(editor) ? RESULT_OK : RESULT_NONE;
}

RESULT DesktopUiImpl::saveAsCurrentEditor(bool ask) {
    if (registry_ == nullptr || !currentEditor_.isValid()) return RESULT_NONE;
    Feature editor(currentEditor_);
    if (ask) return workbench::editorChanged(editor) ? askAndSave(editor) : RESULT_OK;
    return callWithoutArguments(editor, "saveAs") == RESULT_OK ? RESULT_OK : RESULT_NONE;
}

// Nothing is changed until both the editor and its application have agreed. A negative tabIndex
// means that the tab is still to be looked up. closed turns true only after the registry has
// dropped the editor.
RESULT DesktopUiImpl::closeAfterQuestion(Feature& editor, int tabIndex, bool& closed) {
    closed = false;
    IComponent* component = editor.component();
    bool allow = true;
    askValue(editor, "onRequestClose", allow);
    if (!allow) return RESULT_NONE;
    IApplication* application = applicationOf(component);
    if (application == nullptr) return RESULT_NONE;
    allow = true;
    // ApplicationDefaults answers RESULT_OK and leaves the flag alone, so the preset true counts
    // as consent.
    if (application->canCloseEditor(editor, allow) != RESULT_OK || !allow) return RESULT_NONE;
    static const EventId destroyed(kEditorDestroyNotify, kEditorKey);
    // Sent while the editor still has its tab and its place in the registry, so listeners can
    // still use it.
    notifyWith(destroyed, component);
    if (IPerspective* current = IPerspective::cast(perspectives_.current())) {
        current->notifyActionChanged();
    }
    application->onEditorClosed(editor);
    if (gui::ITabWidget* tabs = tabs_.get()) {
        if (tabIndex < 0) tabs->indexOf(widgetOf(component), tabIndex);
        if (tabIndex >= 0) tabs->removeTab(tabIndex);
    }
    // Removing the tab may already have made another editor current through onEditorChanged(); the
    // comparison keeps that one.
    if (currentEditor_.component() == component) currentEditor_.____attach(nullptr);
    if (!registry_->removeEditor(component)) return RESULT_NONE;
    closed = true;
    // Uses the pointer fetched at the start, since the editor may no longer be asked for its
    // application once it is removed.
    application->onEditorRemoved();
    return RESULT_OK;
}

RESULT DesktopUiImpl::closeEditor(const Feature& editorFeature, bool ask) {
    Feature editor(editorFeature);
    if (registry_ == nullptr || !editor.isValid()) return RESULT_NONE;
    // Answering No lets the close go on and drops the changes; Cancel or a failed save keeps the
    // editor open.
    if (ask && workbench::editorChanged(editor) && askAndSave(editor) != RESULT_OK) {
        return RESULT_NONE;
    }
    bool closed = false;
    return closeAfterQuestion(editor, -1, closed);
}

RESULT DesktopUiImpl::closeCurrentEditor(bool ask) {
    if (registry_ == nullptr || !currentEditor_.isValid()) return RESULT_NONE;
    // Closing clears currentEditor_ on the way, so the work is done on a copy that stays bound.
    Feature editor(currentEditor_);
    return closeEditor(editor, ask);
}

RESULT DesktopUiImpl::onRequestCloseEditor(int index) {
    bool anyWidget = false;
    Feature editor = editorAtTab(index, anyWidget);
    // A tab that belongs to no registered editor is ignored and is not treated as a failure.
    if (!editor.isValid()) return RESULT_OK;
    if (workbench::editorChanged(editor) && askAndSave(editor) != RESULT_OK) return RESULT_NONE;
    // The current editor stays bound while the editor or its application may still refuse.
    bool closed = false;
    closeAfterQuestion(editor, index, closed);
    if (!closed) return RESULT_OK;
    int count = 0;
    if (gui::ITabWidget* tabs = tabs_.get()) tabs->count(count);
    // With one tab left or none, the state is brought up to date directly. After closing the first
    // of two tabs the remaining editor is at index 0 and becomes current; if no editor widget is
    // left, the current editor is cleared.
    if (count <= 1) onEditorChanged(0);
    return RESULT_OK;
}

}  // namespace kiv::workbench
