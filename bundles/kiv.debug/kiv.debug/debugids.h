#pragma once
// The ids of the debug link between the designer's debugger and the module runner's executer:
// the remote services of each side, the environment that hands the runner its way back to the
// designer, and the transport's classes and signals.

namespace kiv::debug {

inline constexpr char kDebuggerClass[] = "kiv.debug.Debugger";
inline constexpr char kExecuterClass[] = "kiv.debug.Executer";

// Served by the designer, called by the runner on the designer's run-later thread.
inline constexpr char kConnectedService[] = "kiv.debug.Debugger.connected";
inline constexpr char kStoppedService[] = "kiv.debug.Debugger.stopped";
inline constexpr char kOutputService[] = "kiv.debug.Debugger.outputLine";
// Served by the runner on its remote-call pool: a stopped script holds its GUI thread.
inline constexpr char kStartService[] = "kiv.debug.Executer.start";
inline constexpr char kSetModeService[] = "kiv.debug.Executer.setMode";

// The designer's address, port and one-time token, in the runner's environment only.
inline constexpr char kTokenVariable[] = "KIV_DEBUG_TOKEN";
inline constexpr char kHostVariable[] = "KIV_DEBUG_HOST";
inline constexpr char kPortVariable[] = "KIV_DEBUG_PORT";

inline constexpr char kDefaultHost[] = "127.0.0.1";

inline constexpr char kTcpServerClass[] = "kiv.net.TCPServer";
inline constexpr char kTcpClientClass[] = "kiv.net.TCPClient";
inline constexpr char kRmiFeature[] = "kiv.rmi.feature.IO";
inline constexpr char kServerStatusSignal[] = "kiv.net.signal.tcpserver.ConnectStatueChange";
inline constexpr char kServerStatusKey[] = "!ZEkiv.net.IConnectionIO !ZAkiv.net.TCPConnectStatue";
inline constexpr char kClientStatusSignal[] = "kiv.net.signal.tcpclient.ConnectStatueChange";
inline constexpr char kClientStatusKey[] =
    "!ZEkiv.net.ITCPClient #B #B !ZAkiv.net.TCPConnectStatue";

// The debugger's signals.
inline constexpr char kRequestSignal[] = "kiv.debug.feature.signal.debugger.request";
inline constexpr char kConnectSignal[] = "kiv.debug.feature.signal.debugger.connect";
inline constexpr char kDisconnectSignal[] = "kiv.debug.feature.signal.debugger.disconnect";
inline constexpr char kConnectErrorSignal[] = "kiv.debug.signal.debugger.connectError";
inline constexpr char kGotoLineSignal[] = "kiv.debug.signal.debugger.gotoline";
inline constexpr char kGotoLineKey[] = "#C !l";
// Sent after every change of the session's state (stop, run on, output, breakpoints).
inline constexpr char kChangedSignal[] = "kiv.debug.signal.debugger.changed";

// Run modes of the runtime's script debugger.
enum RunMode { kNoStop = 0, kStepRange = 1, kBreakpoints = 2, kEveryLine = 3 };

}  // namespace kiv::debug
