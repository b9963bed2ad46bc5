#pragma once
// Published: a remote data provider ("kiv.mvc.IRemoteDataProvider") that an application
// supplies to a list manager. Its operation order is an ABI: setListManager stands first, the
// others are appended, never reordered.

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::mvc {

class IRemoteDataProvider : public BasicComponent {
public:
    KIV_INTERFACE(IRemoteDataProvider, "kiv.mvc.IRemoteDataProvider")

    virtual RESULT setListManager(IComponent* manager) = 0;
};

}  // namespace kiv::mvc
