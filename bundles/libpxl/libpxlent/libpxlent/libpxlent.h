#pragma once
// Start-up of the entity library. Its classes are registered when the library loads; the font
// and the interactive commands need kx::initEntityLib (or kx::initPxlApp).

#include "kivcommon/api.h"
#include "libpxlent/appdefine.h"

namespace kx {

// Installs the seven-segment font and registers the library's 32 commands. A command name the
// host registered first keeps the host's function.
KIV_API void initEntityLib();
// Maps the resource roots "lib", "sys", "prj" and "wgt", starts the graphics library in run
// mode, calls initEntityLib and logs the four roots.
KIV_API void initPxlApp(const AppDefine& define);
// Installs the seven-segment font alone.
KIV_API void addFonts();
// Stops the graphics library.
void exitPxlApp();

}  // namespace kx
