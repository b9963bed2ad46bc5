#pragma once
// The drawing commands "import_svg" (places an SVG picture as one set) and "convert_svg"
// (writes an SVG picture as a drawing file). Files are chosen through editorDialogs().

#include "kx/edit/commandtypes.h"

namespace kx {
class Command;
}

namespace kiv::pxlt {

// Registers both commands with the graphics library's command table; a name already taken
// keeps its command.
void registerSvgCommands();
kx::CommandResult importSvgCommand(kx::Command& command);
kx::CommandResult convertSvgCommand(kx::Command& command);

}  // namespace kiv::pxlt
