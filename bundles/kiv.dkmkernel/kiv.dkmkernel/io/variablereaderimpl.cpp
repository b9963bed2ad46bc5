/*
 * Carries component calls over to the one I/O variable bound to this reader. A set call queues a
 * write on its own: queueWrite opens the bracket, converts to device units, pushes and closes.
 * Read samples instead need the caller to frame its push calls with beginRead and endRead. Once a
 * write cycle has swapped the channel, getWriteCount and the indexed getters hand out the batch.
 * The binding is set and cleared by the variable itself, so the methods test it before use.
 */
#include "kiv.dkmkernel/io/variablereaderimpl.h"

#include <cmath>
#include <cstdint>

#include "kiv.dkmkernel/idevice.h"
#include "kiv.dkmkernel/io/iodeviceagent.h"
#include "kiv.dkmkernel/io/iovariable.h"

namespace kiv::dkmkernel {

namespace {

// Left without a body, so a value type with no specialization below does not build.
template <class T>
constexpr int kindOf();
template <>
constexpr int kindOf<double>() {
    return kValueDouble;
}
template <>
constexpr int kindOf<bool>() {
    return kValueBool;
}
template <>
constexpr int kindOf<int>() {
    return kValueInt32;
}
template <>
constexpr int kindOf<unsigned int>() {
    return kValueUInt32;
}
template <>
constexpr int kindOf<std::string>() {
    return kValueString;
}

// The variable as the value type's variable, or null for another type.
template <class T>
io::Variable<T>* typed(io::IVariable* variable) {
    // This check is what makes the cast valid: the variable's type number must match the template
    // type it was created with.
    if (variable == nullptr || variable->type() != kindOf<T>()) return nullptr;
    return static_cast<io::Variable<T>*>(variable);
}

// A converted number truncated toward zero; unsigned through 64 bits, low 32 bits kept.
template <class T>
T readerTruncated(double value) {
    if constexpr (std::is_same_v<T, double>) {
        return value;
    } else if constexpr (std::is_same_v<T, int>) {
        // Out-of-range, infinite and NaN values become 0, as converting them to int is undefined;
        // -1.9 gives -1.
        if (!std::isfinite(value) || value >= 2147483648.0 || value < -2147483648.0) return 0;
        return static_cast<int>(value);
    } else {
        // The limit lies just under 2^63, so the 64-bit cast is defined. Negative values wrap:
        // -1.0 gives 4294967295, and 4294967301.0 gives 5.
        if (!std::isfinite(value) || std::fabs(value) >= 9.2e18) return 0;
        return static_cast<unsigned int>(static_cast<uint64_t>(static_cast<int64_t>(value)));
    }
}

// Queues a write: the bracket, the device-unit value, the push.
template <class T>
RESULT queueWrite(io::IVariable* variable, int64_t time, T value) {
    io::Variable<T>* target = typed<T>(variable);
    // Nothing has been opened when this returns, so there is no bracket to close.
    if (target == nullptr || !target->beginWriteProduce()) return RESULT_NONE;
    // bool counts as arithmetic in C++ and has to be excluded by name; it and strings are queued
    // unscaled. With device 0 to 32000 and configured 0 to 100, a value of 50 is queued as 16000.
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        value = readerTruncated<T>(target->toDevice(static_cast<double>(value)));
    }
    const bool pushed = target->pushWrite(time, std::move(value), 0, 1);
    // Runs after a refused push too; otherwise the write bracket would stay open.
    target->endWriteProduce();
    return pushed ? RESULT_OK : RESULT_NONE;
}

// A driver's numeric sample into a double, int or unsigned variable, in configured units.
RESULT pushNumber(io::IVariable* variable, long long time, double raw, int aux1, int aux2) {
    if (variable == nullptr) return RESULT_NONE;
    // Scaled as a double and truncated only afterwards: with the ranges 0 to 32000 and 0 to 100,
    // raw 12345 becomes 38.578, stored as 38 in an int variable.
    const double value = variable->toConfigured(raw);
    bool taken = false;
    switch (variable->type()) {
        case kValueDouble:
            taken = typed<double>(variable)->pushRead(time, value, aux1, aux2);
            break;
        case kValueInt32:
            taken = typed<int>(variable)->pushRead(time, readerTruncated<int>(value), aux1, aux2);
            break;
        case kValueUInt32:
            taken = typed<unsigned int>(variable)->pushRead(
                time, readerTruncated<unsigned int>(value), aux1, aux2);
            break;
        // Bool and string variables take no numbers; they have their own push calls.
        default:
            return RESULT_NONE;
    }
    return taken ? RESULT_OK : RESULT_NONE;
}

template <class T>
RESULT writeSample(io::IVariable* variable, int index, long long& time, T& value) {
    io::Variable<T>* source = typed<T>(variable);
    if (source == nullptr) return RESULT_NONE;
    const auto& batch = source->writeChannel().batch();
    // The index counts within the swapped batch, from 0 to getWriteCount minus 1. On failure the
    // caller's time and value stay as they were.
    if (index < 0 || index >= static_cast<int>(batch.size())) return RESULT_NONE;
    time = batch[static_cast<std::size_t>(index)].time;
    value = batch[static_cast<std::size_t>(index)].value;
    return RESULT_OK;
}

}  // namespace

IComponent* VariableReaderImpl::getPlug(const std::string& slotName) {
    return slotName == "device" ? getDevice() : nullptr;
}

bool VariableReaderImpl::isReady() {
    return variable_ != nullptr;
}

RESULT VariableReaderImpl::getName(std::string& name) {
    if (variable_ == nullptr) return RESULT_NONE;
    name = variable_.load()->name();
    return RESULT_OK;
}

RESULT VariableReaderImpl::getIndex(int& index) {
    if (variable_ == nullptr) return RESULT_NONE;
    index = variable_.load()->index();
    return RESULT_OK;
}

RESULT VariableReaderImpl::getPeriod(int& milliseconds) {
    if (variable_ == nullptr) return RESULT_NONE;
    milliseconds = variable_.load()->period();
    return RESULT_OK;
}

RESULT VariableReaderImpl::getType(int& kind) {
    if (variable_ == nullptr) return RESULT_NONE;
    kind = variable_.load()->type();
    return RESULT_OK;
}

RESULT VariableReaderImpl::isReadOnly(bool& readOnly) {
    if (variable_ == nullptr) return RESULT_NONE;
    // Looks at write access alone, so a variable that is neither readable nor writable also
    // answers true.
    readOnly = !variable_.load()->isWritable();
    return RESULT_OK;
}

RESULT VariableReaderImpl::setBool(bool value) {
    return queueWrite<bool>(variable_, io::kUntimedWrite, value);
}

RESULT VariableReaderImpl::setBoolAt(long long time, bool value) {
    return queueWrite<bool>(variable_, time, value);
}

// The type must match exactly: on a double variable this answers RESULT_NONE, whereas pushInt
// converts to the variable's type.
RESULT VariableReaderImpl::setInt(int value) {
    return queueWrite<int>(variable_, io::kUntimedWrite, value);
}

RESULT VariableReaderImpl::setIntAt(long long time, int value) {
    return queueWrite<int>(variable_, time, value);
}

RESULT VariableReaderImpl::setUInt(unsigned int value) {
    return queueWrite<unsigned int>(variable_, io::kUntimedWrite, value);
}

RESULT VariableReaderImpl::setUIntAt(long long time, unsigned int value) {
    return queueWrite<unsigned int>(variable_, time, value);
}

RESULT VariableReaderImpl::setString(const std::string& value) {
    return queueWrite<std::string>(variable_, io::kUntimedWrite, value);
}

RESULT VariableReaderImpl::setStringAt(long long time, const std::string& value) {
    return queueWrite<std::string>(variable_, time, value);
}

RESULT VariableReaderImpl::setDouble(double value) {
    return queueWrite<double>(variable_, io::kUntimedWrite, value);
}

RESULT VariableReaderImpl::setDoubleAt(long long time, double value) {
    return queueWrite<double>(variable_, time, value);
}

RESULT VariableReaderImpl::requestWrite(bool now) {
    if (variable_ == nullptr) return RESULT_NONE;
    // With `now` false nothing changes and the answer is still RESULT_OK.
    if (now) variable_.load()->requestWrite();
    return RESULT_OK;
}

RESULT VariableReaderImpl::clearWrites() {
    // Having nothing bound counts as success here, unlike in the neighbouring calls.
    if (variable_ != nullptr) variable_.load()->clearPendingWrites();
    return RESULT_OK;
}

IComponent* VariableReaderImpl::getDevice() {
    if (variable_ == nullptr || variable_.load()->agent() == nullptr) return nullptr;
    // The agent's own pointer is passed on; no reference is added here.
    return variable_.load()->agent()->device();
}

RESULT VariableReaderImpl::getRanges(double& deviceMin, double& deviceMax, double& configMin,
                                     double& configMax) {
    if (variable_ == nullptr) return RESULT_NONE;
    // These are the ranges in effect, after any repair of an empty or inverted one.
    deviceMin = variable_.load()->deviceMin();
    deviceMax = variable_.load()->deviceMax();
    configMin = variable_.load()->configMin();
    configMax = variable_.load()->configMax();
    return RESULT_OK;
}

RESULT VariableReaderImpl::beginRead() {
    // Refused while the I/O control is not running or the read channel is disabled; endRead is
    // then not due.
    return variable_ != nullptr && variable_.load()->beginReadProduce() ? RESULT_OK : RESULT_NONE;
}

RESULT VariableReaderImpl::endRead() {
    if (variable_ == nullptr) return RESULT_NONE;
    // Does not ask whether the control runs, so a bracket opened before a stop can still be
    // closed. One left open past kStaleBracketMs may be closed by the read cycle.
    variable_.load()->endReadProduce();
    return RESULT_OK;
}

RESULT VariableReaderImpl::pushBool(long long time, bool value, int aux1, int aux2) {
    io::Variable<bool>* target = typed<bool>(variable_);
    return target != nullptr && target->pushRead(time, value, aux1, aux2) ? RESULT_OK : RESULT_NONE;
}

RESULT VariableReaderImpl::pushInt(long long time, int value, int aux1, int aux2) {
    // A double holds every 32-bit integer exactly, so nothing is lost before scaling.
    return pushNumber(variable_, time, value, aux1, aux2);
}

RESULT VariableReaderImpl::pushUInt(long long time, unsigned int value, int aux1, int aux2) {
    return pushNumber(variable_, time, value, aux1, aux2);
}

RESULT VariableReaderImpl::pushString(long long time, const std::string& value, int aux1,
                                      int aux2) {
    io::Variable<std::string>* target = typed<std::string>(variable_);
    return target != nullptr && target->pushRead(time, value, aux1, aux2) ? RESULT_OK : RESULT_NONE;
}

RESULT VariableReaderImpl::pushDouble(long long time, double value, int aux1, int aux2) {
    return pushNumber(variable_, time, value, aux1, aux2);
}

RESULT VariableReaderImpl::getWriteCount(int& count) {
    if (variable_ == nullptr) return RESULT_NONE;
    count = variable_.load()->writeBatchSize();
    return RESULT_OK;
}

RESULT VariableReaderImpl::isBound() {
    return variable_ != nullptr ? RESULT_OK : RESULT_NONE;
}

RESULT VariableReaderImpl::getWriteBool(int index, long long& time, bool& value) {
    // The value type is deduced from `value`, so a getter that does not fit the variable's type
    // answers RESULT_NONE.
    return writeSample(variable_, index, time, value);
}

RESULT VariableReaderImpl::getWriteInt(int index, long long& time, int& value) {
    return writeSample(variable_, index, time, value);
}

RESULT VariableReaderImpl::getWriteUInt(int index, long long& time, unsigned int& value) {
    return writeSample(variable_, index, time, value);
}

RESULT VariableReaderImpl::getWriteString(int index, long long& time, std::string& value) {
    return writeSample(variable_, index, time, value);
}

RESULT VariableReaderImpl::getWriteDouble(int index, long long& time, double& value) {
    // The value comes back in device units, as queueWrite converted it before queuing.
    return writeSample(variable_, index, time, value);
}

}  // namespace kiv::dkmkernel
