/*
 * Moves samples between a device-bound variable's channels and the cycles that drain them.
 * Producers and consumers open a bracket with a begin call and close it with the matching end
 * call. The cycles call readDue or takeDue, and writeDue, which swap a channel once it is due and
 * then set its next due time. Read samples get their times shifted by the device's agent before
 * they are handed on.
 */
#include "kiv.dkmkernel/io/iovariable.h"

#include <cstdio>

#include "kiv.dkmkernel/io/iocontrol.h"
#include "kiv.dkmkernel/io/iodeviceagent.h"
#include "kiv.dkmkernel/io/readsamples.h"
#include "kiv.dkmkernel/io/variablereaderimpl.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv.dkmkernel/kernellog.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"

namespace kiv::dkmkernel::io {

namespace {

constexpr const char* kVariableUnit = "IoVariable";
constexpr int kShortestPeriod = 10;
constexpr int kDefaultPeriod = 200;
constexpr double kRangeRepair = 32000.0;

// The upper end of a range; an empty or inverted range is repaired and logged.
double repairedMax(double min, double max, const wchar_t* fault) {
    // Equal ends would make setRanges divide by zero, so 5 to 5 becomes 5 to 32005; a NaN maximum
    // fails this test too.
    if (max > min) return max;
    logKernel(kKernelChannel, 1, kVariableUnit, __LINE__, fault);
    return min + kRangeRepair;
}

}  // namespace

IVariable::IVariable(IoControl& control, int index, std::string name, IoDeviceAgent* agent,
                     int period, int type, VariableQueue* buffer)
    : index_(index),
      type_(type),
      period_(period <= kShortestPeriod ? kDefaultPeriod : period),
      control_(control),
      buffer_(buffer),
      agent_(agent),
      name_(std::move(name)) {
    IComponent* reader = createComponent(std::string(kVariableReaderClass), nullptr);
    auto* impl = dynamic_cast<VariableReaderImpl*>(reader);
    if (impl != nullptr) {
        reader_.assign(reader);
        impl->bind(this);
    } else {
        // A component of another class is given back at once; the variable then lives on with a
        // null reader().
        if (reader != nullptr) reader->release();
        logKernel(kKernelChannel, 1, kVariableUnit, __LINE__, L"错误的变量绑定");
    }
}

IVariable::~IVariable() {
    // The pointer is saved before the handle is reset. Unbinding comes before the release because
    // others may still hold the component, which must not reach a destroyed variable.
    IComponent* reader = reader_.get();
    reader_.reset();
    if (reader == nullptr) return;
    if (auto* impl = dynamic_cast<VariableReaderImpl*>(reader)) impl->bind(nullptr);
    reader->release();
}

void IVariable::setRanges(double deviceMin, double deviceMax, double configMin, double configMax) {
    deviceMin_ = deviceMin;
    deviceMax_ = repairedMax(deviceMin, deviceMax, L"错误的变量设备数据范围");
    configMin_ = configMin;
    configMax_ = repairedMax(configMin, configMax, L"错误的变量组态数据范围");
    // Device 0 to 32000 and configured 0 to 100 give 0.003125, so raw 16000 reads as 50. toDevice
    // divides by this value, so the configured range must not be empty either.
    scale_ = (configMax_ - configMin_) / (deviceMax_ - deviceMin_);
}

bool IVariable::beginReadProduce() {
    return control_.isRunning() && markReadProducing(control_.clock().steadyMs());
}

bool IVariable::beginReadConsume() {
    return control_.isRunning() && markReadConsuming();
}

bool IVariable::beginWriteProduce() {
    return control_.isRunning() && markWriteProducing(control_.clock().steadyMs());
}

bool IVariable::beginWriteConsume() {
    return control_.isRunning() && markWriteConsuming();
}

template <class Swap>
bool IVariable::readWhenDue(int64_t t, bool readable, Swap swap) {
    if (!readable || t < nextReadTime_) return false;
    int swapped = swap();
    // At t = 12000 this closes a producer bracket opened before 7000, then tries the swap once
    // more. The log line appears once per variable, however often this happens.
    if (swapped == kSwapBusy && closeStaleReadBracket(t - kStaleBracketMs)) {
        if (!staleLogged_) {
            staleLogged_ = true;
            logKernel(kKernelChannel, 2, kVariableUnit, __LINE__,
                      L"驱动读数据未结束, 已关闭: " + toWString(name_));
        }
        swapped = swap();
    }
    // A busy channel keeps its due time, so the next cycle tries again; an empty one waits a full
    // period.
    if (swapped == kSwapBusy) return false;
    // Counted from t, not from the missed due time: due at 1000, taken at 1050 with period 200,
    // next is 1250. Late cycles are not made up.
    nextReadTime_ = t + period_;
    return swapped == kSwapDone;
}

bool IVariable::readDue(int64_t t) {
    if (!readWhenDue(t, isReadable(), [this] { return swapRead(); })) return false;
    // Runs only after a successful swap, since the offset is added in place and a second pass
    // would add it twice.
    normalizeReadTimes();
    return true;
}

bool IVariable::writeDue(int64_t t) {
    // requestWrite stores 0 here, which makes the channel due at once; a busy swap leaves that
    // request standing.
    if (!isWritable() || t < nextWriteTime_.load()) return false;
    const int swapped = swapWrite();
    if (swapped == kSwapBusy) return false;
    nextWriteTime_ = t + period_;
    return swapped == kSwapDone;
}

void IVariable::logReadState(int64_t t) const {
    logState("Read", readState(), t, nextReadTime_, __LINE__);
}

void IVariable::logWriteState(int64_t t) const {
    logState("Write", writeState(), t, nextWriteTime_.load(), __LINE__);
}

void IVariable::logState(const char* side, const ChannelState& state, int64_t t, int64_t due,
                         int line) const {
    char text[160];
    std::snprintf(text, sizeof text, "%s[%d(%d) - %d(%d)], t: %lld %c %lld", side, state.pending,
                  state.producerBusy, state.batch, state.consumerBusy, static_cast<long long>(t),
                  t > due ? '>' : '<', static_cast<long long>(due));
    logKernel(kIoControlChannel, 3, kVariableUnit, line, toWString(std::string(text)));
}

template <class T>
bool Variable<T>::pushRead(int64_t time, T value, int aux1, int aux2) {
    if (!control().isRunning()) return false;
    return read_.push(time, std::move(value), aux1, aux2);
}

template <class T>
bool Variable<T>::pushWrite(int64_t time, T value, int aux1, int aux2) {
    if (!control().isRunning()) return false;
    return write_.push(time, std::move(value), aux1, aux2);
}

template <class T>
bool Variable<T>::takeDue(int64_t t, ReadSamples& into) {
    return readWhenDue(t, read_.isEnabled(), [this, &into] { return takeRead(into); });
}

template <class T>
int Variable<T>::takeRead(ReadSamples& into) {
    std::vector<IoSample<T>>& samples = into.samples<T>();
    // The array is shared by all variables of this type. With 7 samples present and 3 taken, this
    // variable's entry begins at 7 and counts 3.
    const std::size_t begin = samples.size();
    const int taken = read_.takePending(samples);
    if (taken != kSwapDone) return taken;
    // Done even when the samples are dropped below, so the agent's offset and last time still
    // follow the device.
    if (agent() != nullptr) {
        for (std::size_t i = begin; i < samples.size(); ++i)
            agent()->normalizeTime(samples[i].time);
    }
    if (buffer() == nullptr) {
        samples.resize(begin);
        return taken;
    }
    into.close<T>(buffer(), index(), type(), begin);
    return taken;
}

template <class T>
void Variable<T>::clearPendingWrites() {
    write_.clearPending();
}

template <class T>
void Variable<T>::normalizeReadTimes() {
    if (agent() == nullptr) return;
    for (IoSample<T>& sample : read_.batch()) agent()->normalizeTime(sample.time);
}

// The template bodies live in this file, so a further value type needs a line here and its extern
// twin in the header.
template class Variable<double>;
template class Variable<bool>;
template class Variable<int>;
template class Variable<unsigned int>;
template class Variable<std::string>;

}  // namespace kiv::dkmkernel::io
