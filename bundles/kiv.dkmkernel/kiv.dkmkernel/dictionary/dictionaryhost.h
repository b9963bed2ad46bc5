#pragma once
// What a dictionary loaded in model mode asks of the model object that owns it: whether its
// devices run, the frame queues, the frame tolerance, the warning manager and the I/O layer.

#include "kiv.dkmkernel/frame/framesink.h"

namespace kiv {
class IComponent;
}

namespace kiv::dkmkernel {

class WarningManager;
struct VariableDefine;

class DictionaryHost : public FrameSink {
public:
    // How binding one I/O variable went.
    enum class Binding {
        NoQueue,  // the variable manager has no queue for it: skipped
        Made,     // the I/O variable exists; `reader` is its reader component
        Failed,   // it could not be made
    };

    // True while the model runs or is paused (its devices are open).
    virtual bool devicesRunning() const = 0;
    virtual int frameTolerance() const = 0;
    virtual WarningManager* warningManager() = 0;
    // The I/O control: its work interval, one I/O variable per I/O definition, and its stop.
    virtual void setIoWorkInterval(int milliseconds) = 0;
    virtual Binding bindIoVariable(const VariableDefine& define, IComponent*& reader) = 0;
    virtual void stopIo() = 0;

protected:
    ~DictionaryHost() = default;
};

}  // namespace kiv::dkmkernel
