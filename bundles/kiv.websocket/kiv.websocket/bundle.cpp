// The declaration of kiv.websocket: the websocket client.

#include "kiv.websocket/websocketclient.h"
#include "kiv/kit/entry.h"

namespace kiv::websocket {

namespace {

// Registers the bundle's enums, signals, interfaces and one component with the builder, tying each
// script-visible name to a C++ member. The enums are declared under the names that the signal keys
// spell out, and the component lists the same signal id and key pairs that the client later sends
// with.
void declareBundle(kit::BundleBuilder& bundle) {
    bundle.name("kiv.websocket");
    bundle.enumDefine("OpCode", {{"text", kOpText}, {"binary", kOpBinary}});
    // kStatusKey contains "kiv.websocket.ConnectStatue", so this spelling and the one in the key
    // must change together.
    bundle.enumDefine("ConnectStatue",
                      {{"closed", kClosed}, {"failed", kFailed}, {"connected", kConnected}});
    bundle.signal(kReceiveSignal, kReceiveKey, "one whole message arrived")
        .signal(kStatusSignal, kStatusKey, "connected (3), failed to connect (2) or closed (1)");

    bundle.interface<IClient>(kClientId).procedure<&IClient::send>("send", "#B !l");
    // Naming kClientId as the base is what brings send into this interface; it is not declared
    // again here.
    bundle.interface<IWebSocketClient>(kWebSocketClientId, kClientId)
        .property<&IWebSocketClient::getUrl, &IWebSocketClient::setUrl>("Url", ")B", "#B", {"_url"})
        .property<&IWebSocketClient::getCaFile, &IWebSocketClient::setCaFile>("CaFile", ")B", "#B",
                                                                              {"_caFile"})
        .property<&IWebSocketClient::getReconnectMs, &IWebSocketClient::setReconnectMs>(
            "ReconnectMs", ")l", "!l", {"_reconnectMs"})
        .procedure<&IWebSocketClient::open>("open", "")
        .procedure<&IWebSocketClient::close>("close", "")
        .procedure<&IWebSocketClient::getStatus>("getStatus", ")l");

    bundle.component<WebSocketClientImpl>(kClientClass)
        .implements<IWebSocketClient>()
        .signal(kReceiveSignal, kReceiveKey)
        .signal(kStatusSignal, kStatusKey);
}

}  // namespace

}  // namespace kiv::websocket

KIV_BUNDLE(kiv::websocket::declareBundle)
