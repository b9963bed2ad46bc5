#pragma once
// "kiv.pxldeploy.DeployServer": held by a designer. From the first issueToken it listens on
// 127.0.0.1 behind a one-time access token, hands the designer's file lists to the deployment
// client that connects with it, and passes the client's answer on as
// "kiv.pxldeploy.signal.deploy.prepareDeployEnd". Its procedures run on the thread of the
// run-later queue (the bundle's gate).

#include <string>

#include "kiv.pxldeploy/ideployserver.h"
#include "kiv/component/component.h"
#include "kiv/component/eventslotweakhandle.h"

namespace kiv::pxldeploy {

class DeployServerImpl : public IDeployServer {
public:
    DeployServerImpl(MetaObject* meta, IComponent* parent);
    ~DeployServerImpl() override;

    RESULT onRunLater(const std::list<data::Variant>& items) override;

    RESULT setFileList(const data::Record& fileList) override;
    RESULT connected() override;
    RESULT onStart(bool success, const data::Record& urls) override;
    RESULT issueToken(std::string& token, int& port) override;

private:
    // Restarts the TCP server behind a fresh token; the bound port, or -1 when it cannot listen.
    int arm(std::string& token);

    data::Record m_fileList;
    ComponentWeakHandle m_session;  // the connection of the last "connected"
    Component m_tcpServer;
};

}  // namespace kiv::pxldeploy
