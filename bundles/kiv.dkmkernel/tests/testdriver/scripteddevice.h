/*
 * Plays a prepared list of samples into registered variables on a worker thread, and records what
 * its owner called and wrote for a test to inspect. Samples enter through configure and
 * addSamples; start launches run, which waits for each sample's time and hands it to push, the
 * path that pushNow takes on the caller's thread. In the other direction, write pulls queued
 * values out of the readers into a batch. Script, variables, journal, counter and batches sit
 * behind one non-recursive mutex. A variable must be added before its samples fall due, or they
 * are dropped.
 */
#pragma once
// The scripted device driver of iscripteddevice.h.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "iscripteddevice.h"
#include "kiv.dkmkernel/ivariablereader.h"
#include "kiv/base/textutils.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace kiv::dkmtest {

struct ScriptSample {
    std::string variable;
    int at = 0;
    long long time = kNoTime;
    data::Variant value;
};

class ScriptedDeviceImpl : public IScriptedDevice {
public:
    // Joins the worker before the members it uses are destroyed; destroying a joinable std::thread
    // would terminate the program.
    ~ScriptedDeviceImpl() override { stop(); }

    RESULT configure(const data::Record& configure) override {
        note("configure");
        configure_.copyFrom(configure, true);
        configure.getValueByName("openFails", openFails_);
        // addSamples locks mutex_ itself, so it must not be held here. It appends: configuring
        // twice with one record queues its samples twice.
        return addSamples(configure);
    }
    RESULT getDeviceInfo(data::Record& info) override {
        info.copyFrom(configure_, true);
        return RESULT_OK;
    }
    RESULT getName(std::string& name) override {
        name = path_;
        return RESULT_OK;
    }
    RESULT setup(const std::string& path, const std::string&, const std::wstring&,
                 const data::Record&) override {
        note("setup");
        path_ = path;
        return RESULT_OK;
    }
    RESULT start(IComponent*) override {
        note("start");
        std::lock_guard<std::mutex> hold(threadLock_);
        // A worker that has played its whole script stays joinable until stop joins it, so a
        // second start without a stop replays nothing and still returns RESULT_OK.
        if (worker_.joinable()) return RESULT_OK;
        {
            std::lock_guard<std::mutex> state(mutex_);
            // stop leaves this flag true; if it were not cleared before the thread exists, run
            // would return at its first wait without pushing.
            stopping_ = false;
        }
        worker_ = std::thread([this] { run(); });
        return RESULT_OK;
    }
    RESULT stop() override {
        note("stop");
        std::lock_guard<std::mutex> hold(threadLock_);
        {
            std::lock_guard<std::mutex> state(mutex_);
            // Set under mutex_ so that the worker cannot test the flag, miss the change and then
            // sleep through the notification.
            stopping_ = true;
        }
        changed_.notify_all();
        // mutex_ is free again here, because the worker needs it to wake up and leave. The worker
        // must not reach stop itself, for instance from a reader it pushes to: a thread cannot
        // join itself.
        if (worker_.joinable()) worker_.join();
        return RESULT_OK;
    }
    RESULT open() override {
        note("open");
        if (openFails_) return RESULT_NONE;
        open_ = true;
        return RESULT_OK;
    }
    RESULT close() override {
        note("close");
        open_ = false;
        return RESULT_OK;
    }
    RESULT isOpen(bool& open) override {
        open = open_;
        return RESULT_OK;
    }
    RESULT addVariable(IComponent* variable, const data::Record& address) override {
        std::string name;
        auto* reader = dkmkernel::IVariableReader::cast(variable);
        // The reader's own name wins; the address record is consulted when the component is no
        // variable reader or does not give its name.
        if (reader == nullptr || reader->getName(name) != RESULT_OK) {
            address.getValueByName("name", name);
        }
        note("addVariable " + name);
        std::lock_guard<std::mutex> hold(mutex_);
        variables_[name].assign(variable);
        return RESULT_OK;
    }
    RESULT clearVariables() override {
        note("clearVariables");
        std::lock_guard<std::mutex> hold(mutex_);
        variables_.clear();
        return RESULT_OK;
    }
    RESULT write(const std::vector<std::string>& names) override {
        note("write");
        data::Record batch("batch");
        for (const std::string& name : names) {
            // Made before the reader is looked up, so an unknown name still shows in the batch. If
            // a has two queued writes and b was never added, the batch holds a with two samples
            // and b with its name alone.
            data::Record& variable = batch.push("variable");
            variable.setValueByName("name", name);
            dkmkernel::IVariableReader* reader = dkmkernel::IVariableReader::cast(readerOf(name));
            int kind = 0;
            int count = 0;
            if (reader == nullptr || reader->getType(kind) != RESULT_OK ||
                reader->getWriteCount(count) != RESULT_OK) {
                continue;
            }
            for (int i = 0; i < count; ++i) readWrite(*reader, kind, i, variable.push("sample"));
        }
        {
            std::lock_guard<std::mutex> hold(mutex_);
            batches_.push(batch);
        }
        changed_.notify_all();
        return RESULT_OK;
    }
    using IScriptedDevice::write;

    RESULT addSamples(const data::Record& script) override {
        std::lock_guard<std::mutex> hold(mutex_);
        for (unsigned int i = 0; i < script.countForKeyword("sample"); ++i) {
            const data::Record& entry = script.const_at("sample", i);
            ScriptSample sample;
            entry.getValueByName("variable", sample.variable);
            entry.getValueByName("at", sample.at);
            entry.getValueByName("time", sample.time);
            sample.value = entry.getValueByName("value");
            script_.push_back(sample);
        }
        // run waits in list order, so the samples must ascend by time. Equal times keep the order
        // they were added in: 100, 50, 100 becomes 50, then both 100s, the earlier one first. A
        // worker that has already copied the script does not see samples added later until the
        // next start.
        std::stable_sort(script_.begin(), script_.end(),
                         [](const ScriptSample& a, const ScriptSample& b) { return a.at < b.at; });
        return RESULT_OK;
    }
    RESULT pushNow(const std::string& variable, const data::Record& entry) override {
        ScriptSample sample;
        sample.variable = variable;
        entry.getValueByName("time", sample.time);
        sample.value = entry.getValueByName("value");
        return push(sample) ? RESULT_OK : RESULT_NONE;
    }
    RESULT waitForPushes(int count, int milliseconds) override {
        std::unique_lock<std::mutex> hold(mutex_);
        // pushes_ counts from construction and is not reset by stop or clearVariables: after three
        // pushes, waiting for two more means passing 5. A count already reached returns at once.
        const bool reached = changed_.wait_for(hold, std::chrono::milliseconds(milliseconds),
                                               [&] { return pushes_ >= count; });
        return reached ? RESULT_OK : RESULT_NONE;
    }
    RESULT waitForWrites(int count, int milliseconds) override {
        std::unique_lock<std::mutex> hold(mutex_);
        const bool reached = changed_.wait_for(hold, std::chrono::milliseconds(milliseconds), [&] {
            return static_cast<int>(batches_.count()) >= count;
        });
        return reached ? RESULT_OK : RESULT_NONE;
    }
    RESULT pushCount(int& count) override {
        std::lock_guard<std::mutex> hold(mutex_);
        count = pushes_;
        return RESULT_OK;
    }
    RESULT writeBatches(data::Record& batches) override {
        std::lock_guard<std::mutex> hold(mutex_);
        batches.copyFrom(batches_, true);
        return RESULT_OK;
    }
    RESULT journal(std::vector<std::string>& calls) override {
        std::lock_guard<std::mutex> hold(mutex_);
        calls = journal_;
        return RESULT_OK;
    }

private:
    // Locks mutex_, so callers must not hold it; the methods above therefore note the call before
    // they lock.
    void note(const std::string& call) {
        std::lock_guard<std::mutex> hold(mutex_);
        journal_.push_back(call);
    }

    IComponent* readerOf(const std::string& name) {
        std::lock_guard<std::mutex> hold(mutex_);
        auto found = variables_.find(name);
        return found != variables_.end() ? found->second.get() : nullptr;
    }

    // One sample through the read hand-over: beginRead, the push of the value's kind, endRead.
    bool push(const ScriptSample& sample) {
        dkmkernel::IVariableReader* reader =
            dkmkernel::IVariableReader::cast(readerOf(sample.variable));
        if (reader == nullptr || reader->beginRead() != RESULT_OK) return false;
        RESULT pushed = RESULT_NONE;
        const data::Variant& value = sample.value;
        switch (value.type()) {
            case type::TYPE_BOOL:
                pushed = reader->pushBool(sample.time, value.toBool(), 0, 0);
                break;
            case type::TYPE_INT32:
                pushed = reader->pushInt(sample.time, value.toInt32(), 0, 0);
                break;
            case type::TYPE_UINT32:
                pushed = reader->pushUInt(sample.time, value.toUInt32(), 0, 0);
                break;
            case type::TYPE_STR:
            case type::TYPE_WSTR: {
                std::string text;
                value.get(text);
                pushed = reader->pushString(sample.time, text, 0, 0);
                break;
            }
            default:
                pushed = reader->pushDouble(sample.time, value.toDouble(), 0, 0);
                break;
        }
        // Runs after a refused push as well, so that a read once begun does not stay open.
        reader->endRead();
        if (pushed != RESULT_OK) return false;
        {
            std::lock_guard<std::mutex> hold(mutex_);
            // Counted after endRead, so a test woken by waitForPushes finds the hand-over
            // finished. Refused pushes do not count.
            ++pushes_;
        }
        changed_.notify_all();
        return true;
    }

    static void readWrite(dkmkernel::IVariableReader& reader, int kind, int index,
                          data::Record& out) {
        long long time = 0;
        switch (kind) {
            case dkmkernel::kValueBool: {
                bool value = false;
                if (reader.getWriteBool(index, time, value) == RESULT_OK) {
                    out.setValueByName("value", value);
                }
                break;
            }
            case dkmkernel::kValueInt32: {
                int value = 0;
                if (reader.getWriteInt(index, time, value) == RESULT_OK) {
                    out.setValueByName("value", value);
                }
                break;
            }
            case dkmkernel::kValueUInt32: {
                unsigned int value = 0;
                if (reader.getWriteUInt(index, time, value) == RESULT_OK) {
                    out.setValueByName("value", value);
                }
                break;
            }
            case dkmkernel::kValueString: {
                std::string value;
                if (reader.getWriteString(index, time, value) == RESULT_OK) {
                    out.setValueByName("value", value);
                }
                break;
            }
            default: {
                double value = 0;
                if (reader.getWriteDouble(index, time, value) == RESULT_OK) {
                    out.setValueByName("value", value);
                }
                break;
            }
        }
        // Set even when the value could not be fetched. A VariableReaderDouble defined as
        // kValueInt32 shows it: getWriteInt returns RESULT_NONE and leaves time alone, so the
        // sample has time 0 and no value.
        out.setValueByName("time", time);
    }

    // Pushes the script's samples at their times after the start, until stopped.
    void run() {
        const auto started = std::chrono::steady_clock::now();
        std::vector<ScriptSample> script;
        {
            std::lock_guard<std::mutex> hold(mutex_);
            script = script_;
        }
        for (const ScriptSample& sample : script) {
            std::unique_lock<std::mutex> hold(mutex_);
            // Measured from the start, not from the previous sample: with samples at 100 and 200
            // and a first push that takes 30 ms, the second is still due at 200. A time already
            // past is pushed at once.
            const auto due = started + std::chrono::milliseconds(sample.at);
            // True means stopping, false that the time has come. Notifications meant for the push
            // and write waiters fail the predicate, and the wait resumes.
            if (changed_.wait_until(hold, due, [this] { return stopping_; })) return;
            // push locks mutex_ again in readerOf and would deadlock if it were still held.
            hold.unlock();
            push(sample);
        }
    }

    std::string path_;
    data::Record configure_;
    bool open_ = false;
    bool openFails_ = false;
    std::mutex threadLock_;  // start and stop
    std::thread worker_;
    std::mutex mutex_;  // everything below
    // The worker and both wait methods sleep on this with different conditions, hence notify_all:
    // notify_one could wake the wrong waiter and leave the right one asleep.
    std::condition_variable changed_;
    bool stopping_ = false;
    std::vector<ScriptSample> script_;
    std::map<std::string, ComponentWeakHandle> variables_;
    int pushes_ = 0;
    data::Record batches_{"batches"};
    std::vector<std::string> journal_;
};

}  // namespace kiv::dkmtest
