#include "libpxlent/commands/commands.h"

namespace kx {
namespace commands {

CommandResult torus(Command& command) {
    return CommandFailed;
}

CommandResult torusArc(Command& command) {
    return CommandFailed;
}

CommandResult circle(Command& command) {
    return CommandFailed;
}

CommandResult arc3p(Command& command) {
    return CommandFailed;
}

CommandResult chord3p(Command& command) {
    return CommandFailed;
}

CommandResult pie3p(Command& command) {
    return CommandFailed;
}

CommandResult rectangle(Command& command) {
    return CommandFailed;
}

}  // namespace commands
}  // namespace kx
