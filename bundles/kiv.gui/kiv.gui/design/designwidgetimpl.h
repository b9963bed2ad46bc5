#pragma once
// DesignWidgetImpl ("kiv.gui.DesignWidget"): the form designer's editor of one module, a tab
// widget with the module view, the UI view (in design mode, inside a scroll area) and, when a
// script editor can be made, the module's script.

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

    IComponent* moduleView() const { return moduleView_; }
    IComponent* uiView() const { return uiView_; }

private:
    void addPages(UiDesignWidget& ui);
    void addScriptPage(UiDesignWidget& ui);

    int designViewType_ = kModulePage;
    IComponent* moduleView_ = nullptr;
    IComponent* uiView_ = nullptr;
    UiDesignScrollArea* uiViewArea_ = nullptr;
    Feature scriptEditor_;
    QWidget* scriptPage_ = nullptr;
};

}  // namespace kiv::gui
