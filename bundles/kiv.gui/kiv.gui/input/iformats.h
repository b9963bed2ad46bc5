#pragma once
// Formatters and validators of input values: interfaces the GUI bundle declares and other
// bundles implement (the view grid's cells use them). Their operation order is an ABI:
// operations are appended, never reordered.

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::gui {

class IFormator : public BasicComponent {
public:
    KIV_INTERFACE(IFormator, "kiv.gui.IFormator")
};

class IValidator : public BasicComponent {
public:
    KIV_INTERFACE(IValidator, "kiv.gui.IValidator")
};

}  // namespace kiv::gui
