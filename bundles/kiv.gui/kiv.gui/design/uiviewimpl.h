#pragma once
// UiViewImpl ("kiv.gui.UiView"): the component side of the UI view over its Qt widget UiDesign,
// with the slots "FocusGroup", "designWidget" and "module", the change action that stands for
// the view's changed flag, the view's own UI definition component with the editor's eight tool
// actions and their tool bar, and the designer operations it passes to its design layer.

#include <QDialog>
#include <QPointer>
#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "kiv.gui/container/focuswidgetcomponent.h"
#include "kiv.gui/design/idesignwidgets.h"
#include "kiv.gui/design/iuiview.h"
#include "kiv.gui/design/uidesign.h"
#include "kiv.gui/features.h"
#include "kiv/component/action.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/plugtable.h"

class QPainter;

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

class UiDesignScrollArea;

namespace ui {
class DesignLayer;
}

class UiViewImpl : public FocusWidgetComponent<IUiView, UiDesign> {
public:
    static constexpr const char* kDesignWidgetSlot = "designWidget";
    static constexpr const char* kModuleSlot = "module";
    static constexpr const char* kUiDefineClass = "kiv.gui.UiDefine";
    static constexpr const char* kToolBarName = "kiv.gui.uieditor.toolbar.editor";

    // The six layout commands (in the layer's order), design mode, tab-order mode.
    static constexpr int kToolActionCount = 8;

    UiViewImpl(MetaObject* meta, IComponent* parent);
    ~UiViewImpl() override;

    // Binds the layer's layout actions to the tool actions and the tab-order mode to its action.
    RESULT createWidget(IComponent* parent) override;

    IComponent* getPlug(const std::string& name) override;
    // The design layer's "modified" and "removed" records become the designer signals.
    RESULT onRunLater(const std::list<data::Variant>& items) override;
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& name, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override;

    // In design mode within a design widget's scroll area the size keeps room around the scene.
    RESULT setGeometry(int left, int top, int width, int height) override;
    RESULT resize(int width, int height) override;
    // Grows every descendant lower than its minimum size hint to that height (children first).
    RESULT updateGeometry() override;
    // On the dialog or scroll area that holds the surface, when one does.
    RESULT showFullScreen() override;
    RESULT showMaximized() override;
    RESULT showMinimized() override;
    RESULT showNormal() override;

    RESULT setSceneSize(int width, int height) override;
    RESULT sceneSize(int& width, int& height) override;
    RESULT setChanged(bool changed) override;
    RESULT isChanged(bool& out) override;
    RESULT setLayoutName(const std::string& name) override;
    RESULT layoutName(std::string& out) override;
    RESULT setMode(int mode) override;
    RESULT mode(int& out) override;
    RESULT setModuleId(const std::string& id) override;
    RESULT moduleId(std::string& out) override;
    RESULT setModuleUrl(const std::wstring& url) override;
    RESULT moduleUrl(std::wstring& out) override;
    RESULT setBackgroundColor(const std::string& color) override;
    RESULT backgroundColor(std::string& out) override;
    RESULT setBackgroundImage(const std::wstring& url) override;
    RESULT backgroundImage(std::wstring& out) override;
    IComponent* uiDefine() override { return uiDefine_; }
    Feature module() override { return module_.feature(); }
    bool plugDesignWidget(IComponent* widget) override { return designWidget_.plug(widget); }
    bool plugModule(IComponent* module) override { return module_.plug(module); }
    bool unplugDesignWidget() override { return designWidget_.unplug(); }
    bool unplugModule() override { return module_.unplug(); }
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
    RESULT allPaths(std::vector<std::string>& out) override;
    RESULT addComponent(const std::string& path, const ItemInfo& what,
                        const data::Record& properties, int layoutIndex,
                        IComponent*& created) override;
    RESULT adoptComponent(const std::string& path, IComponent* component,
                          const data::Record& properties, int layoutIndex) override;
    RESULT removeItem(const std::string& path) override;
    RESULT readTabOrder(const data::Record& extend) override;
    RESULT writeTabOrder(data::Record& extend) override;
    RESULT setSaveAction(const Action* action) override;
    // Module composition builds the scene through the design layer in every mode: a node is
    // named by the last key of its path, which must be new.
    RESULT addNode(const std::string& path, const std::string& componentId,
                   const data::Record& properties, int index, IComponent*& node) override;
    RESULT addModule(const std::string& path, IComponent* scene, const data::Record& properties,
                     int index) override;
    // Applies the stored tab order of the definition's "extend" record.
    RESULT setExtendData(const data::Record& extend) override;
    // "kiv.common.signal.property.changed" of a component the layer made in design mode.
    RESULT onChildPropertyChanged(IComponent* sender, const std::string& property);
    // A tool action ran: 3 when a layout command succeeded, 0 otherwise (the mode toggles too).
    RESULT onAction(Action* action);
    // An action of the layer's node menus.
    RESULT onContextMenuAction(Action* action);
    // Design hints on a layout container the layer designs, with the painter of its paint
    // event (the signal's address, valid during the synchronous call).
    RESULT onLayoutWidgetPaint(IComponent* widget, unsigned long long painter);
    RESULT bringDialogToFront();
    RESULT execDialog(int& kind) override;
    RESULT showDialog(IComponent* owner, bool stayOnTop) override;
    RESULT closeDialog(int result) override;

private:
    void createToolActions();
    void addToolBarItems();
    void setTabOrderMode(bool on);
    // The surface in a box layout without margins, titled and sized after the view.
    void placeInDialog(UiDesign& ui, QDialog& dialog);
    ui::DesignLayer* designLayer();
    // The design widget's scroll area that holds the view's Qt widget, or null.
    UiDesignScrollArea* designScrollArea();

    PlugSlotS<IDesignWidget> designWidget_{kDesignWidgetSlot, this};
    FeaturePlugSlotS<common::feature::Module> module_{kModuleSlot, this};
    kit::PlugTable plugs_;
    // Unattached until setSaveAction: the changed flag has no storage then.
    Action changeAction_;
    IComponent* uiDefine_ = nullptr;
    // A part of a scene whose class the designer cannot make (no design helper: not a widget),
    // made under the view without a node, as the view did before it had a layer (the caller
    // checked its parent).
    RESULT addPlainPart(const std::string& path, const std::string& componentId,
                        const data::Record& properties, IComponent*& node);
    std::vector<std::pair<std::string, IComponent*>> plainParts_;  // in the order made
    std::unordered_set<std::string> plainPartPaths_;
    std::array<Action, kToolActionCount> toolActions_;
    // The dialog execDialog or showDialog shows, while it is shown.
    QPointer<QDialog> dialog_;
};

}  // namespace kiv::gui
