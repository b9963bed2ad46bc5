#pragma once
// kiv::pxldeploy::IDeployClient ("kiv.pxldeploy.IDeployClient"): the deployment tool's end. It
// connects back to the designer's server with the token the tool gives it, loads the listed
// drawings and answers the resource URLs they depend on; when the designer then sends files it
// writes them into its target folder (DeployReceiver) and answers the result. The slot order is
// part of the interface.

#include <string>

#include "kiv/base/bytearray.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"
#include "kiv/data/record.h"

namespace kiv::pxldeploy {

class IDeployClient : public BasicComponent {
public:
    KIV_INTERFACE(IDeployClient, "kiv.pxldeploy.IDeployClient")

    virtual bool setTrayIcon(IComponent* trayIcon) = 0;
    virtual bool clearTrayIcon() = 0;
    // Served remotely: the file lists to load.
    virtual RESULT start(const data::Record& fileList) = 0;
    // Served remotely: the server dismisses the client.
    virtual RESULT finshed() = 0;
    // The one-time token of the designer's server; without one the client connects nowhere.
    virtual RESULT setAccessToken(const std::string& token) = 0;
    // Served remotely: the files that follow, each with its path below the target and size.
    virtual RESULT receiveList(const data::Record& manifest) = 0;
    // Served remotely: one batch of chunks of those files.
    virtual RESULT receiveFiles(const data::Record& index, const ByteArray& bytes) = 0;
    // The folder the files go into (an absolute path).
    virtual RESULT setTargetFolder(const std::wstring& folder) = 0;
    // The files written and announced, the text for the user, and whether the run has ended.
    virtual RESULT getProgress(int& done, int& total, std::wstring& text, bool& ended) = 0;
};

}  // namespace kiv::pxldeploy
