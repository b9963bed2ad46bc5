#include "kiv.pxldeploy/deployclientimpl.h"

#include <list>

#include "kiv.pxldeploy/deployendpoint.h"
#include "kiv.pxldeploy/deployids.h"
#include "kiv.pxldeploy/deploylog.h"
#include "kiv.pxldeploy/filelistroots.h"
#include "kiv/base/codepage.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/component/procedurecall.h"
#include "kiv/component/variantio.h"
#include "kiv/data/variant.h"
#include "kiv/kit/frame.h"
#include "kiv/rmi/rmiservicetable.h"
#include "kiv/runtime/quitrequest.h"
#include "kiv/tasks/runlater.h"
#include "kiv/tasks/task.h"
#include "kx/base/resource.h"
#include "kx/base/urlrecord.h"
#include "kx/data/data.h"
#include "kx/model/model.h"

namespace kiv::pxldeploy {

namespace {

constexpr const char* kClientSource = "DeployClientImpl";
// Run-later items: the first turn connects, later ones run the queued deployments.
constexpr int kRunItem = 0;
constexpr int kConnectItem = 1;
constexpr int kStatusItem = 2;

void clientLog(int line, const std::string& text, float level = 3) {
    logDeployLine(kClientChannel, kClientSource, line, text, level);
}

// A text the user is shown, for the log as well.
void clientLog(int line, const std::wstring& text, float level) {
    std::string utf8;
    unicodeToUtf8(text, utf8);
    clientLog(line, utf8, level);
}

std::string narrow(const std::wstring& text) {
    return toString(text);
}

// The entry's "url" when it is held as wide text; empty otherwise.
std::wstring entryUrl(const data::Record& entry) {
    const data::Variant& value = entry.getValueByName(kUrlKey);
    return value.type() == type::TYPE_WSTR ? value.toWString() : std::wstring();
}

}  // namespace

DeployClientImpl::DeployClientImpl(MetaObject* meta, IComponent* parent)
    : trayIcon(kTrayIconSlot, this),
      port_(std::to_string(configuredPort())),
      address_(kLocalAddress),
      target_(configuredTarget()) {
    plugs_.slot(trayIcon, kTrayIconInterface);
    runtimeData().create(meta, this, parent, true);
    kit::publishService(kStartService, this, "start");
    kit::publishService(kFinshedService, this, "finshed");
    kit::publishService(kReceiveListService, this, "receiveList");
    kit::publishService(kReceiveFilesService, this, "receiveFiles");
    m_tcpClient = createComponent(kTcpClientClass, nullptr);
    if (m_tcpClient.isValid()) {
        // Called on the transport's thread: reportStatus takes it over to this one.
        connectSignal(m_tcpClient.component(), EventId(kConnectStatusSignal, kConnectStatusKey),
                      this, "onConnectStatueChange", false);
    }
    const data::Variant item(kConnectItem);
    add_runlater(this, &item);
}

DeployClientImpl::~DeployClientImpl() {
    unregisterServiceFromRMI(this);
    plugs_.unplugAll();
    endTransport();
    runtimeData().release();
}

void DeployClientImpl::release() {
    endTransport();
    IComponent::release();
}

void DeployClientImpl::endTransport() {
    // The client's release shuts its door to this component, waiting for a call under way.
    m_tcpClient.release();
}

bool DeployClientImpl::installPlugToSlot(const std::string& slotName, IComponent* plug) {
    return slotName == kTrayIconSlot && setTrayIcon(plug) && trayIcon.component() != nullptr;
}

bool DeployClientImpl::setTrayIcon(IComponent* tray) {
    trayIcon.unplug();
    plugs_.install(kTrayIconSlot, tray);
    return true;
}

bool DeployClientImpl::clearTrayIcon() {
    trayIcon.unplug();
    return true;
}

RESULT DeployClientImpl::setAccessToken(const std::string& token) {
    token_ = token;
    return RESULT_OK;
}

RESULT DeployClientImpl::setServerPort(const std::string& port) {
    if (port.empty() || port.size() > 5 ||
        port.find_first_not_of("0123456789") != std::string::npos) {
        return RESULT_NONE;
    }
    port_ = port;
    return RESULT_OK;
}

RESULT DeployClientImpl::setServerAddress(const std::string& address) {
    if (address.empty() || address.size() > 255 ||
        address.find_first_of(" \t\r\n/") != std::string::npos) {
        return RESULT_NONE;
    }
    address_ = address;
    return RESULT_OK;
}

RESULT DeployClientImpl::setTargetFolder(const std::wstring& folder) {
    if (folder.empty() || folder.front() != L'/' || receiver_ != nullptr) return RESULT_NONE;
    target_ = folder;
    return RESULT_OK;
}

RESULT DeployClientImpl::getProgress(int& done, int& total, std::wstring& text, bool& ended) {
    done = receiver_ ? static_cast<int>(receiver_->filesDone()) : 0;
    total = receiver_ ? static_cast<int>(receiver_->fileCount()) : 0;
    text = state_;
    ended = ended_;
    return RESULT_OK;
}

void DeployClientImpl::showState(const std::wstring& text) {
    state_ = text;
    if (IComponent* tray = trayIcon.component()) {
        std::wstring tip = L"pxl发布工具：" + text;
        callProcedure(tray, "setToolTip", tip);
    }
}

RESULT DeployClientImpl::receiveList(const data::Record& manifest) {
    if (RunLaterManager::instance().isOwnerThread()) return receiveListNow(manifest);
    auto copy = std::make_shared<data::Record>();
    copy->copyFrom(manifest, true);
    return calls_.runOrQueue(this, [this, copy] { return receiveListNow(*copy); });
}

RESULT DeployClientImpl::receiveFiles(const data::Record& index, const ByteArray& bytes) {
    if (RunLaterManager::instance().isOwnerThread()) return receiveFilesNow(index, bytes);
    auto chunks = std::make_shared<data::Record>();
    chunks->copyFrom(index, true);
    auto data = std::make_shared<ByteArray>(bytes);
    return calls_.runOrQueue(this,
                             [this, chunks, data] { return receiveFilesNow(*chunks, *data); });
}

RESULT DeployClientImpl::receiveListNow(const data::Record& manifest) {
    if (receiver_ != nullptr || ended_) return RESULT_NONE;
    receiver_ = std::make_unique<DeployReceiver>(target_);
    std::wstring error;
    if (!receiver_->accept(manifest, error)) {
        endTransfer(false, L"发布被拒绝：" + error);
        return RESULT_NONE;
    }
    showState(L"正在接收文件 0/" + std::to_wstring(receiver_->fileCount()));
    if (receiver_->complete()) {
        endTransfer(true, L"发布成功：" + std::to_wstring(receiver_->fileCount()) +
                              L" 个文件已写入 " + target_);
    }
    return RESULT_OK;
}

RESULT DeployClientImpl::receiveFilesNow(const data::Record& index, const ByteArray& bytes) {
    if (receiver_ == nullptr || ended_) return RESULT_NONE;
    std::wstring error;
    if (!receiver_->write(index, bytes, error)) {
        endTransfer(false, L"发布失败：" + error);
        return RESULT_NONE;
    }
    const int done = static_cast<int>(receiver_->filesDone());
    showState(L"正在接收文件 " + std::to_wstring(done) + L"/" +
              std::to_wstring(receiver_->fileCount()));
    if (m_rmiIO.isValid()) {
        const RMITaskRunLater task(m_rmiIO.component(), kReceivedService, BusinessObject(),
                                   std::string(), true);
        asyncall(task, VariantIO(done));
    }
    if (receiver_->complete()) {
        endTransfer(true, L"发布成功：" + std::to_wstring(receiver_->fileCount()) +
                              L" 个文件已写入 " + target_);
    }
    return RESULT_OK;
}

void DeployClientImpl::endTransfer(bool success, const std::wstring& text) {
    ended_ = true;
    showState(text);
    clientLog(__LINE__, text, success ? 3 : 1);
    if (IComponent* tray = trayIcon.component()) {
        std::wstring title = L"pxl发布工具";
        std::wstring message = text;
        int milliseconds = 5000;
        callProcedure(tray, "showMessage", title, message, milliseconds);
    }
    sendResult(success, text);
}

bool DeployClientImpl::sendResult(bool success, const std::wstring& text) {
    if (!m_rmiIO.isValid()) return false;
    const RMITaskRunLater task(m_rmiIO.component(), kOnDeployedService, BusinessObject(),
                               std::string(), true);
    return asyncall(task, VariantIO(success), VariantIO(text)) == RESULT_OK;
}

RESULT DeployClientImpl::abandon(const std::wstring& how) {
    if (ended_) return RESULT_NONE;
    ended_ = true;
    abandoned_ = true;
    runs_.clear();
    const std::wstring reached = receiver_ != nullptr && receiver_->accepted()
                                     ? L"已写入 " + std::to_wstring(receiver_->filesDone()) + L"/" +
                                           std::to_wstring(receiver_->fileCount()) + L" 个文件"
                                     : std::wstring(L"尚未接收文件");
    const std::wstring text = L"发布已中止：" + how + L"，" + reached;
    showState(text);
    clientLog(__LINE__, text, 3);
    // A signal stops the transport before the tool gets here: nothing goes out then.
    if (!connected_ || isQuitRequested()) return RESULT_OK;
    awaitsDesigner_ = sendResult(false, text);
    return RESULT_OK;
}

RESULT DeployClientImpl::awaitsDesigner(bool& waiting) {
    waiting = awaitsDesigner_;
    return RESULT_OK;
}

void DeployClientImpl::quitTray() {
    if (IComponent* tray = trayIcon.component()) callProcedure(tray, "close");
}

void DeployClientImpl::connectToServer() {
    if (ended_) return;  // abandoned before its first turn
    IComponent* client = m_tcpClient.component();
    if (token_.empty() || client == nullptr) {
        clientLog(__LINE__, "no access token or no TCP client: nothing to connect to.", 1);
        ended_ = true;
        quitTray();
        return;
    }
    data::Record gate;
    gate.setValueByName("_accessToken", token_);
    client->setProperty("AccessToken", gate, Order());
    token_.clear();
    std::string address = address_;
    std::string port = port_;
    const std::wstring connecting =
        L"正在连接设计器 " + toWString(address_) + L":" + toWString(port_);
    showState(connecting);
    clientLog(__LINE__, connecting + L"，发布文件夹 " + target_, 3);
    callProcedure(client, "connect", address, port);
}

RESULT DeployClientImpl::onConnectStatueChange(IComponent*, const std::string&, const std::string&,
                                               int state) {
    connected_ = state == 3;
    if (state == 3) {
        m_rmiIO.____attach(kRmiFeature, m_tcpClient.component());
        if (m_rmiIO.isValid()) {
            const RMITaskRunLater task(m_rmiIO.component(), kConnectedService, BusinessObject(),
                                       std::string(), true);
            asyncall(task);
        }
    } else {
        awaitsDesigner_ = false;
        // Closed as the program quits (a signal stops the transport): the tool's own end,
        // which abandon logs.
        if (isQuitRequested()) {
            quitTray();
            return RESULT_OK;
        }
        if (!ended_) {
            const std::wstring text = receiver_ ? L"发布失败：连接已断开" : L"无法连接设计器";
            showState(text);
            clientLog(__LINE__, text, 1);
        }
        ended_ = true;
        quitTray();
    }
    return RESULT_OK;
}

void DeployClientImpl::reportStatus(int state) {
    {
        std::lock_guard<std::mutex> hold(statusLock_);
        statuses_.push_back(state);
    }
    const data::Variant item(kStatusItem);
    add_runlater(this, &item);
}

RESULT DeployClientImpl::statusSlot(IComponent* component, void** args) {
    auto* client = dynamic_cast<DeployClientImpl*>(component);
    if (client == nullptr || args == nullptr || ProcArgs::countOf(args) != 4 ||
        args[4] == nullptr) {
        return RESULT_NONE;
    }
    client->reportStatus(*static_cast<const int*>(args[4]));
    return RESULT_OK;
}

RESULT DeployClientImpl::start(const data::Record& fileList) {
    if (!RunLaterManager::instance().isOwnerThread()) {
        auto copy = std::make_shared<data::Record>();
        copy->copyFrom(fileList, true);
        return calls_.runOrQueue(this, [this, copy] { return start(*copy); });
    }
    if (abandoned_) return RESULT_NONE;
    showState(L"正在检查画面引用的文件");
    m_fileList.copyFrom(fileList, true);
    runs_.emplace_back();
    runs_.back().copyFrom(fileList, true);
    const data::Variant item(kRunItem);
    add_runlater(this, &item);
    return RESULT_OK;
}

RESULT DeployClientImpl::finshed() {
    if (!RunLaterManager::instance().isOwnerThread()) {
        return calls_.runOrQueue(this, [this] { return finshed(); });
    }
    if (!ended_) {
        const std::wstring text = L"发布结束";
        showState(text);
        clientLog(__LINE__, text, 3);
    }
    ended_ = true;
    awaitsDesigner_ = false;
    quitTray();
    return RESULT_OK;
}

RESULT DeployClientImpl::onRunLater(const std::list<data::Variant>& items) {
    for (const data::Variant& item : items) {
        if (item.type() != type::TYPE_INT32) continue;
        if (item.toInt32() == kConnectItem) connectToServer();
        if (item.toInt32() == RemoteCallQueue::kRunItem) calls_.runQueued(this);
    }
    std::deque<int> statuses;
    {
        std::lock_guard<std::mutex> hold(statusLock_);
        statuses.swap(statuses_);
    }
    for (int state : statuses) onConnectStatueChange(m_tcpClient.component(), {}, {}, state);
    // Equal items coalesce in the queue: every pending run is taken here.
    while (!runs_.empty()) {
        data::Record fileList;
        fileList.copyFrom(runs_.front(), true);
        runs_.pop_front();
        runDeployment(fileList);
    }
    return RESULT_OK;
}

void DeployClientImpl::runDeployment(const data::Record& fileList) {
    data::Record outgoing;
    m_loadedFiles.clear();
    kx::beginRecordResourceUrl();
    if (!kx::supportRecordResourceUrl()) return;
    bool success = loadKsuiFile(fileList);
    std::list<std::wstring> urls;
    std::list<std::wstring> failed;
    kx::endRecordResourceUrl(urls, failed);
    if (!failed.empty()) {
        success = false;
        for (const std::wstring& url : failed) {
            clientLog(__LINE__, "a file the drawings need cannot be read: " + narrow(url), 1);
        }
    } else {
        for (const std::wstring& url : urls) {
            if (url.empty()) continue;
            bool listed = false;
            for (const std::wstring& loaded : m_loadedFiles) listed = listed || loaded == url;
            if (!listed) outgoing.push(std::string()).setValueByName(kUrlKey, url);
        }
    }
    if (!m_rmiIO.isValid()) return;
    const RMITaskRunLater task(m_rmiIO.component(), kOnStartService, BusinessObject(),
                               std::string(), true);
    asyncall(task, VariantIO(success), VariantIO(outgoing));
}

bool DeployClientImpl::loadKsuiFile(const data::Record& fileList) {
    // The designer's project root is this tool's ":prj" as well.
    std::wstring projectRoot;
    if (fileList.getValueByName(kProjectRootKey, projectRoot) && !projectRoot.empty() &&
        projectRoot.front() == L'/') {
        kx::appendResourceAlias(L"prj", projectRoot);
    }
    const std::vector<std::wstring> roots = deployRoots(fileList);
    bool allLoaded = true;
    for (const char* listName : {kProjectFileList, kLibraryFileList}) {
        const data::Record& list = fileList.const_at(listName);
        if (!list.isValid()) continue;
        for (unsigned int i = 0; i < list.count(); ++i) {
            const std::wstring url = entryUrl(list.const_at(i));
            if (url.empty()) continue;
            m_loadedFiles.push_back(url);
            std::wstring path;
            if (!resolveListedFile(url, roots, path)) {
                allLoaded = false;
                clientLog(
                    __LINE__,
                    "refused: outside the library, system and project folders. url=" + narrow(url),
                    1);
                continue;
            }
            kx::Model model;
            // The graphics library reads drawings by alias URL only.
            std::wstring loadUrl = url;
            if (url.front() != L':' && kx::getPathAlias(path, loadUrl))
                m_loadedFiles.push_back(loadUrl);
            if (!model.load(loadUrl, kx::Data::none(), nullptr)) {
                allLoaded = false;
                std::wstring full;
                kx::getResourceUrl(url, full);
                clientLog(__LINE__,
                          "model load failed. url=" + narrow(url) + ", fullpath=" + narrow(full),
                          1);
            }
        }
    }
    return allLoaded;
}

}  // namespace kiv::pxldeploy
