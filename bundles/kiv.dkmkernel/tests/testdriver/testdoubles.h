/*
 * Implements component interfaces with in-memory objects that log calls, give fixed answers and
 * let a test read the log back. Each double pairs a test-side interface, with methods such as
 * receive, calls or define, with the interface that the code under test uses. The websocket client
 * guards its log with a mutex and can be waited on from another thread; the storage and reader
 * doubles have no lock, so read their logs when no other thread is calling them. The reader works
 * both ways: queued writes come out by index, and pushes go in between beginRead and endRead.
 */
#pragma once
// Stand-ins in the test bundle kiv.dkmtest for components a test needs whole: a websocket
// client ("kiv.dkmtest.WebsocketClient", interface kiv.websocket.IClient), a time-series
// storage adapter ("kiv.dkmtest.Storage", interface kiv.tdengine.ITDEngine) and a variable
// reader bound to nothing but itself ("kiv.dkmtest.VariableReader", interface
// kiv.dkmkernel.IVariableReader). They record the calls they receive; the client also sends
// its two signals on request.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "kiv.dkmkernel/ivariablereader.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv.tdengine/itdengine.h"
#include "kiv.websocket/iclient.h"
#include "kiv/base/textutils.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"

namespace kiv::dkmtest {

constexpr const char* kWebsocketClientClass = "kiv.dkmtest.WebsocketClient";
constexpr const char* kStorageClass = "kiv.dkmtest.Storage";
constexpr const char* kVariableReaderClass = "kiv.dkmtest.VariableReader";
inline constexpr char kSessionFeature[] = "kiv.dkmtest.feature.Session";

class IWebsocketClientDouble : public websocket::IClient {
public:
    // Sends "kiv.websocket.signal.client.receive" and "...status" as the client would.
    virtual RESULT receive(const std::string& message, int opCode) = 0;
    virtual RESULT status(int status) = 0;
    virtual RESULT sent(std::vector<std::string>& messages) = 0;
    // Waits up to `milliseconds` until `count` messages were sent.
    virtual RESULT waitForSent(int count, int milliseconds) = 0;
};

class WebsocketClientDouble : public IWebsocketClientDouble {
public:
    // The second argument is not kept, so a test can check the text alone.
    RESULT send(const std::string& message, int) override {
        {
            std::lock_guard<std::mutex> hold(mutex_);
            sent_.push_back(message);
        }
        changed_.notify_all();
        return RESULT_OK;
    }
    RESULT receive(const std::string& message, int opCode) override {
        // The event arguments are non-const void pointers, so the const message needs a local
        // copy. They point at locals of this call and are invalid once it returns.
        std::string text = message;
        // The first slot carries the number of arguments that follow: two here, one in status.
        void* args[] = {ProcArgs::countSlot(2), &text, &opCode};
        return runtimeData().sendEvent(
            EventId(dkmkernel::kWebsocketReceiveSignal, dkmkernel::kWebsocketReceiveKey), args);
    }
    RESULT status(int status) override {
        void* args[] = {ProcArgs::countSlot(1), &status};
        return runtimeData().sendEvent(
            EventId(dkmkernel::kWebsocketStatusSignal, dkmkernel::kWebsocketStatusKey), args);
    }
    RESULT sent(std::vector<std::string>& messages) override {
        std::lock_guard<std::mutex> hold(mutex_);
        messages = sent_;
        return RESULT_OK;
    }
    RESULT waitForSent(int count, int milliseconds) override {
        std::unique_lock<std::mutex> hold(mutex_);
        // sent_ is never emptied, so this counts messages since construction, and a total already
        // reached returns at once. count must not be negative: the cast turns -1 into a huge
        // number and the wait runs to its timeout.
        return changed_.wait_for(hold, std::chrono::milliseconds(milliseconds),
                                 [&] { return sent_.size() >= static_cast<std::size_t>(count); })
                   ? RESULT_OK
                   : RESULT_NONE;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> sent_;
};

class IStorageDouble : public tdengine::ITDEngine {
public:
    virtual RESULT calls(std::vector<std::string>& out) = 0;
};

class StorageDouble : public IStorageDouble {
public:
    RESULT open() override { return note("open"); }
    RESULT close() override { return note("close"); }
    RESULT testConnection(const data::Record&) override { return note("testConnection"); }
    RESULT checkDatabase(const data::Record&, bool& exists) override {
        // Every database is reported as present, so a caller that creates one only when it is
        // absent will not reach createDatabase.
        exists = true;
        return note("checkDatabase");
    }
    RESULT createDatabase(const data::Record&) override { return note("createDatabase"); }
    RESULT createTable(const data::Record&, const data::Record&) override {
        return note("createTable");
    }
    RESULT setConfig(const data::Record&) override { return note("setConfig"); }
    RESULT setDataDefine(dkmcommon::IDataDefine* define) override {
        // Logged apart so that a test can tell a define being taken away from one being set.
        return note(define != nullptr ? "setDataDefine" : "setDataDefine null");
    }
    RESULT insertFrame(dkmcommon::IFrame*) override { return note("insertFrame"); }
    // One row per field, holding its name.
    RESULT query(const std::vector<std::string>& fields, long long, long long,
                 data::Record& rows) override {
        // Rows are appended to what the caller passed in, and the time range is ignored: the
        // fields temp and setpoint add two rows, one holding each name.
        for (const std::string& field : fields) rows.push("row").setValueByName("field", field);
        return note("query");
    }
    RESULT calls(std::vector<std::string>& out) override {
        out = calls_;
        return RESULT_OK;
    }

private:
    // Returns RESULT_OK so that a method can log itself and answer in one statement; no method of
    // this class reports a failure.
    RESULT note(const std::string& call) {
        calls_.push_back(call);
        return RESULT_OK;
    }

    std::vector<std::string> calls_;
};

class IVariableReaderDouble : public dkmkernel::IVariableReader {
public:
    // The variable's name and value kind, and the samples its write batch holds.
    virtual RESULT define(const std::string& name, int kind) = 0;
    virtual RESULT queueWrite(long long time, double value) = 0;
    // Every push taken, as "<kind> <time> <value>", in order.
    virtual RESULT pushes(std::vector<std::string>& out) = 0;
};

// Takes every push between beginRead and endRead; its write batch holds doubles.
class VariableReaderDouble : public IVariableReaderDouble {
public:
    // Call this before the reader goes to ScriptedDeviceImpl::addVariable, which files it under
    // the name that getName returns at that moment.
    RESULT define(const std::string& name, int kind) override {
        name_ = name;
        kind_ = kind;
        return RESULT_OK;
    }
    // Samples stay until clearWrites. Reading them by index does not consume them, so two device
    // writes in a row deliver the same ones twice.
    RESULT queueWrite(long long time, double value) override {
        writes_.emplace_back(time, value);
        return RESULT_OK;
    }
    RESULT pushes(std::vector<std::string>& out) override {
        out = pushes_;
        return RESULT_OK;
    }

    RESULT getName(std::string& name) override {
        name = name_;
        return RESULT_OK;
    }
    RESULT getIndex(int& index) override {
        index = 0;
        return RESULT_OK;
    }
    RESULT getPeriod(int& milliseconds) override {
        milliseconds = 200;
        return RESULT_OK;
    }
    RESULT getType(int& kind) override {
        kind = kind_;
        return RESULT_OK;
    }
    RESULT isReadOnly(bool& readOnly) override {
        readOnly = false;
        return RESULT_OK;
    }
    // Only the double setters queue anything, since writes_ holds doubles; the other kinds are
    // refused and leave no trace.
    RESULT setBool(bool) override { return RESULT_NONE; }
    RESULT setBoolAt(long long, bool) override { return RESULT_NONE; }
    RESULT setInt(int) override { return RESULT_NONE; }
    RESULT setIntAt(long long, int) override { return RESULT_NONE; }
    RESULT setUInt(unsigned int) override { return RESULT_NONE; }
    RESULT setUIntAt(long long, unsigned int) override { return RESULT_NONE; }
    RESULT setString(const std::string&) override { return RESULT_NONE; }
    RESULT setStringAt(long long, const std::string&) override { return RESULT_NONE; }
    RESULT setDouble(double value) override { return queueWrite(-1, value); }
    RESULT setDoubleAt(long long time, double value) override { return queueWrite(time, value); }
    // Accepted without starting a transfer: queued samples move only when something reads them
    // through getWriteCount and getWriteDouble.
    RESULT requestWrite(bool) override { return RESULT_OK; }
    RESULT clearWrites() override {
        writes_.clear();
        return RESULT_OK;
    }

    IComponent* getDevice() override { return nullptr; }
    RESULT getRanges(double& deviceMin, double& deviceMax, double& configMin,
                     double& configMax) override {
        // Both ranges are 0 to 1, so linear scaling between device and configured values changes
        // nothing.
        deviceMin = configMin = 0;
        deviceMax = configMax = 1;
        return RESULT_OK;
    }
    RESULT beginRead() override {
        // A flag, not a counter: after two beginRead calls, the first endRead closes the read.
        reading_ = true;
        return RESULT_OK;
    }
    RESULT endRead() override {
        reading_ = false;
        return RESULT_OK;
    }
    RESULT pushBool(long long time, bool value, int, int) override {
        return take("bool", time, value ? "1" : "0");
    }
    RESULT pushInt(long long time, int value, int, int) override {
        return take("int", time, std::to_string(value));
    }
    RESULT pushUInt(long long time, unsigned int value, int, int) override {
        return take("uint", time, std::to_string(value));
    }
    RESULT pushString(long long time, const std::string& value, int, int) override {
        return take("string", time, value);
    }
    RESULT pushDouble(long long time, double value, int, int) override {
        // std::to_string writes six decimals: time 5 and value 1.5 are logged as "double 5
        // 1.500000", while pushInt with 5 and 7 gives "int 5 7".
        return take("double", time, std::to_string(value));
    }
    RESULT getWriteCount(int& count) override {
        count = static_cast<int>(writes_.size());
        return RESULT_OK;
    }
    RESULT isBound() override { return RESULT_OK; }
    // The typed getters refuse whatever kind define set, so with another kind than double
    // getWriteCount can say 2 while no value can be fetched.
    RESULT getWriteBool(int, long long&, bool&) override { return RESULT_NONE; }
    RESULT getWriteInt(int, long long&, int&) override { return RESULT_NONE; }
    RESULT getWriteUInt(int, long long&, unsigned int&) override { return RESULT_NONE; }
    RESULT getWriteString(int, long long&, std::string&) override { return RESULT_NONE; }
    RESULT getWriteDouble(int index, long long& time, double& value) override {
        // With two samples queued, 0 and 1 are valid and 2 is refused; a refusal leaves time and
        // value untouched.
        if (index < 0 || index >= static_cast<int>(writes_.size())) return RESULT_NONE;
        time = writes_[static_cast<std::size_t>(index)].first;
        value = writes_[static_cast<std::size_t>(index)].second;
        return RESULT_OK;
    }

private:
    RESULT take(const char* kind, long long time, const std::string& value) {
        // A push outside beginRead and endRead is refused and not logged, which exposes a caller
        // that skips the hand-over.
        if (!reading_) return RESULT_NONE;
        pushes_.push_back(std::string(kind) + " " + std::to_string(time) + " " + value);
        return RESULT_OK;
    }

    std::string name_;
    // The default matches the one getter that delivers queued samples, getWriteDouble.
    int kind_ = dkmkernel::kValueDouble;
    bool reading_ = false;
    std::vector<std::string> pushes_;
    std::vector<std::pair<long long, double>> writes_;
};

}  // namespace kiv::dkmtest
