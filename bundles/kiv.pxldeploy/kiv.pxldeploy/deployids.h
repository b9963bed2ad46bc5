#pragma once
// The fixed names of the deployment exchange: component ids, the four shared services, the
// signal to the designer, the record keys and the log channels.

namespace kiv::pxldeploy {

inline constexpr char kServerClass[] = "kiv.pxldeploy.DeployServer";
inline constexpr char kClientClass[] = "kiv.pxldeploy.DeployClient";

inline constexpr char kConnectedService[] = "kiv.pxldeploy.DeployServer.connected";
inline constexpr char kOnStartService[] = "kiv.pxldeploy.DeployServer.onStart";
inline constexpr char kStartService[] = "kiv.pxldeploy.DeployClient.start";
inline constexpr char kFinshedService[] = "kiv.pxldeploy.DeployClient.finshed";
// The transfer of the files after the tool's answer.
inline constexpr char kReceiveListService[] = "kiv.pxldeploy.DeployClient.receiveList";
inline constexpr char kReceiveFilesService[] = "kiv.pxldeploy.DeployClient.receiveFiles";
inline constexpr char kReceivedService[] = "kiv.pxldeploy.DeployServer.received";
inline constexpr char kOnDeployedService[] = "kiv.pxldeploy.DeployServer.onDeployed";

inline constexpr char kPrepareDeployEndSignal[] = "kiv.pxldeploy.signal.deploy.prepareDeployEnd";
inline constexpr char kPrepareDeployEndKey[] = "!7 #x";

inline constexpr char kTcpServerClass[] = "kiv.net.TCPServer";
inline constexpr char kTcpClientClass[] = "kiv.net.TCPClient";
inline constexpr char kTcpClientInterface[] = "kiv.net.ITCPClient";
inline constexpr char kConnectStatusSignal[] = "kiv.net.signal.tcpclient.ConnectStatueChange";
// A connection of the TCP server opened or closed: the connection, its state.
inline constexpr char kServerStatusSignal[] = "kiv.net.signal.tcpserver.ConnectStatueChange";
inline constexpr char kServerStatusKey[] = "!ZEkiv.net.IConnectionIO !ZAkiv.net.TCPConnectStatue";
inline constexpr char kConnectStatusKey[] =
    "!ZEkiv.net.ITCPClient #B #B !ZAkiv.net.TCPConnectStatue";
inline constexpr char kRmiFeature[] = "kiv.rmi.feature.IO";
inline constexpr char kTrayIconInterface[] = "kiv.gui.ITrayIcon";
inline constexpr char kTrayIconSlot[] = "trayIcon";

// File-list record: its two lists, the entry's location and the root of project files.
inline constexpr char kProjectFileList[] = "externalPxlFileList";
inline constexpr char kLibraryFileList[] = "pxlLibFileList";
inline constexpr char kUrlKey[] = "url";
inline constexpr char kProjectRootKey[] = "projectRoot";
// The files to send: children with the wide "file" (source) and "path" (below the target).
inline constexpr char kDeployFilesList[] = "deployFiles";

// The tool's default server address; the deploy kit's kiv::deploy::kToolDefaultServer
// (toolarguments.h) restates it for the designers.
inline constexpr char kLocalAddress[] = "127.0.0.1";
inline constexpr int kServerPoolSize = 2;

inline constexpr wchar_t kServerChannel[] = L"DeployServer";
inline constexpr wchar_t kDesignerChannel[] = L"pxlt";
inline constexpr wchar_t kClientChannel[] = L"DeployClient";

}  // namespace kiv::pxldeploy
