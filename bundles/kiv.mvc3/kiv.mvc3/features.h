#pragma once
// Feature handles of the features the bundle's slots hold.

#include "kiv.mvc3/ids.h"
#include "kiv/component/typedfeature.h"

namespace kiv::mvc3::feature {

using DataProvider = TypedFeature<kDataProvider>;
using DataViewObserver = TypedFeature<kDataViewObserver>;
using TableDataViewFilter = TypedFeature<kTableDataViewFilter>;
using DatabaseServlet = TypedFeature<kDatabaseServlet>;
using RemoteIO = TypedFeature<kRemoteIO>;

}  // namespace kiv::mvc3::feature
