/*
 * Gives callers one scale factor for both axes and a separate x and y offset, each pair set and
 * read through an abstract component interface.
 */
#pragma once
// A 2-D transform of scale and offset; its class keeps nothing yet.

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
// Records appear below only as references, so this declaration is enough and their header stays
// out.
class Record;
}

namespace kiv::grid {

class IMatrix2d : public BasicComponent {
public:
    KIV_INTERFACE(IMatrix2d, "kiv.grid.IMatrix2d")

    virtual RESULT setScale(float scale) = 0;
    virtual RESULT getScale(float& scale) = 0;
    virtual RESULT setOffset(float x, float y) = 0;
    virtual RESULT getOffset(float& x, float& y) = 0;
    virtual RESULT reservedMatrixOperation1() = 0;
    virtual RESULT reservedMatrixOperation2(int a, int b, data::Record& first,
                                            data::Record& second) = 0;
    virtual RESULT reservedMatrixOperation3(int a, data::Record& value) = 0;
};

}  // namespace kiv::grid
