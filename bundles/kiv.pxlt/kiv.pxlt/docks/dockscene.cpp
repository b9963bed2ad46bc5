/*
 * Makes the focus unit before it looks for the scene, so the view has a unit even when the module
 * is null or its "scene" plug is no focus widget; the scene then becomes both its widget and an
 * added one.
 */
#include "kiv.pxlt/docks/dockscene.h"

#include <string>

#include "kiv.gui/container/ifocus.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv/component/componentinfo.h"

namespace kiv::pxlt {

void attachDockScene(IComponent* view, IComponent* module, Component& focusUnit) {
    constexpr int kDockSceneSize = 300;
    focusUnit.____attach(createComponent(std::string("kiv.gui.FocusUnit"), view));
    auto* scene = module != nullptr ? gui::IFocusWidget::cast(module->getPlug("scene")) : nullptr;
    if (scene == nullptr) return;
    scene->setSizeHint(kDockSceneSize, kDockSceneSize);
    if (auto* unit = gui::IFocusUnit::cast(focusUnit.component())) {
        unit->setWidget(scene);
        unit->addWidget(scene);
    }
}

}  // namespace kiv::pxlt
