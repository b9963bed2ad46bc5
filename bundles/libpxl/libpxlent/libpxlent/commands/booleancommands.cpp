#include "libpxlent/commands/commands.h"

namespace kx {
namespace commands {

CommandResult intersected(Command& command) {
    return CommandFailed;
}

CommandResult united(Command& command) {
    return CommandFailed;
}

CommandResult subtracted(Command& command) {
    return CommandFailed;
}

}  // namespace commands
}  // namespace kx
