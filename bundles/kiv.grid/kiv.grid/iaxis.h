#pragma once
// An axis of a grid: its locked lines and the sizes of its items (item 0 is the header).
// Bound to the engine's axis size table, which it reports as its owner.

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
class Record;
}

namespace kiv::grid {

class AxisSizes;

class IAxis : public BasicComponent {
public:
    KIV_INTERFACE(IAxis, "kiv.grid.IAxis")

    virtual RESULT setLocked(int count) = 0;
    virtual RESULT getLocked(int& count) = 0;
    virtual RESULT setHeaderSize(int size) = 0;
    virtual RESULT getHeaderSize(int& size) = 0;
    virtual RESULT setDefaultSize(int size) = 0;
    virtual RESULT getDefaultSize(int& size) = 0;
    virtual RESULT setLastAxisNumber(int number) = 0;
    virtual RESULT getLastAxisNumber(int& number) = 0;
    // The engine's table, in process only: no procedure.
    virtual RESULT attach(AxisSizes* axis) = 0;
    virtual RESULT reservedAxisOperation1() = 0;
    virtual RESULT setSize(int item, int size) = 0;
    virtual RESULT getSize(int item, int& size) = 0;
    virtual RESULT reservedAxisOperation2(int a, int b, data::Record& value) = 0;
    virtual RESULT reservedAxisOperation3(int a, int b, bool flag) = 0;
    virtual RESULT reservedAxisOperation4(data::Record& value) = 0;
};

}  // namespace kiv::grid
