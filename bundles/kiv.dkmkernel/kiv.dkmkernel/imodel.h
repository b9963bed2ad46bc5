#pragma once
// The runtime data model: a data definition over the project's dictionary that runs the
// devices, the alarm evaluation and the frames.

#include <string>
#include <vector>

#include "kiv.dkmcommon/idatadefine.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv/base/datetime.h"
#include "kiv/component/interfacecast.h"

namespace kiv::dkmkernel {

// Model states.
enum ModelState : int {
    kModelNew = 0,
    kModelLoaded = 1,
    kModelRunning = 2,
    kModelPaused = 3,
    kModelStopped = 4,
};

class IModel : public dkmcommon::IDataDefine {
public:
    KIV_INTERFACE(IModel, kModelId)

    // Plug-slot operations of "ModelServer".
    virtual bool setModelServer(IComponent* server) = 0;
    virtual bool clearModelServer() = 0;

    virtual RESULT getState(int& state) = 0;
    virtual RESULT start() = 0;
    virtual RESULT pause() = 0;
    virtual RESULT resume() = 0;
    virtual RESULT stop() = 0;
    // The reader component of the I/O variable of that name (null when it has none).
    virtual RESULT getVariableReader(const std::string& name, IComponent*& reader) = 0;
    virtual RESULT getDeviceNames(std::vector<std::string>& names) = 0;
    // The driver of the device with that path.
    virtual RESULT getDevice(const std::string& path, IComponent*& device) = 0;
    virtual RESULT setStartTime(const DateTime& time) = 0;
    virtual RESULT getStartTime(DateTime& time) = 0;

    // setStartTime for callers by name, which hand the packed date-time as a 64-bit integer.
    RESULT setStartTimeValue(long long packed) { return setStartTime(DateTime(packed)); }
};

}  // namespace kiv::dkmkernel
