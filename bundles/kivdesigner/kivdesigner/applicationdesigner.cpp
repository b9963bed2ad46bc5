/*
 * Passes one fixed table of values to the start-up code the designers share. What happens in the
 * run and the exit code both come from that shared function; the code here only chooses the
 * values.
 */
#include "kivdesigner/applicationdesigner.h"

#include "designer/designerstartup.h"

namespace kiv::kivdesigner {

namespace {

const launcher::DesignerValues kApplicationDesigner = {
    "kivdesigner",
    "kivdesigner",
    "kivdesigner.log",
    launcher::RuntimeConfigSource::IdeConfiguration,
    L":lib/atelix/language/chinese.rec",
    0,
    L":/kivdesigner/designer.png",
    true,
    L"kiv 应用设计器",
    "kiv.designer.DesignerApplication",
    "kiv.designer.IDesignerApplication",
    false,
    false,
    "kiv.designer.option",
};

}  // namespace

int runDesigner(int argc, char** argv) {
    return launcher::runDesigner(kApplicationDesigner, argc, argv);
}

}  // namespace kiv::kivdesigner
