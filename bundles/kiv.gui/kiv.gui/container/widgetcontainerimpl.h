#pragma once
// WidgetContainerImpl ("kiv.gui.WidgetContainer"): the plain container over a UiWidget. It is
// the page of the stacked widget, the tab widget and the tool box; the page container plugged
// into "DesignPageContainer" shows its label and tool tip.

#include <string>
#include <vector>

#include "kiv.gui/container/iwidgetcontainer.h"
#include "kiv.gui/container/layoutgroup.h"
#include "kiv.gui/features.h"
#include "kiv.gui/widget/uiwidget.h"
#include "kiv.gui/widget/widgetcomponent.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

class WidgetContainerImpl
    : public kit::PlugsByTable<LayoutGroup<WidgetComponent<IWidgetContainer, UiWidget>>> {
public:
    static constexpr const char* kPageContainerSlot = "DesignPageContainer";

    WidgetContainerImpl(MetaObject* meta, IComponent* parent);
    ~WidgetContainerImpl() override;

    // kiv::gui::IWidget
    RESULT setLabel(const std::wstring& label) override;
    RESULT setToolTip(const std::wstring& text) override;
    RESULT toolTip(std::wstring& out) override;
    RESULT addChild(const Feature& child) override;

    // kiv::gui::IWidgetContainer
    RESULT setAsButton(bool asButton, const std::string& hoverColor, const std::string& borderColor,
                       int borderWidth) override;
    RESULT asButton(bool& asButton, std::string& hoverColor, std::string& borderColor,
                    int& borderWidth) override;
    RESULT setBackgroundColor(const std::string& color) override;
    RESULT backgroundColor(std::string& out) override;
    RESULT setBackgroundImage(const std::wstring& url) override;
    RESULT backgroundImage(std::wstring& out) override;
    RESULT setLayoutDirection(int direction) override;
    RESULT layoutDirection(int& out) override;
    bool setPageContainer(IComponent* container) override;
    bool clearPageContainer() override;

private:
    // Calls the page container's procedure with this page and the text.
    void tellPageContainer(const char* procedure, const std::wstring& text);

    FeaturePlugSlotS<feature::DesignPageContainer> pageContainer_{kPageContainerSlot, this};
};

}  // namespace kiv::gui
