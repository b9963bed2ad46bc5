#pragma once
// A device driver for tests ("kiv.dkmtest.ScriptedDevice"): it pushes given timed samples into
// its variables once started, records every write batch a write cycle hands it, and journals
// the device operations it receives.
//
// A sample is a child of the script record (the device's "configure" record, or addSamples):
//   sample { variable="x"; at=200; value=1.5; time=... }
// "at": milliseconds after start when it is pushed; "value": its kind chooses the push (bool,
// int32, uint32, double or string); "time": the sample time handed over (NO_TIME when absent).
// A "configure" record with openFails=true makes open answer RESULT_NONE.

#include <string>
#include <vector>

#include "kiv.dkmkernel/idevice.h"

namespace kiv::dkmtest {

constexpr const char* kScriptedDeviceClass = "kiv.dkmtest.ScriptedDevice";
constexpr long long kNoTime = static_cast<long long>(-9223372036854775807LL - 1);

class IScriptedDevice : public dkmkernel::IDevice {
public:
    // Adds the samples of a script record to the device's script.
    virtual RESULT addSamples(const data::Record& script) = 0;
    // Pushes one sample at once to the named variable (beginRead, push, endRead); RESULT_OK
    // when the push was taken.
    virtual RESULT pushNow(const std::string& variable, const data::Record& sample) = 0;
    // Waits up to `milliseconds` until `count` pushes were taken; RESULT_OK when they were.
    virtual RESULT waitForPushes(int count, int milliseconds) = 0;
    virtual RESULT pushCount(int& count) = 0;
    // One child "batch" per write call, with one child per variable name ("variable") holding
    // its samples ("sample" with "time" and "value").
    virtual RESULT writeBatches(data::Record& batches) = 0;
    // Waits up to `milliseconds` until `count` write batches were recorded.
    virtual RESULT waitForWrites(int count, int milliseconds) = 0;
    // The device operations received, in order ("setup", "configure", "open", "start", "stop",
    // "close", "addVariable <name>", "clearVariables", "write").
    virtual RESULT journal(std::vector<std::string>& calls) = 0;

    static IScriptedDevice* cast(IComponent* component) {
        return dynamic_cast<IScriptedDevice*>(IDevice::cast(component));
    }
};

}  // namespace kiv::dkmtest
