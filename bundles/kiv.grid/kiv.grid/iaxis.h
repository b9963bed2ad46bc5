#pragma once
// An axis of a grid: its locked lines and the sizes of its items (item 0 is the header), over
// the engine's column axis.

#include "kiv.grid/axisoperations.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
class Record;
}

namespace kiv::grid {

class ColumnAxis;

class IAxis : public AxisOperations<ColumnAxis> {
public:
    KIV_INTERFACE(IAxis, "kiv.grid.IAxis")

    virtual RESULT setSize(int item, int size) = 0;
    virtual RESULT getSize(int item, int& size) = 0;
    virtual RESULT reservedAxisOperation2(int a, int b, data::Record& value) = 0;
    virtual RESULT reservedAxisOperation3(int a, int b, bool flag) = 0;
    virtual RESULT reservedAxisOperation4(data::Record& value) = 0;
};

}  // namespace kiv::grid
