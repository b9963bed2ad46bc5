#pragma once
// The tool palette: the class and its own procedures.

#include "kiv.designer/ipaletteview.h"
#include "kiv/component/feature.h"

namespace kiv::designer {

// Pending: the bundle declares the class's own procedures; the class is built later.
class PaletteViewImpl : public IPaletteView {
public:
    virtual RESULT onToolSelected(const std::string& tool) = 0;
};

}  // namespace kiv::designer
