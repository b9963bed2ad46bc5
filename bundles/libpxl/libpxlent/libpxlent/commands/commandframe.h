#pragma once
// Steps shared by the entity library's drawing commands: the edit-mode check, point waits with
// option keys, entities made by a command and their commit as one undoable action.
//
// After a wait answers InputAborted the command object, its view or the drawing may be gone: the
// callback returns at once and touches none of them. NewEntity and CommandAction clean up on
// such a return without reaching the command.

#include <QPointF>
#include <QRectF>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/base/result.h"
#include "kx/edit/command.h"
#include "kx/value/objectref.h"
#include "kx/value/variable.h"
#include "kx/view/viewdrawable.h"

namespace kx {

class DbEntity;
class DbObject;
class Model;
class View;

namespace commands {

// Passes when the view's active editor edits selections (2) or grips (4); otherwise shows the
// refusal box on the view's widget and answers false.
KIV_API bool isCommandModeAllowed(Command& command);

// The chosen option key equals the command's key, ignoring case.
bool isKey(const std::string& chosen, const char* key);

// Prints "错误参数: " followed by the key on the command line.
void printUnknownKey(Command& command, const std::string& key);

// One point wait with `preview` as the command's preview (null: the default line); see
// Command::getPoint. The default line is back afterwards. Without a view, or while another wait
// is pending, the answer is InputNone at once and the command's preview stays as it was.
KIV_API InputResult waitPoint(Command& command, IViewDrawable* preview, const QPointF* basePoint,
                              const std::wstring& prompt, QPointF& point,
                              std::string* key = nullptr);

// Waits for a point or one of `keys`. The key string is emptied before each wait; a key not in
// the list is printed as unknown and the same wait is asked again. `preview`, when given, is
// called before each wait and answers the preview for it (null: the default line).
// InputKeyword leaves the chosen key in `key`; every other answer is getPoint's.
InputResult waitPointOrKey(Command& command, const QPointF* basePoint, const std::wstring& prompt,
                           QPointF& point, std::initializer_list<const char*> keys,
                           std::string& key,
                           const std::function<IViewDrawable*()>& preview = nullptr);

// Two corners: the first without a base point, the second with a rubber-band rectangle from the
// first. InputOk when both were given, else the answer that ended the input.
InputResult waitCorners(Command& command, const std::wstring& firstPrompt,
                        const std::wstring& secondPrompt, QPointF& first, QPointF& second);

// The rectangle between two corners, with width and height zero or positive.
QRectF cornerRect(const QPointF& a, const QPointF& b);

// Writes a property by name (write reason 0); a null object answers RES_INVALID_OBJECT.
RESULT setProperty(DbObject* object, const std::string& name, const Variable& value);

// Calls the object's service with one point argument.
RESULT callWithPoint(DbObject* object, const std::string& service, const QPointF& point);

// An entity made by a command, referenced weakly. Unless committed (or released) it is removed
// when the holder goes, also on an early return; an entity gone meanwhile reads null.
class NewEntity {
public:
    // Creates an entity of the class with an empty id; null for an unknown class or a class
    // that makes no entities.
    NewEntity(Command& command, const std::string& className);
    ~NewEntity();
    NewEntity(const NewEntity&) = delete;
    NewEntity& operator=(const NewEntity&) = delete;

    DbEntity* get() const;
    DbEntity* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

    RESULT set(const std::string& name, const Variable& value);
    template <class T>
    RESULT set(const std::string& name, const T& value) {
        return set(name, Variable(value));
    }
    RESULT callWithPoint(const std::string& service, const QPointF& point);

    // Adds the entity to the command's drawing and records its creation as one undo action
    // named after the command. When the drawing refuses it (or the entity is gone) nothing is
    // recorded, the entity is removed and the answer is CommandFailed; else CommandDone.
    CommandResult commit();
    // Removes the entity now.
    void discard();
    // Hands the entity over to the caller; the holder forgets it.
    DbEntity* release();

private:
    Command& command_;
    DbObjectReader entity_;
};

// Entities a command adds one by one, recorded together as one undo action named after the
// command. Each entity goes into the drawing at once; finish() records the creation of those
// still there and takes nothing into the history when there are none. The destructor finishes
// while the view the command ran on lives (the command itself is not touched there).
class CommandAction {
public:
    explicit CommandAction(Command& command);
    ~CommandAction();
    CommandAction(const CommandAction&) = delete;
    CommandAction& operator=(const CommandAction&) = delete;

    // Appends the entity to the drawing; when the drawing refuses it the entity is removed and
    // the answer is false.
    bool append(DbEntity* entity);
    // Entities appended so far.
    int count() const { return static_cast<int>(entities_.size()); }
    // Records the action; true when one was kept. Later calls do nothing.
    bool finish();

private:
    Command& command_;
    View* view_ = nullptr;
    std::string name_;
    std::vector<DbObjectReader> entities_;
    bool finished_ = false;
};

}  // namespace commands
}  // namespace kx
