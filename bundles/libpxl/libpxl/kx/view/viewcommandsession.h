#pragma once
// The command session of one view: the edit command running in it, with the cursor, message
// and wait states it shows through the view's handler.

#include <QString>
#include <string>

#include "kivcommon/api.h"
#include "kx/edit/commandtypes.h"

namespace kx {

class Command;
class Data;
class View;

class KIV_API ViewCommandSession {
public:
    explicit ViewCommandSession(View& view) : view_(view) {}
    ViewCommandSession(const ViewCommandSession&) = delete;
    ViewCommandSession& operator=(const ViewCommandSession&) = delete;

    // The running command, or the none command.
    Command& command() const;
    // The running command, or null.
    Command* current() const { return command_; }
    // Runs a command, nested in a running one if any.
    CommandResult invokeCommand(const std::string& name, bool keepSelection, Data& data);
    // Busy while a command runs.
    CommandResult runCommand(const std::string& name, bool keepSelection, Data& data);
    bool beginCommand(Command& command);
    bool endCommand();
    bool waitInput(CommandWaitReason reason);
    bool showCommandMessage(const std::wstring& text);
    const QString& commandLineText() const { return commandLineText_; }

private:
    View& view_;
    Command* command_ = nullptr;
    QString commandLineText_;
};

}  // namespace kx
