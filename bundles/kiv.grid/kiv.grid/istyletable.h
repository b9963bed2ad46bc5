#pragma once
// The named styles a view draws with and one default style. The operation order is fixed.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::grid {

class IStyleTable : public BasicComponent {
public:
    KIV_INTERFACE(IStyleTable, "kiv.grid.IStyleTable")

    virtual IComponent* defaultStyle() = 0;
    // The style of that name, made first when there is none.
    virtual RESULT createStyle(const std::string& name, IComponent*& style) = 0;
    // The empty name gives the default style; 0 for an unknown name.
    virtual RESULT findStyle(const std::string& name, IComponent*& style) = 0;
    virtual RESULT removeStyle(const std::string& name) = 0;
    virtual RESULT clear() = 0;
    // Advanced by every removal and clear: a holder that kept a style finds it again by name
    // when the count moved.
    virtual RESULT changeCount(unsigned int& count) = 0;
};

}  // namespace kiv::grid
