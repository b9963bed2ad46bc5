#pragma once
// A component that connects its slots to the transport's signals and journals each delivery as
// "<signal> <status>" (or "<signal> <text>"), with the component it named.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/feature.h"
#include "kiv/component/metaobject.h"

namespace nettest {

inline constexpr char kStatusKeyIO[] = "!ZEkiv.net.IConnectionIO !ZAkiv.net.TCPConnectStatue";
inline constexpr char kClientStatusKey[] =
    "!ZEkiv.net.ITCPClient #B #B !ZAkiv.net.TCPConnectStatue";
inline constexpr char kClientErrorKey[] = "!ZEkiv.net.ITCPClient #B !A #C";
inline constexpr char kFeatureKey[] = "!ZCkiv.rmi.feature.IO";

class SignalSpy : public kiv::BasicComponent {
public:
    struct Entry {
        std::string what;
        kiv::IComponent* about = nullptr;
        std::string bytes;
    };

    SignalSpy() {
        meta_ = new kiv::MetaObject(nullptr, "kiv.test.SignalSpy", "kiv.test.SignalSpy", nullptr,
                                    false);
        meta_->incRef();
        slot("server", "kiv.net.signal.tcpserver.ConnectStatueChange", kStatusKeyIO,
             &SignalSpy::onServer);
        slot("manager", "kiv.net.signal.connectionmanager.ConnectStatueChange", kStatusKeyIO,
             &SignalSpy::onManager);
        slot("close", "kiv.rmi.feature.signal.io.ConnectClose", kFeatureKey, &SignalSpy::onClose);
        slot("connected", "kiv.rmi.feature.signal.io.Connected", kFeatureKey,
             &SignalSpy::onConnected);
        slot("error", "kiv.rmi.feature.signal.io.ConnectError", kFeatureKey, &SignalSpy::onError);
        slot("client", "kiv.net.signal.tcpclient.ConnectStatueChange", kClientStatusKey,
             &SignalSpy::onClient);
        slot("clientError", "kiv.net.signal.tcpclient.RequestError", kClientErrorKey,
             &SignalSpy::onClientError);
        runtimeData().create(meta_, this, nullptr, false);
    }
    ~SignalSpy() override {
        runtimeData().release();
        meta_->decRef();
    }

    bool listenToServer(kiv::IComponent* server) {
        return kiv::connectSignal(
                   server,
                   kiv::EventId("kiv.net.signal.tcpserver.ConnectStatueChange", kStatusKeyIO), this,
                   "server", false) &&
               kiv::connectSignal(
                   server, kiv::EventId("kiv.rmi.feature.signal.io.ConnectClose", kFeatureKey),
                   this, "close", false);
    }
    bool listenToManager(kiv::IComponent* manager) {
        return kiv::connectSignal(
            manager,
            kiv::EventId("kiv.net.signal.connectionmanager.ConnectStatueChange", kStatusKeyIO),
            this, "manager", false);
    }
    // The remote-call IO feature's Connected, ConnectClose and ConnectError of the sender.
    bool listenToFeature(kiv::IComponent* sender) {
        const std::pair<const char*, const char*> ids[] = {
            {"kiv.rmi.feature.signal.io.Connected", "connected"},
            {"kiv.rmi.feature.signal.io.ConnectClose", "close"},
            {"kiv.rmi.feature.signal.io.ConnectError", "error"}};
        for (const auto& [id, slotName] : ids) {
            if (!kiv::connectSignal(sender, kiv::EventId(id, kFeatureKey), this, slotName, false)) {
                return false;
            }
        }
        return true;
    }
    bool listenToClient(kiv::IComponent* client) {
        return kiv::connectSignal(
                   client,
                   kiv::EventId("kiv.net.signal.tcpclient.ConnectStatueChange", kClientStatusKey),
                   this, "client", false) &&
               kiv::connectSignal(
                   client, kiv::EventId("kiv.net.signal.tcpclient.RequestError", kClientErrorKey),
                   this, "clientError", false);
    }

    std::vector<Entry> entries() {
        std::lock_guard<std::mutex> hold(mutex_);
        return entries_;
    }
    std::vector<std::string> whats() {
        std::vector<std::string> out;
        for (const Entry& entry : entries()) out.push_back(entry.what);
        return out;
    }
    bool waitCount(size_t n, int seconds = 20) {
        std::unique_lock<std::mutex> hold(mutex_);
        return changed_.wait_for(hold, std::chrono::seconds(seconds),
                                 [&] { return entries_.size() >= n; });
    }

private:
    void slot(const char* name, const char* id, const char* key,
              kiv::RESULT (*method)(kiv::IComponent*, void**)) {
        meta_->registerKpcCallBack(name, key, method);
        meta_->addSignalSlot(name, kiv::EventId(id, key));
    }
    void note(Entry entry) {
        std::lock_guard<std::mutex> hold(mutex_);
        entries_.push_back(std::move(entry));
        changed_.notify_all();
    }
    static SignalSpy& self(kiv::IComponent* c) { return *static_cast<SignalSpy*>(c); }
    static kiv::RESULT onServer(kiv::IComponent* c, void** args) {
        self(c).note({"server " + std::to_string(*static_cast<int*>(args[2])),
                      *static_cast<kiv::IComponent**>(args[1])});
        return kiv::RESULT_OK;
    }
    static kiv::RESULT onManager(kiv::IComponent* c, void** args) {
        self(c).note({"manager " + std::to_string(*static_cast<int*>(args[2])),
                      *static_cast<kiv::IComponent**>(args[1])});
        return kiv::RESULT_OK;
    }
    static kiv::RESULT onClose(kiv::IComponent* c, void** args) {
        self(c).note({"close", static_cast<kiv::Feature*>(args[1])->component()});
        return kiv::RESULT_OK;
    }
    static kiv::RESULT onConnected(kiv::IComponent* c, void** args) {
        self(c).note({"connected", static_cast<kiv::Feature*>(args[1])->component()});
        return kiv::RESULT_OK;
    }
    static kiv::RESULT onError(kiv::IComponent* c, void** args) {
        self(c).note({"error", static_cast<kiv::Feature*>(args[1])->component()});
        return kiv::RESULT_OK;
    }
    static kiv::RESULT onClient(kiv::IComponent* c, void** args) {
        self(c).note({"client " + std::to_string(*static_cast<int*>(args[4])),
                      *static_cast<kiv::IComponent**>(args[1])});
        return kiv::RESULT_OK;
    }
    static kiv::RESULT onClientError(kiv::IComponent* c, void** args) {
        const auto& bytes = *static_cast<kiv::ByteArray*>(args[3]);
        const std::wstring& text = *static_cast<std::wstring*>(args[4]);
        self(c).note(
            {text == L"缓存溢出" ? "overflow" : "error", *static_cast<kiv::IComponent**>(args[1]),
             std::string(reinterpret_cast<const char*>(bytes.getBuffer()), bytes.getLength())});
        return kiv::RESULT_OK;
    }

    kiv::MetaObject* meta_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Entry> entries_;
};

}  // namespace nettest
