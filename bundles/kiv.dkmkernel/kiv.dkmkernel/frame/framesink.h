#pragma once
// Where the frame merger hands its frames (the model object's queues); the sink owns them from
// then on.

namespace kiv::dkmkernel {

class FrameObject;

class FrameSink {
public:
    virtual void postEvaluationFrame(FrameObject* frame) = 0;
    virtual void postDataFrame(FrameObject* frame) = 0;

protected:
    ~FrameSink() = default;
};

}  // namespace kiv::dkmkernel
