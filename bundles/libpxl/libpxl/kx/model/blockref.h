#pragma once
// The loaded drawing: the holder of a drawing's top-level objects, and the registry of open
// drawings. Hit tests, selection and set operations grow here.

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <string>
#include <vector>

#include "kx/entity/objectids.h"
#include "kx/object/dbobject.h"
#include "kx/object/objectcontainer.h"

class QPainter;

namespace kx {

class Data;
class DbEntity;
class DbInsert;
class IEntityFilter;
struct EntityMouseEvent;

// A drawing: its objects in drawing order with unique ids, the model it belongs to, the insert
// that shows it and its origin offset.
class BlockRef : public DbObject, public IObjectContainer {
public:
    explicit BlockRef(ClassDefine* classDefine = nullptr);
    ~BlockRef() override;

    static BlockRef& none();
    bool isValid() const { return this != &none(); }
    bool isBlockRef() const override { return true; }

    DbObject* insert() const { return insert_; }
    // A singleton drawing keeps no insert.
    void setInsert(DbObject* insert);
    DbObject* shownByInsert() const override { return insert_; }
    Model* blockModel() const override { return model_; }
    // A singleton drawing keeps no model.
    void setModel(Model* model);
    // Deletes the drawing; nothing for the none drawing.
    void release();
    // Counts the drawing as a user of its class (ClassDefine::inc), released when it goes.
    void holdClass();

    // Marks the bounds out of date.
    void regen();
    bool boundsValid() const { return boundsValid_; }
    // The union of the visible entities' bounds; invalid when empty.
    const QRectF& boundRect(bool visibleOnly = true);
    const std::vector<DbObject*>& objects() const { return objects_; }
    // The sum of the origin moves.
    const QPointF& offset() const { return offset_; }
    // Moves the drawing's origin by the offset: the entities move by minus the offset.
    void setOffset(const QPointF& offset);
    void setShowDesignEntity(bool show);

    // Creates the objects of the tree's "content"; false without one.
    bool load(const Data& tree);
    // Writes the objects into the tree's "content"; non-zero on success.
    int save(Model& model, Data& tree, bool withMembers);
    // Paints the visible entities in drawing order.
    void draw(View& view, QPainter& painter);

    // Picking: the entities hit at the world point, topmost first; true when one was hit.
    bool hintTest(View& view, const QPointF& point, double tolerance, IEntityFilter* filter,
                  std::vector<DbEntity*>& hits);
    // Picking that only answers whether something was hit.
    bool hintTest(View& view, const QPointF& point, double tolerance, IEntityFilter* filter,
                  int statusMask);
    // The entity that takes a mouse event at the point (drawing coordinates), probing from the
    // topmost; null when nothing is hit.
    DbEntity* hintTestForEvent(View& view, const QPointF& point, double tolerance,
                               std::vector<EntityMouseEvent>& events, int level,
                               unsigned eventKinds);
    // The entities inside (window) or touching (crossing) the polygon; true when any.
    bool select(View& view, const QPolygonF& polygon, bool crossing, std::vector<DbEntity*>* out,
                bool flag);

    // IObjectContainer
    int count() const override;
    bool append(const Data& data, std::vector<DbObjectReader>& created) override;
    bool append(DbObject* object, bool autoName) override;
    const DbObject* find(const std::string& id) const override;
    DbObject* find(const std::string& id) override;
    bool find(const std::string& id, DbObjectReader& out) const override;
    DbObject* at(int index) override;
    const DbObject* at(int index) const override;
    bool makeObjectName(const std::string& prefix, std::string& name) override;
    Model* model() const override { return model_; }
    DbObject* object() const override;
    void onObjectAdded(DbObject* object) override;
    void onObjectRemoved(DbObject* object) override;
    bool onRequestChangeObjectId(DbObject* object, const std::string& id) override;
    void onIndexChanged(DbObject* object, int index) override;

protected:
    bool onInit() override;
    bool onRun() override;

private:
    friend class Model;
    // An insert passes what it does not know to its drawing's own hooks.
    friend class DbInsert;
    struct NilTag {};
    explicit BlockRef(NilTag);
    bool isSingleton() const;
    // Takes a new member at its recorded index, else at the end.
    void place(DbObject* object);
    void renumberFrom(size_t position);

    std::vector<DbObject*> objects_;
    ObjectIdIndex ids_;
    Model* model_ = nullptr;
    DbObject* insert_ = nullptr;
    QPointF offset_;
    QRectF bounds_;
    bool boundsValid_ = false;
    bool countsClass_ = false;
};

// Opens a drawing (a class name or alias URL) for running: an open singleton drawing of that
// class is returned as it is, else a new drawing is loaded from its file (singletons are
// registered by class name); the none drawing when the registry is gone or loading fails.
BlockRef* openBlock(const std::string& name, DbObject* insert, View* view);
// A new drawing loaded for editing from the parsed file; the none drawing on failure.
BlockRef* openBlockForEdit(const std::string& path, Data& tree, View* view);

}  // namespace kx
