#pragma once
// FileDialogImpl ("kiv.gui.FileDialog"): a component of the interface kiv.gui.IFileDialog,
// which has no operations of its own; the file choosers are the dialog utility's and the
// bundle's static services.

#include "kiv/component/basiccomponent.h"

namespace kiv::gui {

class IFileDialog : public BasicComponent {
public:
    static constexpr const char* kInterfaceId = "kiv.gui.IFileDialog";
};

class FileDialogImpl : public IFileDialog {
public:
    uint64_t owner() const override { return 0; }
};

}  // namespace kiv::gui
