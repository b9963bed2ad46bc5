/*
 * Passes one constant set of values to the shared start-up and returns its exit code.
 */
#include "pxlt/componentdesigner.h"

#include "designer/designerstartup.h"

namespace kiv::pxltdesigner {

namespace {

// Filled by position: the order must match the struct's fields, and two swapped neighbouring flags
// would still compile.
const launcher::DesignerValues kComponentDesigner = {
    "pxlt.exe",
    "pxlt",
    "pxlt.log",
    launcher::RuntimeConfigSource::IdeConfiguration,
    L":lib/pxlt/language/chinese.rec",
    0,
    L":/pxlt/Resources/TY.png",
    true,
    L"pxlt 组件设计器",
    "kiv.pxlt.Application",
    "kiv.pxlt.IApplication",
    true,
    true,
    launcher::kComponentDesignerOption,
};

}  // namespace

int runDesigner(int argc, char** argv) {
    return launcher::runDesigner(kComponentDesigner, argc, argv);
}

}  // namespace kiv::pxltdesigner
