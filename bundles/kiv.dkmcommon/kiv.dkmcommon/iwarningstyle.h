#pragma once
// Three colours of four 8-bit components each, for scripts and modules that style warnings.

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::dkmcommon {

constexpr const char* kWarningStyleId = "kiv.dkmcommon.IWarningStyle";
constexpr const char* kWarningStyleClass = "kiv.dkmcommon.WarningStyle";

// Setters keep the low 8 bits of each argument, first argument first.
class IWarningStyle : public BasicComponent {
public:
    KIV_INTERFACE(IWarningStyle, kWarningStyleId)

    virtual RESULT setColor1(int c0, int c1, int c2, int c3) = 0;
    virtual RESULT setColor2(int c0, int c1, int c2, int c3) = 0;
    virtual RESULT setColor3(int c0, int c1, int c2, int c3) = 0;
    virtual RESULT color1(int& c0, int& c1, int& c2, int& c3) = 0;
    virtual RESULT color2(int& c0, int& c1, int& c2, int& c3) = 0;
    virtual RESULT color3(int& c0, int& c1, int& c2, int& c3) = 0;
};

}  // namespace kiv::dkmcommon
