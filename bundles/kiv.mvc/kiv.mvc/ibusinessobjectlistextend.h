#pragma once
// Published: an application's extension of a business-object list (loads, saves and checks
// its objects). Its operation order is an ABI: operations are appended, never reordered.

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::mvc {

class IBusinessObjectListExtend : public BasicComponent {
public:
    KIV_INTERFACE(IBusinessObjectListExtend, "kiv.mvc.IBusinessObjectListExtend")
};

}  // namespace kiv::mvc
