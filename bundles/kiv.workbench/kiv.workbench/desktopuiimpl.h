#pragma once
// DesktopUiImpl ("kiv.workbench.DesktopUi"): the designers' main window with the editor tabs in
// its centre, the views docked around them, the perspective switcher, and menus and tool bars
// rebuilt from the current perspective, the application-wide ones and the current editor.

#include <string>
#include <utility>
#include <vector>

#include "kiv.gui/app/iapplication.h"
#include "kiv.gui/container/ifocus.h"
#include "kiv.gui/container/ipagecontainers.h"
#include "kiv.gui/window/imainwindow.h"
#include "kiv.workbench/interfaceproxy.h"
#include "kiv.workbench/iui.h"
#include "kiv.workbench/perspectivelist.h"
#include "kiv.workbench/rebuildrequest.h"

namespace kiv::workbench {

class WorkbenchObject;

class DesktopUiImpl : public IDesktopUi, public IComponentContainerEventHandler {
public:
    static constexpr const char* kOrganization = "kiv";
    static constexpr const char* kLayoutGroup = "perspectives";
    static constexpr const char* kPerspectiveRecord = "perspective";
    static constexpr const char* kPerspectiveIdValue = "id";
    static constexpr int kToolbarStyleDefault = 3;

    // The runtime data is made first: the assembly connects signals to the desktop's slots.
    DesktopUiImpl(MetaObject* meta, IComponent* parent);
    ~DesktopUiImpl() override;

    // IUi
    RESULT setTitle(const std::wstring& title) override;
    RESULT getTitle(std::wstring& out) override;
    RESULT setToolbarStyle(int style) override;
    RESULT getToolbarStyle(int& out) override;
    RESULT setGeometry(int left, int top, int width, int height) override;
    RESULT getGeometry(int& left, int& top, int& width, int& height) override;
    RESULT setCurrentPerspective(const std::string& id) override;
    RESULT getCurrentPerspective(std::string& out) override;
    RESULT setEditorTabVisible(bool visible) override;
    RESULT getEditorTabVisible(bool& out) override;
    IComponent* resource() override;
    RESULT prepare(IComponent* starter) override;
    RESULT run() override;
    RESULT setApplicationPerspective(IComponent* perspective) override;
    RESULT addPerspective(IComponent* perspective) override;
    RESULT isViewVisible(const Feature& view, bool& out) override;
    RESULT showView(const Feature& view) override;
    RESULT hideView(const Feature& view) override;
    RESULT addEditor(const Feature& editor) override;
    RESULT addView(const std::string& viewId, const Feature& view, int area) override;
    RESULT addAction(Action* action) override;
    RESULT activateEditor(const Feature& editor) override;
    RESULT editorChanged(const Feature& editor) override;
    RESULT getCurrentEditor(Feature& out) override;
    RESULT saveCurrentEditor(bool ask) override;
    RESULT saveAsCurrentEditor(bool ask) override;
    RESULT closeEditor(const Feature& editor, bool ask) override;
    RESULT closeCurrentEditor(bool ask) override;
    RESULT refresh() override;
    RESULT show() override;
    RESULT showFullScreen() override;
    RESULT showMaximized() override;
    RESULT showMinimized() override;
    RESULT showNormal() override;
    RESULT hide() override;

    // IDesktopUi
    IComponent* mainWindow() override { return mainWindow_.component(); }
    RESULT requestClose() override;
    RESULT onAddView(IComponent*, const Feature&) override { return RESULT_OK; }
    RESULT onRemoveView(IComponent*, const Feature&) override { return RESULT_OK; }
    RESULT onMenuChanged(IComponent* perspective) override;
    RESULT onToolBarChanged(IComponent* perspective) override;
    RESULT onActionChanged(IComponent* perspective) override;
    RESULT onShutdown() override { return RESULT_OK; }
    RESULT onViewVisibilityChanged(IComponent*, bool) override { return RESULT_OK; }
    RESULT onEditorChanged(int index) override;
    RESULT onRequestCloseEditor(int index) override;
    RESULT onCurrentPerspectiveChanged(const std::string& id) override;

    // IComponent
    IComponent* getPlug(const std::string& name) override;
    bool getPlugs(const std::string&, std::vector<IComponent*>&) override { return false; }
    bool installPlugToSlot(const std::string&, IComponent*) override { return false; }
    void uninstallPlugFromSlot(const std::string&, IComponent*) override {}
    uint64_t owner() const override { return 0; }
    bool isReady() override { return registry_ != nullptr; }
    RESULT onRunLater(const std::list<data::Variant>& items) override;
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }
    RESULT setProperty(const std::string& name, const data::Record& value,
                       const Order& order) override;
    RESULT getProperty(const std::string& name, data::Record& out, Order& order) override;

    void onContainerComponentRelease(IComponentContainer*, IComponent*) override {}

    // Rebuilds menus, tool bars, actions and the layout; true when a menu bar or tool bar was
    // built.
    bool rebuild(bool menus, bool toolBars, bool actions, bool restore);
    const PerspectiveList& perspectives() const { return perspectives_; }
    IComponent* tabWidget() const { return tabs_.component(); }
    IComponent* focusGroup() const { return focusGroup_.component(); }

private:
    // Listens to the perspective's action, view, menu and toolbar changes.
    void connectPerspective(IComponent* perspective);

    // The editor or view's focus-unit widget, null without one.
    static IComponent* widgetOf(IComponent* component);
    // The registered editor whose widget is at the tab index; unbound when none.
    Feature editorAtTab(int index, bool& anyWidget);
    // 3 saved or not asked to, 0 cancelled or the save failed.
    RESULT askAndSave(Feature& editor);
    // The close of an editor after the save question; `tabIndex` < 0 looks its tab up.
    RESULT closeAfterQuestion(Feature& editor, int tabIndex, bool& closed);
    void saveLayout();
    // What the main window's close keeps: the geometry, then the current perspective's layout
    // and id.
    void saveGeometry();
    void saveLayoutAndPerspective();
    // The id of the perspective current at the last close; false when none was stored.
    static bool readStoredPerspective(std::string& id);
    void queueRebuild(int value);
    bool mergeFrom(IComponent* perspective, bool menus, bool toolBars, bool& menuFlag,
                   bool& toolBarFlag);
    IComponent* dockOf(IComponent* view) const;

    int toolbarStyle_ = kToolbarStyleDefault;
    bool editorTabVisible_ = true;
    // Whether run() showed the main window: only then is there a geometry and layout to keep.
    bool shown_ = false;
    InterfaceProxy<gui::IApplication> application_;
    InterfaceProxy<gui::IMainWindow> mainWindow_;
    PerspectiveList perspectives_;
    InterfaceProxy<gui::ITabWidget> tabs_;
    InterfaceProxy<gui::IFocusGroup> focusGroup_;
    WorkbenchObject* registry_ = nullptr;
    std::vector<std::pair<ComponentWeakHandle, ComponentWeakHandle>> viewDocks_;
    Feature currentEditor_;
};

}  // namespace kiv::workbench
