#include "pxl/designerlauncher.h"

#include "designer/designerstartup.h"

namespace kiv::pxldesigner {

namespace {

const launcher::DesignerValues kScreenProjectDesigner = {
    "pxl.exe",
    "pxl",
    "pxl.log",
    launcher::RuntimeConfigSource::ProgramFolder,
    L":lib/pxl/language/chinese.rec",
    1,
    L":/pxl/Resources/QM.png",
    false,
    L"pxl 画面工程设计器",
    "kiv.pxl.Application",
    "kiv.pxl.IApplication",
    false,
    true,
    launcher::kComponentDesignerOption,
};

}  // namespace

int runDesigner(int argc, char** argv) {
    return launcher::runDesigner(kScreenProjectDesigner, argc, argv);
}

}  // namespace kiv::pxldesigner
