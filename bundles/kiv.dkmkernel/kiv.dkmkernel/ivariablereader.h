#pragma once
// The device side of an I/O variable: a driver pushes the samples it reads and fetches the
// values it must write.

#include <string>

#include "kiv.dkmkernel/ivariablewriter.h"

namespace kiv::dkmkernel {

// Times are the driver's own milliseconds, or NO_TIME when it has none. A driver pushes
// between a successful beginRead and its endRead.
class IVariableReader : public IVariableWriter {
public:
    KIV_INTERFACE(IVariableReader, kVariableReaderId)

    // The device component of the variable's device, or null when unbound.
    virtual IComponent* getDevice() = 0;
    virtual RESULT getRanges(double& deviceMin, double& deviceMax, double& configMin,
                             double& configMax) = 0;
    virtual RESULT beginRead() = 0;
    virtual RESULT endRead() = 0;
    virtual RESULT pushBool(long long time, bool value, int aux1, int aux2) = 0;
    virtual RESULT pushInt(long long time, int value, int aux1, int aux2) = 0;
    virtual RESULT pushUInt(long long time, unsigned int value, int aux1, int aux2) = 0;
    virtual RESULT pushString(long long time, const std::string& value, int aux1, int aux2) = 0;
    virtual RESULT pushDouble(long long time, double value, int aux1, int aux2) = 0;
    // The number of samples in the write batch a write cycle hands the driver.
    virtual RESULT getWriteCount(int& count) = 0;
    virtual RESULT isBound() = 0;
    virtual RESULT getWriteBool(int index, long long& time, bool& value) = 0;
    virtual RESULT getWriteInt(int index, long long& time, int& value) = 0;
    virtual RESULT getWriteUInt(int index, long long& time, unsigned int& value) = 0;
    virtual RESULT getWriteString(int index, long long& time, std::string& value) = 0;
    virtual RESULT getWriteDouble(int index, long long& time, double& value) = 0;
};

}  // namespace kiv::dkmkernel
