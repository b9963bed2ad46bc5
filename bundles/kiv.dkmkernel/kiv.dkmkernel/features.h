#pragma once
// The feature types the data kernel defines, as typed feature handles.

#include "kiv.dkmkernel/kernelids.h"
#include "kiv/component/typedfeature.h"

namespace kiv::dkmkernel::feature {

using View = TypedFeature<kViewFeature>;

}  // namespace kiv::dkmkernel::feature
