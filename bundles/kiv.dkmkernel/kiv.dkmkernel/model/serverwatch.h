#pragma once
// Watches the transport session that leads to a model server and tells its owner when that
// session closes or fails. A component of its own, outside the bundle's tables, so that the
// model client's declared procedures keep their places.

#include <functional>
#include <mutex>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/eventslotweakhandle.h"

namespace kiv {
class MetaObject;
}

namespace kiv::dkmkernel {

class ServerWatch : public BasicComponent {
public:
    // The status signal of a transport client session and its closed and failed values.
    static constexpr const char* kSessionStatusSignal =
        "kiv.net.signal.tcpclient.ConnectStatueChange";
    static constexpr const char* kSessionStatusKey =
        "!ZEkiv.net.ITCPClient #B #B !ZAkiv.net.TCPConnectStatue";
    static constexpr int kSessionClosed = 1;
    static constexpr int kSessionFailed = 2;

    // `lost` runs on the transport's thread.
    explicit ServerWatch(std::function<void()> lost);
    ~ServerWatch() override;
    ServerWatch(const ServerWatch&) = delete;
    ServerWatch& operator=(const ServerWatch&) = delete;

    // Watches this session instead of the one before (null: none). False when the session
    // has no status signal to watch (a log record says so); it still counts as the watched one.
    bool watch(IComponent* session);
    bool isWatching(IComponent* session) const;

private:
    static RESULT onSessionStatus(IComponent* self, void** args);
    void stopWatching();

    MetaObject* meta_;
    std::function<void()> lost_;
    mutable std::mutex mutex_;
    ComponentWeakHandle session_;
    bool connected_ = false;
};

}  // namespace kiv::dkmkernel
