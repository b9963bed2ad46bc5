#pragma once
// The undo history of a model: named actions made of undoable items.

#include <memory>
#include <string>
#include <vector>

#include "kivcommon/api.h"

namespace kx {

class DbObject;
class Model;

// One recorded change; owned by its action.
class IActionItem {
public:
    virtual ~IActionItem() = default;
    // Takes the change back.
    virtual bool undo(Model& model) = 0;
    // Applies the change again.
    virtual bool redo(Model& model) = 0;
    // Releases what the item keeps; called just before the item is deleted.
    virtual void clear() = 0;
    // Called once when the action ends; finalises what the item recorded.
    virtual bool submit(Model& model) = 0;
    // True when the item records no change.
    virtual bool empty() const = 0;
};

// A named list of items, undone last to first and redone first to last. The none action
// ignores every append.
class KIV_API Action {
public:
    explicit Action(const std::string& name);
    ~Action();
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    static Action& none();
    bool isValid() const { return this != &none(); }

    const std::string& name() const { return name_; }
    int itemCount() const { return static_cast<int>(items_.size()); }

    // Record an object created and added, about to be deleted, or about to change.
    bool appendCreateObject(DbObject* object);
    bool appendDeleteObject(DbObject* object);
    bool appendModifyObject(DbObject* object);
    // Only the comma-separated properties; false when no name results.
    bool appendModifyObject(DbObject* object, const std::string& names);
    // Takes the item; ignored (not taken) on the none action or for null.
    void appendItem(IActionItem* item);

    // True when every item is empty (or there is none).
    bool empty() const;
    // Each item's submit in order; the first failure stops and answers false.
    bool submit(Model& model);
    // Every item, also after a failure; false when any item failed.
    bool undo(Model& model);
    bool redo(Model& model);

private:
    struct NilTag {};
    explicit Action(NilTag);

    std::string name_;
    std::vector<std::unique_ptr<IActionItem>> items_;
};

// The model's undo and redo lists with at most one open action. Linear: a newly committed
// action forgets the redo list.
class KIV_API ActionHistory {
public:
    explicit ActionHistory(Model& model);
    ~ActionHistory();
    ActionHistory(const ActionHistory&) = delete;
    ActionHistory& operator=(const ActionHistory&) = delete;

    // Ends an open action first and forgets the redo list; the none action while undo
    // recording is off.
    Action& beginAction(const std::string& name);
    // The open action or the none action.
    Action& currentAction();
    bool hasOpenAction() const { return open_ != nullptr; }
    // Keeps the open action when it submits or is empty; else takes it back. False without an
    // open action or when it was taken back.
    bool endAction();
    // Takes the open action back and forgets it.
    void cancelAction();

    // False with an empty list, or when an item of the moved action failed (the action moves
    // all the same).
    bool undo();
    bool redo();
    // n < 0 undoes up to -n actions, n > 0 redoes up to n; true when at least one step was made.
    bool gotoAction(int n);

    void getUndoList(std::vector<std::string>& names) const;
    void getRedoList(std::vector<std::string>& names) const;
    int undoCount() const { return static_cast<int>(undo_.size()); }
    int redoCount() const { return static_cast<int>(redo_.size()); }

    // Forgets the open action without undoing it, then both lists.
    void clear();

private:
    using ActionList = std::vector<std::unique_ptr<Action>>;
    // Moves the last action of one list onto the other, undone or redone; false when the list
    // is empty.
    bool step(ActionList& from, ActionList& to, bool undo, bool& ok);

    Model& model_;
    std::unique_ptr<Action> open_;
    ActionList undo_;
    ActionList redo_;
};

}  // namespace kx
