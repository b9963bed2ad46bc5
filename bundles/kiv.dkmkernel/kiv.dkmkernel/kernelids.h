#pragma once
// Ids, channels and fixed codes of the data kernel.

namespace kiv::dkmkernel {

constexpr const char* kBundleName = "kiv.dkmkernel";

// Component classes, in the order of their create positions.
constexpr const char* kVariableReaderClass = "kiv.dkmkernel.VariableReader";
constexpr const char* kModelDeviceClass = "kiv.dkmkernel.ModelDevice";
constexpr const char* kModelServerClass = "kiv.dkmkernel.ModelServer";
constexpr const char* kModelClientClass = "kiv.dkmkernel.ModelClient";
constexpr const char* kSimulateDeviceClass = "kiv.dkmkernel.SimulateDevice";
constexpr const char* kModelClass = "kiv.dkmkernel.Model";
constexpr const char* kWebDataDeviceClass = "kiv.dkmkernel.WebDataDevice";

// Interfaces.
constexpr const char* kVariableWriterId = "kiv.dkmkernel.IVariableWriter";
constexpr const char* kVariableReaderId = "kiv.dkmkernel.IVariableReader";
constexpr const char* kDeviceId = "kiv.dkmkernel.IDevice";
constexpr const char* kModelDeviceId = "kiv.dkmkernel.IModelDevice";
constexpr const char* kModelServerId = "kiv.dkmkernel.IModelServer";
constexpr const char* kModelClientId = "kiv.dkmkernel.IModelClient";
constexpr const char* kModelId = "kiv.dkmkernel.IModel";
constexpr const char* kWebDataDeviceId = "kiv.dkmkernel.IWebDataDevice";
// Interfaces of components outside this bundle that its slots accept.
constexpr const char* kTDEngineId = "kiv.tdengine.ITDEngine";
constexpr const char* kWebsocketClientId = "kiv.websocket.IClient";

// Views of the model server and model client: procedure "onDataChange" with the frame writer
// holding the latest values (also "setDataDefine", "setModelServer", "setModelClient" and
// "onQueryResult" when they have them).
inline constexpr char kViewFeature[] = "kiv.dkmkernel.feature.View";
constexpr const char* kOnDataChangeProcedure = "onDataChange";
constexpr const char* kOnDataChangeKey = "!ZEkiv.dkmcommon.IFrame";

// Signals.
constexpr const char* kModelLoadSignal = "kiv.dkmkernel.signal.model.load";
constexpr const char* kModelCalculateSignal = "kiv.dkmkernel.signal.model.onCalculate";
constexpr const char* kModelCalculateKey = "~ZEkiv.dkmcommon.IFrameWriter";
constexpr const char* kWarningMessageSignal = "kiv.dkmkernel.signal.warning.warningmessage";
constexpr const char* kWarningMessageKey = "#x";
// Signals of the websocket client the web data device connects to.
constexpr const char* kWebsocketReceiveSignal = "kiv.websocket.signal.client.receive";
constexpr const char* kWebsocketReceiveKey = "#B !ZAkiv.websocket.OpCode";
constexpr const char* kWebsocketStatusSignal = "kiv.websocket.signal.client.status";
constexpr const char* kWebsocketStatusKey = "!ZAkiv.websocket.ConnectStatue";

// The remote services between model server and model client: the only procedures of this
// bundle that may be published for remote calls.
constexpr const char* kServerRequestDataService = "kiv.dkmkernel.ModelServer.onRequestData";
constexpr const char* kServerSetDataService = "kiv.dkmkernel.ModelServer.onSetData";
constexpr const char* kServerWriteDataService = "kiv.dkmkernel.ModelServer.onWriteData";
constexpr const char* kServerQueryDataService = "kiv.dkmkernel.ModelServer.onQueryData";
constexpr const char* kClientReceiveFrameService = "kiv.dkmkernel.ModelClient.onReceiveFrame";
constexpr const char* kClientLastFrameService =
    "kiv.dkmkernel.ModelClient.onReceiveLastFrameOnLogin";
constexpr const char* kClientReceiveWarningService = "kiv.dkmkernel.ModelClient.onReceiveWarning";
constexpr const char* kClientDeviceStatusService = "kiv.dkmkernel.ModelClient.onDeviceStatus";

// Log channels.
constexpr const wchar_t* kDictionaryChannel = L"Dictionary";
constexpr const wchar_t* kModelObjectChannel = L"ModelObject";
constexpr const wchar_t* kModelChannel = L"Model";
constexpr const wchar_t* kKernelChannel = L"dkmkernel";
constexpr const wchar_t* kIoControlChannel = L"iocontrol";
constexpr const wchar_t* kIoChannel = L"IO";
constexpr const wchar_t* kAlarmChannel = L"报警管理";
constexpr const wchar_t* kExportCacheChannel = L"ExportCache";
constexpr const wchar_t* kFrameObjectChannel = L"FrameObject";

// Value kinds of dictionary variables, I/O variables and frame vectors.
enum ValueKind : int {
    kValueDouble = 2,
    kValueBool = 3,
    kValueInt32 = 4,
    kValueUInt32 = 5,
    kValueString = 6,
};

}  // namespace kiv::dkmkernel
