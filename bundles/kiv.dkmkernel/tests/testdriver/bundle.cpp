// The test bundle kiv.dkmtest: the scripted device driver, the model server stand-in and the
// stand-ins of testdoubles.h.

#include "kiv/kit/entry.h"
#include "modelserverdouble.h"
#include "scripteddevice.h"
#include "testdoubles.h"

namespace kiv::dkmtest {

namespace {

void declareTestBundle(kit::BundleBuilder& bundle) {
    bundle.name("kiv.dkmtest");
    bundle.component<ScriptedDeviceImpl>(kScriptedDeviceClass).interface(dkmkernel::kDeviceId);
    bundle.component<WebsocketClientDouble>(kWebsocketClientClass)
        .interface(websocket::kClientId)
        .signal(dkmkernel::kWebsocketReceiveSignal, dkmkernel::kWebsocketReceiveKey)
        .signal(dkmkernel::kWebsocketStatusSignal, dkmkernel::kWebsocketStatusKey);
    bundle.component<StorageDouble>(kStorageClass).interface(tdengine::kTDEngineId);
    bundle.component<VariableReaderDouble>(kVariableReaderClass)
        .interface(dkmkernel::kVariableReaderId);
    bundle.component<ModelServerDouble>(kModelServerClass)
        .interface(dkmkernel::kModelServerId)
        .signal(dkmkernel::kWarningMessageSignal, dkmkernel::kWarningMessageKey);
    // A remote-call session, whatever transport it belongs to (tests attach servers by it).
    bundle.feature(kSessionFeature).service("requestSendData", "!A");
    bundle.known({dkmkernel::kModelServerId, dkmkernel::kWarningMessageSignal, dkmkernel::kDeviceId,
                  dkmkernel::kVariableReaderId, websocket::kClientId, tdengine::kTDEngineId,
                  dkmkernel::kWebsocketReceiveSignal, dkmkernel::kWebsocketStatusSignal});
}

}  // namespace

}  // namespace kiv::dkmtest

KIV_BUNDLE(kiv::dkmtest::declareTestBundle)
