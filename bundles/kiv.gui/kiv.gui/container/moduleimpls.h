#pragma once
// Components that hold modules: ModuleViewImpl ("kiv.gui.ModuleView", the form designer's view
// of a module's function model, over the scroll area UiModelView; the designer adds the model
// and its editor) and ModuleWidgetImpl ("kiv.gui.ModuleWidget", which shows the "scene" widget
// of the module plugged into its "module" slot in its horizontal layout).

#include <QScrollArea>
#include <list>
#include <string>
#include <vector>

#include "kiv.gui/container/imoduleview.h"
#include "kiv.gui/features.h"
#include "kiv.gui/iteminfo.h"
#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"
#include "kiv.gui/widget/uiwidget.h"
#include "kiv.gui/widget/widgetcomponent.h"
#include "kiv/component/plugslots.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class MetaObject;
}
namespace ds {
class Model;
}

namespace kiv::gui {

class UiModel;
class UiViewScene;

// The scroll area of the module view; it holds the canvas once the view made it.
class UiModelView : public SizeHinted<QScrollArea>, public Wrapper {
    Q_OBJECT

public:
    explicit UiModelView(QWidget* parent);

    // Makes the canvas with its model, owned by the component; once.
    UiModel* installCanvas(IComponent* owner);
    UiModel* canvas() const { return canvas_; }
    // The canvas at the model's content size, at least the view less 2 pixels.
    void sizeCanvas();

public Q_SLOTS:
    void onRequestScroll(int dx, int dy);
    void onRequestResize();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    UiModel* canvas_ = nullptr;
};

class ModuleViewImpl : public kit::PlugsByTable<WidgetComponent<IModuleView, UiModelView>> {
public:
    static constexpr const char* kDesignWidgetSlot = "designWidget";
    static constexpr const char* kDesignWidgetInterface = "kiv.gui.IDesignWidget";

    ModuleViewImpl(MetaObject* meta, IComponent* parent);
    ~ModuleViewImpl() override;

    // "Id" and "Label" are read, not set.
    RESULT setProperty(const std::string& name, const data::Record& values,
                       const Order& order) override;

    // Handed to the plugged design widget; 0 without one.
    RESULT setChanged(bool changed) override;
    RESULT isChanged(bool&) override { return RESULT_NONE; }
    RESULT setModuleId(const std::string& id) override;
    RESULT moduleId(std::string& out) override;
    IComponent* uiDefine() override { return uiDefine_; }
    bool setDesignWidget(IComponent* designWidget) override;
    bool clearDesignWidget() override { return designWidget_.unplug(); }
    RESULT createWidget(IComponent* parent) override;
    RESULT onRunLater(const std::list<data::Variant>& items) override;

    // The function model of the canvas; null before the Qt widget exists.
    ds::Model* model() const;
    RESULT select(const std::string& path) override;
    RESULT pageMenuOf(const std::string&, IComponent*&) override { return RESULT_NONE; }
    RESULT designRecord(data::RecordRef& out) override;
    RESULT setUiDesignRecord(const data::RecordRef& record) override;
    RESULT currentSelection(std::string& path, ItemInfo& out) override;
    RESULT itemInfo(const std::string& path, ItemInfo& out) override;
    RESULT getItemProperty(const std::string& path, data::Record& property) override;
    RESULT setItemProperty(const std::string& path, const data::Record& property) override;
    RESULT renameItem(const std::string& oldName, const std::string& newName) override;
    RESULT changedProperties(const std::string& path, std::vector<std::string>& out) override;
    RESULT setSaveAction(Action* action) override;
    RESULT refreshUiParts(IComponent* uiView) override;
    RESULT refreshUiPartsLater() override;
    RESULT load(const data::Record& module) override;
    RESULT save(data::Record& module) override;
    RESULT moduleName(data::Record& out) override;
    RESULT setModuleName(const data::Record& name) override;
    // A context-menu action of the canvas; 3 also without the model.
    RESULT onContextMenuAction(Action* action);
    // One of the four add actions: its dialog module, then the part it names.
    RESULT onAction(Action* action);
    // The UI view's copy request: parts for the copied nodes; 0 without the model.
    RESULT onRequestCopy(IComponent* sender, const data::Record& request);

    enum AddAction { kNewInterface, kNewFeature, kNewComponent, kNewModule, kAddActionCount };
    Action& addAction(AddAction which) { return addActions_[which]; }

    // Without effect.
    RESULT reserved1291(data::Record&) override { return RESULT_OK; }
    RESULT reserved1292(data::Record&, data::Record&) override { return RESULT_OK; }

private:
    static bool isDesignWidget(IComponent* component);
    void createAddActions();
    // The part the dialog's values name; false when the model refused it.
    bool addFromDialog(AddAction which, const data::Record& values);
    // The UI view of the plugged design widget, or null.
    IComponent* designUiView() const;

    PlugSlotS<IComponent> designWidget_{kDesignWidgetSlot, this};
    std::string moduleId_;
    data::RecordRef uiDesignRecord_;
    data::Record work_{"module"};
    IComponent* uiDefine_ = nullptr;
    Action addActions_[kAddActionCount];
};

class ModuleWidgetImpl : public kit::PlugsByTable<WidgetComponent<IModuleWidget, UiWidget>> {
public:
    static constexpr const char* kModuleSlot = "module";

    ModuleWidgetImpl(MetaObject* meta, IComponent* parent);
    ~ModuleWidgetImpl() override;

    bool setModule(IComponent* module) override { return module_.plug(module); }
    bool clearModule() override { return module_.unplug(); }

private:
    // The Qt widget of the module's "scene" widget component, or null.
    static QWidget* sceneOf(IComponent* module);
    // The module's scene widget enters or leaves the layout; nothing without either.
    void addScene(IComponent* module);
    void removeScene(IComponent* module);

    FeaturePlugSlotS<common::feature::Module> module_{kModuleSlot, this};
    IComponent* layout_ = nullptr;
};

}  // namespace kiv::gui
