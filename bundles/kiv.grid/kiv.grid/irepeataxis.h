#pragma once
// The axis of a repeated row block: its locked lines and header size, over the engine's
// repeat-axis state.

#include "kiv.grid/axisoperations.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
class Record;
}

namespace kiv::grid {

class RepeatAxisState;

class IRepeatAxis : public AxisOperations<RepeatAxisState> {
public:
    KIV_INTERFACE(IRepeatAxis, "kiv.grid.IRepeatAxis")

    virtual RESULT reservedAxisOperation2(int a, int b, data::Record& value) = 0;
    virtual RESULT reservedAxisOperation3(int a, int b, bool flag) = 0;
    virtual RESULT reservedAxisOperation4(data::Record& value) = 0;
};

}  // namespace kiv::grid
