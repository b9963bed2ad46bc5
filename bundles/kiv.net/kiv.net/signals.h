#pragma once
// The signals of the transport and the sending of a signal with typed arguments.

#include "kiv/base/bytearray.h"
#include "kiv/component/eventid.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"

namespace kiv::net {

namespace signal {
inline constexpr char kStatusKeyIO[] = "!ZEkiv.net.IConnectionIO !ZAkiv.net.TCPConnectStatue";
inline constexpr char kServerStatus[] = "kiv.net.signal.tcpserver.ConnectStatueChange";
inline constexpr char kServerRequestError[] = "kiv.net.signal.tcpserver.RequestError";
inline constexpr char kServerRequestErrorKey[] = "!ZEkiv.net.IConnectionIO !A #C";
inline constexpr char kManagerStatus[] = "kiv.net.signal.connectionmanager.ConnectStatueChange";
inline constexpr char kClientStatus[] = "kiv.net.signal.tcpclient.ConnectStatueChange";
inline constexpr char kClientStatusKey[] =
    "!ZEkiv.net.ITCPClient #B #B !ZAkiv.net.TCPConnectStatue";
inline constexpr char kClientRequestError[] = "kiv.net.signal.tcpclient.RequestError";
inline constexpr char kClientRequestErrorKey[] = "!ZEkiv.net.ITCPClient #B !A #C";
inline constexpr char kReceiveMulticast[] = "kiv.net.signal.multicast.ReceiveMulticast";
inline constexpr char kReceiveMulticastKey[] = "!A";
inline constexpr char kMulticastClientStatus[] = "kiv.net.signal.multicast.ClientStatueChanged";
inline constexpr char kMulticastClientStatusKey[] = "#B !ZAkiv.net.NeighbourStatue";
inline constexpr char kMulticastConnectError[] = "kiv.net.signal.multicast.ConnectError";
inline constexpr char kMulticastConnectErrorKey[] = "#B #B";

inline constexpr char kIOFeature[] = "kiv.rmi.feature.IO";
inline constexpr char kIOConnected[] = "kiv.rmi.feature.signal.io.Connected";
inline constexpr char kIOConnectClose[] = "kiv.rmi.feature.signal.io.ConnectClose";
inline constexpr char kIOConnectError[] = "kiv.rmi.feature.signal.io.ConnectError";
inline constexpr char kIOFeatureKey[] = "!ZCkiv.rmi.feature.IO";
inline constexpr char kIORequestError[] = "kiv.rmi.feature.signal.io.RequestError";
inline constexpr char kIORequestErrorKey[] = "!ZCkiv.rmi.feature.IO !A #C";
}  // namespace signal

// Sends the signal from `sender` with one pointer per argument; nothing for a null sender.
template <class... Args>
RESULT sendSignal(IComponent* sender, const char* id, const char* key, Args&... args) {
    if (sender == nullptr) return RESULT_NONE;
    void* array[] = {ProcArgs::countSlot(sizeof...(Args)), &args...};
    return sender->runtimeData().sendEvent(EventId(id, key), array);
}

// Sends one of the "kiv.rmi.feature.IO" signals from `sender` with a feature bound to `io`.
RESULT announceIO(IComponent* sender, const char* id, IComponent* io);
RESULT announceRequestError(IComponent* sender, IComponent* io, const ByteArray& bytes,
                            const std::wstring& text);

}  // namespace kiv::net
