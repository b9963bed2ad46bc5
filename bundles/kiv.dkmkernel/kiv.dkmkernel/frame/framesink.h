#pragma once
// Where the frame merger hands its frames (the model object's queues); the sink owns them from
// then on.

namespace kiv::dkmkernel {

class FrameObject;

// Where merged frames go. Called from the read thread or the merge thread, one pass at a time
// under the variable manager's pass lock: a sink never calls back into the manager.
class FrameSink {
public:
    virtual void postEvaluationFrame(FrameObject* frame) = 0;
    virtual void postDataFrame(FrameObject* frame) = 0;

protected:
    ~FrameSink() = default;
};

}  // namespace kiv::dkmkernel
