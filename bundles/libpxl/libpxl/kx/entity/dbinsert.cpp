/*
 * Places one drawing inside another: setBlock opens the drawing by name and links the two, and
 * most other methods hand their work to it. Painting arrives with the insert's frame already on
 * the painter, while points and polygons for picking are first brought into the drawing's
 * coordinates. Properties and commands go to the base class first and to the drawing when the base
 * does not know them. While nothing is shown block_ is null, and the forwarding methods test for
 * that before they use it.
 */
#include "kx/entity/dbinsert.h"

#include <QPainter>
#include <algorithm>

#include "kx/base/encoding.h"
#include "kx/model/blockref.h"
#include "kx/object/classdefine.h"
#include "kx/object/viewcontext.h"
#include "kx/value/values.h"
#include "kx/value/variable.h"

namespace kx {

namespace {

const char* const kBlockProperty = "block";

// A drawing whose class is null or not valid counts as non-singleton, so dropBlock releases it.
bool isSingletonDrawing(const BlockRef& block) {
    const ClassDefine* definition = block.classDefine();
    return definition && definition->isValid() && definition->isSingleton();
}

}  // namespace

void registerInsertClass() {
    // Being static, the definition is built on the first call and stays until the process ends; a
    // later call builds nothing.
    static ClassDefine definition(
        "insert", "ecs", L"insert", false, L":sys/icons/insert.png", &DbInsert::create, L"块引用",
        ClassDefine::builtInCopyright(),
        R"d(insert{ interface{ properties{ block{ type="string"; access=515 } } } })d", true);
}

DbInsert::DbInsert(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container) {
    // Nothing is shown yet; setBlock raises StatusReady once a drawing is open.
    setStatus(StatusReady, false);
}

DbInsert::~DbInsert() {
    // Also cuts the back link, so a singleton drawing that lives on keeps no pointer to this
    // insert.
    dropBlock();
}

DbObject* DbInsert::create(ClassDefine* classDefine, IObjectContainer* container) {
    return new DbInsert(classDefine, container);
}

// A reference to an owned drawing holds until dropBlock releases that drawing, so it must not be
// kept across setBlock with another name.
BlockRef& DbInsert::block() const {
    return block_ ? *block_ : BlockRef::none();
}

void DbInsert::dropBlock() {
    BlockRef* block = block_;
    // The member is cleared before the drawing is unlinked and released, so a call that comes back
    // into the insert meanwhile finds it empty.
    block_ = nullptr;
    if (!block) return;
    block->setInsert(nullptr);
    // The singleton test reads the class through the block and therefore has to come before the
    // release.
    if (!isSingletonDrawing(*block)) block->release();
}

bool DbInsert::setBlock(const std::string& name) {
    regen();
    if (block_) {
        // Asking for the drawing that is already shown keeps it as it is. After a failed opening
        // block_ is null, so the same name is tried again.
        const ClassDefine* shown = block_->classDefine();
        if (shown && shown->name() == name) return true;
    }
    // The old drawing goes before the new one is opened; when the opening fails there is no way
    // back to it and the insert stays empty.
    dropBlock();
    BlockRef* opened = openBlock(name, this, nullptr);
    blockName_ = name;
    if (!opened || !opened->isValid()) {
        setStatus(StatusReady, false);
        return false;
    }
    block_ = opened;
    opened->setInsert(this);
    setStatus(StatusReady, true);
    return true;
}

// ---- class

ClassDefine* DbInsert::classDefine() {
    if (block_) {
        if (ClassDefine* shown = block_->classDefine()) return shown;
    }
    return DbECSEntity::classDefine();
}

const ClassDefine* DbInsert::classDefine() const {
    if (block_) {
        if (const ClassDefine* shown = static_cast<const BlockRef*>(block_)->classDefine())
            return shown;
    }
    return DbECSEntity::classDefine();
}

bool DbInsert::supportDataBindDefine() const {
    return block_ && block_->supportDataBindDefine();
}

bool DbInsert::onInit() {
    // The result tells whether there was a drawing to initialise, not how its initialisation went.
    if (!block_) return false;
    block_->init();
    return true;
}

bool DbInsert::onRun() {
    return block_ && block_->run();
}

// ---- properties and commands

RESULT DbInsert::onSet(const std::string& name, const Variable& value, PropertyWriteReason reason) {
    // An array or a value of another type under this name is not taken here and travels on like an
    // unknown property.
    if (name == kBlockProperty && value.type() == ParameterTable::TypeString && !value.isArray()) {
        std::string blockName;
        value.get(blockName);
        return setBlock(blockName) ? RES_SUCCESS : RES_ERROR;
    }
    const RESULT result = DbECSEntity::onSet(name, value, reason);
    // RES_UNDEFINE_PROPERTY is the signal to go on to the drawing. The base class also gives it
    // for a known name with an unusable value, such as a scale_x of 0, so the drawing is offered
    // that too.
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return block_ ? block_->onSet(name, value, reason) : RES_UNDEFINE_PROPERTY;
}

RESULT DbInsert::onGet(const std::string& name, Variable& value, PropertyReadReason reason) const {
    if (name == kBlockProperty) {
        value.set(blockName_);
        return RES_SUCCESS;
    }
    const RESULT result = DbECSEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return block_ ? static_cast<const BlockRef*>(block_)->onGet(name, value, reason)
                  : RES_UNDEFINE_PROPERTY;
}

RESULT DbInsert::onCommand(const std::string& name, const std::vector<Variable*>& args) {
    const RESULT result = DbECSEntity::onCommand(name, args);
    if (result != RES_UNDEFINE_COMMAND) return result;
    return block_ ? block_->onCommand(name, args) : RES_UNDEFINE_PROPERTY;
}

void DbInsert::onTranslate() {
    if (block_) block_->onTranslate();
}

// ---- data

void DbInsert::onDataInit(const std::string& name, const IDataSource::Field& field) {
    if (block_) block_->onDataInit(name, field);
}

bool DbInsert::onDataChanged(const std::string& field, const Variable& value, const DateTime& time,
                             char flag, const std::string& format) {
    return block_ && block_->onDataChanged(field, value, time, flag, format);
}

bool DbInsert::onDataQuery(const Data& answer) {
    return block_ && block_->onDataQuery(answer);
}

// ---- geometry

QPointF DbInsert::toDrawing(const QPointF& point) const {
    return ecs().inverse().map(point);
}

// The bounds are in the drawing's coordinates, so the point must have gone through toDrawing
// first. With point (10, 5) and tolerance 2 the square runs from (8, 3) to (12, 7).
bool DbInsert::nearBounds(const QPointF& point, double tolerance) const {
    return intersects(boundRect(), point.x() - tolerance, point.y() - tolerance,
                      point.x() + tolerance, point.y() + tolerance);
}

bool DbInsert::onGetBoundRect(QRectF& rect) const {
    if (!block_) return false;
    // Stays in the drawing's coordinates; getBoundRect applies the frame.
    rect = block_->boundRect(true);
    return rect.isValid();
}

bool DbInsert::getBoundRect(QPolygonF& polygon) const {
    if (!block_) return false;
    const QRectF bounds = block_->boundRect(true);
    const QMatrix& frame = matrix();
    // The corners are mapped one by one in order round the box, so a turned insert gives a turned
    // outline and not an upright box about it.
    polygon << frame.map(bounds.topLeft()) << frame.map(bounds.topRight())
            << frame.map(bounds.bottomRight()) << frame.map(bounds.bottomLeft());
    return true;
}

void DbInsert::onDraw(View& view, QPainter& painter) {
    if (block_) block_->draw(view, painter);
}

int DbInsert::onGetGripPoints(IGripSet& grip) {
    if (!block_) return 0;
    // A drawing without class answers -1; the insert then simply has no grips.
    return std::max(0, appendDrawingBrushGrips(*block_, grip));
}

int appendDrawingBrushGrips(BlockRef& drawing, IGripSet& grip) {
    return drawing.visitOwnBrushes([&grip](ValueBrush& brush, const std::string& name) {
        grip.append(&brush, name, toWString(name) + L" 渐变填充", true);
    });
}

// ---- hit tests

bool DbInsert::hintTest(View& view, const QPointF& point, double tolerance,
                        std::vector<EntityMouseEvent>& events, int level, bool, int eventKinds) {
    // Mouse events need an enabled insert, whereas the picking overload below asks for visibility
    // alone.
    if (!status(StatusVisible) || !status(StatusEnabled) || !block_) return false;
    const QPointF mapped = toDrawing(point);
    if (!nearBounds(mapped, tolerance)) return false;
    // The drawing is asked first and one level deeper, so the events of its members stand in the
    // list before the insert's own.
    if (!block_->hintTestForEvent(view, mapped, tolerance, events, level + 1,
                                  static_cast<unsigned>(eventKinds))) {
        return false;
    }
    // A hit inside the drawing counts even when the insert itself does not listen for these kinds;
    // it then adds no event but still answers true.
    if (status(static_cast<uint16_t>(eventKinds)))
        events.emplace_back(this, mapped, static_cast<uint16_t>(eventKinds), level);
    return true;
}

bool DbInsert::hintTest(View& view, const QPointF& point, double tolerance, IEntityFilter* filter,
                        bool, int statusMask) {
    // The filter sees the point in the container's coordinates, before the mapping.
    if (filter && !filter->check(this, point, tolerance)) return false;
    if (!status(StatusVisible) || !block_) return false;
    const QPointF mapped = toDrawing(point);
    if (!nearBounds(mapped, tolerance)) return false;
    // When the insert itself has the asked status, the drawing is tested with mask 0 and the
    // insert becomes the selection. Otherwise the mask goes down to the drawing.
    const bool ownBits = status(static_cast<uint16_t>(statusMask));
    if (!block_->hintTest(view, mapped, tolerance, filter, ownBits ? 0 : statusMask)) return false;
    // The hit belongs to the drawing's entity, not to the insert.
    if (!ownBits && (statusMask != 0 || ViewContext(view).selectSubEntity())) return true;
    // The filter has the last word: it can refuse the insert although the drawing was hit.
    if (filter && !filter->onHit(this)) return false;
    ViewContext(view).select(this);
    return true;
}

bool DbInsert::select(View& view, const QPolygonF& polygon, bool crossing) {
    if (!status(StatusVisible) || !block_) return false;
    // Mapping the polygon back, rather than the bounds forward, keeps the bounds an upright
    // rectangle, so four corner tests and a plain box test are enough.
    const QPolygonF mapped = ecs().inverse().map(polygon);
    const QRectF& bounds = boundRect();
    if (mapped.containsPoint(bounds.topLeft(), Qt::WindingFill) &&
        mapped.containsPoint(bounds.topRight(), Qt::WindingFill) &&
        mapped.containsPoint(bounds.bottomRight(), Qt::WindingFill) &&
        mapped.containsPoint(bounds.bottomLeft(), Qt::WindingFill)) {
        return true;
    }
    // Without crossing, an insert that is not enclosed with all four corners is not selected.
    if (!crossing) return false;
    // The box about the polygon is a cheap first test that spares asking the drawing when the two
    // lie apart.
    const QRectF area = mapped.boundingRect();
    if (!intersects(area, bounds.left(), bounds.top(), bounds.right(), bounds.bottom()))
        return false;
    if (!block_->select(view, mapped, crossing, nullptr, true)) return false;
    // With sub-entity selection on, the insert does not select itself on top of what the drawing
    // did.
    if (!ViewContext(view).selectSubEntity()) ViewContext(view).select(this);
    return true;
}

}  // namespace kx
