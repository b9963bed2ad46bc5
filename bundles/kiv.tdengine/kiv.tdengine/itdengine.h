#pragma once
// The time-series storage adapter: stores the data kernel's frames and reads them back by time
// range. The data kernel's model server holds one in its plug slot "TDEngine".

#include <string>
#include <vector>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
class Record;
}
namespace kiv::dkmcommon {
class IDataDefine;
class IFrame;
}  // namespace kiv::dkmcommon

namespace kiv::tdengine {

constexpr const char* kTDEngineId = "kiv.tdengine.ITDEngine";

class ITDEngine : public BasicComponent {
public:
    KIV_INTERFACE(ITDEngine, kTDEngineId)

    virtual RESULT open() = 0;
    virtual RESULT close() = 0;
    virtual RESULT testConnection(const data::Record& config) = 0;
    virtual RESULT checkDatabase(const data::Record& config, bool& exists) = 0;
    virtual RESULT createDatabase(const data::Record& config) = 0;
    virtual RESULT createTable(const data::Record& config, const data::Record& dictionary) = 0;
    virtual RESULT setConfig(const data::Record& config) = 0;
    // The definition of the frames to store (null clears it).
    virtual RESULT setDataDefine(dkmcommon::IDataDefine* define) = 0;
    virtual RESULT insertFrame(dkmcommon::IFrame* frame) = 0;
    // Appends one child per stored row of the named variables between the two times.
    virtual RESULT query(const std::vector<std::string>& names, long long from, long long to,
                         data::Record& rows) = 0;
};

}  // namespace kiv::tdengine
