#pragma once
// The styles a view model draws with, by name.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::grid {

class IStyleTable : public BasicComponent {
public:
    KIV_INTERFACE(IStyleTable, "kiv.grid.IStyleTable")

    // The style of that name, made and registered when there is none.
    virtual RESULT getStyle(const std::string& name, IComponent*& style) = 0;
};

}  // namespace kiv::grid
