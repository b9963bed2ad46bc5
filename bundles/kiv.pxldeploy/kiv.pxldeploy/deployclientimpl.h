#pragma once
// "kiv.pxldeploy.DeployClient": the deployment tool's worker. On its first run-later turn it
// connects to the designer's server on 127.0.0.1 with the token the tool gave it (without one
// it ends the tool); each "start" queues a run over its own copy of the file lists, which loads
// the drawings with resource-URL recording and answers "onStart". Files the designer sends then
// go into the target folder through a DeployReceiver, with "received" after each batch and
// "onDeployed" at the end. The tray icon ends the tool. Its procedures run on the thread of the
// run-later queue: a peer's plain remote call is taken there first (RemoteCallQueue).

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kiv.pxldeploy/deployreceiver.h"
#include "kiv.pxldeploy/ideployclient.h"
#include "kiv.pxldeploy/remotecallqueue.h"
#include "kiv/component/component.h"
#include "kiv/component/feature.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/plugtable.h"

namespace kiv::pxldeploy {

class DeployClientImpl : public kit::PlugsByTable<IDeployClient> {
public:
    DeployClientImpl(MetaObject* meta, IComponent* parent);
    ~DeployClientImpl() override;

    // Ends the transport first: its thread calls statusSlot until then.
    void release() override;
    bool installPlugToSlot(const std::string& slotName, IComponent* plug) override;
    RESULT onRunLater(const std::list<data::Variant>& items) override;
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }

    bool setTrayIcon(IComponent* trayIcon) override;
    bool clearTrayIcon() override;
    RESULT start(const data::Record& fileList) override;
    RESULT finshed() override;
    RESULT setAccessToken(const std::string& token) override;
    RESULT receiveList(const data::Record& manifest) override;
    RESULT receiveFiles(const data::Record& index, const ByteArray& bytes) override;
    RESULT setTargetFolder(const std::wstring& folder) override;
    RESULT getProgress(int& done, int& total, std::wstring& text, bool& ended) override;

    // The server's port text; the configured port until the tool sets one.
    RESULT setServerPort(const std::string& port);
    // The server's address (a host name or address); 127.0.0.1 until the tool sets one.
    RESULT setServerAddress(const std::string& address);
    // Ends a run that has no result yet, as the user or a signal ended the tool (`how` says
    // which): logs "发布已中止：<how>，…" with the files written of those announced, at the
    // level of a result, and while the connection stands and the program does not quit, sends
    // the text to the designer as a failed "onDeployed", which the designer answers with
    // "finshed". RESULT_NONE, and nothing done, when the run has its result already.
    RESULT abandon(const std::wstring& how);
    // Whether the designer's "finshed" is still awaited after abandon: true until it arrives
    // or the connection closes.
    RESULT awaitsDesigner(bool& waiting);
    RESULT onConnectStatueChange(IComponent* tcpClient, const std::string& address,
                                 const std::string& port, int state);
    // The slot of the transport's status signal, on the transport's thread: reads the state
    // and hands it to onConnectStatueChange on this component's thread.
    static RESULT statusSlot(IComponent* component, void** args);

    // The "url" texts of the current run's entries, in load order.
    const std::vector<std::wstring>& loadedFiles() const { return m_loadedFiles; }

private:
    // Stops the connection's status calls, waiting for one under way, and lets the client go.
    void endTransport();
    void connectToServer();
    void runDeployment(const data::Record& fileList);
    bool loadKsuiFile(const data::Record& fileList);
    void quitTray();
    void reportStatus(int state);
    RESULT receiveListNow(const data::Record& manifest);
    RESULT receiveFilesNow(const data::Record& index, const ByteArray& bytes);
    // Ends the transfer with the text for the user and tells the designer.
    void endTransfer(bool success, const std::wstring& text);
    // Sends the run's result to the designer as "onDeployed"; false when it cannot go out.
    bool sendResult(bool success, const std::wstring& text);
    void showState(const std::wstring& text);

    PlugSlotS<IComponent> trayIcon;
    Feature m_rmiIO;
    Component m_tcpClient;
    std::vector<std::wstring> m_loadedFiles;
    data::Record m_fileList;
    std::deque<data::Record> runs_;  // one copy per "start" not run yet
    std::string token_;
    std::string port_;
    std::string address_;
    std::wstring target_;
    std::unique_ptr<DeployReceiver> receiver_;
    std::wstring state_;
    bool ended_ = false;      // the run's result is logged
    bool abandoned_ = false;  // no more runs start
    bool connected_ = false;
    bool awaitsDesigner_ = false;
    RemoteCallQueue calls_;
    std::mutex statusLock_;
    std::deque<int> statuses_;  // reported by the transport, not handled yet
};

}  // namespace kiv::pxldeploy
