#pragma once
// Doubles for the I/O layer's tests: a clock set by hand, a device that records its write
// calls (and can fail or throw), an owner that copies every read batch it is handed and one
// that copies the samples it is handed straight from the channels.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "kiv.dkmkernel/idevice.h"
#include "kiv.dkmkernel/io/iocontrol.h"
#include "kiv.dkmkernel/io/iovariable.h"
#include "kiv.dkmkernel/io/kernelclock.h"
#include "kiv.dkmkernel/io/readsamples.h"
#include "kiv/data/record.h"
#include "nulldevice.h"

namespace kivtest {

// Steady time and wall time as the test sets them; `followSteady` makes the steady time the
// real one (the wall clock then is the real one moved by `wallShiftMs`).
class ManualClock : public kiv::dkmkernel::KernelClock {
public:
    int64_t steadyMs() const override {
        if (followSteady) return KernelClock::system().steadyMs();
        return steady.load();
    }
    kiv::DateTime wallNow() const override {
        return KernelClock::system().wallNow().add(wallShiftMs.load());
    }

    std::atomic<int64_t> steady{1000};
    std::atomic<int64_t> wallShiftMs{0};
    bool followSteady = false;
};

// A device driver object outside the runtime: write calls are journalled (names per call);
// `failWith` 1 answers RESULT_NONE, 2 throws.
class FakeDevice : public NullDevice {
public:
    explicit FakeDevice(std::string name = "dev") : name_(std::move(name)) {}

    kiv::RESULT getName(std::string& name) override {
        name = name_;
        return kiv::RESULT_OK;
    }
    kiv::RESULT write(const std::vector<std::string>& names) override {
        {
            std::lock_guard<std::mutex> hold(mutex_);
            calls_.push_back(names);
            if (onWrite) onWrite(names);
        }
        changed_.notify_all();
        if (failWith == 2) throw std::runtime_error("device gone");
        return failWith == 1 ? kiv::RESULT_NONE : kiv::RESULT_OK;
    }
    using kiv::dkmkernel::IDevice::write;

    std::vector<std::vector<std::string>> calls() const {
        std::lock_guard<std::mutex> hold(mutex_);
        return calls_;
    }
    // Waits up to two seconds for `count` write calls.
    bool waitForCalls(std::size_t count) {
        std::unique_lock<std::mutex> hold(mutex_);
        return changed_.wait_for(hold, std::chrono::seconds(2),
                                 [&] { return calls_.size() >= count; });
    }

    std::atomic<int> failWith{0};
    // Runs inside write, under the device's lock (reads the batches).
    std::function<void(const std::vector<std::string>&)> onWrite;

private:
    std::string name_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::vector<std::string>> calls_;
};

// Copies the times and values of every read batch of double variables it is handed.
class RecordingOwner : public kiv::dkmkernel::io::IoOwner {
public:
    struct Read {
        std::string name;
        std::vector<int64_t> times;
        std::vector<double> values;
    };

    void onReadCycle(const std::vector<kiv::dkmkernel::io::IVariable*>& variables) override {
        std::vector<Read> cycle;
        for (auto* variable : variables) {
            Read read{variable->name(), {}, {}};
            if (variable->type() == 2) {
                auto* typed = static_cast<kiv::dkmkernel::io::Variable<double>*>(variable);
                for (const auto& sample : typed->readChannel().batch()) {
                    read.times.push_back(sample.time);
                    read.values.push_back(sample.value);
                }
            }
            cycle.push_back(read);
        }
        {
            std::lock_guard<std::mutex> hold(mutex_);
            for (Read& read : cycle) reads_.push_back(std::move(read));
        }
        changed_.notify_all();
    }
    void onDeviceWriteStatus(kiv::dkmkernel::IDevice*, bool ok) override {
        std::lock_guard<std::mutex> hold(mutex_);
        statuses_.push_back(ok);
    }

    std::vector<Read> reads() const {
        std::lock_guard<std::mutex> hold(mutex_);
        return reads_;
    }
    std::vector<bool> statuses() const {
        std::lock_guard<std::mutex> hold(mutex_);
        return statuses_;
    }
    bool waitForReads(std::size_t count) {
        std::unique_lock<std::mutex> hold(mutex_);
        return changed_.wait_for(hold, std::chrono::seconds(2),
                                 [&] { return reads_.size() >= count; });
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Read> reads_;
    std::vector<bool> statuses_;
};

// Copies each read cycle's double samples as the read cycle hands them straight from the
// channels; moves them out as the variable manager does when `takeOut`, else leaves them where
// they are.
class SampleOwner : public kiv::dkmkernel::io::IoOwner {
public:
    struct Read {
        kiv::dkmkernel::VariableQueue* queue;
        int variableIndex;
        std::vector<int64_t> times;
        std::vector<double> values;
    };

    bool takesReadSamples() const override { return true; }
    void onReadSamples(kiv::dkmkernel::io::ReadSamples& samples) override {
        const auto& doubles = samples.samples<double>();
        std::vector<Read> cycle;
        for (const auto& entry : samples.entries()) {
            Read read{entry.queue, entry.variableIndex, {}, {}};
            for (uint32_t i = entry.begin; i < entry.begin + entry.count; ++i) {
                read.times.push_back(doubles[i].time);
                read.values.push_back(doubles[i].value);
            }
            cycle.push_back(read);
        }
        if (takeOut) samples.moveInto(taken_);
        cycles_.push_back(std::move(cycle));
    }
    void onDeviceWriteStatus(kiv::dkmkernel::IDevice*, bool) override {}

    // The reads of every cycle handed over, in order.
    const std::vector<std::vector<Read>>& cycles() const { return cycles_; }

    bool takeOut = true;

private:
    kiv::dkmkernel::io::ReadSamples taken_;
    std::vector<std::vector<Read>> cycles_;
};

}  // namespace kivtest
