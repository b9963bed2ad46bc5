#pragma once
// Watches the transport session that leads to a model server and tells its owner when that
// session closes or fails. A component of its own, outside the bundle's tables, so that the
// model client's declared procedures keep their places.
//
// Only the session watched last counts, but the status signals of the sessions watched before
// stay connected: a client called in turn by many sessions of one server switches between them
// (up to kKeptSessions of them) without connecting a signal each time.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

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
    // Sessions kept; past it all but the watched one are let go (their signals stay connected).
    static constexpr std::size_t kKeptSessions = 64;

    // `lost` runs on the transport's thread.
    explicit ServerWatch(std::function<void()> lost);
    ~ServerWatch() override;
    ServerWatch(const ServerWatch&) = delete;
    ServerWatch& operator=(const ServerWatch&) = delete;

    // Watches this session instead of the one before (null: none); called with the session
    // that calls in, which is not released meanwhile. False when the session
    // has no status signal to watch (a log record says so); it still counts as the watched one.
    bool watch(IComponent* session);
    bool isWatching(IComponent* session) const;
    // Kept sessions whose status signal is connected (the watched one among them).
    std::size_t connectedCount() const;

private:
    // A session seen, under its address and handle when it was watched.
    struct Kept {
        IComponent* address = nullptr;
        uint64_t handle = 0;
        ComponentWeakHandle session;
        bool connected = false;
    };
    static RESULT onSessionStatus(IComponent* self, void** args);
    // Under the lock: forgets the kept sessions, all or all but the watched one.
    void letGo(bool keepWatched);

    MetaObject* meta_;
    std::function<void()> lost_;
    mutable std::mutex mutex_;
    std::vector<Kept> kept_;
    // The handle of one of kept_, or kNone; read without the lock by the status slot, which
    // may run while a signal is being connected under it. A handle, not an address: a session
    // made later at a watched one's address is another session.
    static constexpr uint64_t kNone = ~uint64_t{0};
    std::atomic<uint64_t> watched_{kNone};
};

}  // namespace kiv::dkmkernel
