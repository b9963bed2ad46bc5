#include "libpxlent/commands/commands.h"

namespace kx {
namespace commands {

CommandResult image(Command& command) {
    return CommandFailed;
}

CommandResult svg(Command& command) {
    return CommandFailed;
}

CommandResult text(Command& command) {
    return CommandFailed;
}

CommandResult mtext(Command& command) {
    return CommandFailed;
}

CommandResult rtext(Command& command) {
    return CommandFailed;
}

CommandResult lcd(Command& command) {
    return CommandFailed;
}

CommandResult led(Command& command) {
    return CommandFailed;
}

}  // namespace commands
}  // namespace kx
