#pragma once
// The entity library's interactive commands, one function per command name.

#include "kivcommon/api.h"
#include "kx/edit/command.h"

namespace kx {
namespace commands {

// linecommands.cpp
CommandResult line(Command& command);           // "line"
KIV_API CommandResult lines(Command& command);  // "lines"
CommandResult pline(Command& command);          // "pline"
CommandResult curve(Command& command);          // "curve"
CommandResult curve2p(Command& command);        // "curve2p"
CommandResult pipe(Command& command);           // "pipe"

// shapecommands.cpp
CommandResult torus(Command& command);           // "torus"
CommandResult torusArc(Command& command);        // "torusarc"
KIV_API CommandResult circle(Command& command);  // "circle"
CommandResult arc3p(Command& command);           // "arc3p"
CommandResult chord3p(Command& command);         // "chord3p"
CommandResult pie3p(Command& command);           // "pie3p"
CommandResult rectangle(Command& command);       // "rectangle"

// viewcommands.cpp
CommandResult move(Command& command);                    // "move"
CommandResult zoomWindow(Command& command);              // "zoomwindow"
CommandResult option(Command& command);                  // "option"
CommandResult selectClass(Command& command);             // "select_class"
CommandResult viewOffset(Command& command);              // "view_offset"
CommandResult setMask(Command& command);                 // "setmask"
CommandResult setPage(Command& command);                 // "setpage"
CommandResult selectAnimationCurve(Command& command);    // "selectAnimationCurve"
CommandResult selectAnimationObjects(Command& command);  // "selectAnimationObjects"

// insertcommands.cpp
CommandResult image(Command& command);  // "image"
CommandResult svg(Command& command);    // "svg"
CommandResult text(Command& command);   // "text"
CommandResult mtext(Command& command);  // "mtext"
CommandResult rtext(Command& command);  // "rtext"
CommandResult lcd(Command& command);    // "lcd"
CommandResult led(Command& command);    // "led"

// booleancommands.cpp
CommandResult intersected(Command& command);  // "intersected"
CommandResult united(Command& command);       // "united"
CommandResult subtracted(Command& command);   // "subtracted"

}  // namespace commands

// The command table in the order of registration.
struct EntityCommand {
    const char* name;
    Command::Function function;
    const wchar_t* label;  // what the user sees
};
KIV_API const EntityCommand* entityCommands(int& count);

}  // namespace kx
