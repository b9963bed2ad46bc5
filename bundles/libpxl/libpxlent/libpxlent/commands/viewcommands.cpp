#include "libpxlent/commands/commands.h"

namespace kx {
namespace commands {

CommandResult move(Command& command) {
    return CommandFailed;
}

CommandResult zoomWindow(Command& command) {
    return CommandFailed;
}

CommandResult option(Command& command) {
    return CommandFailed;
}

CommandResult selectClass(Command& command) {
    return CommandFailed;
}

CommandResult viewOffset(Command& command) {
    return CommandFailed;
}

CommandResult setMask(Command& command) {
    return CommandFailed;
}

CommandResult setPage(Command& command) {
    return CommandFailed;
}

CommandResult selectAnimationCurve(Command& command) {
    return CommandFailed;
}

CommandResult selectAnimationObjects(Command& command) {
    return CommandFailed;
}

}  // namespace commands
}  // namespace kx
