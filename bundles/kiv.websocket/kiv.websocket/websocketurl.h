#pragma once
// The parts of a websocket URL: "ws://host[:port][/path]" or "wss://...", a bracketed IPv6
// host allowed; the port defaults to 80 (ws) or 443 (wss).

#include <optional>
#include <string>

namespace kiv::websocket {

struct WebSocketUrl {
    bool secure = false;
    std::string host;  // without brackets
    std::string port;
    std::string target;  // path and query, at least "/"

    // The Host header's text.
    std::string hostHeader() const;

    static std::optional<WebSocketUrl> parse(const std::string& text);
};

}  // namespace kiv::websocket
