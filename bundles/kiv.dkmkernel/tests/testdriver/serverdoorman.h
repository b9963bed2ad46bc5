/*
 * Listens for a server's status signal and passes each connection announced as open to the
 * callback given at construction. The constructor builds a meta object with onStatus as its slot
 * and attaches it to the component; watch then connects a server's signal to that slot, and
 * onStatus filters what arrives.
 */
#pragma once
// Hands every connection that a kiv.net server announces as open to a function (on the thread
// the announcement is delivered on), so that a test or benchmark can log it in with a model
// server.

#include <functional>
#include <utility>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/metaobject.h"

namespace kivtest {

class ServerDoorman : public kiv::BasicComponent {
public:
    static constexpr const char* kServerStatusSignal =
        "kiv.net.signal.tcpserver.ConnectStatueChange";
    static constexpr const char* kServerStatusKey =
        "!ZEkiv.net.IConnectionIO !ZAkiv.net.TCPConnectStatue";
    static constexpr int kConnected = 3;

    explicit ServerDoorman(std::function<void(kiv::IComponent* io)> opened)
        : meta_(new kiv::MetaObject(nullptr, kClass, kClass, nullptr, false)),
          opened_(std::move(opened)) {
        // This object's own reference, given back in the destructor after the runtime data that
        // was created on meta_ is released.
        meta_->incRef();
        meta_->registerKpcCallBack("onStatus", status().mask(), &ServerDoorman::onStatus);
        meta_->addSignalSlot("onStatus", status());
        runtimeData().create(meta_, this, nullptr, false);
    }
    ~ServerDoorman() override {
        runtimeData().release();
        meta_->decRef();
    }
    ServerDoorman(const ServerDoorman&) = delete;
    ServerDoorman& operator=(const ServerDoorman&) = delete;

    static kiv::EventId status() { return kiv::EventId(kServerStatusSignal, kServerStatusKey); }
    bool watch(kiv::IComponent* server) {
        return kiv::connectSignal(server, status(), this, "onStatus", false);
    }
    void unwatch(kiv::IComponent* server) {
        kiv::disconnectSignal(server, status(), this, nullptr);
    }

private:
    static constexpr const char* kClass = "kivtest.ServerDoorman";

    static kiv::RESULT onStatus(kiv::IComponent* c, void** args) {
        // The slots point at the values, a connection pointer in args[1] and an int status in
        // args[2], hence the extra dereference. Other statuses and null connections are dropped,
        // still with RESULT_OK.
        kiv::IComponent* io = *static_cast<kiv::IComponent**>(args[1]);
        if (*static_cast<int*>(args[2]) == kConnected && io != nullptr) {
            static_cast<ServerDoorman*>(c)->opened_(io);
        }
        return kiv::RESULT_OK;
    }

    kiv::MetaObject* meta_;
    std::function<void(kiv::IComponent*)> opened_;
};

}  // namespace kivtest
