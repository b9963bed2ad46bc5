#pragma once
// The canvas: 24 operations whose meaning is reserved; its class answers each with 3 and
// changes nothing. The operation order is fixed.

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
class Record;
}

namespace kiv::grid {

class ICanvas : public BasicComponent {
public:
    KIV_INTERFACE(ICanvas, "kiv.grid.ICanvas")

    virtual RESULT canvasOperation1(data::Record& a, int b, int c, int d, int e) = 0;
    virtual RESULT canvasOperation2() = 0;
    virtual RESULT canvasOperation3(data::Record& a, int b, bool c, bool d, bool e) = 0;
    virtual RESULT canvasOperation4(int a) = 0;
    virtual RESULT canvasOperation5(int a, int b) = 0;
    virtual RESULT canvasOperation6(int a, int b, data::Record& c) = 0;
    virtual RESULT canvasOperation7(data::Record& a, data::Record& b) = 0;
    virtual RESULT canvasOperation8(int a, int b, int c, int d, data::Record& e, int f) = 0;
    virtual RESULT canvasOperation9(data::Record& a, data::Record& b, data::Record& c, int d) = 0;
    virtual RESULT canvasOperation10(int a, int b, int c, int d) = 0;
    virtual RESULT canvasOperation11(data::Record& a, data::Record& b) = 0;
    virtual RESULT canvasOperation12(int a, int b, int c, int d) = 0;
    virtual RESULT canvasOperation13(data::Record& a, data::Record& b) = 0;
    virtual RESULT canvasOperation14(int a, int b, int c, int d) = 0;
    virtual RESULT canvasOperation15(data::Record& a, data::Record& b) = 0;
    virtual RESULT canvasOperation16(int a, int b, data::Record& c, int d, int e) = 0;
    virtual RESULT canvasOperation17(data::Record& a, data::Record& b, data::Record& c, int d) = 0;
    virtual RESULT canvasOperation18(int a, int b, int c, int d, data::Record& e) = 0;
    virtual RESULT canvasOperation19(data::Record& a, data::Record& b, data::Record& c) = 0;
    virtual RESULT canvasOperation20(int a) = 0;
    virtual RESULT canvasOperation21(data::Record& a, int b) = 0;
    virtual RESULT canvasOperation22(data::Record& a) = 0;
    virtual RESULT canvasOperation23(data::Record& a, int b, int c, int d, int e) = 0;
    virtual RESULT canvasOperation24(unsigned long long a, int b, int c, int d, int e, bool f) = 0;
};

}  // namespace kiv::grid
