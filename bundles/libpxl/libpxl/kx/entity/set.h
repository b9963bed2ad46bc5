#pragma once
// Sets: groups of entities that behave as one entity, with an optional clipping mask.

#include <map>
#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/entity/ecs.h"
#include "kx/object/objectcontainer.h"

namespace kx {

class BlockRef;
class Data;

// An entity that can serve as a set's mask and clip what the set paints.
class IClipableEntity {
public:
    virtual ~IClipableEntity() = default;
    // Limits the painter to the shape, in the set's coordinates.
    virtual void onClipChildren(View& view, QPainter& painter) = 0;
};

// A group of entities in its own frame; the container of its members, which it owns.
class KIV_API DbSet : public DbECSEntity, public IObjectContainer {
public:
    DbSet(ClassDefine* classDefine, IObjectContainer* container);
    ~DbSet() override;

    // The factory of the built-in class "set".
    static DbObject* create(ClassDefine* classDefine, IObjectContainer* container);

    bool isSet() const override { return true; }
    // Erases the mask and every member.
    void clear();

    // IObjectContainer
    int count() const override;
    bool append(const Data& data, std::vector<DbObjectReader>& created) override;
    bool append(DbObject* object, bool autoName) override;
    // By dotted path: the mask, a member, or a member of a member set.
    const DbObject* find(const std::string& path) const override;
    // By exact id: the mask, then the members.
    DbObject* find(const std::string& id) override;
    bool find(const std::string& id, DbObjectReader& out) const override;
    DbObject* at(int index) override;
    const DbObject* at(int index) const override;
    bool at(int index, DbObjectReader& out) const;
    bool makeObjectName(const std::string& prefix, std::string& name) override;
    Model* model() const override;
    DbObject* object() const override;
    void onObjectAdded(DbObject* object) override;
    void onObjectRemoved(DbObject* object) override;
    bool onRequestChangeObjectId(DbObject* object, const std::string& id) override;
    void onIndexChanged(DbObject* object, int index) override;
    // The reorder with its answer: false for a non-entity, an empty set or a stranger.
    bool moveMember(DbObject* object, int index);

    // Translates every member (not the mask).
    void offset(double dx, double dy);

    DbEntity* maskEntity() const { return mask_; }
    // Replaces the mask; null removes it. False for the current mask or an entity that cannot
    // clip.
    bool setMaskEntity(DbEntity* entity);
    bool clip() const { return status(StatusClip); }
    void setClip(bool on) { setStatus(StatusClip, on); }

    // The set's "mask" and "content" children of a drawing tree.
    bool read(const Data& data);
    bool write(Data& data) const;

    // Moves the members and the mask into the block in place of the set.
    bool explode(BlockRef& block, std::vector<DbEntity*>& out);

    // DbEntity
    void draw(View& view, QPainter& painter) override;
    void drawDesign(View& view, QPainter& painter, IEntityDecorator* editor) override;
    bool hintTest(View& view, const QPointF& point, double tolerance,
                  std::vector<EntityMouseEvent>& events, int level, bool fill,
                  int eventKinds) override;
    bool hintTest(View& view, const QPointF& point, double tolerance, IEntityFilter* filter,
                  bool fill, int statusMask) override;
    bool select(View& view, const QPolygonF& polygon, bool crossing) override;
    void transform(const QTransform& transform) override;
    bool getBoundRect(QPolygonF& polygon) const override;
    bool supportMoveBasePoint() const override { return true; }
    // Every design-time member takes the visibility, down through member sets.
    void setShowDesignEntity(bool show) override;
    // The entity's step, then the "mask" and "content" children.
    void onNodeRead(const Data& node) override;
    void writeNode(Data& node) const override;

protected:
    bool onInit() override;
    bool onRun() override;
    RESULT onSet(const std::string& name, const Variable& value,
                 PropertyWriteReason reason) override;
    RESULT onGet(const std::string& name, Variable& value,
                 PropertyReadReason reason) const override;
    void onTranslate() override;
    bool onTransfrom(const QTransform& transform) override;
    void onDraw(View& view, QPainter& painter) override;
    bool holdsMembers() const override { return true; }
    int onGetGripPoints(IGripSet& grip) override;
    bool onSetGripPoints(const IGripSet& grip, int index, QPointF& point,
                         GripDragMode mode) override;
    bool onGetBoundRect(QRectF& rect) const override;
    bool onHintTest(View& view, const QPointF& point, double tolerance, bool fill) override;
    bool onSelectByPolygon(View& view, const QPolygonF& polygon) override;
    bool onBasePointChanged(double dx, double dy) override;

private:
    void paint(View& view, QPainter& painter, IEntityDecorator* editor, bool design);
    // The member's (or mask's) bounds mapped into the set's coordinates.
    static QRectF boundsInSet(const DbEntity* member, const DbSet* set);
    // Replaces the mask by the one the "mask" child describes; false when there is none.
    bool readMask(const Data& data);
    int positionOf(const DbObject* object) const;
    void renumberFrom(int position);

    DbEntity* mask_ = nullptr;
    std::vector<DbObject*> members_;
    std::map<std::string, DbObject*> ids_;
};

// Registers the built-in class "set" (once; its definition lives for the process).
void registerSetClass();

}  // namespace kx
