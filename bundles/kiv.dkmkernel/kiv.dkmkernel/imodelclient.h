#pragma once
// The data model as another process sees it: a data definition over its own copy of the
// dictionary, fed by a model server through remote calls.

#include <string>
#include <vector>

#include "kiv.dkmcommon/idatadefine.h"
#include "kiv.dkmkernel/kernelids.h"

namespace kiv {
class ByteArray;
class Feature;
}  // namespace kiv

namespace kiv::dkmkernel {

class IModelClient : public dkmcommon::IDataDefine {
public:
    KIV_INTERFACE(IModelClient, kModelClientId)

    // Plug-slot operations of "Views" and "FrameReceiver".
    virtual bool addView(IComponent* view) = 0;
    virtual bool addFrameReceiver(IComponent* receiver) = 0;
    virtual bool removeView(IComponent* view) = 0;
    virtual bool removeFrameReceiver(IComponent* receiver) = 0;

    // Subscribes to the server held by the feature.
    virtual RESULT attachServer(const Feature& server) = 0;
    virtual RESULT onReceiveFrame(const ByteArray& frame) = 0;
    virtual RESULT onReceiveLastFrameOnLogin(const ByteArray& frame) = 0;
    virtual RESULT onReceiveWarning(const data::Record& events) = 0;
    virtual RESULT onDeviceStatus(int status) = 0;
    virtual RESULT writeData(const data::Record& request) = 0;
    virtual RESULT queryData(unsigned long long queryId, const std::vector<std::string>& fields,
                             long long from, long long to) = 0;
    virtual RESULT onQueryResult(unsigned long long queryId, const data::Record& rows) = 0;
};

}  // namespace kiv::dkmkernel
