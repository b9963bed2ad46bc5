#pragma once
// A cell render: paints one cell's value for the view grid. The operation order is fixed.

#include <string>

#include "kiv.grid/cellevents.h"
#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
class Variant;
}

namespace kiv::grid {

class IRender : public BasicComponent {
public:
    KIV_INTERFACE(IRender, "kiv.grid.IRender")

    virtual RESULT setErrorStatus(bool error) = 0;
    virtual RESULT getErrorStatus(bool& error) = 0;
    virtual RESULT setRequiredStatus(bool required) = 0;
    virtual RESULT getRequiredStatus(bool& required) = 0;
    virtual IComponent* renderWidget() = 0;
    virtual IComponent* formator() = 0;
    virtual RESULT setFormator(IComponent* formator) = 0;
    virtual RESULT getKind(int& kind) = 0;
    virtual RESULT reserved9() = 0;
    virtual RESULT setValue(const std::string& name, const data::Variant& value) = 0;
    virtual RESULT setAttribute(const std::string& name, const data::Variant& value) = 0;
    // The render data the grid keeps with a cell travel as opaque numbers.
    virtual RESULT restoreRenderData(int columnSpan, int rowSpan, unsigned long long data) = 0;
    virtual RESULT createRenderData(int columnSpan, int rowSpan, unsigned long long& data) = 0;
    virtual RESULT attach(IComponent* host, unsigned long long row, const std::string& field,
                          IComponent* style, IComponent* parentWidget) = 0;
    virtual RESULT reserved15() = 0;
    virtual RESULT reserved16() = 0;
    virtual RESULT reserved17() = 0;
    virtual RESULT sizeHint(IComponent* style, int& width, int& height, bool& fixed) = 0;
    virtual RESULT reserved19() = 0;
    virtual RESULT reserved20() = 0;
    virtual RESULT reserved21() = 0;
    virtual RESULT reserved22() = 0;
    virtual RESULT reserved23() = 0;
    virtual RESULT reserved24() = 0;
    virtual RESULT reserved25() = 0;
    virtual RESULT paint(const DrawContext* context) = 0;
    virtual RESULT reserved27() = 0;
};

}  // namespace kiv::grid
