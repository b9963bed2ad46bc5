/*
 * Replaces the two outer ends of the data-source library, the host that supplies data and the
 * drawing object that takes it, and puts the deferred step between them under the test's control.
 * Work the library defers lands in a map keyed by receiver, and run() delivers it on the calling
 * thread. The fakes store each call before they invoke a hook or throw, so a test can inspect the
 * record even after a failure. The fixture owns the queue, so its hooks are installed before SetUp
 * and stay until the members of derived fixtures are destroyed.
 */
#pragma once
// Fakes shared by the data-source tests: a run-later queue run by hand, a recording source, a
// recording subscriber object, a log catcher and the fixture that resets the library's state.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "kx/base/appinfo.h"
#include "kx/base/datetime.h"
#include "kx/base/runmode.h"
#include "kx/base/systemevent.h"
#include "kx/data/data.h"
#include "kx/object/dbobject.h"
#include "kx/source/databinding.h"
#include "kx/source/datasource.h"
#include "kx/source/datasourcemanager.h"
#include "kx/source/datasubscriber.h"
#include "kx/source/runlater.h"
#include "kx/value/variable.h"
#include "log_testsupport.h"

namespace sourcetest {

// Holds run-later work until the test runs it, as the timer thread would on the GUI thread.
class ManualRunlater {
public:
    // The hooks are static functions without an object of their own, so they find the queue
    // through current(). Only one instance may exist at a time, since a second would take over
    // that pointer.
    ManualRunlater() {
        current() = this;
        kx::runlaterQueue().append = &append;
        kx::runlaterQueue().remove = &remove;
    }
    ~ManualRunlater() {
        // The library's queue is reset before the pointer is cleared, because the hooks use
        // current() without testing it for null.
        kx::runlaterQueue() = kx::RunlaterQueue();
        current() = nullptr;
    }

    // Runs the waiting work, and the work it queues, until none is left.
    void run() {
        // Each pass takes one receiver with all its codes, so codes 2 and 5 queued for the same
        // receiver arrive in a single call. Receivers are taken in address order, not in the order
        // they were queued. A receiver that queues itself again in every call would keep this loop
        // from ending.
        for (;;) {
            std::pair<kx::IRunlaterResponse*, std::set<int>> next;
            {
                std::lock_guard<std::mutex> guard(mutex_);
                if (waiting_.empty()) return;
                // Copied out before the erase destroys the map node.
                next = *waiting_.begin();
                waiting_.erase(waiting_.begin());
            }
            // Called with the mutex released: the receiver may queue or remove work, and locking
            // this non-recursive mutex again on the same thread would be undefined.
            next.first->onRunlater(next.second);
        }
    }

    bool idle() {
        std::lock_guard<std::mutex> guard(mutex_);
        return waiting_.empty();
    }

private:
    // Returns a reference so the constructor and destructor can assign through it; the local
    // static needs no definition outside the header.
    static ManualRunlater*& current() {
        static ManualRunlater* runner = nullptr;
        return runner;
    }
    // May run on worker threads, hence the lock. Queuing a code that already waits changes
    // nothing, yet still returns true.
    static bool append(kx::IRunlaterResponse* response, int code) {
        ManualRunlater* self = current();
        std::lock_guard<std::mutex> guard(self->mutex_);
        self->waiting_[response].insert(code);
        return true;
    }
    // Drops all codes of the receiver at once; a receiver with nothing waiting is ignored.
    static void remove(kx::IRunlaterResponse* response) {
        ManualRunlater* self = current();
        std::lock_guard<std::mutex> guard(self->mutex_);
        self->waiting_.erase(response);
    }

    std::mutex mutex_;
    std::map<kx::IRunlaterResponse*, std::set<int>> waiting_;
};

// A host's source that records what the library asks of it.
class RecordingSource : public kx::IDataSource {
public:
    struct Write {
        std::string field;
        long long value;
        long long time;
    };

    explicit RecordingSource(const std::string& name) : IDataSource(name) {}

    // Adds an int field ranging over [low, high].
    RecordingSource& withField(const std::string& name, double low = 0, double high = 100) {
        Field field;
        field.name = field.label = name;
        field.type = kx::ParameterTable::TypeInt;
        field.minValue = low;
        field.maxValue = high;
        addField(field);
        return *this;
    }

    void subscribe(const std::vector<std::string>& names) override { subscribed.push_back(names); }
    void unsubscribe(const std::vector<std::string>& names) override {
        unsubscribed.push_back(names);
    }
    void requestSet(const std::string& field, const kx::Variable& value, long long time) override {
        // Stays 0 in the record if the value yields no integer.
        long long number = 0;
        value.get(number);
        writes.push_back({field, number, time});
    }
    void requestQuery(unsigned long long id, const std::vector<std::string>& names, long long from,
                      long long to) override {
        // Recorded before the hook runs, so onQuery can already find the id in queries and may
        // answer from inside the request.
        queries.push_back({id, names});
        if (onQuery) onQuery(id, from, to);
    }

    std::vector<std::vector<std::string>> subscribed;
    std::vector<std::vector<std::string>> unsubscribed;
    std::vector<Write> writes;
    std::vector<std::pair<unsigned long long, std::vector<std::string>>> queries;
    std::function<void(unsigned long long id, long long from, long long to)> onQuery;
};

// A drawing object that subscribes to data and records what reaches it. Its properties live in
// a map; a property named in the map exists in its class.
class RecordingSubscriber : public kx::DbObject, public kx::IDataSubscriber {
public:
    struct Change {
        std::string field;
        long long value;
        long long time;
        char flag;
        std::string format;
    };

    // Each named property starts as integer 0, which property() can tell from an unknown name,
    // reported as -1.
    explicit RecordingSubscriber(std::vector<std::string> propertyNames = {"value"}) {
        for (const std::string& name : propertyNames) properties[name] = kx::Variable(0LL);
    }

    long long property(const std::string& name) const {
        long long number = -1;
        auto it = properties.find(name);
        if (it != properties.end()) it->second.get(number);
        return number;
    }

    bool hasProperty(const std::string& name) const override { return properties.count(name); }
    // Counts every model request whatever its action.
    bool requestModel(kx::RequestModelAction) override {
        ++repaints;
        return true;
    }
    std::string className() const override { return "RecordingSubscriber"; }

    void onDataInit(const std::string& name, const kx::IDataSource::Field& field) override {
        inits.emplace_back(name, field.name);
        if (onInit) onInit(name);
    }
    // Order matters: the change is stored, then the hook runs, then the throw happens, so a
    // failing subscriber still leaves its record. Without a throw, takesValues decides whether the
    // library is told the value was taken.
    bool onDataChanged(const std::string& field, const kx::Variable& value,
                       const kx::DateTime& time, char flag, const std::string& format) override {
        long long number = -1;
        value.get(number);
        changes.push_back({field, number, time.value(), flag, format});
        if (onChange) onChange(field);
        if (throwOnChange) throw std::runtime_error("subscriber failed");
        return takesValues;
    }
    std::string takenValueProperty() const override { return shownProperty; }
    bool onDataQuery(const kx::Data& answer) override {
        // The answer is copied into a node made in place, so it can be read after the callback
        // returns. The thread id is stored beside it at the same index.
        answers.emplace_back();
        answers.back().copyFrom(answer);
        answerThreads.push_back(std::this_thread::get_id());
        if (throwOnQuery) throw std::runtime_error("subscriber failed");
        return true;
    }

    std::map<std::string, kx::Variable> properties;
    std::vector<std::pair<std::string, std::string>> inits;  // (name handed over, field name)
    std::vector<Change> changes;
    std::deque<kx::Data> answers;
    std::vector<std::thread::id> answerThreads;
    std::function<void(const std::string& field)> onChange;
    std::function<void(const std::string& name)> onInit;
    std::string shownProperty;  // the property a taken value shows in
    int repaints = 0;
    int writes = 0;
    bool takesValues = true;
    bool throwOnChange = false;
    bool throwOnQuery = false;

protected:
    kx::RESULT onGet(const std::string& name, kx::Variable& value,
                     kx::PropertyReadReason) const override {
        auto it = properties.find(name);
        if (it == properties.end()) return kx::RESULT_UNDEFINED_PROPERTY;
        value.copy(it->second);
        return kx::RESULT_SUCCESS;
    }
    kx::RESULT onSet(const std::string& name, const kx::Variable& value,
                     kx::PropertyWriteReason) override {
        auto it = properties.find(name);
        if (it == properties.end()) return kx::RESULT_UNDEFINED_PROPERTY;
        // The slot starts again as a fresh Variable, so the copy does not build on the previous
        // value. Unknown names return earlier and do not count in writes.
        it->second = kx::Variable();
        it->second.copy(value);
        ++writes;
        return kx::RESULT_SUCCESS;
    }
};

// A drawing object that takes no data.
class PlainObject : public kx::DbObject {};

using basetest::LogCatcher;

// Runs in run mode with run-later work held for run(); leaves the manager empty.
class SourceTest : public ::testing::Test {
protected:
    // A derived fixture that overrides this must call it, or its test runs outside run mode.
    void SetUp() override { kx::setRunMode(true); }
    void TearDown() override {
        // Clears while the run-later hooks and the sources of derived fixtures still exist, then
        // puts the global callbacks and run mode back for the next test.
        kx::dataSourceManager()->clear();
        kx::setDataSetCallback(nullptr);
        kx::setDataCallbackMode(false);
        kx::setRunMode(false);
    }

    // Tells two failures apart: -2 means the lookup itself failed, -1 that a value was found but
    // gave no integer.
    static long long cachedInt(const std::string& source, const std::string& field) {
        kx::Variable value;
        long long number = -1;
        if (!kx::getData(source, field, value, nullptr, nullptr)) return -2;
        value.get(number);
        return number;
    }

    // As a base-class member it outlives everything a derived fixture declares, so work removed by
    // their destructors still finds the queue.
    ManualRunlater runlater;
};

// A field definition node of a data definition.
inline kx::Data& addFieldDefine(kx::Data& definition, const std::string& name, long long type,
                                double low = 0, double high = 100) {
    kx::Data& field = definition.push("field");
    field.setValue("name", name).setValue("type", type);
    // Only types 1 and 2 carry a range; for type 3, say, low and high are ignored and the node
    // holds just name and type.
    if (type == 1 || type == 2) field.setValue("minValue", low).setValue("maxValue", high);
    return field;
}

}  // namespace sourcetest
