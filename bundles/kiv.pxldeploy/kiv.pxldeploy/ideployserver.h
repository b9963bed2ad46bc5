#pragma once
// kiv::pxldeploy::IDeployServer ("kiv.pxldeploy.IDeployServer"): the designer's end of a
// deployment. The designer hands it the file lists, has it issue a one-time access token for
// the deployment tool, and hears the tool's answer as "kiv.pxldeploy.signal.deploy.
// prepareDeployEnd". A file list with a child "deployFiles" also sends those files (and the
// library files the tool found the drawings need) to the tool, which writes them into its
// target folder; the progress and the result reach the reporter as run-later records "msg" and
// "process". The slot order is part of the interface.

#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"
#include "kiv/data/record.h"

namespace kiv::pxldeploy {

class IDeployServer : public PassiveComponent {
public:
    KIV_INTERFACE(IDeployServer, "kiv.pxldeploy.IDeployServer")

    virtual RESULT setFileList(const data::Record& fileList) = 0;
    // Served remotely: the client of the current session is up.
    virtual RESULT connected() = 0;
    // Served remotely: the client's answer.
    virtual RESULT onStart(bool success, const data::Record& urls) = 0;
    // A fresh one-time token (the previous one revoked) and the port the server now listens on;
    // 0 when the server cannot listen.
    virtual RESULT issueToken(std::string& token, int& port) = 0;
    // Served remotely: the tool has written this many files of the transfer.
    virtual RESULT received(int filesDone) = 0;
    // Served remotely: the tool's result of the transfer, with its text for the user.
    virtual RESULT onDeployed(bool success, const std::wstring& text) = 0;
    // The component that hears the progress and the result (its run-later handler).
    virtual RESULT setReporter(IComponent* reporter) = 0;
    // The token waiting for its tool is revoked and, without an open session, the port given
    // back: the tool could not be started.
    virtual RESULT revokeToken() = 0;
};

}  // namespace kiv::pxldeploy
