#pragma once
// The axis of the repeated rows: its locked rows and header height, over the engine's row
// axis.

#include "kiv.grid/axisoperations.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
class Record;
}

namespace kiv::grid {

class RowAxis;

class IRepeatAxis : public AxisOperations<RowAxis> {
public:
    KIV_INTERFACE(IRepeatAxis, "kiv.grid.IRepeatAxis")

    virtual RESULT reservedAxisOperation2(int a, int b, data::Record& value) = 0;
    virtual RESULT reservedAxisOperation3(int a, int b, bool flag) = 0;
    virtual RESULT reservedAxisOperation4(data::Record& value) = 0;
};

}  // namespace kiv::grid
