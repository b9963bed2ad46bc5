#include "libpxlent/commands/commandframe.h"

#include <QMessageBox>
#include <QString>
#include <algorithm>
#include <cctype>
#include <cstring>

#include "kx/base/encoding.h"
#include "kx/entity/entity.h"
#include "kx/model/model.h"
#include "kx/object/dbobject.h"
#include "kx/view/uiview.h"

namespace kx {
namespace commands {

namespace {

// Editor features that allow drawing commands: selection editing and grip editing.
constexpr unsigned kSelectionEditing = 2;
constexpr unsigned kGripEditing = 4;

void eraseObject(DbObject* object) {
    if (object) object->erase();
}

}  // namespace

bool isCommandModeAllowed(Command& command) {
    View& view = command.view();
    if ((view.editorFeatures() & (kSelectionEditing | kGripEditing)) != 0) return true;
    QString text =
        QString::fromStdWString(L"命令 '%s' 仅支持:\n\n   [选择编辑模式] 和 [夹点编辑模式]！");
    text.replace(QStringLiteral("%s"), QString::fromStdWString(command.label()));
    QMessageBox::about(view.widget(), QString::fromStdWString(L"当前模式拒绝执行命令"), text);
    return false;
}

bool isKey(const std::string& chosen, const char* key) {
    if (!key || chosen.size() != std::strlen(key)) return false;
    for (size_t i = 0; i < chosen.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(chosen[i])) !=
            std::tolower(static_cast<unsigned char>(key[i])))
            return false;
    }
    return true;
}

void printUnknownKey(Command& command, const std::string& key) {
    command.print(L"错误参数: " + toWString(key));
}

InputResult waitPoint(Command& command, IViewDrawable* preview, const QPointF* basePoint,
                      const std::wstring& prompt, QPointF& point, std::string* key) {
    // A wait that cannot start must not leave the preview, a caller's local, installed, nor
    // replace the preview of a wait already pending.
    if (command.waitReason() != WaitNone || !command.view().isValid()) return InputNone;
    command.setViewDrawable(preview);
    const InputResult result = command.getPoint(basePoint, prompt, point, key);
    // Aborted: the command may be gone. Otherwise the wait has put its own line back already.
    if (result != InputAborted) command.setViewDrawable(nullptr);
    return result;
}

InputResult waitPointOrKey(Command& command, const QPointF* basePoint, const std::wstring& prompt,
                           QPointF& point, std::initializer_list<const char*> keys,
                           std::string& key, const std::function<IViewDrawable*()>& preview) {
    for (;;) {
        key.clear();
        IViewDrawable* drawable = preview ? preview() : nullptr;
        const InputResult result = waitPoint(command, drawable, basePoint, prompt, point, &key);
        if (result != InputKeyword) return result;
        for (const char* known : keys)
            if (isKey(key, known)) return result;
        printUnknownKey(command, key);
    }
}

InputResult waitCorners(Command& command, const std::wstring& firstPrompt,
                        const std::wstring& secondPrompt, QPointF& first, QPointF& second) {
    InputResult result = waitPoint(command, nullptr, nullptr, firstPrompt, first);
    if (result != InputOk) return result;
    ViewDrawable_Rect rect;
    rect.setStart(first);
    result = waitPoint(command, &rect, &first, secondPrompt, second);
    return result;
}

QRectF cornerRect(const QPointF& a, const QPointF& b) {
    return QRectF(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                  QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

RESULT setProperty(DbObject* object, const std::string& name, const Variable& value) {
    if (!object) return RES_INVALID_OBJECT;
    return object->set(name, value, PWR_NORMAL);
}

RESULT callWithPoint(DbObject* object, const std::string& service, const QPointF& point) {
    if (!object) return RES_INVALID_OBJECT;
    Variable argument(point);
    return object->command(service, argument);
}

// ---- NewEntity

NewEntity::NewEntity(Command& command, const std::string& className)
    : command_(command), entity_(command.createEntity(className, std::string())) {}

NewEntity::~NewEntity() {
    discard();
}

DbEntity* NewEntity::get() const {
    return entity_.entity();
}

RESULT NewEntity::set(const std::string& name, const Variable& value) {
    return setProperty(get(), name, value);
}

RESULT NewEntity::callWithPoint(const std::string& service, const QPointF& point) {
    return commands::callWithPoint(get(), service, point);
}

CommandResult NewEntity::commit() {
    DbEntity* entity = get();
    if (!entity) return CommandFailed;
    if (!command_.appendObject(entity)) {
        discard();
        return CommandFailed;
    }
    entity_ = nullptr;
    Model& model = command_.view().model();
    model.beginAction(command_.actionName());
    model.appendCreateObjectAction(entity);
    model.endAction(true);
    return CommandDone;
}

void NewEntity::discard() {
    DbObject* object = entity_.object();
    entity_ = nullptr;
    eraseObject(object);
}

DbEntity* NewEntity::release() {
    DbEntity* entity = get();
    entity_ = nullptr;
    return entity;
}

// ---- CommandAction

CommandAction::CommandAction(Command& command) : command_(command), name_(command.actionName()) {
    View& view = command.view();
    if (view.isValid()) view_ = &view;
}

CommandAction::~CommandAction() {
    finish();
}

bool CommandAction::append(DbEntity* entity) {
    if (!entity) return false;
    if (finished_ || !command_.appendObject(entity)) {
        eraseObject(entity);
        return false;
    }
    entities_.emplace_back(entity);
    return true;
}

bool CommandAction::finish() {
    if (finished_) return false;
    finished_ = true;
    // The view (and with it the drawing) may have closed during a wait.
    if (!view_ || !View::isAlive(view_)) return false;
    std::vector<DbObject*> alive;
    for (const DbObjectReader& entity : entities_)
        if (DbObject* object = entity.object()) alive.push_back(object);
    if (alive.empty()) return false;
    Model& model = view_->model();
    model.beginAction(name_);
    for (DbObject* object : alive) model.appendCreateObjectAction(object);
    return model.endAction(true);
}

}  // namespace commands
}  // namespace kx
