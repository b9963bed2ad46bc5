#pragma once
// kiv::pxldeploy::IDeployClient ("kiv.pxldeploy.IDeployClient"): the deployment tool's end. It
// connects back to the designer's server with the token the tool gives it, loads the listed
// drawings and answers the resource URLs they depend on. The slot order is part of the
// interface.

#include <string>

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
};

}  // namespace kiv::pxldeploy
