#pragma once
// The work object embedded in the data model: the dictionary with the device configuration and
// the frame writers the model fills.

#include "kiv.dkmcommon/iframewriter.h"
#include "kiv.dkmkernel/deviceconfig.h"
#include "kiv.dkmkernel/dictionary.h"

namespace kiv::data {
class Record;
}

namespace kiv::dkmkernel {

class IModel;

class ModelObject {
public:
    // `owner` is the model component; it must outlive the object.
    explicit ModelObject(IModel& owner);
    ~ModelObject();
    ModelObject(const ModelObject&) = delete;
    ModelObject& operator=(const ModelObject&) = delete;

    // Creates the two frame writers with the model as their definition.
    void createFrameWriters();
    // Loads the dictionary in model mode (devices included) and, on success, sends
    // "kiv.dkmkernel.signal.model.load".
    bool load(const data::Record& dictionary);

    CVariableDefineMap& dictionary() { return dictionary_; }
    const CVariableDefineMap& dictionary() const { return dictionary_; }
    DeviceConfig& deviceConfig() { return deviceConfig_; }
    dkmcommon::FrameWriter& frameWriter1() { return frameWriter1_; }
    dkmcommon::FrameWriter& frameWriter2() { return frameWriter2_; }

private:
    IModel& owner_;
    CVariableDefineMap dictionary_;
    DeviceConfig deviceConfig_;
    dkmcommon::FrameWriter frameWriter1_;
    dkmcommon::FrameWriter frameWriter2_;
};

}  // namespace kiv::dkmkernel
