#include "libpxlent/commands/commands.h"

namespace kx {
namespace commands {

CommandResult line(Command& command) {
    return CommandFailed;
}

CommandResult lines(Command& command) {
    return CommandFailed;
}

CommandResult pline(Command& command) {
    return CommandFailed;
}

CommandResult curve(Command& command) {
    return CommandFailed;
}

CommandResult curve2p(Command& command) {
    return CommandFailed;
}

CommandResult pipe(Command& command) {
    return CommandFailed;
}

}  // namespace commands
}  // namespace kx
