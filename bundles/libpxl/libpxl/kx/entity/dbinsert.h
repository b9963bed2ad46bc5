#pragma once
// The insert entity: another drawing shown inside a drawing.

#include <string>

#include "kivcommon/api.h"
#include "kx/entity/ecs.h"
#include "kx/source/datasubscriber.h"

namespace kx {

class BlockRef;

// Shows a drawing (a component placed on a screen) in its own frame. The shown drawing links
// back to the insert, so that what it does not handle goes on to the insert. A non-singleton
// drawing is owned by the insert; a singleton drawing is only referenced. Data delivered to the
// insert goes on to the shown drawing.
class KIV_API DbInsert : public DbECSEntity, public IDataSubscriber {
public:
    DbInsert(ClassDefine* classDefine, IObjectContainer* container);
    ~DbInsert() override;

    // The factory of the built-in class "insert".
    static DbObject* create(ClassDefine* classDefine, IObjectContainer* container);

    bool isInsert() const override { return true; }
    // The shown drawing or BlockRef::none().
    BlockRef& block() const;
    // The drawing name last asked for, kept when the drawing could not be opened.
    const std::string& blockName() const { return blockName_; }
    // Shows another drawing; false when it cannot be opened (the insert is then empty).
    bool setBlock(const std::string& name);

    // The shown drawing's class, or the insert's own class when nothing is shown.
    ClassDefine* classDefine() override;
    const ClassDefine* classDefine() const override;
    bool supportDataBindDefine() const override;

    bool hintTest(View& view, const QPointF& point, double tolerance,
                  std::vector<EntityMouseEvent>& events, int level, bool fill,
                  int eventKinds) override;
    bool hintTest(View& view, const QPointF& point, double tolerance, IEntityFilter* filter,
                  bool fill, int statusMask) override;
    bool select(View& view, const QPolygonF& polygon, bool crossing) override;
    bool getBoundRect(QPolygonF& polygon) const override;
    bool supportMoveBasePoint() const override { return false; }

    // IDataSubscriber: passed to the shown drawing (nothing, false, false without one).
    void onDataInit(const std::string& name, const IDataSource::Field& field) override;
    bool onDataChanged(const std::string& field, const Variable& value, const DateTime& time,
                       char flag, const std::string& format) override;
    bool onDataQuery(const Data& answer) override;

protected:
    bool onInit() override;
    bool onRun() override;
    RESULT onSet(const std::string& name, const Variable& value,
                 PropertyWriteReason reason) override;
    RESULT onGet(const std::string& name, Variable& value,
                 PropertyReadReason reason) const override;
    RESULT onCommand(const std::string& name, const std::vector<Variable*>& args) override;
    void onTranslate() override;
    void onDraw(View& view, QPainter& painter) override;
    bool holdsMembers() const override { return true; }
    int onGetGripPoints(IGripSet& grip) override;
    bool onSetGripPoints(const IGripSet&, int, QPointF&, GripDragMode) override { return false; }
    bool onGetBoundRect(QRectF& rect) const override;
    bool onHintTest(View&, const QPointF&, double, bool) override { return false; }
    bool onSelectByPolygon(View&, const QPolygonF&) override { return false; }
    bool onBasePointChanged(double, double) override { return true; }

private:
    // Lets go of the shown drawing: unlinks it and releases a non-singleton one.
    void dropBlock();
    // The point of the container in the drawing's coordinates.
    QPointF toDrawing(const QPointF& point) const;
    // Whether the drawing's bounds meet the square of +- tolerance around the point.
    bool nearBounds(const QPointF& point, double tolerance) const;

    std::string blockName_;
    BlockRef* block_ = nullptr;
};

// Appends a gradient grip for each of the drawing's own brush properties that holds a brush (the
// grips write their changes back themselves); the number of brush properties, -1 without a class.
KIV_API int appendDrawingBrushGrips(BlockRef& drawing, IGripSet& grip);

// Registers the built-in class "insert"; called once while the registry fills.
void registerInsertClass();

}  // namespace kx
