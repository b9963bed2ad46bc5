#include "kiv.pxldeploy/deployserverimpl.h"

#include <memory>

#include "kiv.pxldeploy/deployendpoint.h"
#include "kiv.pxldeploy/deployids.h"
#include "kiv.pxldeploy/deploylog.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/componentuse.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/component/procedurecall.h"
#include "kiv/component/variantio.h"
#include "kiv/data/variant.h"
#include "kiv/kit/frame.h"
#include "kiv/log/log.h"
#include "kiv/rmi/rmiservicetable.h"
#include "kiv/tasks/runlater.h"
#include "kiv/tasks/task.h"

namespace kiv::pxldeploy {

namespace {

constexpr const char* kServerSource = "DeployServerImpl";

void serverLog(const wchar_t* channel, int line, const std::string& text, float level = 3) {
    logDeployLine(channel, kServerSource, line, text, level);
}

using SharedSession = std::shared_ptr<ComponentWeakHandle>;

SharedSession shareSession() {
    return std::make_shared<ComponentWeakHandle>(getCurrentRMISessionHandle());
}

void sendTo(IComponent* session, const char* service) {
    const RMITaskRunLater task(session, service, BusinessObject(), std::string(), true);
    asyncall(task);
}

// A size for the user: kilobytes (a started one counts, so that a few small files do not show
// as nothing) below a megabyte, megabytes to a tenth from there.
std::wstring sizeText(std::uint64_t bytes) {
    const std::uint64_t kilobytes = (bytes + 1023) >> 10;
    if (kilobytes < 1024) return std::to_wstring(kilobytes) + L" KB";
    const std::uint64_t tenths = (bytes * 10 + (1 << 19)) >> 20;
    return std::to_wstring(tenths / 10) + L"." + std::to_wstring(tenths % 10) + L" MB";
}

}  // namespace

DeployServerImpl::DeployServerImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    m_tcpServer = createComponent(kTcpServerClass, nullptr);
    if (m_tcpServer.isValid()) {
        connectSignal(m_tcpServer.component(), EventId(kServerStatusSignal, kServerStatusKey), this,
                      "onConnectionStatus", false);
        const data::Variant item(1);
        add_runlater(this, &item);
    } else {
        serverLog(kDesignerChannel, __LINE__, "DeployServerImpl:: m_tcpServer is not Valid.");
    }
    kit::publishService(kConnectedService, this, "connected");
    kit::publishService(kOnStartService, this, "onStart");
    kit::publishService(kReceivedService, this, "received");
    kit::publishService(kOnDeployedService, this, "onDeployed");
}

DeployServerImpl::~DeployServerImpl() {
    unregisterServiceFromRMI(this);
    endTransport();
    runtimeData().release();
}

void DeployServerImpl::release() {
    endTransport();
    IComponent::release();
}

void DeployServerImpl::endTransport() {
    // The server's release stops it and joins its threads before it returns.
    m_tcpServer.release();
}

// The server listens from the first issueToken on, behind that token only (arm); later items
// run the remote calls taken on another thread.
RESULT DeployServerImpl::onRunLater(const std::list<data::Variant>& items) {
    for (const data::Variant& item : items) {
        if (item.type() == type::TYPE_INT32 && item.toInt32() == RemoteCallQueue::kRunItem) {
            calls_.runQueued(this);
            return RESULT_OK;
        }
    }
    return RESULT_OK;
}

int DeployServerImpl::arm(std::string& token) {
    IComponent* server = m_tcpServer.component();
    if (server == nullptr) return -1;
    sessionOpen_ = false;  // the restart ends a session still open: the designer moved on
    callProcedure(server, "stop");
    data::Record poolValue;
    poolValue.setValueByName("_io_service_pool_size", kServerPoolSize);
    server->setProperty("IOService_PoolSize", poolValue, Order());
    const int wanted = listeningPort();
    data::Record portValue;
    portValue.setValueByName("_port", static_cast<unsigned short>(wanted));
    server->setProperty("Port", portValue, Order());
    data::Record addressValue;
    addressValue.setValueByName("_bindAddress", configuredAddress());
    server->setProperty("BindAddress", addressValue, Order());
    token = newAccessToken();
    data::Record gate;
    gate.setValueByName("_accessToken", token);
    gate.setValueByName("_oneTime", true);
    server->setProperty("AccessToken", gate, Order());
    unsigned short port = 0;
    if (callProcedure(server, "start") != RESULT_OK ||
        callProcedure(server, "getPort", port) != RESULT_OK) {
        token.clear();
        stopListening();
        awaiting_ = false;
        report(wanted == 0 ? std::wstring(L"发布服务无法监听，未能发布")
                           : L"发布服务无法在端口 " + std::to_wstring(wanted) +
                                 L" 监听（该端口可能已被另一个设计器占用），未能发布",
               1);
        return -1;
    }
    awaiting_ = true;
    admitted_.reset();
    listening_ = true;
    return port;
}

void DeployServerImpl::stopListening() {
    listening_ = false;
    if (IComponent* server = m_tcpServer.component()) callProcedure(server, "stop");
}

RESULT DeployServerImpl::setFileList(const data::Record& fileList) {
    m_fileList.copyFrom(fileList, true);
    const data::Record& files = fileList.const_at(kDeployFilesList);
    transfer_ = files.isValid();
    deployFiles_.clear();
    if (transfer_) {
        deployFiles_.copyFrom(files, true);
        // The tool loads drawings; where the designer's files lie is not its business.
        for (unsigned int i = m_fileList.count(); i-- > 0;) {
            if (m_fileList.const_at(i).keyword() == kDeployFilesList) m_fileList.remove(i);
        }
    }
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

RESULT DeployServerImpl::endpoint(std::string& address, int& port) {
    address = localToolAddress();
    port = listeningPort();
    return RESULT_OK;
}

RESULT DeployServerImpl::setReporter(IComponent* reporter) {
    reporter_.assign(reporter);
    return RESULT_OK;
}

RESULT DeployServerImpl::connected() {
    const SharedSession session = shareSession();
    return calls_.runOrQueue(this, [this, session] {
        const ComponentUse use(*session);
        return connectedFrom(use.get());
    });
}

RESULT DeployServerImpl::onStart(bool success, const data::Record& urls) {
    const SharedSession session = shareSession();
    auto copy = std::make_shared<data::Record>();
    copy->copyFrom(urls, true);
    return calls_.runOrQueue(
        this, [this, session, success, copy] { return onStartFrom(*session, success, *copy); });
}

RESULT DeployServerImpl::received(int filesDone) {
    const SharedSession session = shareSession();
    return calls_.runOrQueue(this, [this, session, filesDone] {
        const ComponentUse use(*session);
        return receivedFrom(use.get(), filesDone);
    });
}

RESULT DeployServerImpl::onDeployed(bool success, const std::wstring& text) {
    const SharedSession session = shareSession();
    return calls_.runOrQueue(this, [this, session, success, text] {
        const ComponentUse use(*session);
        return onDeployedFrom(use.get(), success, text);
    });
}

RESULT DeployServerImpl::connectedFrom(IComponent* session) {
    m_session.assign(session);
    sessionOpen_ = session != nullptr;
    if (sessionOpen_) {
        awaiting_ = false;
        admitted_.reset();
    }
    transferring_ = false;
    if (session != nullptr) {
        const RMITaskRunLater task(session, kStartService, BusinessObject(), std::string(), false);
        data::Record list;
        list.copyFrom(m_fileList, true);
        asyncall(task, VariantIO(list));
        if (transfer_) report(L"发布工具已连接，正在检查画面引用的文件");
    }
    return RESULT_OK;
}

RESULT DeployServerImpl::onStartFrom(const ComponentWeakHandle& session, bool success,
                                     const data::Record& urls) {
    {
        const ComponentUse use(session);
        if (use.get() == nullptr || use.get() != m_session.get()) {
            serverLog(kServerChannel, __LINE__, "onStart refused: not the connected session.", 1);
            return RESULT_NONE;
        }
    }
    if (!success)
        serverLog(kServerChannel, __LINE__, "the deployment tool could not list the files", 1);
    bool flag = success;
    data::Record copy;
    copy.copyFrom(urls, true);
    // The signal's slots may release this server: only what is still alive is used afterwards.
    // No use of the session is held across them (a release of the server may wait for the
    // session's thread).
    ComponentWeakHandle kept;
    kept.copyFrom(m_session);
    ComponentWeakHandle self(this);
    signalPrepareEnd(flag, copy);
    const ComponentUse use(kept);
    IComponent* still = use.get();
    if (still == nullptr) return RESULT_OK;
    if (self.get() != nullptr && transfer_) {
        startTransfer(still, success, copy);
    } else {
        if (self.get() != nullptr) sessionOpen_ = false;
        sendTo(still, kFinshedService);
    }
    return RESULT_OK;
}

void DeployServerImpl::signalPrepareEnd(bool success, data::Record& urls) {
    void* args[] = {ProcArgs::countSlot(2), &success, &urls};
    runtimeData().sendEvent(EventId(kPrepareDeployEndSignal, kPrepareDeployEndKey), args);
}

void DeployServerImpl::startTransfer(IComponent* session, bool success, const data::Record& urls) {
    std::wstring error;
    if (!success) {
        endSession(session, L"发布失败：有画面或它引用的文件未能加载，详见发布工具的日志");
        return;
    }
    if (!plan_.build(deployFiles_, urls, error)) {
        endSession(session, L"发布失败：" + error);
        return;
    }
    report(L"开始发布 " + std::to_wstring(plan_.fileCount()) + L" 个文件（" +
           sizeText(plan_.totalBytes()) + L"）");
    reportProgress(0);
    data::Record manifest;
    plan_.manifest(manifest);
    const RMITaskRunLater task(session, kReceiveListService, BusinessObject(), std::string(), true);
    asyncall(task, VariantIO(manifest));
    transferring_ = true;
    batchesSent_ = batchesAnswered_ = 0;
    sendBatches(session);
}

void DeployServerImpl::sendBatches(IComponent* session) {
    while (transferring_ && batchesSent_ - batchesAnswered_ < kWindow) {
        data::Record index;
        std::wstring error;
        if (!plan_.nextBatch(index, batch_, error)) {
            if (error.empty()) return;  // all sent: the tool reports when it has written them
            endSession(session, L"发布失败：" + error);
            return;
        }
        const RMITaskRunLater task(session, kReceiveFilesService, BusinessObject(), std::string(),
                                   true);
        if (asyncall(task, VariantIO(index), VariantIO(batch_)) != RESULT_OK) {
            closeSession(L"发布失败：连接已断开");
            return;
        }
        ++batchesSent_;
    }
}

RESULT DeployServerImpl::receivedFrom(IComponent* session, int filesDone) {
    if (!transferring_ || session == nullptr || session != m_session.get()) return RESULT_NONE;
    ++batchesAnswered_;
    const std::size_t total = plan_.fileCount();
    if (total > 0 && filesDone >= 0) {
        reportProgress(static_cast<int>(
            std::min<std::size_t>(100, static_cast<std::size_t>(filesDone) * 100 / total)));
    }
    sendBatches(session);
    return RESULT_OK;
}

RESULT DeployServerImpl::onDeployedFrom(IComponent* session, bool success,
                                        const std::wstring& text) {
    if (!sessionOpen_ || session == nullptr || session != m_session.get()) return RESULT_NONE;
    endSession(session, text.empty() ? std::wstring(success ? L"发布成功" : L"发布失败") : text);
    return RESULT_OK;
}

void DeployServerImpl::endSession(IComponent* session, const std::wstring& text) {
    closeSession(text);
    sendTo(session, kFinshedService);
}

RESULT DeployServerImpl::connectionSlot(IComponent* component, void** args) {
    auto* server = dynamic_cast<DeployServerImpl*>(component);
    if (server == nullptr || args == nullptr || ProcArgs::countOf(args) != 2 ||
        args[1] == nullptr || args[2] == nullptr) {
        return RESULT_NONE;
    }
    const int state = *static_cast<const int*>(args[2]);
    const SharedSession connection =
        std::make_shared<ComponentWeakHandle>(*static_cast<IComponent* const*>(args[1]));
    if (state == 3) {
        return server->calls_.runOrQueue(
            server, [server, connection] { return server->connectionAdmitted(*connection); });
    }
    // A peer's plain calls taken before the close (its result among them) run first, while the
    // connection is still there to name their session.
    if (RunLaterManager::instance().isOwnerThread()) {
        const ComponentWeakHandle alive(server);
        server->calls_.runQueued(server);
        if (alive.get() == nullptr) return RESULT_OK;
    }
    return server->calls_.runOrQueue(
        server, [server, connection] { return server->connectionClosed(*connection); });
}

RESULT DeployServerImpl::connectionAdmitted(const ComponentWeakHandle& connection) {
    if (!awaiting_) return RESULT_NONE;
    admitted_.adopt(connection.ref());
    return RESULT_OK;
}

RESULT DeployServerImpl::revokeToken() {
    if (awaiting_) report(L"发布工具未能启动，未能发布", 1);
    giveUpToken();
    return RESULT_OK;
}

void DeployServerImpl::giveUpToken() {
    awaiting_ = false;
    admitted_.reset();
    if (listening_ && !sessionOpen_) stopListening();
}

RESULT DeployServerImpl::connectionClosed(const ComponentWeakHandle& connection) {
    bool session = false;
    bool spent = false;
    {
        const ComponentUse use(connection);
        session = use.get() != nullptr && use.get() == m_session.get();
        spent =
            awaiting_ && !session && !admitted_.isEmpty() && connection.ref() == admitted_.ref();
    }
    const bool failed = (session && sessionOpen_) || spent;
    if (failed) closeSession(L"发布失败：发布工具已断开连接");
    if (spent) {
        // Its token is spent and nobody else can come in: as for a gone session.
        giveUpToken();
    } else {
        // The session's tool is gone and no token waits for another: the port is given back.
        // (A connection already released cannot be told apart; after the session's end only
        // its own was admitted.)
        const bool gone = session || connection.get() == nullptr;
        if (gone && listening_ && !sessionOpen_ && !awaiting_) stopListening();
    }
    // Without a transfer the designer waits for the tool's answer, which will not come now. Sent
    // last: its slots may release this server.
    if (failed && !transfer_) {
        data::Record none;
        signalPrepareEnd(false, none);
    }
    return session ? RESULT_OK : RESULT_NONE;
}

void DeployServerImpl::closeSession(const std::wstring& text) {
    report(text);
    sessionOpen_ = false;
    transferring_ = false;
    batch_.clear();
    reportProgress(100);
}

void DeployServerImpl::report(const std::wstring& text, float level) {
    logWriteRecord(kServerChannel, text, level, false);
    IComponent* reporter = reporter_.get();
    if (reporter == nullptr) return;
    data::Record message("msg");
    message.setValueByName("value", text, true);
    RunLaterManager::instance().add(reporter, data::Variant(message));
}

void DeployServerImpl::reportProgress(int percent) {
    IComponent* reporter = reporter_.get();
    if (reporter == nullptr) return;
    data::Record progress("process");
    progress.setValueByName("value", percent, true);
    RunLaterManager::instance().add(reporter, data::Variant(progress));
}

}  // namespace kiv::pxldeploy
