#pragma once
// A websocket client: sends text messages and announces received messages and its connection
// status through the signals "kiv.websocket.signal.client.receive" and
// "kiv.websocket.signal.client.status". The data kernel's web data device holds one in its
// plug slot "websocket".

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::websocket {

constexpr const char* kClientId = "kiv.websocket.IClient";

// Signals of a client: one whole received message (UTF-8 text or bytes) with its op code, and
// the connection status.
constexpr const char* kReceiveSignal = "kiv.websocket.signal.client.receive";
constexpr const char* kReceiveKey = "#B !ZAkiv.websocket.OpCode";
constexpr const char* kStatusSignal = "kiv.websocket.signal.client.status";
constexpr const char* kStatusKey = "!ZAkiv.websocket.ConnectStatue";

// Op codes of websocket frames.
enum OpCode : int {
    kOpText = 1,
    kOpBinary = 2,
};

// Connection status; 3 is connected.
enum ConnectStatus : int {
    kClosed = 1,
    kFailed = 2,
    kConnected = 3,
};

class IClient : public BasicComponent {
public:
    KIV_INTERFACE(IClient, kClientId)

    // Sends one message (text as UTF-8 with kOpText).
    virtual RESULT send(const std::string& message, int opCode) = 0;
};

}  // namespace kiv::websocket
