#pragma once
// Test support for event slots, the run-later queue and the event loop: a probe component class
// whose slot procedures and run-later deliveries are recorded in a journal, and a guard that
// installs a counting host callback for the run-later queue.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/eventid.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/tasks/runlater.h"
#include "kivtest/runlaterhost.h"

namespace kivtest {

// What the probes saw, in order, from any thread.
class Journal {
public:
    struct Line {
        std::string who;
        std::string what;
        std::thread::id thread;
    };

    void write(const std::string& who, const std::string& what) {
        {
            std::lock_guard<std::mutex> hold(mutex_);
            lines_.push_back({who, what, std::this_thread::get_id()});
        }
        changed_.notify_all();
    }

    std::vector<Line> lines() const {
        std::lock_guard<std::mutex> hold(mutex_);
        return lines_;
    }

    // The texts written by `who`, in order.
    std::vector<std::string> of(const std::string& who) const {
        std::vector<std::string> out;
        for (const Line& line : lines()) {
            if (line.who == who) out.push_back(line.what);
        }
        return out;
    }

    // Waits (10 s at most) until `done` holds for the lines.
    bool waitFor(const std::function<bool(const std::vector<Line>&)>& done) {
        std::unique_lock<std::mutex> hold(mutex_);
        return changed_.wait_for(hold, std::chrono::seconds(10), [&] { return done(lines_); });
    }

    bool waitForCount(const std::string& who, size_t n) {
        return waitFor([&](const std::vector<Line>& lines) {
            size_t seen = 0;
            for (const Line& line : lines) seen += line.who == who ? 1 : 0;
            return seen >= n;
        });
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Line> lines_;
};

// A component whose slot procedures write "<slot>:<argument>" to the journal and then run
// `onSlot`, and whose run-later deliveries write each value's text form.
class Probe : public kiv::BasicComponent {
public:
    Probe(kiv::MetaObject* meta, std::string name, Journal& journal, bool* destroyed = nullptr)
        : name(std::move(name)), journal(journal), destroyed_(destroyed) {
        runtimeData().create(meta, this, nullptr, true);
    }
    ~Probe() override {
        if (destroyed_) *destroyed_ = true;
    }

    kiv::RESULT slotCalled(const std::string& slot, const std::string& argument, void** args) {
        journal.write(name, slot + ":" + argument);
        return onSlot ? onSlot(slot, args) : kiv::RESULT_OK;
    }

    kiv::RESULT onRunLater(const std::list<kiv::data::Variant>& items) override {
        for (const kiv::data::Variant& item : items) {
            std::string text;
            item.convertToString(text);
            journal.write(name, "later:" + text);
        }
        if (onLater) onLater();
        return kiv::RESULT_OK;
    }

    const std::string name;
    Journal& journal;
    std::function<kiv::RESULT(const std::string& slot, void** args)> onSlot;
    std::function<void()> onLater;

private:
    bool* destroyed_;
};

// The probe class: slot procedures "onInt" and "onOther" (key "#l"), "onNothing" (key ""),
// "onText" (key "#B"), "onList" (key "*l") and "onRecord" (key "#x"); the signals "ping"
// (mask "#l"), "pong" (mask "#l", single listener), "tick" (mask "") and "data" (the masks of
// the other slots are used with their own signal names).
class ProbeClass {
public:
    static constexpr const char* kPing = "kiv.test.signal.probe.ping";
    static constexpr const char* kPong = "kiv.test.signal.probe.pong";
    static constexpr const char* kTick = "kiv.test.signal.probe.tick";
    static constexpr const char* kText = "kiv.test.signal.probe.text";
    static constexpr const char* kList = "kiv.test.signal.probe.list";
    static constexpr const char* kRecord = "kiv.test.signal.probe.record";

    ProbeClass()
        : meta(new kiv::MetaObject(nullptr, "kiv.test.Probe", "kiv.test.IProbe", nullptr, false)) {
        meta->incRef();
        meta->registerKpcCallBack("onInt", "#l", onInt);
        meta->registerKpcCallBack("onOther", "#l", onOther);
        meta->registerKpcCallBack("onNothing", "", onNothing);
        meta->registerKpcCallBack("onText", "#B", onText);
        meta->registerKpcCallBack("onList", "*l", onList);
        meta->registerKpcCallBack("onRecord", "#x", onRecord);
        meta->addSignal(ping(), false);
        meta->addSignal(pong(), true);
        meta->addSignal(tick(), false);
    }
    ~ProbeClass() { meta->decRef(); }

    static kiv::EventId ping() { return kiv::EventId(kPing, "#l"); }
    static kiv::EventId pong() { return kiv::EventId(kPong, "#l"); }
    static kiv::EventId tick() { return kiv::EventId(kTick, ""); }
    static kiv::EventId text() { return kiv::EventId(kText, "#B"); }
    static kiv::EventId list() { return kiv::EventId(kList, "*l"); }
    static kiv::EventId record() { return kiv::EventId(kRecord, "#x"); }

    kiv::MetaObject* meta;

private:
    static Probe& probe(kiv::IComponent* c) { return *static_cast<Probe*>(c); }
    static std::string intArg(void** args) {
        if (kiv::ProcArgs::countOf(args) < 1) return "-";
        return std::to_string(*static_cast<int*>(args[1]));
    }
    static kiv::RESULT onInt(kiv::IComponent* c, void** args) {
        return probe(c).slotCalled("onInt", intArg(args), args);
    }
    static kiv::RESULT onOther(kiv::IComponent* c, void** args) {
        return probe(c).slotCalled("onOther", intArg(args), args);
    }
    static kiv::RESULT onNothing(kiv::IComponent* c, void** args) {
        return probe(c).slotCalled("onNothing", std::to_string(kiv::ProcArgs::countOf(args)), args);
    }
    static kiv::RESULT onText(kiv::IComponent* c, void** args) {
        return probe(c).slotCalled("onText", *static_cast<std::string*>(args[1]), args);
    }
    static kiv::RESULT onList(kiv::IComponent* c, void** args) {
        std::string text;
        for (int v : *static_cast<std::vector<int>*>(args[1])) text += std::to_string(v) + ",";
        return probe(c).slotCalled("onList", text, args);
    }
    static kiv::RESULT onRecord(kiv::IComponent* c, void** args) {
        const auto& record = *static_cast<kiv::data::Record*>(args[1]);
        return probe(c).slotCalled("onRecord", record.getValueByName("v").toString(), args);
    }
};

// A procedure argument array for one argument.
inline std::vector<void*> argsOf(void* value) {
    return {kiv::ProcArgs::countSlot(1), value};
}

// Probes of one class made by a test; those it does not release go at its end.
class ProbeTest : public ::testing::Test {
protected:
    ~ProbeTest() override {
        for (auto& [name, probe] : probes_) {
            if (!destroyed_[name]) probe->release();
        }
    }

    Probe* make(const std::string& name) {
        destroyed_[name] = false;
        auto* probe = new Probe(probeClass_.meta, name, journal, &destroyed_[name]);
        probes_[name] = probe;
        return probe;
    }
    bool destroyed(const std::string& name) { return destroyed_[name]; }

    bool connect(Probe* sender, const kiv::EventId& id, Probe* listener, const char* slot,
                 bool queued = false) {
        return sender->runtimeData().connectEventListener(id, listener, slot, queued);
    }
    kiv::RESULT send(Probe* sender, const kiv::EventId& id, int value) {
        auto args = argsOf(&value);
        return sender->runtimeData().sendEvent(id, args.data());
    }
    std::vector<std::string> heard(const std::string& name) { return journal.of(name); }

    Journal journal;

private:
    ProbeClass probeClass_;
    std::map<std::string, Probe*> probes_;
    std::map<std::string, bool> destroyed_;
};

}  // namespace kivtest
