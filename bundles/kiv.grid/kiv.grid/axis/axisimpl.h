#pragma once
// AxisImpl ("kiv.grid.Axis") and RepeatAxisImpl ("kiv.grid.RepeatAxis"): a grid's column axis
// and row axis as components. They keep only the attached axis (their owner) and answer 0
// while none is attached.

#include <cstdint>

#include "kiv.grid/griddefaults.h"
#include "kiv.grid/iaxis.h"
#include "kiv.grid/irepeataxis.h"
#include "kiv/kit/accessors.h"

namespace kiv::grid {

// The operations both classes share; Axis is the engine's axis class.
template <class Interface, class Axis>
class AxisComponent : public GridDefaults<kit::PropertiesByName<Interface>> {
public:
    uint64_t owner() const override { return reinterpret_cast<uint64_t>(axis_); }
    RESULT setDefaultSize(int) override { return RESULT_OK; }
    RESULT getDefaultSize(int&) override { return RESULT_OK; }
    RESULT setLastAxisNumber(int) override { return RESULT_OK; }
    RESULT getLastAxisNumber(int&) override { return RESULT_OK; }
    RESULT attach(Axis* axis) override {
        axis_ = axis;
        return axis != nullptr ? RESULT_OK : RESULT_NONE;
    }
    RESULT reservedAxisOperation1() override { return RESULT_OK; }
    RESULT reservedAxisOperation2(int, int, data::Record&) override { return RESULT_OK; }
    RESULT reservedAxisOperation3(int, int, bool) override { return RESULT_OK; }
    RESULT reservedAxisOperation4(data::Record&) override { return RESULT_OK; }

protected:
    Axis* axis_ = nullptr;
};

class AxisImpl : public AxisComponent<IAxis, ColumnAxis> {
public:
    RESULT setLocked(int count) override;
    RESULT getLocked(int& count) override;
    RESULT setHeaderSize(int size) override;
    RESULT getHeaderSize(int& size) override;
    RESULT setSize(int item, int size) override;
    RESULT getSize(int item, int& size) override;
};

class RepeatAxisImpl : public AxisComponent<IRepeatAxis, RowAxis> {
public:
    RESULT setLocked(int count) override;
    RESULT getLocked(int& count) override;
    RESULT setHeaderSize(int size) override;
    RESULT getHeaderSize(int& size) override;
};

}  // namespace kiv::grid
