// The declaration of kiv.pxldeploy: the deployment server a designer holds and the client of
// the deployment tool, with the four shared services of their exchange.

#include "kiv.pxldeploy/deployclientimpl.h"
#include "kiv.pxldeploy/deployids.h"
#include "kiv.pxldeploy/deployserverimpl.h"
#include "kiv/kit/entry.h"
#include "kiv/tasks/runlater.h"
#include "kiv/tasks/task.h"

namespace kiv::pxldeploy {

namespace {

// Signals and the designers' calls run on the run-later queue's thread; a peer's plain remote
// call reaches a procedure on the remote-call pool, which takes it over to that thread.
bool onRunLaterThread() {
    return RunLaterManager::instance().isOwnerThread() || isServingRemoteCall();
}

void declareBundle(kit::BundleBuilder& bundle) {
    bundle.name("kiv.pxldeploy");
    bundle.threadGate(&onRunLaterThread);
    bundle.known({kTcpClientInterface, kTrayIconInterface, "kiv.net.TCPConnectStatue",
                  kConnectStatusSignal, "kiv.net.IConnectionIO", kServerStatusSignal});

    bundle.interface<IDeployClient>(IDeployClient::kInterfaceId)
        .procedure<&IDeployClient::start>("start", "#x")
        .procedure<&IDeployClient::finshed>("finshed", "")
        .procedure<&IDeployClient::setAccessToken>("setAccessToken", "#B")
        .procedure<&IDeployClient::receiveList>("receiveList", "#x")
        .procedure<&IDeployClient::receiveFiles>("receiveFiles", "#x #A")
        .procedure<&IDeployClient::setTargetFolder>("setTargetFolder", "#C")
        .procedure<&IDeployClient::getProgress>("getProgress", ")l )l )C )7");
    bundle.interface<IDeployServer>(IDeployServer::kInterfaceId)
        .procedure<&IDeployServer::setFileList>("setFileList", "#x")
        .procedure<&IDeployServer::connected>("connected", "")
        .procedure<&IDeployServer::onStart>("onStart", "!7 #x")
        .procedure<&IDeployServer::issueToken>("issueToken", ")B )l")
        .procedure<&IDeployServer::received>("received", "!l")
        .procedure<&IDeployServer::onDeployed>("onDeployed", "!7 #C")
        .procedure<&IDeployServer::setReporter>("setReporter", "!ZEkiv.IComponent")
        .procedure<&IDeployServer::revokeToken>("revokeToken", "");

    bundle.component<DeployClientImpl>(kClientClass)
        .implements<IDeployClient>()
        .procedure<&DeployClientImpl::setServerPort>("setServerPort", "#B")
        .procedure<&DeployClientImpl::setServerAddress>("setServerAddress", "#B")
        .procedure<&DeployClientImpl::abandon>("abandon", "#C")
        .procedure<&DeployClientImpl::awaitsDesigner>("awaitsDesigner", ")7")
        .rawSignalSlot("onConnectStatueChange", kConnectStatusSignal, kConnectStatusKey,
                       &DeployClientImpl::statusSlot)
        .plugSlot(kTrayIconSlot, kit::componentType(kTrayIconInterface), true);
    bundle.component<DeployServerImpl>(kServerClass)
        .implements<IDeployServer>()
        .procedure<&DeployServerImpl::endpoint>("endpoint", ")B )l")
        .rawSignalSlot("onConnectionStatus", kServerStatusSignal, kServerStatusKey,
                       &DeployServerImpl::connectionSlot)
        .signal(kPrepareDeployEndSignal, kPrepareDeployEndKey);
    bundle.signal(kPrepareDeployEndSignal, kPrepareDeployEndKey,
                  "a deployment client answered: success flag, URL-list record");
    // Sent by the designers' applications and projects from their deploy workers' reports.
    bundle.signal("kiv.pxldeploy.signal.deploy.processLog", "#C", "one line of a deployment's log");
    bundle.signal("kiv.pxldeploy.signal.deploy.processChanged", "!l",
                  "a deployment's progress in percent");

    bundle.remoteServices({kStartService, kFinshedService, kConnectedService, kOnStartService,
                           kReceiveListService, kReceiveFilesService, kReceivedService,
                           kOnDeployedService});
}

}  // namespace

}  // namespace kiv::pxldeploy

KIV_BUNDLE(kiv::pxldeploy::declareBundle)
