#pragma once
// The first ten operations the axis and the repeat axis share, over the engine state each is
// bound to (reported as its owner). Not an interface of its own.

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"

namespace kiv::grid {

template <class State>
class AxisOperations : public BasicComponent {
public:
    virtual RESULT setLocked(int count) = 0;
    virtual RESULT getLocked(int& count) = 0;
    virtual RESULT setHeaderSize(int size) = 0;
    virtual RESULT getHeaderSize(int& size) = 0;
    virtual RESULT setDefaultSize(int size) = 0;
    virtual RESULT getDefaultSize(int& size) = 0;
    virtual RESULT setLastAxisNumber(int number) = 0;
    virtual RESULT getLastAxisNumber(int& number) = 0;
    // The engine's state, in process only: no procedure.
    virtual RESULT attach(State* state) = 0;
    virtual RESULT reservedAxisOperation1() = 0;
};

}  // namespace kiv::grid
