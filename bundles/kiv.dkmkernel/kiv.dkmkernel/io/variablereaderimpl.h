#pragma once
// The reader component of one I/O variable: the only door to the variable for the model side
// (IVariableWriter) and for its device driver (IVariableReader).

#include <atomic>

#include "kiv.dkmkernel/ivariablereader.h"
#include "kiv.dkmkernel/kernelcomponent.h"

namespace kiv::dkmkernel {

namespace io {
class IVariable;
}

// Created unbound by its factory and bound once by its I/O variable, which owns it. Unbound,
// every operation answers RESULT_NONE (clearWrites RESULT_OK) and isReady is false.
class VariableReaderImpl : public KernelComponent<IVariableReader> {
public:
    VariableReaderImpl() = default;

    // Binds the reader to its I/O variable (once, by the variable).
    void bind(io::IVariable* variable) { variable_ = variable; }
    io::IVariable* variable() const { return variable_.load(); }

    IComponent* getPlug(const std::string& slotName) override;
    bool isReady() override;

    RESULT getName(std::string& name) override;
    RESULT getIndex(int& index) override;
    RESULT getPeriod(int& milliseconds) override;
    RESULT getType(int& kind) override;
    RESULT isReadOnly(bool& readOnly) override;
    RESULT setBool(bool value) override;
    RESULT setBoolAt(long long time, bool value) override;
    RESULT setInt(int value) override;
    RESULT setIntAt(long long time, int value) override;
    RESULT setUInt(unsigned int value) override;
    RESULT setUIntAt(long long time, unsigned int value) override;
    RESULT setString(const std::string& value) override;
    RESULT setStringAt(long long time, const std::string& value) override;
    RESULT setDouble(double value) override;
    RESULT setDoubleAt(long long time, double value) override;
    RESULT requestWrite(bool now) override;
    RESULT clearWrites() override;

    IComponent* getDevice() override;
    RESULT getRanges(double& deviceMin, double& deviceMax, double& configMin,
                     double& configMax) override;
    RESULT beginRead() override;
    RESULT endRead() override;
    RESULT pushBool(long long time, bool value, int aux1, int aux2) override;
    RESULT pushInt(long long time, int value, int aux1, int aux2) override;
    RESULT pushUInt(long long time, unsigned int value, int aux1, int aux2) override;
    RESULT pushString(long long time, const std::string& value, int aux1, int aux2) override;
    RESULT pushDouble(long long time, double value, int aux1, int aux2) override;
    RESULT getWriteCount(int& count) override;
    RESULT isBound() override;
    RESULT getWriteBool(int index, long long& time, bool& value) override;
    RESULT getWriteInt(int index, long long& time, int& value) override;
    RESULT getWriteUInt(int index, long long& time, unsigned int& value) override;
    RESULT getWriteString(int index, long long& time, std::string& value) override;
    RESULT getWriteDouble(int index, long long& time, double& value) override;

private:
    std::atomic<io::IVariable*> variable_{nullptr};
};

}  // namespace kiv::dkmkernel
