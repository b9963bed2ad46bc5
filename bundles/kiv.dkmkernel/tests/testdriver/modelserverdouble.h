/*
 * Records what a model hands to its server so that a test can wait for it and inspect it
 * afterwards. Frames and alarm events are copied into two growing records under one mutex, and
 * each arrival wakes the waiting calls, which compare the record's child count with the number
 * asked for. Alarm batches are also sent on as a signal once the lock is released. The rest of the
 * server interface gives fixed answers and keeps nothing but the model pointer and the statuses.
 */
#pragma once
// A stand-in for the model server in the test bundle kiv.dkmtest ("kiv.dkmtest.ModelServer",
// interface kiv.dkmkernel.IModelServer): it copies every frame and alarm batch a model hands
// it, notes device statuses, and announces each alarm batch with the signal
// "kiv.dkmkernel.signal.warning.warningmessage" as a server does.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "kiv.dkmcommon/iframe.h"
#include "kiv.dkmkernel/imodelserver.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"

namespace kiv::dkmtest {

constexpr const char* kModelServerClass = "kiv.dkmtest.ModelServer";

class IModelServerDouble : public dkmkernel::IModelServer {
public:
    // Frames: children "frame" with "time" and, per field with a value, "v<i>" (its value as a
    // double, bools as 0/1) and "a<i>" (its alarm code). Alarms: the batches' children in order.
    virtual RESULT received(data::Record& frames, data::Record& alarms) = 0;
    // Waits up to `milliseconds` for that many frames (alarm events); RESULT_OK when reached.
    virtual RESULT waitForFrames(int count, int milliseconds) = 0;
    // Counts single events, not batches: one batch of three events satisfies a count of 3.
    virtual RESULT waitForAlarms(int count, int milliseconds) = 0;
    virtual RESULT statuses(std::vector<int>& out) = 0;
};

// The add, set and clear calls that return a bool answer false, and the requests answer RESULT_OK
// without doing anything, so code under test gets no view, receiver or storage from this server.
class ModelServerDouble : public IModelServerDouble {
public:
    IComponent* model() override { return model_; }
    bool addView(IComponent*) override { return false; }
    bool setStorageFrameReceiver(IComponent*) override { return false; }
    bool setWebDataDevice(IComponent*) override { return false; }
    bool setTDEngine(IComponent*) override { return false; }
    bool removeView(IComponent*) override { return false; }
    bool clearStorageFrameReceiver() override { return false; }
    bool clearWebDataDevice() override { return false; }
    bool clearTDEngine() override { return false; }
    RESULT setLoginRequired(int) override { return RESULT_OK; }
    RESULT onRequestData(const data::Record&) override { return RESULT_OK; }
    RESULT onSetData(const data::Record&) override { return RESULT_OK; }
    RESULT onQueryData(unsigned long long, const std::vector<std::string>&, long long,
                       long long) override {
        return RESULT_OK;
    }
    RESULT onWriteData(const data::Record&) override { return RESULT_OK; }
    // The copy is built from the frame before the lock is taken, so waiting readers are held up
    // only for the push. A frame in which no field has a usable value is still stored and counted,
    // with just its time.
    RESULT appendFrame(dkmcommon::IFrame* frame) override {
        if (frame == nullptr) return RESULT_NONE;
        data::Record copy("frame");
        long long time = 0;
        frame->timeStamp(time);
        copy.setValueByName("time", time);
        int count = 0;
        frame->fieldCount(count);
        for (int i = 0; i < count; ++i) {
            double value = 0;
            if (readField(*frame, i, value, copy)) {
                // The name keeps the field's index, so a skipped field leaves a gap: with field 1
                // unusable, a three-field frame yields v0 and v2.
                copy.setValueByName("v" + std::to_string(i), value);
            }
        }
        {
            std::lock_guard<std::mutex> hold(mutex_);
            frames_.push(copy);
        }
        changed_.notify_all();
        return RESULT_OK;
    }
    RESULT appendWarnings(const data::Record& events) override {
        {
            // The braces end the lock before the signal goes out, so a listener that calls
            // received() or a wait from its handler does not deadlock on mutex_. The events are
            // stored first, so such a listener already finds them.
            std::lock_guard<std::mutex> hold(mutex_);
            for (unsigned int i = 0; i < events.count(); ++i) alarms_.push(events.const_at(i));
        }
        changed_.notify_all();
        data::Record batch;
        batch.copyFrom(events, true);
        // The first slot holds the argument count; listeners find the batch at args[1].
        void* args[] = {ProcArgs::countSlot(1), &batch};
        runtimeData().sendEvent(
            EventId(dkmkernel::kWarningMessageSignal, dkmkernel::kWarningMessageKey), args);
        return RESULT_OK;
    }
    RESULT postDeviceStatus1() override { return status(1); }
    RESULT postDeviceStatus0() override { return status(0); }
    RESULT postDeviceStatusMinus1() override { return status(-1); }
    RESULT setModel(IComponent* model) override {
        model_ = model;
        return RESULT_OK;
    }
    RESULT login(const std::wstring&, const std::wstring&, const std::wstring&, const std::wstring&,
                 IComponent*) override {
        return RESULT_OK;
    }
    RESULT logout(const std::wstring&) override { return RESULT_OK; }

    // Both records are copied under one lock, so they show the same moment. Nothing is removed: a
    // later call returns the earlier entries again.
    RESULT received(data::Record& frames, data::Record& alarms) override {
        std::lock_guard<std::mutex> hold(mutex_);
        frames.copyFrom(frames_, true);
        alarms.copyFrom(alarms_, true);
        return RESULT_OK;
    }
    RESULT waitForFrames(int count, int milliseconds) override {
        return waitFor(frames_, count, milliseconds);
    }
    RESULT waitForAlarms(int count, int milliseconds) override {
        return waitFor(alarms_, count, milliseconds);
    }
    RESULT statuses(std::vector<int>& out) override {
        std::lock_guard<std::mutex> hold(mutex_);
        out = statuses_;
        return RESULT_OK;
    }

private:
    // A field's value as a double, whatever its type; its alarm code goes into "a<i>".
    static bool readField(dkmcommon::IFrame& frame, int i, double& value, data::Record& copy) {
        int status = 0;
        int tag = 0;
        bool flag = false;
        int number = 0;
        unsigned int unsignedNumber = 0;
        bool found = false;
        // The type is found by trying each getter until one answers RESULT_OK. The other types go
        // through their own local and are then converted, so true becomes 1.
        if (frame.getDouble(i, value, status, tag) == RESULT_OK) {
            found = true;
        } else if (frame.getBool(i, flag, status, tag) == RESULT_OK) {
            value = flag ? 1 : 0;
            found = true;
        } else if (frame.getInt32(i, number, status, tag) == RESULT_OK) {
            value = number;
            found = true;
        } else if (frame.getUInt32(i, unsignedNumber, status, tag) == RESULT_OK) {
            value = unsignedNumber;
            found = true;
        }
        // Only status 1 counts as having a value. Otherwise neither "v<i>" nor "a<i>" is written,
        // even if a getter succeeded.
        if (!found || status != 1) return false;
        copy.setValueByName("a" + std::to_string(i), tag);
        return true;
    }
    // No notification here, since neither wait looks at statuses_.
    RESULT status(int value) {
        std::lock_guard<std::mutex> hold(mutex_);
        statuses_.push_back(value);
        return RESULT_OK;
    }
    // The list must be frames_ or alarms_, which mutex_ guards. The count is the total since
    // construction, not new arrivals: after two frames, waiting for one more means asking for 3. A
    // count already reached returns at once.
    RESULT waitFor(const data::Record& list, int count, int milliseconds) {
        std::unique_lock<std::mutex> hold(mutex_);
        const bool reached = changed_.wait_for(hold, std::chrono::milliseconds(milliseconds), [&] {
            return static_cast<int>(list.count()) >= count;
        });
        return reached ? RESULT_OK : RESULT_NONE;
    }

    // Held as a plain pointer, neither owned nor guarded by mutex_.
    IComponent* model_ = nullptr;
    std::mutex mutex_;
    std::condition_variable changed_;
    data::Record frames_{"frames"};
    data::Record alarms_{"alarms"};
    std::vector<int> statuses_;
};

}  // namespace kiv::dkmtest
