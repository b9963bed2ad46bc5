#include "kiv.designer/views/editordesign.h"

#include "kiv.gui/container/ifocus.h"
#include "kiv.gui/design/idesignwidgets.h"
#include "kiv/component/feature.h"

namespace kiv::designer {

IComponent* designWidgetOfEditor(const Feature& editor) {
    IComponent* component = editor.component();
    auto* unit =
        gui::IFocusUnit::cast(component != nullptr ? component->getPlug("focusUnit") : nullptr);
    IComponent* widget = unit != nullptr ? unit->widget() : nullptr;
    return gui::IDesignWidget::cast(widget) != nullptr ? widget : nullptr;
}

std::string objectNameOfPath(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(dot + 1);
}

}  // namespace kiv::designer
