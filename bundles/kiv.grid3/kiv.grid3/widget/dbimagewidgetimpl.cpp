/*
 * Sets up the image component's data view slot and its fixed answers; the constructor fills the
 * run-time data but creates no widget.
 */
#include "kiv.grid3/widget/dbimagewidgetimpl.h"

namespace kiv::grid3 {

namespace {

// Every widget operation answers 3 but the style sheet's.
gui::InertAnswers imageAnswers() {
    gui::InertAnswers answers;
    answers.styleSheet = RESULT_NONE;
    return answers;
}

}  // namespace

DBImageWidgetImpl::DBImageWidgetImpl(MetaObject* meta, IComponent* parent)
    : PropertiesByName(imageAnswers()), dataView_(this) {
    plugs_.slot(dataView_, mvc3::IDataView::kInterfaceId);
    runtimeData().create(meta, this, parent, true);
}

DBImageWidgetImpl::~DBImageWidgetImpl() {
    // The view is let go first, while the run-time data is still there.
    dataView_.unplug();
    runtimeData().release();
}

IComponent* DBImageWidgetImpl::getPlug(const std::string& name) {
    return name == DataViewSlot::kName ? dataView_.component() : PropertiesByName::getPlug(name);
}

}  // namespace kiv::grid3
