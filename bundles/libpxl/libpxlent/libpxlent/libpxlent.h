#pragma once
// Start-up of the entity library. Its classes are registered when the library loads; the font
// and the interactive commands need kx::initEntityLib (or kx::initPxlApp).

#include "libpxlent/appdefine.h"

namespace kx {

// Installs the seven-segment font and registers the library's 32 commands. A command name the
// host registered first keeps the host's function.
void initEntityLib();
// Maps the resource roots "lib", "sys", "prj" and "wgt", starts the graphics library in run
// mode, calls initEntityLib and logs the four roots.
void initPxlApp(const AppDefine& define);
// Installs the seven-segment font alone.
void addFonts();
// Stops the graphics library.
void exitPxlApp();

}  // namespace kx
