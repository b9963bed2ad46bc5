#pragma once
// Test support for tasks and remote calls: session components that carry messages to each
// other, a service component with a gate, and a callback component that notes what it gets.

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "eventslot_testkit.h"
#include "kiv/base/bytearray.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/rmi/rmi.h"
#include "kiv/tasks/task.h"

namespace kivtest {

// Releases a component when its holder goes.
struct ReleaseComponent {
    void operator()(kiv::IComponent* component) const { component->release(); }
};
template <class T>
using Held = std::unique_ptr<T, ReleaseComponent>;

// A class description owned by a test.
class TestClass {
public:
    TestClass(const char* id) : meta(new kiv::MetaObject(nullptr, id, id, nullptr, false)) {
        meta->incRef();
    }
    ~TestClass() { meta->decRef(); }
    kiv::MetaObject* meta;
};

// A connection of the transport: "requestSendData" ("!A") hands every message at once to the
// peer session's setResponseDataToRMI unless `hold` is set, then keeps a copy of it. While
// `stall` is set a send waits inside, `stalled` telling it is there.
class Session : public kiv::BasicComponent {
public:
    explicit Session(kiv::MetaObject* meta) { runtimeData().create(meta, this, nullptr, true); }

    bool isReady() override { return ready; }

    std::vector<kiv::ByteArray> sent() {
        std::lock_guard<std::mutex> hold(mutex_);
        return sent_;
    }
    size_t sentCount() {
        std::lock_guard<std::mutex> hold(mutex_);
        return sent_.size();
    }

    std::atomic<Session*> peer{nullptr};
    std::atomic<bool> hold{false};
    std::atomic<bool> ready{true};
    std::atomic<int> delivered{0};  // results of the peer's setResponseDataToRMI equal to 3
    std::atomic<bool> stall{false};
    std::atomic<bool> stalled{false};

    static kiv::RESULT requestSendData(kiv::IComponent* c, void** args) {
        auto& self = *static_cast<Session*>(c);
        if (self.stall) {
            self.stalled = true;
            while (self.stall) std::this_thread::yield();
        }
        const kiv::ByteArray& message = *static_cast<kiv::ByteArray*>(args[1]);
        const kiv::ByteArray copy = message;
        Session* to = self.peer;
        if (!self.hold && to != nullptr) {
            if (kiv::setResponseDataToRMI(to, message) == kiv::RESULT_OK) ++self.delivered;
        }
        // Counted as sent once the peer has taken it, so that a wait for the count also waits
        // for the delivery.
        std::lock_guard<std::mutex> hold(self.mutex_);
        self.sent_.push_back(copy);
        return kiv::RESULT_OK;
    }

    static void define(kiv::MetaObject& meta) {
        meta.registerKpcCallBack("requestSendData", "!A", requestSendData);
    }

private:
    std::mutex mutex_;
    std::vector<kiv::ByteArray> sent_;
};

// A service component: "add" ("#l #l )l") answers the sum, "twice" ("#l )l") the double and
// "fail" ("#l") answers 0. A call whose first input is negative waits until the gate opens.
// "secret" ("#l )l") exists but is never published. Every call notes its first input, its
// thread, the session it serves and whether it served a peer.
class Calculator : public kiv::BasicComponent {
public:
    struct Call {
        int input;
        std::thread::id thread;
        kiv::IComponent* session;
        bool remote;  // isServingRemoteCall() during the call
    };

    explicit Calculator(kiv::MetaObject* meta) { runtimeData().create(meta, this, nullptr, true); }
    ~Calculator() override { openGate(); }

    static void define(kiv::MetaObject& meta) {
        meta.registerKpcCallBack("add", "#l #l )l", add);
        meta.registerKpcCallBack("twice", "#l )l", twice);
        meta.registerKpcCallBack("fail", "#l", fail);
        meta.registerKpcCallBack("secret", "#l )l", twice);
    }

    void openGate() {
        {
            std::lock_guard<std::mutex> hold(mutex_);
            gateOpen_ = true;
        }
        changed_.notify_all();
    }
    // Waits (10 s at most) until `n` calls are running at once.
    bool waitRunning(int n) {
        std::unique_lock<std::mutex> hold(mutex_);
        return changed_.wait_for(hold, std::chrono::seconds(10), [&] { return running_ >= n; });
    }
    bool waitCalls(size_t n) {
        std::unique_lock<std::mutex> hold(mutex_);
        return changed_.wait_for(hold, std::chrono::seconds(10),
                                 [&] { return calls_.size() >= n; });
    }
    std::vector<Call> calls() {
        std::lock_guard<std::mutex> hold(mutex_);
        return calls_;
    }
    std::vector<int> inputs() {
        std::vector<int> out;
        for (const Call& call : calls()) out.push_back(call.input);
        return out;
    }
    int running() {
        std::lock_guard<std::mutex> hold(mutex_);
        return running_;
    }
    int mostRunning() {
        std::lock_guard<std::mutex> hold(mutex_);
        return mostRunning_;
    }

private:
    void enter(int input) {
        std::unique_lock<std::mutex> hold(mutex_);
        calls_.push_back({input, std::this_thread::get_id(), kiv::getCurrentRMISession(),
                          kiv::isServingRemoteCall()});
        ++running_;
        mostRunning_ = std::max(mostRunning_, running_);
        changed_.notify_all();
        if (input < 0) changed_.wait(hold, [&] { return gateOpen_; });
    }
    void leave() {
        std::lock_guard<std::mutex> hold(mutex_);
        --running_;
        changed_.notify_all();
    }
    static Calculator& self(kiv::IComponent* c) { return *static_cast<Calculator*>(c); }
    static kiv::RESULT add(kiv::IComponent* c, void** args) {
        const int a = *static_cast<int*>(args[1]);
        self(c).enter(a);
        *static_cast<int*>(args[3]) =
            static_cast<int>(static_cast<unsigned>(a) + *static_cast<unsigned*>(args[2]));
        self(c).leave();
        return kiv::RESULT_OK;
    }
    static kiv::RESULT twice(kiv::IComponent* c, void** args) {
        const int a = *static_cast<int*>(args[1]);
        self(c).enter(a);
        *static_cast<int*>(args[2]) = static_cast<int>(2u * static_cast<unsigned>(a));
        self(c).leave();
        return kiv::RESULT_OK;
    }
    static kiv::RESULT fail(kiv::IComponent* c, void** args) {
        self(c).enter(*static_cast<int*>(args[1]));
        self(c).leave();
        return kiv::RESULT_NONE;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Call> calls_;
    int running_ = 0;
    int mostRunning_ = 0;
    bool gateOpen_ = false;
};

// Receives answers: "onResult" ("#l") writes "<value>" to the journal under its name.
class Receiver : public kiv::BasicComponent {
public:
    Receiver(kiv::MetaObject* meta, Journal& journal, std::string name)
        : journal(journal), name(std::move(name)) {
        runtimeData().create(meta, this, nullptr, true);
    }

    static void define(kiv::MetaObject& meta) {
        meta.registerKpcCallBack("onResult", "#l", onResult);
    }

    Journal& journal;
    const std::string name;

private:
    static kiv::RESULT onResult(kiv::IComponent* c, void** args) {
        auto& self = *static_cast<Receiver*>(c);
        self.journal.write(self.name, std::to_string(*static_cast<int*>(args[1])));
        return kiv::RESULT_OK;
    }
};

// The three test classes, defined once per test.
struct RemoteClasses {
    RemoteClasses() {
        Session::define(*session.meta);
        Calculator::define(*calculator.meta);
        Receiver::define(*receiver.meta);
    }
    TestClass session{"kiv.test.Session"};
    TestClass calculator{"kiv.test.Calculator"};
    TestClass receiver{"kiv.test.Receiver"};
};

}  // namespace kivtest
