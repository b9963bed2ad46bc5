/*
 * Runs the UI view in a module's plug "scene" as a modal dialog; the three functions share one
 * lookup, so a null module gives false in each.
 */
#include "kiv.pxl/moduledialog.h"

#include "kiv.gui/design/iuiview.h"
#include "kiv/component/icomponent.h"

namespace kiv::pxl {

namespace {

gui::IUiView* viewOf(IComponent* module) {
    return module != nullptr ? gui::IUiView::cast(module->getPlug("scene")) : nullptr;
}

}  // namespace

bool hasModuleView(IComponent* module) {
    return viewOf(module) != nullptr;
}

bool execModuleDialog(IComponent* module, const std::wstring* title, int& result) {
    gui::IUiView* view = viewOf(module);
    if (view == nullptr) return false;
    // The dialog takes its title from the view's label.
    if (title != nullptr) view->setLabel(*title);
    result = 0;
    // A failed run is reported as result 0, so true means only that a view was found.
    if (view->execDialog(result) != RESULT_OK) result = 0;
    return true;
}

bool closeModuleDialog(IComponent* module, int result) {
    gui::IUiView* view = viewOf(module);
    return view != nullptr && view->closeDialog(result) == RESULT_OK;
}

}  // namespace kiv::pxl
