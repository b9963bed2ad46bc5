#pragma once
// One time-stamped frame of typed field values laid out by a data definition.

#include <string>

#include "kiv.dkmcommon/idatadefine.h"
#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv {
class ByteArray;
}

namespace kiv::dkmcommon {

constexpr const char* kFrameId = "kiv.dkmcommon.IFrame";

// The reading side of a frame. A field carries a value when its status is 1; the tag is an
// extra number kept with each write. Typed reads take the field by name or by position.
class IFrame : public BasicComponent {
public:
    KIV_INTERFACE(IFrame, kFrameId)

    virtual RESULT timeStamp(long long& stamp) = 0;
    virtual RESULT fieldCount(int& count) = 0;
    // The data definition the frame is laid out by, or null.
    virtual IDataDefine* define() = 0;
    virtual RESULT getBool(const std::string& name, bool& value, int& status, int& tag) = 0;
    virtual RESULT getBool(int index, bool& value, int& status, int& tag) = 0;
    virtual RESULT getInt32(const std::string& name, int& value, int& status, int& tag) = 0;
    virtual RESULT getInt32(int index, int& value, int& status, int& tag) = 0;
    virtual RESULT getUInt32(const std::string& name, unsigned int& value, int& status,
                             int& tag) = 0;
    virtual RESULT getUInt32(int index, unsigned int& value, int& status, int& tag) = 0;
    virtual RESULT getDouble(const std::string& name, double& value, int& status, int& tag) = 0;
    virtual RESULT getDouble(int index, double& value, int& status, int& tag) = 0;
    virtual RESULT getString(const std::string& name, std::string& value, int& status,
                             int& tag) = 0;
    virtual RESULT getString(int index, std::string& value, int& status, int& tag) = 0;
    virtual RESULT reserved() = 0;
    // The frame as JSON text; doubles with `precision` decimals.
    virtual RESULT toJson(int precision, std::string& text) = 0;
    // Reads the binary form at the array's position; with `updateAllStatuses` a field without
    // value takes the status byte, otherwise it keeps its status and value.
    virtual RESULT readFrom(const ByteArray& bytes, bool updateAllStatuses) = 0;
    // Appends the binary form at the array's position.
    virtual RESULT writeTo(ByteArray& bytes) = 0;
};

}  // namespace kiv::dkmcommon
