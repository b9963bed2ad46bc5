#pragma once
// The application designer's keys: Ctrl+S saves the current editor as the tool bar's save does,
// wherever the focus is in the main window but for the code editor and a one-line field, which
// keep the key.

#include "kiv.pxl/actionshortcuts.h"

namespace kiv::designer {

inline constexpr pxl::ActionKey kApplicationKeys[] = {
    {"Ctrl+S", "atelix.file.save", false},
};

}  // namespace kiv::designer
