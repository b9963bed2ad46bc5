/*
 * Reaches an editor's design widget through its focus unit, giving null as soon as one step of the
 * way fails, and cuts a node path down to its last element.
 */
#include "kiv.designer/views/editordesign.h"

#include "kiv.gui/container/ifocus.h"
#include "kiv.gui/design/idesignwidgets.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/feature.h"

namespace kiv::designer {

IComponent* designWidgetOfEditor(const Feature& editor) {
    IComponent* component = editor.component();
    // An editor already gone, or not yet built, has no design to follow.
    if (component == nullptr || component_exist(component) == 0) return nullptr;
    auto* unit = gui::IFocusUnit::cast(component->getPlug("focusUnit"));
    IComponent* widget = unit != nullptr ? unit->widget() : nullptr;
    if (widget == nullptr || component_exist(widget) == 0) return nullptr;
    return gui::IDesignWidget::cast(widget) != nullptr ? widget : nullptr;
}

std::string objectNameOfPath(const std::string& path) {
    // "form.panel.ok" gives "ok"; a path without a dot comes back whole, and one that ends in a
    // dot gives an empty name.
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(dot + 1);
}

}  // namespace kiv::designer
