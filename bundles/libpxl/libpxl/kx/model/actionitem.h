#pragma once
// The undoable items an action is made of: objects added, deleted, modified, the drawing moved.

#include <QPointF>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/model/actionhistory.h"
#include "kx/value/objectref.h"

namespace kx {

class Variable;

// Saved property values by name, owned.
using SavedValues = std::map<std::string, std::unique_ptr<Variable>>;

// An object was created and added; undo detaches it (it stays alive), redo puts it back into
// the container it came from.
class KIV_API ActionItemObjectAdd : public IActionItem {
public:
    explicit ActionItemObjectAdd(DbObject* object);
    ~ActionItemObjectAdd() override;

    bool undo(Model& model) override;
    bool redo(Model& model) override;
    // Deletes the object when its creation is undone.
    void clear() override;
    bool submit(Model& model) override;
    bool empty() const override;

private:
    DbObjectReader object_;
    DbObjectReader owner_;
};

// An object is being deleted: it is held (status 0x8000) so that erase only detaches it, and
// deleted for good when the history forgets the submitted item.
class KIV_API ActionItemObjectDelete : public IActionItem {
public:
    explicit ActionItemObjectDelete(DbObject* object);
    ~ActionItemObjectDelete() override;

    bool undo(Model& model) override;
    bool redo(Model& model) override;
    void clear() override;
    bool submit(Model& model) override;
    bool empty() const override;

private:
    DbObjectReader object_;
    DbObjectReader owner_;
    int index_ = -1;
    bool submitted_ = false;
};

// An object's stored properties may change: keeps the values that really changed, and the move
// of a set's base point.
class KIV_API ActionItemObjectModify : public IActionItem {
public:
    explicit ActionItemObjectModify(DbObject* object);
    ~ActionItemObjectModify() override;

    // Swaps the saved and current values (undo and redo are the same operation).
    bool undo(Model& model) override;
    bool redo(Model& model) override;
    void clear() override;
    bool submit(Model& model) override;
    bool empty() const override;

private:
    DbObjectReader object_;
    SavedValues saved_;
    std::unique_ptr<QPointF> offset_;
};

// Named properties may change.
class KIV_API ActionItemObjectModifyCustomFields : public IActionItem {
public:
    ActionItemObjectModifyCustomFields(DbObject* object, const std::vector<std::string>& names);
    ~ActionItemObjectModifyCustomFields() override;

    bool undo(Model& model) override;
    bool redo(Model& model) override;
    void clear() override;
    bool submit(Model& model) override;
    bool empty() const override;

private:
    DbObjectReader object_;
    SavedValues saved_;
    bool submitted_ = false;
};

// The whole drawing was moved by the offset.
class KIV_API ActionItemModelBasePoint : public IActionItem {
public:
    explicit ActionItemModelBasePoint(const QPointF& offset) : offset_(offset) {}

    // Negates the offset and moves the model by it.
    bool undo(Model& model) override;
    bool redo(Model& model) override;
    void clear() override {}
    bool submit(Model&) override { return true; }
    bool empty() const override { return false; }

private:
    QPointF offset_;
};

}  // namespace kx
