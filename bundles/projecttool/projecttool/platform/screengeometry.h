#pragma once
// The primary screen's available size, where the options dialog is placed.

#include "projecttool/option/optiongeometry.h"

namespace kiv::projecttool::platform {

// The available geometry's size; 1024 x 768 while there is no screen.
DialogSize primaryScreenSize();

}  // namespace kiv::projecttool::platform
