#include "kx/view/viewcommandsession.h"

#include "kx/data/data.h"
#include "kx/edit/command.h"
#include "kx/edit/ieditor.h"
#include "kx/view/uiview.h"

namespace kx {

Command& ViewCommandSession::command() const {
    return command_ ? *command_ : Command::none();
}

CommandResult ViewCommandSession::invokeCommand(const std::string& name, bool keepSelection,
                                                Data& data) {
    if (!view_.isValid()) return CommandFailed;
    View* const view = &view_;
    Command* const previous = command_;
    Command command(view, name, data);
    // The previous command is back also when the editor throws.
    struct Restore {
        View* view;
        ViewCommandSession* session;
        Command* previous;
        ~Restore() {
            if (View::isAlive(view)) session->command_ = previous;
        }
    } restore{view, this, previous};
    command_ = &command;
    if (IEditor* editor = view->editor()) editor->beginCommand(command, keepSelection);
    const CommandResult result = command.run();
    if (data.isValid()) data.swap(command.userData());
    // Closed while the command waited: nothing of the view is touched any more.
    if (!View::isAlive(view)) return result;
    command_ = previous;
    if (IEditor* editor = view->editor()) editor->endCommand(keepSelection);
    // While it ran, the command's own undo step read as nothing to undo: the design tool reads
    // the action states again once the outermost command is over.
    if (!previous) view->ide_actionStatusChanged(VA_ANY);
    return result;
}

CommandResult ViewCommandSession::runCommand(const std::string& name, bool keepSelection,
                                             Data& data) {
    if (command_) return CommandBusy;
    return invokeCommand(name, keepSelection, data);
}

bool ViewCommandSession::beginCommand(Command& command) {
    IViewHandler* handler = view_.viewHandler();
    if (!handler) return false;
    view_.pushCursor(CUR_ARROW);
    return handler->onBeginCommand(command);
}

bool ViewCommandSession::endCommand() {
    IViewHandler* handler = view_.viewHandler();
    const bool answer = handler && handler->onEndCommand();
    view_.clearCursor();
    return answer;
}

bool ViewCommandSession::waitInput(CommandWaitReason reason) {
    IViewHandler* handler = view_.viewHandler();
    if (!handler) return false;
    if (reason == WaitPoint) {
        view_.pushCursor(CUR_CROSS);
    } else if (reason == WaitEntity || reason == WaitSelection) {
        view_.pushCursor(CUR_POINTING_HAND);
    }
    return handler->onWaitInput(reason);
}

bool ViewCommandSession::showCommandMessage(const std::wstring& text) {
    IViewHandler* handler = view_.viewHandler();
    return handler && handler->onShowCommandMessage(text);
}

}  // namespace kx
