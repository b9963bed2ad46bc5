#pragma once
// The websocket client component "kiv.websocket.Client": an IClient that connects on its own to
// the server its URL names ("ws://host[:port][/path]" or "wss://..."), and connects again after
// a lost or failed connection. A wss connection checks the server's certificate and host name.

#include <string>

#include "kiv.websocket/iclient.h"

namespace kiv::websocket {

constexpr const char* kWebSocketClientId = "kiv.websocket.IWebSocketClient";
constexpr const char* kClientClass = "kiv.websocket.Client";

class IWebSocketClient : public IClient {
public:
    KIV_INTERFACE(IWebSocketClient, kWebSocketClientId)

    virtual RESULT setUrl(const std::string& url) = 0;
    virtual RESULT getUrl(std::string& url) = 0;
    // Extra trusted certificates (PEM file) beside the system's; empty for the system's only.
    virtual RESULT setCaFile(const std::string& path) = 0;
    virtual RESULT getCaFile(std::string& path) = 0;
    // Wait before connecting again after a lost or failed connection; 0 connects no more.
    virtual RESULT setReconnectMs(int milliseconds) = 0;
    virtual RESULT getReconnectMs(int& milliseconds) = 0;
    // Connects to the URL (0 when it is not a websocket URL); the outcome comes as the status
    // signal.
    virtual RESULT open() = 0;
    virtual RESULT close() = 0;
    virtual RESULT getStatus(int& status) = 0;
};

}  // namespace kiv::websocket
