#pragma once
// The work object embedded in the data model: the dictionary, the devices, the warning
// manager, the I/O control and the variable manager, the two frame writers, the queues of
// evaluation frames, data frames and alarm events, and the work thread that moves them on (to
// the alarm evaluation, to frame writer 2, the signal "kiv.dkmkernel.signal.model.onCalculate"
// and the plugged model server).

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "kiv.dkmcommon/iframewriter.h"
#include "kiv.dkmkernel/dictionary/deviceconfig.h"
#include "kiv.dkmkernel/dictionary/dictionary.h"
#include "kiv.dkmkernel/dictionary/dictionaryhost.h"
#include "kiv.dkmkernel/dictionary/warningmanager.h"
#include "kiv.dkmkernel/frame/frameobject.h"
#include "kiv.dkmkernel/io/iocontrol.h"
#include "kiv.dkmkernel/model/modelvariablemanager.h"
#include "kiv/data/variant.h"

namespace kiv::data {
class Record;
}

namespace kiv::dkmkernel {

class IModel;
class IModelServer;

// What the model object asks of the model component that embeds it.
class ModelObjectOwner {
public:
    virtual IModel& model() = 0;
    // The model state (ModelState).
    virtual int modelState() const = 0;
    // The plugged model server, or null.
    virtual IModelServer* modelServer() = 0;

protected:
    ~ModelObjectOwner() = default;
};

class ModelObject : public DictionaryHost, public io::IoOwner, public WarningListener {
public:
    // Events beyond this many wait coalesced: the latest per variable and limit.
    static constexpr std::size_t kAlarmLimit = 1000;

    // `owner` must outlive the object. Driven by hand, neither the object nor its I/O control,
    // variable manager and warning manager make threads: the caller runs the I/O cycles, the
    // delay ticks and runPass.
    explicit ModelObject(ModelObjectOwner& owner, KernelClock& clock = KernelClock::system(),
                         Driving driving = Driving::Threads);
    // Ends the work thread; queued frames and events go.
    ~ModelObject();
    ModelObject(const ModelObject&) = delete;
    ModelObject& operator=(const ModelObject&) = delete;

    // Creates the two frame writers with the model as their definition.
    void createFrameWriters();
    // Loads the dictionary in model mode (devices included), rebuilds the alarm processes and
    // the queues and sends "kiv.dkmkernel.signal.model.load".
    bool load(const data::Record& dictionary);

    // Binds, opens and starts the devices and the I/O control, then the variable manager, the
    // warning manager and the work thread; on a failure everything started is undone (false).
    // A dictionary without I/O variables runs with the I/O control left idle.
    bool start();
    void pause();
    void resume();
    void stop();
    // The work thread; it lives until endThread or destruction.
    void startThread();
    // Ends and joins the work thread; queued frames and events stay.
    void endThread();
    // Driven by hand: one merge pass, then one pass of the work thread's, on the caller's thread
    // (nothing when threads drive).
    void runPass();

    // DictionaryHost.
    bool devicesRunning() const override;
    void postDataFrame(FrameObject* frame) override;
    void postEvaluationFrame(FrameObject* frame) override;
    int frameTolerance() const override { return 0; }
    WarningManager* warningManager() override { return &warningManager_; }
    void setIoWorkInterval(int milliseconds) override;
    Binding bindIoVariable(const VariableDefine& define, IComponent*& reader) override;
    void stopIo() override;

    // io::IoOwner.
    bool takesReadSamples() const override { return true; }
    void onReadSamples(io::ReadSamples& samples) override;
    void onDeviceWriteStatus(IDevice* device, bool ok) override;

    // WarningListener.
    void postAlarmRaised(int variableIndex, int limitIndex, int64_t time, int code,
                         const data::Variant& value) override;
    void postAlarmCleared(int variableIndex, int limitIndex, int64_t time, int code,
                          const data::Variant& value) override;
    // Takes the pending alarm events as an event record (one child per event).
    bool takeAlarmRecord(data::Record& events);
    std::size_t pendingAlarmCount() const;

    CVariableDefineMap& dictionary() { return dictionary_; }
    const CVariableDefineMap& dictionary() const { return dictionary_; }
    DeviceConfig& deviceConfig() { return deviceConfig_; }
    io::IoControl& ioControl() { return io_; }
    ModelVariableManager& variableManager() { return variableManager_; }
    dkmcommon::FrameWriter& frameWriter1() { return frameWriter1_; }
    dkmcommon::FrameWriter& frameWriter2() { return frameWriter2_; }

private:
    struct AlarmEvent {
        int variableIndex;
        int limitIndex;
        bool raised;
        int64_t time;
        int code;
        data::Variant value;
    };

    void postAlarm(AlarmEvent event);
    void wake();
    void threadMain();
    // One pass of the work thread: evaluation, then the export of frames and alarms.
    void workPass();
    void evaluateFrames();
    void exportFrames();
    void exportAlarms();
    void undoStart();

    ModelObjectOwner& owner_;
    CVariableDefineMap dictionary_;
    DeviceConfig deviceConfig_;
    WarningManager warningManager_;
    dkmcommon::FrameWriter frameWriter1_;
    dkmcommon::FrameWriter frameWriter2_;
    std::mutex evaluationLock_;
    std::deque<std::unique_ptr<FrameObject>> evaluationFrames_;
    std::mutex dataLock_;
    std::deque<std::unique_ptr<FrameObject>> dataFrames_;
    mutable std::mutex alarmLock_;
    std::vector<AlarmEvent> alarms_;
    std::size_t coalesceAt_ = kAlarmLimit;
    std::mutex passLock_;  // one pass of the work thread against a new load
    std::mutex mutex_;
    std::condition_variable wake_;
    bool pending_ = false;
    bool running_ = false;
    KernelClock& clock_;
    Driving driving_;
    std::thread thread_;
    // Last: their threads end first and they call into the members above.
    ModelVariableManager variableManager_;
    io::IoControl io_;
};

}  // namespace kiv::dkmkernel
