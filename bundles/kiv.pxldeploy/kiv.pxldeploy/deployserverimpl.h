#pragma once
// "kiv.pxldeploy.DeployServer": held by a designer. From an issueToken until the session's
// connection closes it listens on 127.0.0.1 (or the configured address) and the configured port
// (else a free one) behind a one-time access token, hands the designer's
// file lists to the deployment client that connects with it, and passes the client's answer on
// as "kiv.pxldeploy.signal.deploy.prepareDeployEnd". When the list asks for a transfer it then
// sends the manifest and the files in batches, at most kWindow unanswered, and ends the session
// on the tool's result; a session whose connection closes before its end is reported failed
// (without a transfer, as a failed "prepareDeployEnd" too).
// Its procedures run on the thread of the run-later queue: a peer's plain
// remote call is taken there first (RemoteCallQueue).

#include <string>

#include "kiv.pxldeploy/ideployserver.h"
#include "kiv.pxldeploy/remotecallqueue.h"
#include "kiv.pxldeploy/transferplan.h"
#include "kiv/base/bytearray.h"
#include "kiv/component/component.h"
#include "kiv/component/eventslotweakhandle.h"

namespace kiv::pxldeploy {

class DeployServerImpl : public IDeployServer {
public:
    // Batches of at most 1 MiB without their "received": below the 8 MiB a connection may hold.
    static constexpr int kWindow = 6;

    DeployServerImpl(MetaObject* meta, IComponent* parent);
    ~DeployServerImpl() override;

    // Stops the transport first: its threads call connectionSlot until then.
    void release() override;

    RESULT onRunLater(const std::list<data::Variant>& items) override;

    RESULT setFileList(const data::Record& fileList) override;
    RESULT connected() override;
    RESULT onStart(bool success, const data::Record& urls) override;
    RESULT issueToken(std::string& token, int& port) override;
    RESULT received(int filesDone) override;
    RESULT onDeployed(bool success, const std::wstring& text) override;
    RESULT setReporter(IComponent* reporter) override;
    RESULT revokeToken() override;

    // Where the next issueToken listens, as the designer's own tool reaches it: the address
    // (localToolAddress) and the configured port, 0 when a free one is taken then.
    RESULT endpoint(std::string& address, int& port);

    // The slot of the TCP server's connection signal: reads the connection and its state and
    // hands them to connectionClosed on this component's thread.
    static RESULT connectionSlot(IComponent* component, void** args);

private:
    // Stops the server, joining its threads, and lets it go.
    void endTransport();
    // Restarts the TCP server behind a fresh token on the configured port, else a free one;
    // the bound port, or -1 when it cannot listen.
    int arm(std::string& token);
    // The waiting token is no more; without an open session the port goes back.
    void giveUpToken();
    // Gives the port back (and closes what is still connected).
    void stopListening();
    RESULT connectedFrom(IComponent* session);
    RESULT onStartFrom(const ComponentWeakHandle& session, bool success, const data::Record& urls);
    RESULT receivedFrom(IComponent* session, int filesDone);
    RESULT onDeployedFrom(IComponent* session, bool success, const std::wstring& text);
    // "prepareDeployEnd" to the designer; its slots may release this server.
    void signalPrepareEnd(bool success, data::Record& urls);
    // After the tool's answer: the manifest and the first batches, or the end of the session.
    void startTransfer(IComponent* session, bool success, const data::Record& urls);
    void sendBatches(IComponent* session);
    // Ends the session as closeSession does and tells the tool "finshed".
    void endSession(IComponent* session, const std::wstring& text);
    // A connection let in with the token: remembered until its tool says "connected".
    RESULT connectionAdmitted(const ComponentWeakHandle& connection);
    // A connection closed: when it is the session's and the session has not ended, or the
    // token's before its "connected", the designer hears that the tool went away.
    RESULT connectionClosed(const ComponentWeakHandle& connection);
    // Ends the session: the designer hears `text` and the end of the progress; no "finshed"
    // goes out (a session that lost its connection ends so).
    void closeSession(const std::wstring& text);
    void report(const std::wstring& text, float level = 3);
    void reportProgress(int percent);

    data::Record m_fileList;
    data::Record deployFiles_;
    bool transfer_ = false;
    ComponentWeakHandle m_session;  // the connection of the last "connected"
    bool sessionOpen_ = false;      // from "connected" until the session's end
    bool awaiting_ = false;         // from a token's issue until its tool connects
    ComponentWeakHandle admitted_;  // the connection let in with the awaited token
    bool listening_ = false;
    ComponentWeakHandle reporter_;
    Component m_tcpServer;
    TransferPlan plan_;
    // One batch block for the whole transfer (the call copies it into its message), freed at its
    // end.
    ByteArray batch_;
    bool transferring_ = false;
    int batchesSent_ = 0;
    int batchesAnswered_ = 0;
    RemoteCallQueue calls_;
};

}  // namespace kiv::pxldeploy
