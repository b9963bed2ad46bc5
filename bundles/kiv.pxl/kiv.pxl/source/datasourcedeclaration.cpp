#include "kiv.pxl/source/datasourcedeclaration.h"

#include "kiv.pxl/idatasource.h"
#include "kiv.pxl/ids.h"
#include "kiv.pxl/isimulate.h"
#include "kiv.pxl/source/datasourceimpl.h"
#include "kiv.pxl/source/simulateimpl.h"
#include "kiv/kit/builder.h"

namespace kiv::pxl {

namespace {
constexpr const char* kRecordKey = "#x";
}  // namespace

void declareDataSource(kit::BundleBuilder& bundle) {
    using D = IDataSource;
    bundle.interface<IDataSource>(kDataSourceInterface)
        .procedure<&D::loadDataSource>("loadDataSource", "#C")
        .procedure<&D::loadDataSources>("loadDataSources", "#C")
        .procedure<&D::sendDataChanged>("sendDataChanged", kRecordKey)
        .procedure<&D::setData>("setData", kRecordKey);
    bundle.signal(kDataChangedSignal, kRecordKey);
    bundle.component<DataSourceImpl>(kDataSourceClass)
        .implements<IDataSource>()
        .signal(kDataChangedSignal, kRecordKey)
        .plugSlot(DataSourceImpl::kSimulateSlot, kit::componentType(kSimulateInterface), true);
}

void declareSimulate(kit::BundleBuilder& bundle) {
    using S = ISimulate;
    bundle.interface<ISimulate>(kSimulateInterface)
        .procedure<&S::setDataSource>("setDataSource", "@ZEkiv.IComponent")
        .procedure<&S::start>("start", "")
        .procedure<&S::stop>("stop", "");
    bundle.component<SimulateImpl>(kSimulateClass).implements<ISimulate>();
}

}  // namespace kiv::pxl
