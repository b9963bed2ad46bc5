#pragma once
// An I/O variable: the device layer's copy of one dictionary variable bound to a device, with a
// read channel (device to model) and a write channel (model to device), and the conversion
// between the device's raw range and the configured range.

#include <atomic>
#include <cstdint>
#include <string>

#include "kiv.dkmkernel/io/iochannel.h"
#include "kiv/component/eventslotweakhandle.h"

namespace kiv {
class IComponent;
}

namespace kiv::dkmkernel {

class VariableQueue;

namespace io {

class IoControl;
class IoDeviceAgent;
class ReadSamples;

// A read bracket left open this long is closed by the read cycle.
constexpr int64_t kStaleBracketMs = 5000;

class IVariable {
public:
    // Creates the variable's reader component and binds it; the creator then sets ranges and
    // access. `buffer` is the variable's queue in the model (not owned).
    IVariable(IoControl& control, int index, std::string name, IoDeviceAgent* agent, int period,
              int type, VariableQueue* buffer);
    // Unbinds and releases the reader component.
    virtual ~IVariable();
    IVariable(const IVariable&) = delete;
    IVariable& operator=(const IVariable&) = delete;

    int index() const { return index_; }
    const std::string& name() const { return name_; }
    int type() const { return type_; }
    // Milliseconds; a period of 10 or less is 200.
    int period() const { return period_; }
    IoDeviceAgent* agent() const { return agent_; }
    IoControl& control() const { return control_; }
    VariableQueue* buffer() const { return buffer_; }
    // The reader component while it lives, else null.
    IComponent* reader() const { return reader_.get(); }

    // An empty or inverted range becomes [min, min + 32000] (logged).
    void setRanges(double deviceMin, double deviceMax, double configMin, double configMax);
    double deviceMin() const { return deviceMin_; }
    double deviceMax() const { return deviceMax_; }
    double configMin() const { return configMin_; }
    double configMax() const { return configMax_; }
    double scale() const { return scale_; }
    double toConfigured(double raw) const { return (raw - deviceMin_) * scale_ + configMin_; }
    double toDevice(double value) const { return (value - configMin_) / scale_ + deviceMin_; }

    // Where the read channel lies (for fetching it into the cache ahead of a cycle).
    virtual const void* readChannelAddress() const = 0;
    virtual void setAccess(bool readable, bool writable) = 0;
    virtual bool isReadable() const = 0;
    virtual bool isWritable() const = 0;
    virtual bool isSingleRead() const = 0;

    // Brackets; a begin answers false unless the I/O control runs and the channel is enabled.
    bool beginReadProduce();
    virtual void endReadProduce() = 0;
    bool beginReadConsume();
    virtual int endReadConsume() = 0;
    bool beginWriteProduce();
    virtual void endWriteProduce() = 0;
    bool beginWriteConsume();
    virtual int endWriteConsume() = 0;

    virtual void clearPendingWrites() = 0;
    virtual int writeBatchSize() = 0;
    // Moves every sample of the read batch onto the I/O control's time base.
    virtual void normalizeReadTimes() = 0;

    // Swaps the read (write) channel when due at `t` (steady ms); true when a batch is ready.
    bool readDue(int64_t t);
    // The same read, its samples (on the time base) moved out into `into` instead of the
    // batch; true when it took any. A variable without a queue drops them.
    virtual bool takeDue(int64_t t, ReadSamples& into) = 0;
    bool writeDue(int64_t t);
    // The next write cycle takes the variable.
    void requestWrite() { nextWriteTime_ = 0; }
    int64_t nextReadTime() const { return nextReadTime_; }
    int64_t nextWriteTime() const { return nextWriteTime_.load(); }

    // Diagnostic lines on "iocontrol": the channel's counts and flags, and `t` against the
    // due time.
    void logReadState(int64_t t) const;
    void logWriteState(int64_t t) const;

protected:
    virtual bool markReadProducing(int64_t now) = 0;
    virtual bool markReadConsuming() = 0;
    virtual bool markWriteProducing(int64_t now) = 0;
    virtual bool markWriteConsuming() = 0;
    virtual int swapRead() = 0;
    virtual int swapWrite() = 0;
    virtual bool closeStaleReadBracket(int64_t openedBefore) = 0;
    virtual ChannelState readState() const = 0;
    virtual ChannelState writeState() const = 0;

    // The read when due: `swap` (swapRead, or a take) gives swapRead's answer; true when it
    // took samples.
    template <class Swap>
    bool readWhenDue(int64_t t, bool readable, Swap swap);

private:
    void logState(const char* side, const ChannelState& state, int64_t t, int64_t due,
                  int line) const;

    // What every read cycle uses first, on the object's first cache line.
    int index_;
    int type_;
    int period_;
    bool staleLogged_ = false;
    int64_t nextReadTime_ = 0;
    IoControl& control_;
    VariableQueue* buffer_;
    IoDeviceAgent* agent_;
    double scale_ = 1.0;
    double deviceMin_ = 0;
    double configMin_ = 0;
    double deviceMax_ = 32000.0;
    double configMax_ = 32000.0;
    std::atomic<int64_t> nextWriteTime_{0};
    std::string name_;
    ComponentWeakHandle reader_;
};

// The variable of one value type: double (2), bool (3), int (4), unsigned int (5) or
// std::string (6).
template <class T>
class Variable : public IVariable {
public:
    Variable(IoControl& control, int index, std::string name, IoDeviceAgent* agent, int period,
             int type, VariableQueue* buffer, int readDepth, int writeDepth)
        : IVariable(control, index, std::move(name), agent, period, type, buffer) {
        read_.setDepth(readDepth);
        write_.setDepth(writeDepth);
    }

    IoChannel<T>& readChannel() { return read_; }
    IoChannel<T>& writeChannel() { return write_; }
    // A read sample (configured units) or a write sample (device units); false when the
    // channel is disabled or the I/O control does not run.
    bool pushRead(int64_t time, T value, int aux1, int aux2);
    bool pushWrite(int64_t time, T value, int aux1, int aux2);

    bool takeDue(int64_t t, ReadSamples& into) override;
    const void* readChannelAddress() const override { return &read_; }
    void setAccess(bool readable, bool writable) override {
        read_.setEnabled(readable);
        write_.setEnabled(writable);
    }
    bool isReadable() const override { return read_.isEnabled(); }
    bool isWritable() const override { return write_.isEnabled(); }
    bool isSingleRead() const override { return read_.depth() == 1; }
    void endReadProduce() override { read_.endProducing(); }
    int endReadConsume() override { return read_.endConsuming(); }
    void endWriteProduce() override { write_.endProducing(); }
    int endWriteConsume() override { return write_.endConsuming(); }
    void clearPendingWrites() override;
    int writeBatchSize() override { return static_cast<int>(write_.batch().size()); }
    void normalizeReadTimes() override;

protected:
    bool markReadProducing(int64_t now) override { return read_.markProducing(now); }
    bool markReadConsuming() override { return read_.markConsuming(); }
    bool markWriteProducing(int64_t now) override { return write_.markProducing(now); }
    bool markWriteConsuming() override { return write_.markConsuming(); }
    int swapRead() override { return read_.swap(); }
    int swapWrite() override { return write_.swap(); }
    bool closeStaleReadBracket(int64_t openedBefore) override {
        return read_.closeProducerOpenedBefore(openedBefore);
    }
    ChannelState readState() const override { return read_.state(); }
    ChannelState writeState() const override { return write_.state(); }

private:
    // swapRead into `into`, the samples put on the time base.
    int takeRead(ReadSamples& into);

    IoChannel<T> read_;
    IoChannel<T> write_;
};

extern template class Variable<double>;
extern template class Variable<bool>;
extern template class Variable<int>;
extern template class Variable<unsigned int>;
extern template class Variable<std::string>;

}  // namespace io
}  // namespace kiv::dkmkernel
