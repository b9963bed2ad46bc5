#include "kx/edit/command.h"

#include <QEventLoop>
#include <QInputDialog>
#include <QLineEdit>
#include <QPolygonF>
#include <QString>
#include <QTransform>
#include <algorithm>
#include <exception>
#include <functional>
#include <map>

#include "kx/base/encoding.h"
#include "kx/base/log.h"
#include "kx/base/runmode.h"
#include "kx/entity/entity.h"
#include "kx/file/pxlconvert.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/object/dbobject.h"
#include "kx/view/uiview.h"
#include "kx/view/viewdrawable.h"

namespace kx {

namespace {

bool sceneOnly = false;

CommandResult convertPxlCommand(Command& command) {
    return convertPxlFiles(command.userData()) ? CommandDone : CommandFailed;
}

CommandResult sceneOnlyCommand(Command&) {
    sceneOnly = true;
    return CommandDone;
}

CommandResult editAllCommand(Command&) {
    sceneOnly = false;
    return CommandDone;
}

CommandResult undoEnableCommand(Command&) {
    setUndoRecording(true);
    return CommandDone;
}

CommandResult undoDisableCommand(Command&) {
    setUndoRecording(false);
    return CommandDone;
}

struct CommandEntry {
    Command::Function function;
    std::wstring label;
};
using CommandTable = std::map<std::string, CommandEntry>;

// Filled with the built-in commands on first use.
CommandTable& commandTable() {
    static CommandTable table = [] {
        CommandTable t;
        t.emplace(convertPxlCommandName, CommandEntry{&convertPxlCommand, {}});
        t.emplace("edit.SceneOnly", CommandEntry{&sceneOnlyCommand, {}});
        t.emplace("edit.All", CommandEntry{&editAllCommand, {}});
        t.emplace("undo.enable", CommandEntry{&undoEnableCommand, {}});
        t.emplace("undo.disable", CommandEntry{&undoDisableCommand, {}});
        return t;
    }();
    return table;
}

Command::Function findFunction(const std::string& name) {
    const CommandTable& table = commandTable();
    const auto it = table.find(name);
    return it == table.end() ? nullptr : it->second.function;
}

// Every constructed command, so that a closing view can reach the commands bound to it.
std::vector<Command*>& liveCommands() {
    static std::vector<Command*> commands;
    return commands;
}

void logRunError(int line, const std::string& name) {
    logWrite(L"Command", logOrigin(__FILE__, line) + L"Run command error: " + toWString(name), 2,
             true);
}

}  // namespace

bool sceneOnlyEditing() {
    return sceneOnly;
}

// ---- command table ----

bool Command::reg(const std::string& name, Function function, const std::wstring& label) {
    return commandTable().emplace(name, CommandEntry{function, label}).second;
}

std::wstring Command::labelOf(const std::string& name) {
    const CommandTable& table = commandTable();
    const auto it = table.find(name);
    if (it != table.end() && !it->second.label.empty()) return it->second.label;
    return toWString(name);
}

std::string Command::actionName() const {
    return "命令:" + toString(label());
}

bool Command::unreg(const std::string& name) {
    return commandTable().erase(name) > 0;
}

bool Command::has(const std::string& name) {
    return findFunction(name) != nullptr;
}

CommandResult Command::run(const std::string& name, Data& data) {
    const Function function = findFunction(name);
    if (!function) return CommandFailed;
    Command command(nullptr, name, data);
    CommandResult result = CommandFailed;
    try {
        result = function(command);
    } catch (...) {
        logRunError(__LINE__, name);
        result = CommandFailed;
    }
    if (data.isValid()) data.swap(command.userData_);
    return result;
}

Command& Command::none() {
    static Command nil{NoneTag{}};
    return nil;
}

void Command::abortWaits(View* view, bool viewClosing) {
    if (!view) return;
    // A copy: exiting a loop runs no code, but keep the walk independent of the list.
    const std::vector<Command*> commands = liveCommands();
    for (Command* command : commands) {
        if (command->view_ != view) continue;
        command->exitLoop(ExitAborted);
        if (viewClosing) command->view_ = nullptr;
    }
}

// ---- construction and access ----

Command::Command(NoneTag) : drawable_(&ownDrawable_) {}

Command::Command(View* view, const std::string& name, Data& data)
    : view_(view && view->isValid() ? view : nullptr), name_(name), drawable_(&ownDrawable_) {
    if (data.isValid()) userData_.swap(data);
    liveCommands().push_back(this);
    listed_ = true;
}

Command::~Command() {
    if (listed_) {
        auto& commands = liveCommands();
        commands.erase(std::remove(commands.begin(), commands.end(), this), commands.end());
    }
    if (destroyedFlag_) *destroyedFlag_ = true;
    exitLoop(ExitAborted);
}

View& Command::view() const {
    return hasView() ? *view_ : View::none();
}

bool Command::hasView() const {
    return view_ != nullptr && View::isAlive(view_);
}

bool Command::isVaild() const {
    return this != &none();
}

CommandResult Command::run() {
    const Function function = hasView() ? findFunction(name_) : nullptr;
    if (!function) return CommandUnknown;
    view_->beginCommand(*this);
    view_->showCommandMessage(label());
    CommandResult result = CommandFailed;
    try {
        result = function(*this);
    } catch (...) {
        logRunError(__LINE__, name_);
        result = CommandFailed;
    }
    // The view may have been closed while the function ran.
    if (hasView()) view_->endCommand();
    return result;
}

void Command::setViewDrawable(IViewDrawable* drawable) {
    drawable_ = drawable ? drawable : &ownDrawable_;
}

void Command::print(const std::wstring&) {}

void Command::abort() {}

// ---- waits ----

void Command::exitLoop(int code) {
    if (loop_) loop_->exit(code);
}

void Command::beginWait(WaitReason reason, const std::wstring& prompt) {
    waitReason_ = reason;
    view_->waitInput(reason);
    view_->showCommandMessage(prompt);
}

int Command::runLoop(bool& destroyed) {
    destroyed = false;
    QEventLoop loop;
    loop_ = &loop;
    bool* const outer = destroyedFlag_;
    destroyedFlag_ = &destroyed;
    const int code = loop.exec();
    if (destroyed) {
        if (outer) *outer = true;
        return ExitAborted;
    }
    destroyedFlag_ = outer;
    loop_ = nullptr;
    return code;
}

bool Command::runDialog(WaitReason reason, const std::function<void()>& show) {
    bool destroyed = false;
    bool* const outer = destroyedFlag_;
    destroyedFlag_ = &destroyed;
    const WaitReason outerReason = waitReason_;
    waitReason_ = reason;
    show();
    if (destroyed) {
        if (outer) *outer = true;
        return false;
    }
    destroyedFlag_ = outer;
    waitReason_ = outerReason;
    return true;
}

void Command::endWait() {
    loop_ = nullptr;
    waitReason_ = WaitNone;
    drawable_->reset();
    drawable_ = &ownDrawable_;
    basePoint_ = nullptr;
    if (hasView()) view_->waitInput(WaitNone);
}

InputResult Command::keywordMenu(const std::wstring& prompt, InputResult fallback,
                                 bool& destroyed) {
    destroyed = false;
    if (!keywordOut_ || !hasView()) return fallback;
    std::string chosen;
    bool shown = false;
    View* const view = view_;
    if (!runDialog(waitReason_,
                   [&] { shown = view->showContextMenu(inputPoint_, prompt, chosen); })) {
        destroyed = true;
        return InputAborted;
    }
    if (!shown || chosen.empty()) return fallback;
    *keywordOut_ = chosen;
    if (chosen == "ok") return InputNone;
    if (chosen == "cancel") return InputCancel;
    return InputKeyword;
}

InputResult Command::getPoint(const QPointF* basePoint, const std::wstring& prompt, QPointF& point,
                              std::string* keyword) {
    if (!hasView() || waitReason_ != WaitNone) return InputNone;
    basePoint_ = basePoint;
    inputPoint_ = point;
    keywordOut_ = keyword;
    beginWait(WaitPoint, prompt);
    if (basePoint_) drawable_->setStart(*basePoint_);
    bool destroyed = false;
    const int code = runLoop(destroyed);
    if (destroyed) return InputAborted;

    InputResult result = InputAborted;
    switch (code) {
        case ExitNone:
            result = InputNone;
            break;
        case ExitPoint:
            point = inputPoint_;
            result = InputOk;
            break;
        case ExitKeyword:
            result = InputKeyword;
            break;
        case ExitRightButton: {
            bool gone = false;
            result = keywordMenu(prompt, InputNone, gone);
            if (gone) return InputAborted;
            break;
        }
        default:
            break;
    }
    endWait();
    keywordOut_ = nullptr;
    return result;
}

InputResult Command::getEntity(const std::wstring& prompt, DbObjectReader& entity,
                               std::string* keyword) {
    if (!hasView() || waitReason_ != WaitNone) return InputNone;
    keywordOut_ = keyword;
    entityOut_ = &entity;
    beginWait(WaitEntity, prompt);
    bool destroyed = false;
    const int code = runLoop(destroyed);
    if (destroyed) return InputAborted;
    endWait();

    InputResult result = InputAborted;
    switch (code) {
        case ExitNone:
            result = InputNone;
            break;
        case ExitPoint:
            result = InputNone;
            break;
        case ExitKeyword:
            result = InputKeyword;
            break;
        case ExitEntity:
            result = entity.isValid() ? InputOk : InputNone;
            break;
        case ExitRightButton: {
            bool gone = false;
            result = keywordMenu(prompt, InputNone, gone);
            if (gone) return InputAborted;
            break;
        }
        default:
            break;
    }
    entityOut_ = nullptr;
    keywordOut_ = nullptr;
    return result;
}

InputResult Command::getSelection(const std::wstring& prompt, const Data&,
                                  std::vector<DbObjectReader>& selection, std::string* keyword) {
    if (!hasView() || waitReason_ != WaitNone) return InputNone;
    keywordOut_ = keyword;
    selectionOut_ = &selection;
    beginWait(WaitSelection, prompt);
    bool destroyed = false;
    const int code = runLoop(destroyed);
    if (destroyed) return InputAborted;
    endWait();

    // What was picked during the wait went into the view's selection.
    selection.clear();
    if (hasView()) view_->getSelection(selection, false);
    InputResult result = InputAborted;
    switch (code) {
        case ExitNone:
            result = InputNone;
            break;
        case ExitKeyword:
            result = InputKeyword;
            break;
        case ExitSelection:
            result = InputOk;
            break;
        case ExitRightButton: {
            bool gone = false;
            result = keywordMenu(prompt, selection.empty() ? InputNone : InputOk, gone);
            if (gone) return InputAborted;
            break;
        }
        default:
            break;
    }
    selectionOut_ = nullptr;
    keywordOut_ = nullptr;
    return result;
}

InputResult Command::dialogWait(WaitReason reason, const std::wstring& prompt, double& value,
                                double minimum, double maximum) {
    if (!hasView()) return InputNone;
    View* const view = view_;
    bool accepted = false;
    double entered = value;
    const bool alive = runDialog(reason, [&] {
        entered =
            QInputDialog::getDouble(view->widget(), QString(), QString::fromStdWString(prompt),
                                    value, minimum, maximum, 1, &accepted);
    });
    if (!alive || !hasView() || view_ != view) return InputAborted;
    if (!accepted) return InputNone;
    value = entered;
    return InputOk;
}

InputResult Command::getDistance(const std::wstring& prompt, double& value) {
    return dialogWait(WaitDistance, prompt, value, 0, 2147483647);
}

InputResult Command::getAngle(const std::wstring& prompt, double& value) {
    return dialogWait(WaitAngle, prompt, value, -360, 360);
}

InputResult Command::getString(const std::wstring& prompt, std::wstring& text) {
    if (!hasView()) return InputNone;
    View* const view = view_;
    bool accepted = false;
    QString entered;
    const bool alive = runDialog(WaitString, [&] {
        entered =
            QInputDialog::getText(view->widget(), QString(), QString::fromStdWString(prompt),
                                  QLineEdit::Normal, QString::fromStdWString(text), &accepted);
    });
    if (!alive || !hasView() || view_ != view) return InputAborted;
    if (!accepted) return InputNone;
    text = entered.toStdWString();
    return InputOk;
}

// ---- input hooks ----

bool Command::boxDragged() const {
    return drawable_ == &ownDrawable_ && ownDrawable_.isActive() && ownDrawable_.boxMode();
}

bool Command::onMousePress(const QPointF& point, bool leftButton) {
    if (!hasView() || !waiting()) return false;
    inputPoint_ = point;
    if (!leftButton) {
        exitLoop(ExitRightButton);
        return true;
    }
    switch (waitReason_) {
        case WaitPoint:
            if (basePoint_) view_->adjustInputPosition(*basePoint_, inputPoint_);
            exitLoop(ExitPoint);
            return true;
        case WaitEntity: {
            // Only a hit of this press counts, not an entity an earlier press left behind.
            DbEntity* hit =
                view_->hintTest(point, nullptr, 0) ? view_->selectedEntity().entity() : nullptr;
            if (hit) return onGetEntity(hit);
            exitLoop(ExitNone);
            return true;
        }
        case WaitSelection:
            ownDrawable_.setStart(point);
            boxStart_ = boxEnd_ = point;
            return false;
        default:
            exitLoop(ExitNone);
            return true;
    }
}

bool Command::onGetEntity(DbEntity* entity) {
    if (!hasView() || !waiting()) return false;
    if (!entityOut_) {
        exitLoop(ExitNone);
        return false;
    }
    *entityOut_ = entity;
    exitLoop(ExitEntity);
    return true;
}

bool Command::onMouseMove(const QPointF& point, bool leftButtonHeld) {
    if (!hasView() || !waiting()) return false;
    if (waitReason_ == WaitPoint) {
        drawable_->onPointMoved(point);
        return true;
    }
    if (waitReason_ == WaitSelection && leftButtonHeld) {
        drawable_ = &ownDrawable_;
        ownDrawable_.setBoxMode(true);
        ownDrawable_.onPointMoved(point);
        boxEnd_ = point;
        return true;
    }
    return false;
}

bool Command::onMouseRelease(const QPointF& point, bool) {
    if (!hasView() || !waiting() || waitReason_ != WaitSelection || !selectionOut_) return false;
    View& view = *view_;
    if (boxDragged()) {
        // A dragged box: crossing when dragged leftwards or upwards on screen.
        const QPointF start = view.worldToScreen(boxStart_);
        const QPointF end = view.worldToScreen(boxEnd_);
        const bool crossing = start.x() > end.x() || start.y() > end.y();
        const QRectF box = QRectF(start, end).normalized();
        QPolygonF polygon;
        polygon << view.screenToWorld(box.topLeft()) << view.screenToWorld(box.topRight())
                << view.screenToWorld(box.bottomRight()) << view.screenToWorld(box.bottomLeft())
                << view.screenToWorld(box.topLeft());
        std::vector<DbEntity*> entities;
        view.selectByPolygon(polygon, crossing, entities);
        for (DbEntity* entity : entities) view.appendToSelection(entity);
        drawable_->reset();
        return !entities.empty();
    }
    if (!view.hintTest(point, nullptr, 0)) return false;
    DbEntity* hit = view.selectedEntity().entity();
    if (!hit) return false;
    view.appendToSelection(hit);
    return true;
}

bool Command::onProcessWaitData(const Data& answer) {
    if (!hasView() || !waiting()) return false;
    if (waitReason_ == WaitNone || answer.keyword() == "cancel") {
        exitLoop(ExitNone);
        return false;
    }
    const Data& first = answer.const_at(0);
    if (first.keyword() == "point") {
        double x = 0;
        double y = 0;
        first.getValue("x", x);
        first.getValue("y", y);
        inputPoint_ = QPointF(x, y);
        exitLoop(ExitPoint);
        return true;
    }
    if (first.keyword() == "string") {
        std::string text;
        if (keywordOut_ && first.getValue("string", text)) *keywordOut_ = text;
    }
    return false;
}

// ---- objects ----

DbObject* Command::createObject(const std::string& className, const std::string& id) {
    DbObject* object = kx::createObject(className, nullptr);
    if (object) object->setId(id);
    return object;
}

DbEntity* Command::createEntity(const std::string& className, const std::string& id) {
    DbObject* object = createObject(className, id);
    if (!object) return nullptr;
    auto* entity = dynamic_cast<DbEntity*>(object);
    if (!entity) object->erase();
    return entity;
}

bool Command::appendObject(DbObject* object) {
    if (!object || !hasView()) return false;
    BlockRef& block = view_->model().block();
    if (!block.isValid() || !block.append(object, true)) return false;
    view_->onObjectAdded(object);
    return true;
}

}  // namespace kx
