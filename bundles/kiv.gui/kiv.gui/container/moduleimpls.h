#pragma once
// Components that hold modules: ModuleViewImpl ("kiv.gui.ModuleView", the form designer's view
// of a module's function model, over the scroll area UiModelView; the designer adds the model
// and its editor) and ModuleWidgetImpl ("kiv.gui.ModuleWidget", which shows the "scene" widget
// of the module plugged into its "module" slot in its horizontal layout).

#include <QScrollArea>
#include <string>
#include <vector>

#include "kiv.gui/container/imoduleview.h"
#include "kiv.gui/features.h"
#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"
#include "kiv.gui/widget/uiwidget.h"
#include "kiv.gui/widget/widgetcomponent.h"
#include "kiv/component/plugslots.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

class UiModelView : public SizeHinted<QScrollArea>, public Wrapper {
    Q_OBJECT

public:
    explicit UiModelView(QWidget* parent);
};

class ModuleViewImpl : public WidgetComponent<IModuleView, UiModelView> {
public:
    static constexpr const char* kDesignWidgetSlot = "designWidget";
    static constexpr const char* kDesignWidgetInterface = "kiv.gui.IDesignWidget";

    ModuleViewImpl(MetaObject* meta, IComponent* parent);
    ~ModuleViewImpl() override;

    // "Id" and "Label" are read, not set.
    RESULT setProperty(const std::string& name, const data::Record& values,
                       const Order& order) override;
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& name, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override;

    // Handed to the plugged design widget; 0 without one.
    RESULT setChanged(bool changed) override;
    RESULT isChanged(bool&) override { return RESULT_NONE; }
    RESULT setModuleId(const std::string& id) override;
    RESULT moduleId(std::string& out) override;
    bool setDesignWidget(IComponent* designWidget) override;
    bool clearDesignWidget() override { return designWidget_.unplug(); }

private:
    static bool isDesignWidget(IComponent* component);

    PlugSlotS<IComponent> designWidget_{kDesignWidgetSlot, this};
    std::string moduleId_;
};

class ModuleWidgetImpl : public WidgetComponent<IModuleWidget, UiWidget> {
public:
    static constexpr const char* kModuleSlot = "module";

    ModuleWidgetImpl(MetaObject* meta, IComponent* parent);
    ~ModuleWidgetImpl() override;

    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& name, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override;
    // The module's scene widget enters and leaves the layout.
    void onInstallPlug(const std::string& name, IComponent* plug) override;
    void onUninstallPlug(const std::string& name, IComponent* plug) override;

    bool setModule(IComponent* module) override { return module_.plug(module); }
    bool clearModule() override { return module_.unplug(); }

private:
    // The Qt widget of the module's "scene" widget component, or null.
    static QWidget* sceneOf(IComponent* module);

    FeaturePlugSlotS<common::feature::Module> module_{kModuleSlot, this};
    IComponent* layout_ = nullptr;
};

}  // namespace kiv::gui
