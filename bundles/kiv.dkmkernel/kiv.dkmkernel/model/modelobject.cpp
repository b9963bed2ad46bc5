/*
 * Runs the devices and I/O of a loaded dictionary and moves the resulting frames and alarms on to
 * the plugged server. Samples enter through onReadSamples and go to the variable manager; frames
 * posted back wait in two queues, one for alarm evaluation and one for export, and alarm events
 * wait in a third. Each post wakes the work thread, whose pass drains all three. Every queue has
 * its own lock, while passLock_ keeps a whole pass apart from a load; it is taken before the queue
 * locks. A load has to come before start, since binding looks up the queues that load builds.
 */
#include "kiv.dkmkernel/model/modelobject.h"

#include <map>
#include <utility>

#include "kiv.dkmkernel/idevice.h"
#include "kiv.dkmkernel/imodel.h"
#include "kiv.dkmkernel/imodelserver.h"
#include "kiv.dkmkernel/io/iovariable.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv.dkmkernel/kernellog.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"

namespace kiv::dkmkernel {

namespace {

constexpr const char* kModelObjectUnit = "ModelObject";

// Writes one frame field into the writer by its type.
void writeField(dkmcommon::IFrameWriter& writer, const IFrameVariableObject& field) {
    const int index = field.variableIndex;
    // The casts rely on type() naming the concrete field class. A field of another type is
    // skipped, so the writer gets nothing for its index.
    switch (field.type()) {
        case kValueDouble:
            writer.setDouble(index, static_cast<const DoubleFieldObject&>(field).value,
                             field.status, field.alarmCode);
            break;
        case kValueBool:
            writer.setBool(index, static_cast<const BoolFieldObject&>(field).value, field.status,
                           field.alarmCode);
            break;
        case kValueInt32:
            writer.setInt32(index, static_cast<const IntFieldObject&>(field).value, field.status,
                            field.alarmCode);
            break;
        case kValueUInt32:
            writer.setUInt32(index, static_cast<const UIntFieldObject&>(field).value, field.status,
                             field.alarmCode);
            break;
        case kValueString:
            writer.setString(index, static_cast<const StringFieldObject&>(field).value,
                             field.status, field.alarmCode);
            break;
        default:
            break;
    }
}

// Takes the front of a queue under its lock; null when empty.
std::unique_ptr<FrameObject> takeFront(std::mutex& lock,
                                       std::deque<std::unique_ptr<FrameObject>>& queue) {
    // Held for the pop alone, so posting threads need not wait while a frame is evaluated or
    // exported.
    std::lock_guard<std::mutex> hold(lock);
    if (queue.empty()) return nullptr;
    std::unique_ptr<FrameObject> front = std::move(queue.front());
    queue.pop_front();
    return front;
}

}  // namespace

// Members are built in declaration order: warningManager_ comes before clock_ and driving_ and
// therefore takes the parameters, not the members.
ModelObject::ModelObject(ModelObjectOwner& owner, KernelClock& clock, Driving driving)
    : owner_(owner),
      warningManager_(&dictionary_, clock, driving),
      clock_(clock),
      driving_(driving),
      variableManager_(*this, driving),
      io_(this, clock, driving) {
    dictionary_.setContext(this, &deviceConfig_);
    deviceConfig_.setModel(&owner.model());
    warningManager_.setListener(this);
}

ModelObject::~ModelObject() {
    // Joined first, because a running pass uses the warning manager, the dictionary and frame
    // writer 2, all taken down below.
    endThread();
    io_.stop();
    variableManager_.stop();
    warningManager_.stop();
    dictionary_.setContext(nullptr, nullptr);
    frameWriter1_.release();
    frameWriter2_.release();
}

void ModelObject::createFrameWriters() {
    for (dkmcommon::FrameWriter* writer : {&frameWriter1_, &frameWriter2_}) {
        if (dkmcommon::FrameWriter::create(*writer)) (*writer)->setDefine(&owner_.model());
    }
}

bool ModelObject::load(const data::Record& dictionary) {
    {
        // Frames of the old dictionary still queued are dropped with it.
        std::lock_guard<std::mutex> pass(passLock_);
        {
            std::lock_guard<std::mutex> hold(evaluationLock_);
            evaluationFrames_.clear();
        }
        {
            std::lock_guard<std::mutex> hold(dataLock_);
            dataFrames_.clear();
        }
        // On failure the queued frames are already gone, while the alarm processes and variable
        // queues are not rebuilt and no signal is sent.
        if (!dictionary_.load(dictionary, CVariableDefineMap::kModelMode)) return false;
        warningManager_.reloadProcesses();
        variableManager_.buildQueues(dictionary_);
    }
    // Sent after passLock_ is released, so a receiver does not run with the work thread shut out.
    // The first slot carries the argument count, here 0.
    void* args[] = {ProcArgs::countSlot(0)};
    owner_.model().runtimeData().sendEvent(EventId(kModelLoadSignal, ""), args);
    return true;
}

bool ModelObject::start() {
    variableManager_.clearPending();
    if (!dictionary_.bindIoVariables() || !dictionary_.openDevices()) {
        undoStart();
        return false;
    }
    deviceConfig_.startAll();
    // With no I/O variables, io_ is never started and has no start time to offer, so the clock
    // supplies it below.
    const bool reads = io_.variableCount() > 0;
    if (reads && !io_.start()) {
        undoStart();
        return false;
    }
    const DateTime started = reads ? io_.startTime() : clock_.wallNow();
    // The model and the variable manager get the same instant, and the manager has it before it
    // starts.
    owner_.model().setStartTime(started);
    variableManager_.setBaseTime(started);
    int fields = 0;
    dictionary_.count(fields);
    variableManager_.start(fields);
    warningManager_.start();
    startThread();
    return true;
}

// Leaves the variable manager, the warning manager and the work thread alone, because start()
// launches them only after its last step that can fail.
void ModelObject::undoStart() {
    deviceConfig_.stopAll();
    deviceConfig_.clearVariables();
    deviceConfig_.closeAll();
    io_.stop();
}

void ModelObject::pause() {
    io_.pause();
    // Devices, warning manager and work thread carry on, so frames already queued are still
    // evaluated and exported. Unlike stop(), this keeps the manager's pending data.
    variableManager_.stop();
}

void ModelObject::resume() {
    io_.resume();
    int fields = 0;
    dictionary_.count(fields);
    variableManager_.start(fields);
}

void ModelObject::stop() {
    deviceConfig_.stopAll();
    io_.stop();
    dictionary_.closeDevices();
    variableManager_.stop();
    // Cleared only after the manager has stopped, so nothing can be added behind it.
    variableManager_.clearPending();
    warningManager_.stop();
    // Does nothing when the thread from start() is still there. That thread outlives the stop and
    // drains what is left in the queues.
    startThread();
}

void ModelObject::endThread() {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        // Changed under mutex_, so the thread cannot miss it between testing its condition and
        // going to sleep.
        running_ = false;
        wake_.notify_all();
    }
    // Joined without mutex_, which the thread needs to leave its wait. A pass under way finishes
    // first, and the work thread itself must not call this.
    if (thread_.joinable()) thread_.join();
    thread_ = std::thread();
}

void ModelObject::startThread() {
    if (driving_ != Driving::Threads) return;
    std::lock_guard<std::mutex> hold(mutex_);
    if (thread_.joinable()) return;
    // Has to be true before the thread runs, or threadMain would return at once.
    running_ = true;
    thread_ = std::thread([this] { threadMain(); });
}

bool ModelObject::devicesRunning() const {
    const int state = owner_.modelState();
    return state == kModelRunning || state == kModelPaused;
}

void ModelObject::postDataFrame(FrameObject* frame) {
    {
        std::lock_guard<std::mutex> hold(dataLock_);
        // The queue takes ownership of the raw pointer; the caller must not delete or use the
        // frame afterwards.
        dataFrames_.emplace_back(frame);
    }
    wake();
}

void ModelObject::postEvaluationFrame(FrameObject* frame) {
    {
        std::lock_guard<std::mutex> hold(evaluationLock_);
        evaluationFrames_.emplace_back(frame);
    }
    wake();
}

void ModelObject::setIoWorkInterval(int milliseconds) {
    io_.setInterval(milliseconds);
}

DictionaryHost::Binding ModelObject::bindIoVariable(const VariableDefine& define,
                                                    IComponent*& reader) {
    reader = nullptr;
    VariableQueue* queue = variableManager_.findQueue(define.fullName);
    // Happens for a name that buildQueues made no queue for at the last load.
    if (queue == nullptr) return Binding::NoQueue;
    // For example, kWriteOnly gives readable false and writable true; kReadWrite gives both.
    const bool readable = define.access == kReadOnly || define.access == kReadWrite;
    const bool writable = define.access == kWriteOnly || define.access == kReadWrite;
    io::IVariable* variable = nullptr;
    if (define.scaled) {
        variable = io_.createVariable(queue, define.index, define.fullName, define.valueKind,
                                      define.device, define.samplingInterval, readable, writable,
                                      define.readCacheLimit, define.writeCacheLimit, define.rawMin,
                                      define.rawMax, define.minValue, define.maxValue);
    } else {
        variable = io_.createVariable(queue, define.index, define.fullName, define.valueKind,
                                      define.device, define.samplingInterval, readable, writable,
                                      define.readCacheLimit, define.writeCacheLimit);
    }
    if (variable == nullptr) return Binding::Failed;
    reader = variable->reader();
    return Binding::Made;
}

void ModelObject::stopIo() {
    io_.stop();
}

void ModelObject::onReadSamples(io::ReadSamples& samples) {
    // Samples are dropped while paused, not kept for the resume.
    if (owner_.modelState() != kModelRunning) return;
    variableManager_.onReadSamples(samples);
}

void ModelObject::onDeviceWriteStatus(IDevice*, bool ok) {
    // Reported straight from the calling thread, past the queues, and without saying which device
    // it was.
    IModelServer* server = owner_.modelServer();
    if (server == nullptr) return;
    if (ok) {
        server->postDeviceStatus1();
    } else {
        server->postDeviceStatus0();
    }
}

void ModelObject::postAlarmRaised(int variableIndex, int limitIndex, int64_t time, int code,
                                  const data::Variant& value) {
    postAlarm(AlarmEvent{variableIndex, limitIndex, true, time, code, value});
}

void ModelObject::postAlarmCleared(int variableIndex, int limitIndex, int64_t time, int code,
                                   const data::Variant& value) {
    postAlarm(AlarmEvent{variableIndex, limitIndex, false, time, code, value});
}

void ModelObject::postAlarm(AlarmEvent event) {
    {
        std::lock_guard<std::mutex> hold(alarmLock_);
        // Example: 1000 waiting events over 800 pairs of variable and limit shrink to 800, and the
        // next compaction comes at 1600. With 300 pairs, 300 stay and the threshold remains 1000.
        // Doubling keeps a queue of mostly distinct pairs from being compacted on every post.
        if (alarms_.size() >= coalesceAt_) {
            // Keep the latest event of every variable and limit, in their order.
            std::map<std::pair<int, int>, std::size_t> latest;
            for (std::size_t i = 0; i < alarms_.size(); ++i) {
                latest[{alarms_[i].variableIndex, alarms_[i].limitIndex}] = i;
            }
            std::vector<AlarmEvent> kept;
            kept.reserve(latest.size());
            for (std::size_t i = 0; i < alarms_.size(); ++i) {
                // Events (1,0) raised, (2,0) raised, (1,0) cleared leave (2,0) raised, then (1,0)
                // cleared: a raise followed by its clear survives as the clear alone.
                if (latest[{alarms_[i].variableIndex, alarms_[i].limitIndex}] == i) {
                    kept.push_back(std::move(alarms_[i]));
                }
            }
            const std::size_t dropped = alarms_.size() - kept.size();
            alarms_ = std::move(kept);
            coalesceAt_ = std::max(kAlarmLimit, alarms_.size() * 2);
            logKernel(kAlarmChannel, 3, kModelObjectUnit, __LINE__,
                      L"报警量超过缓存尺寸，丢弃数量: " + std::to_wstring(dropped));
        }
        // Added after the compaction, so the newest event is never among the dropped.
        alarms_.push_back(std::move(event));
    }
    wake();
}

bool ModelObject::takeAlarmRecord(data::Record& events) {
    std::vector<AlarmEvent> taken;
    {
        std::lock_guard<std::mutex> hold(alarmLock_);
        // The swap keeps the lock short; the record is built from the local list while new events
        // can already queue up.
        taken.swap(alarms_);
        coalesceAt_ = kAlarmLimit;
    }
    for (const AlarmEvent& event : taken) {
        data::Record& child = events.push("");
        // 1 marks a raised alarm, 2 a cleared one. The limit index is not passed on.
        child.setValueByName("warningType", event.raised ? 1 : 2);
        child.setValueByName("variableIndex", event.variableIndex);
        child.setValueByName("time", static_cast<long long>(event.time));
        child.setValueByName("warningCode", event.code);
        child.setValueByName("value", event.value);
    }
    return !taken.empty();
}

std::size_t ModelObject::pendingAlarmCount() const {
    std::lock_guard<std::mutex> hold(alarmLock_);
    return alarms_.size();
}

void ModelObject::wake() {
    std::lock_guard<std::mutex> hold(mutex_);
    pending_ = true;
    wake_.notify_all();
}

void ModelObject::threadMain() {
    std::unique_lock<std::mutex> hold(mutex_);
    while (true) {
        wake_.wait(hold, [this] { return pending_ || !running_; });
        if (!running_) return;
        // Reset before the pass, not after it: a post during the pass sets it again and brings
        // another pass, while several posts before one pass share it.
        pending_ = false;
        hold.unlock();
        runGuarded("ModelObject", __LINE__, [this] { workPass(); });
        hold.lock();
    }
}

void ModelObject::runPass() {
    if (driving_ != Driving::Manual) return;  // the work thread's own
    variableManager_.runPass();
    {
        std::lock_guard<std::mutex> hold(mutex_);
        pending_ = false;
    }
    workPass();
}

void ModelObject::workPass() {
    std::lock_guard<std::mutex> pass(passLock_);
    // Evaluation goes first, so alarm events it posts during this pass leave with exportAlarms
    // below.
    evaluateFrames();
    exportFrames();
    exportAlarms();
}

void ModelObject::evaluateFrames() {
    while (std::unique_ptr<FrameObject> frame = takeFront(evaluationLock_, evaluationFrames_)) {
        warningManager_.evaluate(*frame);
    }
}

void ModelObject::exportFrames() {
    dkmcommon::IFrameWriter* writer = frameWriter2_.writer();
    // Without a writer the data frames stay queued.
    if (writer == nullptr) return;
    while (std::unique_ptr<FrameObject> frame = takeFront(dataLock_, dataFrames_)) {
        // The one writer serves every frame, so it is reset to keep fields of the previous frame
        // out of this one.
        writer->reset();
        writer->setTimeStamp(frame->time());
        for (int i = 0; i < frame->fieldCount(); ++i) {
            if (const IFrameVariableObject* field = frame->field(i)) writeField(*writer, *field);
        }
        // The frame is no longer needed once copied, so it is freed before receivers and server
        // run.
        frame.reset();
        IComponent* component = frameWriter2_.component();
        void* args[] = {ProcArgs::countSlot(1), &component};
        // Receivers run on the thread of the pass with passLock_ held, so they must not lead back
        // into load(). The writer is refilled for the next frame.
        owner_.model().runtimeData().sendEvent(EventId(kModelCalculateSignal, kModelCalculateKey),
                                               args);
        if (IModelServer* server = owner_.modelServer()) server->appendFrame(writer);
    }
}

void ModelObject::exportAlarms() {
    data::Record events;
    // The events leave the queue before the server is looked up, so with no server plugged they
    // are discarded.
    if (!takeAlarmRecord(events)) return;
    if (IModelServer* server = owner_.modelServer()) server->appendWarnings(events);
}

}  // namespace kiv::dkmkernel
