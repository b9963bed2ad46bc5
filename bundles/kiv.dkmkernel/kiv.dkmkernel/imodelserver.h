#pragma once
// The model server: fans the data model's frames and alarm events out to storage, frame
// receivers, the web data device, its views and the logged-in model clients.

#include <string>
#include <vector>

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

class IModelServer : public BasicComponent {
public:
    KIV_INTERFACE(IModelServer, kModelServerId)

    // The served model (also the named plug "Model"), or null.
    virtual IComponent* model() = 0;
    // Plug-slot operations of "Views", "StorageFrameReceiver", "WebDataDevice", "TDEngine".
    virtual bool addView(IComponent* view) = 0;
    virtual bool setStorageFrameReceiver(IComponent* receiver) = 0;
    virtual bool setWebDataDevice(IComponent* device) = 0;
    virtual bool setTDEngine(IComponent* storage) = 0;
    virtual bool removeView(IComponent* view) = 0;
    virtual bool clearStorageFrameReceiver() = 0;
    virtual bool clearWebDataDevice() = 0;
    virtual bool clearTDEngine() = 0;

    virtual RESULT setLoginRequired(int required) = 0;
    virtual RESULT onRequestData(const data::Record& request) = 0;
    // A set-data record: "field" (an I/O variable's name) and "value".
    virtual RESULT onSetData(const data::Record& request) = 0;
    virtual RESULT onQueryData(unsigned long long queryId, const std::vector<std::string>& fields,
                               long long from, long long to) = 0;
    virtual RESULT appendFrame(dkmcommon::IFrame* frame) = 0;
    virtual RESULT onWriteData(const data::Record& request) = 0;
    // An alarm event record: one child per raised or cleared alarm.
    virtual RESULT appendWarnings(const data::Record& events) = 0;
    virtual RESULT postDeviceStatus1() = 0;
    virtual RESULT postDeviceStatus0() = 0;
    virtual RESULT postDeviceStatusMinus1() = 0;
    // The model to serve (a component offering kiv.dkmkernel.IModel), or null.
    virtual RESULT setModel(IComponent* model) = 0;
    // Logs a client in under its name; the three texts between are not read.
    virtual RESULT login(const std::wstring& name, const std::wstring& user,
                         const std::wstring& password, const std::wstring& options,
                         IComponent* client) = 0;
    virtual RESULT logout(const std::wstring& name) = 0;
};

}  // namespace kiv::dkmkernel
