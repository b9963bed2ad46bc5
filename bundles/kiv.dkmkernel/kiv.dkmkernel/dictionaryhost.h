#pragma once
// What a dictionary loaded in model mode asks of the model object that owns it: whether its
// devices run, the frame queues, the frame tolerance, the warning manager and the I/O layer.

namespace kiv {
class IComponent;
}

namespace kiv::dkmkernel {

class FrameObject;
class WarningManager;
struct VariableDefine;

class DictionaryHost {
public:
    // How binding one I/O variable went.
    enum class Binding {
        NoQueue,  // the variable manager has no queue for it: skipped
        Made,     // the I/O variable exists; `reader` is its reader component
        Failed,   // it could not be made
    };

    // True while the model runs or is paused (its devices are open).
    virtual bool devicesRunning() const = 0;
    // Hands over a frame made by the variable manager (the host owns it from then on).
    virtual void postDataFrame(FrameObject* frame) = 0;
    virtual void postEvaluationFrame(FrameObject* frame) = 0;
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
