#pragma once
// Results and wait reasons of interactive commands, shared by commands and views.

namespace kx {

// Result of running a command.
enum CommandResult {
    CommandUnknown = -1,
    CommandFailed = 0,
    CommandDone = 1,
    CommandBusy = 2,
};

// Result of a command's wait for input.
enum InputResult {
    InputNone = 0,
    InputOk = 1,
    InputKeyword = 2,
    InputAborted = 3,
    InputCancel = 4,
};

// What a command waits for (kx::Command::WaitReason).
enum CommandWaitReason {
    WaitNone = 0,
    WaitPoint = 1,
    WaitEntity = 2,
    WaitSelection = 3,
    WaitString = 4,
    WaitDistance = 5,
    WaitAngle = 6,
};

}  // namespace kx
