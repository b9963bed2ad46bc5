#pragma once
// kiv::dkmview1::IPxlDataSource: the data source that hands kernel frames to the variables of
// running drawings and passes the drawings' writes and history queries back to the kernel.

#include "kiv.dkmview1/ids.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
class Record;
}

namespace kiv::dkmview1 {

class IPxlDataSource : public BasicComponent {
public:
    KIV_INTERFACE(IPxlDataSource, "kiv.dkmview1.IPxlDataSource")

    // The kernel's model server (kiv.dkmkernel.IModelServer), or null for none.
    virtual RESULT setModelServer(IComponent* server) = 0;
    // The kernel's model client (kiv.dkmkernel.IModelClient), or null for none.
    virtual RESULT setModelClient(IComponent* client) = 0;
    // Hands the subscribed fields of the frame (kiv.dkmcommon.IFrame) to the drawings; 0 while
    // the source is not registered.
    virtual RESULT updateFromFrame(IComponent* frame) = 0;
    // Takes the fields and the name of the definition (kiv.dkmcommon.IDataDefine) and registers
    // the source under that name; once registered, later definitions are ignored.
    virtual RESULT setDataDefine(IComponent* define) = 0;
    // The rows answering a history query.
    virtual RESULT onQueryResult(unsigned long long queryId, const data::Record& rows) = 0;
};

}  // namespace kiv::dkmview1
