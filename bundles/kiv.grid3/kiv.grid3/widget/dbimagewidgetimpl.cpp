#include "kiv.grid3/widget/dbimagewidgetimpl.h"

namespace kiv::grid3 {

DBImageWidgetImpl::DBImageWidgetImpl(MetaObject* meta, IComponent* parent) : dataView_(this) {
    runtimeData().create(meta, this, parent, true);
}

DBImageWidgetImpl::~DBImageWidgetImpl() {
    dataView_.unplug();
    runtimeData().release();
}

IComponent* DBImageWidgetImpl::getPlug(const std::string& name) {
    if (name == "designUiComponent") return this;
    return name == DataViewSlot::kName ? dataView_.component() : nullptr;
}

}  // namespace kiv::grid3
