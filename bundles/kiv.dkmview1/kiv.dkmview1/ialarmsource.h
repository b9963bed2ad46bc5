#pragma once
// kiv::dkmview1::IAlarmSource: the data source of a screen's alarm list. It keeps the alarms of
// the kernel's alarm records (the signal "kiv.dkmkernel.signal.warning.warningmessage" of the
// model server or client) and offers them to drawings as fields (alarmfields.h).

#include "kiv.dkmview1/ids.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
class Record;
}

namespace kiv::dkmview1 {

class IAlarmSource : public BasicComponent {
public:
    KIV_INTERFACE(IAlarmSource, kAlarmSourceInterface)

    // Takes the variables of the definition (kiv.dkmcommon.IDataDefine) and registers the
    // source under the definition's name followed by ".报警"; once registered, the name stays.
    virtual RESULT setDataDefine(IComponent* define) = 0;
    // One alarm record of the kernel; from any thread.
    virtual RESULT onWarningMessage(const data::Record& events) = 0;
};

}  // namespace kiv::dkmview1
