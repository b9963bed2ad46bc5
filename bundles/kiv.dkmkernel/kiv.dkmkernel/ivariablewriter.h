#pragma once
// The model side of an I/O variable: its facts, and values queued to be written to its device.

#include <string>

#include "kiv.dkmkernel/kernelids.h"
#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::dkmkernel {

// Every operation answers RESULT_OK when done, RESULT_NONE when not (an unbound reader, the
// wrong value kind, the I/O control not running). Writes without a time carry the time -1.
class IVariableWriter : public BasicComponent {
public:
    KIV_INTERFACE(IVariableWriter, kVariableWriterId)

    virtual RESULT getName(std::string& name) = 0;
    virtual RESULT getIndex(int& index) = 0;
    virtual RESULT getPeriod(int& milliseconds) = 0;
    // The value kind (ValueKind).
    virtual RESULT getType(int& kind) = 0;
    virtual RESULT isReadOnly(bool& readOnly) = 0;
    virtual RESULT setBool(bool value) = 0;
    virtual RESULT setBoolAt(long long time, bool value) = 0;
    virtual RESULT setInt(int value) = 0;
    virtual RESULT setIntAt(long long time, int value) = 0;
    virtual RESULT setUInt(unsigned int value) = 0;
    virtual RESULT setUIntAt(long long time, unsigned int value) = 0;
    virtual RESULT setString(const std::string& value) = 0;
    virtual RESULT setStringAt(long long time, const std::string& value) = 0;
    virtual RESULT setDouble(double value) = 0;
    virtual RESULT setDoubleAt(long long time, double value) = 0;
    // With `now` the next write cycle takes the variable.
    virtual RESULT requestWrite(bool now) = 0;
    virtual RESULT clearWrites() = 0;
};

}  // namespace kiv::dkmkernel
