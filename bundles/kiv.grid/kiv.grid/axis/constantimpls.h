#pragma once
// Matrix2dImpl ("kiv.grid.Matrix2d") and CanvasImpl ("kiv.grid.Canvas"): components that keep
// nothing; every operation answers 3 and leaves its outputs as passed.

#include "kiv.grid/griddefaults.h"
#include "kiv.grid/icanvas.h"
#include "kiv.grid/imatrix2d.h"
#include "kiv/kit/accessors.h"

namespace kiv::grid {

class Matrix2dImpl : public GridDefaults<kit::PropertiesByName<IMatrix2d>> {
public:
    RESULT setScale(float) override { return RESULT_OK; }
    RESULT getScale(float&) override { return RESULT_OK; }
    RESULT setOffset(float, float) override { return RESULT_OK; }
    RESULT getOffset(float&, float&) override { return RESULT_OK; }
    RESULT reservedMatrixOperation1() override { return RESULT_OK; }
    RESULT reservedMatrixOperation2(int, int, data::Record&, data::Record&) override {
        return RESULT_OK;
    }
    RESULT reservedMatrixOperation3(int, data::Record&) override { return RESULT_OK; }
};

class CanvasImpl : public GridDefaults<ICanvas> {
public:
    RESULT canvasOperation1(data::Record&, int, int, int, int) override { return RESULT_OK; }
    RESULT canvasOperation2() override { return RESULT_OK; }
    RESULT canvasOperation3(data::Record&, int, bool, bool, bool) override { return RESULT_OK; }
    RESULT canvasOperation4(int) override { return RESULT_OK; }
    RESULT canvasOperation5(int, int) override { return RESULT_OK; }
    RESULT canvasOperation6(int, int, data::Record&) override { return RESULT_OK; }
    RESULT canvasOperation7(data::Record&, data::Record&) override { return RESULT_OK; }
    RESULT canvasOperation8(int, int, int, int, data::Record&, int) override { return RESULT_OK; }
    RESULT canvasOperation9(data::Record&, data::Record&, data::Record&, int) override {
        return RESULT_OK;
    }
    RESULT canvasOperation10(int, int, int, int) override { return RESULT_OK; }
    RESULT canvasOperation11(data::Record&, data::Record&) override { return RESULT_OK; }
    RESULT canvasOperation12(int, int, int, int) override { return RESULT_OK; }
    RESULT canvasOperation13(data::Record&, data::Record&) override { return RESULT_OK; }
    RESULT canvasOperation14(int, int, int, int) override { return RESULT_OK; }
    RESULT canvasOperation15(data::Record&, data::Record&) override { return RESULT_OK; }
    RESULT canvasOperation16(int, int, data::Record&, int, int) override { return RESULT_OK; }
    RESULT canvasOperation17(data::Record&, data::Record&, data::Record&, int) override {
        return RESULT_OK;
    }
    RESULT canvasOperation18(int, int, int, int, data::Record&) override { return RESULT_OK; }
    RESULT canvasOperation19(data::Record&, data::Record&, data::Record&) override {
        return RESULT_OK;
    }
    RESULT canvasOperation20(int) override { return RESULT_OK; }
    RESULT canvasOperation21(data::Record&, int) override { return RESULT_OK; }
    RESULT canvasOperation22(data::Record&) override { return RESULT_OK; }
    RESULT canvasOperation23(data::Record&, int, int, int, int) override { return RESULT_OK; }
    RESULT canvasOperation24(unsigned long long, int, int, int, int, bool) override {
        return RESULT_OK;
    }
};

}  // namespace kiv::grid
