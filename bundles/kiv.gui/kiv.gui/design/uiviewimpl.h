#pragma once
// UiViewImpl ("kiv.gui.UiView"): the component side of the UI view over its Qt widget UiDesign,
// with the slots "FocusGroup", "designWidget" and "module", the change action that stands for
// the view's changed flag, and the view's own UI definition component.

#include <QDialog>
#include <QPointer>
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

    UiViewImpl(MetaObject* meta, IComponent* parent);
    ~UiViewImpl() override;

    IComponent* getPlug(const std::string& name) override;
    // The design layer's "modified" and "removed" records become the designer signals.
    RESULT onRunLater(const std::list<data::Variant>& items) override;
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& name, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override;

    // In design mode within a design widget's scroll area the size keeps room around the scene.
    RESULT setGeometry(int left, int top, int width, int height) override;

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
    RESULT execDialog(int& mode) override;
    RESULT showDialog(int mode) override;
    RESULT closeDialog(int result) override;

private:
    ui::DesignLayer* designLayer();
    // The design widget's scroll area that holds the view's Qt widget, or null.
    UiDesignScrollArea* designScrollArea();

    PlugSlotS<IDesignWidget> designWidget_{kDesignWidgetSlot, this};
    FeaturePlugSlotS<common::feature::Module> module_{kModuleSlot, this};
    // Unattached until setSaveAction: the changed flag has no storage then.
    Action changeAction_;
    IComponent* uiDefine_ = nullptr;
    // A part of a scene whose class the designer cannot make (no design helper: not a widget),
    // made under the view without a node, as the view did before it had a layer.
    RESULT addPlainPart(const std::string& path, const std::string& componentId,
                        const data::Record& properties, IComponent*& node);
    std::vector<std::pair<std::string, IComponent*>> plainParts_;  // in the order made
    std::unordered_set<std::string> plainPartPaths_;
    // The dialog execDialog or showDialog shows, while it is shown.
    QPointer<QDialog> dialog_;
};

}  // namespace kiv::gui
