#pragma once
// DesignWidgetImpl ("kiv.gui.DesignWidget"): the form designer's editor of one module, a tab
// widget with the module view, the UI view (in design mode, inside a scroll area) and, when a
// script editor can be made, the module's script.

#include <list>
#include <string>
#include <vector>

#include "kiv.gui/container/focuswidgetcomponent.h"
#include "kiv.gui/design/idesignwidgets.h"
#include "kiv.gui/design/uidesignwidget.h"
#include "kiv/component/feature.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

class DesignWidgetImpl : public FocusWidgetComponent<IDesignWidget, UiDesignWidget> {
public:
    static constexpr const char* kScriptEditorClass = "kiv.script.Editor";
    static constexpr const char* kScriptEditorFeature = "kiv.common.feature.ModuleScriptEditor";
    // The editor's slot the design widget plugs itself into.
    static constexpr const char* kScriptEditorEventSlot = "moduleEditEvent";

    DesignWidgetImpl(MetaObject* meta, IComponent* parent);
    ~DesignWidgetImpl() override;

    // A new Qt widget gets its pages.
    RESULT createWidget(IComponent* parent) override;

    // Handed to the UI view page.
    RESULT setChanged(bool changed) override;
    RESULT isChanged(bool& out) override;
    RESULT setModuleId(const std::string&) override { return RESULT_OK; }
    RESULT moduleId(std::string&) override { return RESULT_OK; }
    RESULT setDesignViewType(int type) override;
    RESULT designViewType(int& out) override;

    RESULT select(const std::string& path) override;
    RESULT pageMenuOf(const std::string& path, IComponent*& uiDefine) override;
    RESULT designRecord(data::RecordRef& out) override;
    RESULT currentSelection(std::string& path, ItemInfo& out) override;
    RESULT itemInfo(const std::string& path, ItemInfo& out) override;
    RESULT getItemProperty(const std::string& path, data::Record& property,
                           bool& editable) override;
    RESULT setItemProperty(const std::string& path, const data::Record& property) override;
    RESULT renameItem(const std::string& oldPath, const std::string& newName) override;
    RESULT changedProperties(const std::string& path, std::vector<std::string>& out) override;
    RESULT load(const data::Record& module) override;
    RESULT save(data::Record& module) override;
    RESULT moduleName(data::Record& out) override;
    RESULT setModuleName(const data::Record& name) override;
    RESULT showModuleView() override;
    RESULT showUiView() override;
    RESULT showScript() override;
    IComponent* getPlug(const std::string& name) override;

    IComponent* moduleView() const { return moduleView_; }
    IComponent* uiView() const { return uiView_; }

    // "scene" and paths below it.
    static bool isUiPath(const std::string& path);

    // The designer signals of both views, sent again as the design widget's own; a selection
    // in one view selects the same path in the other.
    RESULT onEditorAdd(IComponent* item, const std::string& path);
    RESULT onEditorRemoved(IComponent* item, const std::string& path);
    RESULT onEditorRenamed(IComponent* item, const std::string& oldPath,
                           const std::string& newPath);
    RESULT onEditorModified(IComponent* item, const std::string& path, const std::string& property);
    RESULT onEditorSelected(IComponent* item, const std::string& path);
    // The page Qt made current decides the view type, sent as "viewSwitched".
    RESULT onCurrentChanged(int index);
    // The script editor reads the module again.
    RESULT onRunLater(const std::list<data::Variant>& items) override;

private:
    // The view that holds the path, as its interface; null before the Qt widget exists.
    bool hasWidget();
    // The script editor reads the module again on a later turn; not while loading.
    void queueScriptRefresh();
    void addPages(UiDesignWidget& ui);
    void addScriptPage(UiDesignWidget& ui);

    int designViewType_ = kModulePage;
    IComponent* moduleView_ = nullptr;
    IComponent* uiView_ = nullptr;
    UiDesignScrollArea* uiViewArea_ = nullptr;
    Feature scriptEditor_;
    QWidget* scriptPage_ = nullptr;
    bool loading_ = false;
    bool selecting_ = false;
};

}  // namespace kiv::gui
