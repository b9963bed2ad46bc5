#include "kiv.pxldeploy/deployserverimpl.h"

#include "kiv.pxldeploy/deployendpoint.h"
#include "kiv.pxldeploy/deployids.h"
#include "kiv.pxldeploy/deploylog.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/component/procedurecall.h"
#include "kiv/component/variantio.h"
#include "kiv/data/variant.h"
#include "kiv/kit/frame.h"
#include "kiv/rmi/rmiservicetable.h"
#include "kiv/tasks/runlater.h"
#include "kiv/tasks/task.h"

namespace kiv::pxldeploy {

namespace {

constexpr const char* kServerSource = "DeployServerImpl";

void serverLog(const wchar_t* channel, int line, const std::string& text, float level = 3) {
    logDeployLine(channel, kServerSource, line, text, level);
}

}  // namespace

DeployServerImpl::DeployServerImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    m_tcpServer = createComponent(kTcpServerClass, nullptr);
    if (m_tcpServer.isValid()) {
        const data::Variant item(1);
        add_runlater(this, &item);
    } else {
        serverLog(kDesignerChannel, __LINE__, "DeployServerImpl:: m_tcpServer is not Valid.");
    }
    kit::publishService(kConnectedService, this, "connected");
    kit::publishService(kOnStartService, this, "onStart");
}

DeployServerImpl::~DeployServerImpl() {
    unregisterServiceFromRMI(this);
    if (m_tcpServer.isValid()) callProcedure(m_tcpServer.component(), "stop");
    m_tcpServer.release();
    runtimeData().release();
}

// The server listens from the first issueToken on, behind that token only (arm).
RESULT DeployServerImpl::onRunLater(const std::list<data::Variant>&) {
    serverLog(kDesignerChannel, __LINE__, "DeployServerImpl:: onRunLater m_tcpServer start.");
    return RESULT_OK;
}

int DeployServerImpl::arm(std::string& token) {
    IComponent* server = m_tcpServer.component();
    if (server == nullptr) return -1;
    callProcedure(server, "stop");
    data::Record poolValue;
    poolValue.setValueByName("_io_service_pool_size", kServerPoolSize);
    server->setProperty("IOService_PoolSize", poolValue, Order());
    data::Record portValue;
    portValue.setValueByName("_port", static_cast<unsigned short>(configuredPort()));
    server->setProperty("Port", portValue, Order());
    token = newAccessToken();
    data::Record gate;
    gate.setValueByName("_accessToken", token);
    gate.setValueByName("_oneTime", true);
    server->setProperty("AccessToken", gate, Order());
    unsigned short port = 0;
    if (callProcedure(server, "start") != RESULT_OK ||
        callProcedure(server, "getPort", port) != RESULT_OK) {
        token.clear();
        serverLog(kServerChannel, __LINE__,
                  "deploy server cannot listen on port " + std::to_string(configuredPort()), 1);
        return -1;
    }
    return port;
}

RESULT DeployServerImpl::setFileList(const data::Record& fileList) {
    m_fileList.copyFrom(fileList, true);
    return RESULT_OK;
}

RESULT DeployServerImpl::issueToken(std::string& token, int& port) {
    std::string fresh;
    const int bound = arm(fresh);
    if (bound < 0) return RESULT_NONE;
    token = fresh;
    port = bound;
    return RESULT_OK;
}

RESULT DeployServerImpl::connected() {
    serverLog(kServerChannel, __LINE__, "connected.");
    IComponent* session = getCurrentRMISession();
    m_session.assign(session);
    if (session != nullptr) {
        const RMITaskRunLater task(session, kStartService, BusinessObject(), std::string(), false);
        data::Record list;
        list.copyFrom(m_fileList, true);
        asyncall(task, VariantIO(list));
        serverLog(kServerChannel, __LINE__, "call DeployClient.start.");
    }
    return RESULT_OK;
}

RESULT DeployServerImpl::onStart(bool success, const data::Record& urls) {
    IComponent* session = m_session.get();
    if (session == nullptr || session != getCurrentRMISession()) {
        serverLog(kServerChannel, __LINE__, "onStart refused: not the connected session.", 1);
        return RESULT_NONE;
    }
    serverLog(kServerChannel, __LINE__, "onStart receive file list.");
    serverLog(kServerChannel, __LINE__,
              success ? "get file list success." : "get file list failed.");
    bool flag = success;
    data::Record copy;
    copy.copyFrom(urls, true);
    // The signal's slots may release this server: nothing of it is used afterwards.
    ComponentWeakHandle kept;
    kept.copyFrom(m_session);
    void* args[] = {ProcArgs::countSlot(2), &flag, &copy};
    runtimeData().sendEvent(EventId(kPrepareDeployEndSignal, kPrepareDeployEndKey), args);
    if (IComponent* still = kept.get()) {
        const RMITaskRunLater task(still, kFinshedService, BusinessObject(), std::string(), true);
        asyncall(task);
        serverLog(kServerChannel, __LINE__, "call DeployClient.finshed.");
    }
    return RESULT_OK;
}

}  // namespace kiv::pxldeploy
