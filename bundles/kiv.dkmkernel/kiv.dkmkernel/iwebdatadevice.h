#pragma once
// The web data device: publishes frames as JSON over a websocket client and uploads finished
// storages to a web platform.

#include <string>

#include "kiv.dkmkernel/kernelids.h"
#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
class Record;
}
namespace kiv::dkmcommon {
class IFrame;
}

namespace kiv::dkmkernel {

class IWebDataDevice : public BasicComponent {
public:
    KIV_INTERFACE(IWebDataDevice, kWebDataDeviceId)

    // The websocket client in "websocket" (also the named plug "WebClient"), or null.
    virtual IComponent* client() = 0;
    // Plug-slot operations of "websocket" and "StorageServer".
    virtual bool setClient(IComponent* client) = 0;
    virtual bool setStorageServer(IComponent* server) = 0;
    virtual bool clearClient() = 0;
    virtual bool clearStorageServer() = 0;

    virtual RESULT isOnline(bool& online) = 0;
    virtual RESULT isDataSubscribed(bool& subscribed) = 0;
    virtual RESULT setReceiver(const std::string& receiver) = 0;
    virtual RESULT setSender(const std::string& sender) = 0;
    virtual RESULT setSyncOptions(bool keep, bool sync) = 0;
    virtual RESULT setSavePath(const std::wstring& path) = 0;
    virtual RESULT setFtpAccount(const std::string& host, const std::string& user,
                                 const std::string& password) = 0;
    virtual RESULT publishFrame(dkmcommon::IFrame* frame) = 0;
    virtual RESULT spare() = 0;
    virtual RESULT publishWarnings(const data::Record& events) = 0;
};

}  // namespace kiv::dkmkernel
