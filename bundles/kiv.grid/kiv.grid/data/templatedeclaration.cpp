// The record template: its interface and class.

#include "kiv.grid/bundle.h"
#include "kiv.grid/data/recordtemplateimpl.h"

namespace kiv::grid {

void declareRecordTemplateInterface(kit::BundleBuilder& bundle) {
    using T = IRecordTemplate;
    // attachTemplate takes the engine's template: no procedure.
    bundle.interface<T>(T::kInterfaceId)
        .property<&T::id, &T::setId>("Id", {"_id"})
        .property<&T::fieldCount, nullptr>("FieldCount", {"_count"})
        .property<&T::axisCount, nullptr>("AxisCount", {"_count"})
        .property<&T::pixelsSizeTotal, nullptr>("PixelsSizeTotal", {"_size"})
        .property<&T::defaultSize, &T::setDefaultSize>("DefaultSize", {"_size"})
        .property<&T::stretchMaxScale, &T::setStretchMaxScale>("StretchMaxScale", {"_maxScale"})
        .procedure<&T::setField>("setField")
        .procedure<&T::field>("field")
        .procedure<&T::fieldAt>("fieldAt")
        .procedure<&T::removeField>("removeField")
        .procedure<&T::clearFields>("clearFields")
        .procedure<&T::addSize>("addSize")
        .procedure<&T::size>("size")
        .procedure<&T::reservedTemplateOperation>("reservedTemplateOperation")
        .procedure<&T::clearSizes>("clearSizes")
        .procedure<&T::update>("update");
}

void declareRecordTemplateClass(kit::BundleBuilder& bundle) {
    bundle.component<RecordTemplateImpl>("kiv.grid.RecordTemplate").implements<IRecordTemplate>();
}

}  // namespace kiv::grid
