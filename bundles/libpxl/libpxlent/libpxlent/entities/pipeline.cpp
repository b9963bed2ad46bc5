/*
 * Paints a pipe as a row of shaded quads along a list of nodes, each node with its own width, with
 * optional round ends and a dashed line that moves along the middle. Changes to nodes, widths or
 * shading go into the fields and call markRebuild(); update() then runs rebuild() if the flag is
 * set, and drawing, bounds and hit tests call it before they read the shapes. nodes_ and widths_
 * run in parallel, and widthsStale_ marks widths that may belong to an earlier node list. The body
 * is kept as a picture, while the moving line is painted over it afresh.
 */
#include "libpxlent/entities/pipeline.h"

#include <QInputDialog>
#include <QLineF>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "kx/base/geometry.h"
#include "kx/base/language.h"
#include "kx/data/data.h"
#include "kx/edit/contextmenu.h"
#include "kx/entity/gripset.h"
#include "kx/model/model.h"
#include "kx/value/objectref.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"
#include "kx/view/viewdrawable.h"
#include "libpxlent/entities/propertytable.h"
#include "libpxlent/entities/shapesupport.h"

namespace kx {

namespace {

// The next frame only schedules the following step.
constexpr uint32_t kScheduleNext = 0xFFFFFFFFu;

QPointF pipePolar(double length, double degrees) {
    return fromPolar(length, degrees).p2();
}

// Both coordinates closer than a thousandth.
bool nearlySame(const QPointF& a, const QPointF& b) {
    return std::abs(a.x() - b.x()) < 0.001 && std::abs(a.y() - b.y()) < 0.001;
}

// The light position is computed from offset and face width and can pass 1: offset 50 with face
// width 20 gives 2.5. QGradient refuses such a position with a warning, so the stop is left out
// here.
void addStop(QLinearGradient& gradient, double position, const QColor& colour) {
    if (position >= 0 && position <= 1) gradient.setColorAt(position, colour);
}

// Sixteenths of a degree as QPainter takes them; a value that is no number draws nothing.
int sixteenths(double value) {
    if (!std::isfinite(value)) return 0;
    // One turn is 5760 sixteenths, so up to four turns either way are kept. The clamp comes before
    // the cast because converting a double outside the range of int is undefined.
    return static_cast<int>(std::max(-5760.0 * 4, std::min(5760.0 * 4, value)));
}

// The percent fields take the low byte of the integer.
uint8_t lowByte(long long value) {
    // Going through the unsigned type makes negative numbers wrap in a defined way: 300 gives 44,
    // 256 gives 0 and -1 gives 255.
    return static_cast<uint8_t>(static_cast<unsigned long long>(value) & 0xFF);
}

// Widths and points as the properties carry them.
std::vector<QPointF> pointsOf(const QPolygonF& polygon) {
    return std::vector<QPointF>(polygon.begin(), polygon.end());
}

// Property-list writer of a colour: the body is rebuilt once the value converts; a value that
// does not convert is taken without a change.
template <auto Member, auto Rebuild, class Owner>
bool storeColour(Owner& owner, const Variable& value) {
    if (value.get(&(owner.*Member), false)) (owner.*Rebuild)();
    return true;
}

// Property-list writer of a radius rate: 0 to 49, anything else 50; the body is rebuilt on a
// change. A value that does not convert is taken without a change.
template <auto Member, auto Rebuild, class Owner>
bool storeRadiusRate(Owner& owner, const Variable& value) {
    long long number = 0;
    if (!value.get(number)) return true;
    // 0 means no round end and 1 to 49 are kept; -1, 50 and 120 all become 50. The range is tested
    // on the wide integer, before the cast could cut it down to a byte.
    const uint8_t rate = number < 0 || number >= 50 ? 50 : static_cast<uint8_t>(number);
    if (rate != owner.*Member) {
        owner.*Member = rate;
        (owner.*Rebuild)();
    }
    return true;
}

}  // namespace

DbPipeLine::DbPipeLine(ClassDefine* classDefine, IObjectContainer* container)
    : DbEntity(classDefine, container) {
    pen_ = QPen(Qt::NoPen);
    antPen_ = QPen(Qt::NoPen);
}

DbPipeLine::~DbPipeLine() {
    clear();
}

// The table is built on the first call and shared by all pipes; reading, writing, copying and the
// definition text go through it. A writer returns true even for a value it cannot convert. Writers
// of what shapes or shades the body call markRebuild(); those of the pens, the interval and the
// default width do not.
const PropertyTable<DbPipeLine>& DbPipeLine::properties() {
    using Self = DbPipeLine;
    using Table = PropertyTable<Self>;
    constexpr auto rebuild = &Self::markRebuild;
    const char* const colour = R"(type="color"; access=79; category=3)";
    const char* const pen = R"(type="pen"; access=79; category=3)";
    const char* const rate = R"(type="int"; access=79; category=3)";
    static const Table table(
        {
            Table::field<&Self::nodes_>(
                "ps", R"(type="point"; access=35)",
                [](const Self& owner, Variable& value, PropertyReadReason) {
                    value.set(pointsOf(owner.nodes_));
                    return true;
                },
                [](Self& owner, const Variable& value) {
                    std::vector<QPointF> points;
                    if (!value.get(points)) return true;
                    if (points.size() != static_cast<size_t>(owner.nodes_.size())) {
                        // A new node list: the widths stay readable (undo reads them after this
                        // write, a load may have written them first) and are settled at the next
                        // rebuild.
                        owner.startCap_.reset();
                        owner.endCap_.reset();
                        owner.segments_.clear();
                        owner.nodes_ = QPolygonF(QVector<QPointF>(points.begin(), points.end()));
                        owner.widthsStale_ = true;
                    } else {
                        // With the same number of points the nodes only move, so each width still
                        // belongs to its node and the widths are not marked stale.
                        for (size_t i = 0; i < points.size(); ++i)
                            owner.nodes_[static_cast<int>(i)] = points[i];
                    }
                    owner.markRebuild();
                    return true;
                }),
            Table::field<&Self::widths_>(
                "ws", R"(type="real"; access=35)",
                [](const Self& owner, Variable& value, PropertyReadReason reason) {
                    // A saved drawing never keeps widths of an earlier node list.
                    if (reason != PRR_NORMAL && owner.widthsStale_ &&
                        owner.widths_.size() != static_cast<size_t>(owner.nodes_.size())) {
                        value.set(std::vector<double>());
                    } else {
                        value.set(owner.widths_);
                    }
                    return true;
                },
                [](Self& owner, const Variable& value) {
                    std::vector<double> widths;
                    if (!value.get(widths)) return true;
                    // The length is not compared with the nodes here, since a load may write the
                    // widths first. rebuild() evens it out: one width for three nodes is followed
                    // by two default widths, and surplus ones are cut off.
                    owner.widths_.swap(widths);
                    owner.widthsStale_ = false;
                    owner.markRebuild();
                    return true;
                }),
            Table::member<&Self::light_>("light", colour)
                .writtenBy(&storeColour<&Self::light_, rebuild, Self>),
            Table::member<&Self::dark_>("dark", colour)
                .writtenBy(&storeColour<&Self::dark_, rebuild, Self>),
            Table::member<&Self::face_>("face", R"(type="color", access=79 category=3)")
                .writtenBy(&storeColour<&Self::face_, rebuild, Self>),
            Table::field<&Self::offset_>("offset", R"(type="int"; category=3)",
                                         &Table::readIntegerUnlessDefault<&Self::offset_, 50>,
                                         [](Self& owner, const Variable& value) {
                                             long long number = 0;
                                             if (!value.get(number)) return true;
                                             // The byte is taken before the limits apply: 150 ends
                                             // as 99, 256 becomes 0 and then 1, and -1 becomes 255
                                             // and then 99. The result is always 1 to 99.
                                             uint8_t offset = lowByte(number);
                                             if (offset == 0) offset = 1;
                                             if (offset > 99) offset = 99;
                                             if (offset != owner.offset_) {
                                                 owner.offset_ = offset;
                                                 owner.markRebuild();
                                             }
                                             return true;
                                         }),
            Table::field<&Self::facewidth_>("facewidth", R"(type="int"; category=3)",
                                            &Table::readIntegerUnlessDefault<&Self::facewidth_, 0>,
                                            [](Self& owner, const Variable& value) {
                                                long long number = 0;
                                                if (!value.get(number)) return true;
                                                // 0 is allowed here, unlike for the offset: it makes
                                                // segmentBrush() leave out the face colour
                                                // altogether.
                                                const uint8_t facewidth =
                                                    std::min<uint8_t>(lowByte(number), 99);
                                                if (facewidth != owner.facewidth_) {
                                                    owner.facewidth_ = facewidth;
                                                    owner.markRebuild();
                                                }
                                                return true;
                                            }),
            Table::member<&Self::pen_>("pen", pen)
                .writtenBy([](Self& owner, const Variable& value) {
                    value.get(&owner.pen_, false);
                    // The outline does not change the quads, so no rebuild is needed, but it is
                    // painted into the kept picture, which must go. bodyArea() reads the pen again
                    // at the next paint.
                    owner.bodyPicture_.clear();
                    return true;
                }),
            Table::member<&Self::antPen_>("antPen", pen)
                .writtenBy([](Self& owner, const Variable& value) {
                    // The saved pen follows each successful write, because antStart and
                    // setAntVisible put it back into antPen_; without this they would bring back
                    // the pen from before the write.
                    if (value.get(&owner.antPen_, false)) owner.savedAntPen_ = owner.antPen_;
                    return true;
                }),
            Table::field<&Self::interval_>("interval", R"(type="int"; access=79; category=3)",
                                           &Table::readIntegerUnlessDefault<&Self::interval_, 0>,
                                           [](Self& owner, const Variable& value) {
                                               long long number = 0;
                                               if (value.get(number)) owner.setInterval(number);
                                               return true;
                                           }),
            // Written only.
            Table::field<&Self::defaultWidth_>("width", R"(type="real"; access=1)", nullptr,
                                               [](Self& owner, const Variable& value) {
                                                   double width = 0;
                                                   // Nothing is rebuilt: the default only fills widths
                                                   // that are absent at a later rebuild or gives the
                                                   // first added node its width. Nodes that have a
                                                   // width keep it.
                                                   if (value.get(width))
                                                       owner.defaultWidth_ = width;
                                                   return true;
                                               }),
            Table::field<&Self::startRadiusRate_>(
                "startRadiusRate", rate,
                &Table::readIntegerUnlessDefault<&Self::startRadiusRate_, 0>,
                &storeRadiusRate<&Self::startRadiusRate_, rebuild, Self>),
            Table::field<&Self::endRadiusRate_>(
                "endRadiusRate", rate, &Table::readIntegerUnlessDefault<&Self::endRadiusRate_, 0>,
                &storeRadiusRate<&Self::endRadiusRate_, rebuild, Self>),
        },
        "id,width,pen,light,dark,face,facewidth,offset,antPen,interval,startRadiusRate,"
        "endRadiusRate",
        {},
        R"( services{ add{ pt{ type="point" } } antStart{} antStop{} antReverse{} )"
        R"(setAntVisible{ visible{ type="bool" } } } )");
    return table;
}

const char* DbPipeLine::definitionText() {
    return properties().definitionText();
}

DbPipeLine& DbPipeLine::operator=(const DbPipeLine& other) {
    if (this == &other) return *this;
    shape::copyEntityPart(*this, other);
    // The table copies what has a property. The fields assigned after it have none and would
    // otherwise keep the target's values; widthsStale_ goes along so that the copied widths are
    // settled as they would be in the source.
    properties().copy(*this, other);
    nextStep_ = other.nextStep_;
    savedAntPen_ = other.savedAntPen_;
    antStopped_ = other.antStopped_;
    antVisible_ = other.antVisible_;
    stepNow_ = other.stepNow_;
    widthsStale_ = other.widthsStale_;
    // The body is the target's own: rebuilt from the copied nodes.
    segments_.clear();
    startCap_.reset();
    endCap_.reset();
    markRebuild();
    return *this;
}

void DbPipeLine::clear() {
    widthsStale_ = false;
    startCap_.reset();
    endCap_.reset();
    segments_.clear();
    nodes_.clear();
    widths_.clear();
}

// The reference shows the body as it is now. A later change of the nodes can empty or resize the
// list, so callers should not hold it or the segments across edits.
const std::vector<std::unique_ptr<DbPipeLine::Segment>>& DbPipeLine::segments() {
    update();
    return segments_;
}

void DbPipeLine::markRebuild() const {
    setStatus(StatusRegen, true);
    regen();
}

// ---- body

void DbPipeLine::update() const {
    // rebuild() clears the flag before it returns, also when there is no body, so repeated calls
    // cost only this test until the next markRebuild().
    if (status(StatusRegen)) rebuild();
}

// Finds the circle through both ends of the wall whose centre lies rate fifths of half the wall
// away, on the side of the wall's angle plus 90 degrees; the arc bulges to the other side. For a
// wall of 10 and rate 5 the centre is 5 away, the radius about 7.07 and the arc 90 degrees. Rate 1
// gives nearly a half circle, rate 50 a flat arc of about 11 degrees. Equal points have no wall
// and give no cap.
std::unique_ptr<DbPipeLine::Cap> DbPipeLine::makeCap(const QPointF& p1, const QPointF& p2,
                                                     int rate) {
    if (p1 == p2 || rate <= 0) return nullptr;
    const QLineF wall(p1, p2);
    const QPointF middle = (p1 + p2) * 0.5;
    // The side depends on the order of the points. rebuild() passes left then right at the start
    // and right then left at the end, which puts the centre on the pipe's side both times and the
    // bulge outside; swapping them would turn the cap inwards.
    const QPointF m = middle + pipePolar(wall.length() * 0.5 * rate / 5, wall.angle() + 90);
    const double r = QLineF(m, p1).length();
    auto cap = std::make_unique<Cap>();
    cap->rect = QRectF(m.x() - r, m.y() - r, 2 * r, 2 * r);
    cap->startAngle = QLineF(m, p1).angle() * 16;
    cap->spanAngle = QLineF(m, p1).angleTo(QLineF(m, p2)) * 16;
    return cap;
}

// The gradient runs across the pipe, dark at both edges and light between. With face width 80 and
// offset 50 the face colour sits at 0.2 and 0.8 and the light at 50 / 80 = 0.625, or 0.5 when the
// pipe narrows and 0.75 when it widens. Without a face, offset 30 puts the light at 0.3, 0.285 or
// 0.315.
QBrush DbPipeLine::segmentBrush(double firstWidth, double secondWidth, const QPointF& from,
                                const QPointF& to) const {
    QLinearGradient gradient(from, to);
    const QColor& dark = dark_;
    gradient.setColorAt(0, dark);
    const bool narrowing = firstWidth > secondWidth;
    const bool widening = firstWidth < secondWidth;
    // A fully transparent face counts as no face. The test for a face width above 0 also guards
    // the division by it below.
    if (facewidth_ > 0 && face_->alpha() > 0) {
        const QColor& face = face_;
        addStop(gradient, (100 - facewidth_) / 100.0, face);
        double lightAt = static_cast<double>(offset_) / facewidth_;
        if (narrowing) lightAt *= 0.8;
        if (widening) lightAt *= 1.2;
        addStop(gradient, lightAt, light_);
        addStop(gradient, facewidth_ / 100.0, face);
    } else if (offset_ == 50) {
        addStop(gradient, narrowing ? 0.46 : (widening ? 0.54 : 0.5), light_);
    } else {
        double lightAt = offset_ / 100.0;
        if (narrowing) lightAt *= 0.95;
        if (widening) lightAt *= 1.05;
        addStop(gradient, lightAt, light_);
    }
    gradient.setColorAt(1, dark);
    return QBrush(gradient);
}

// Decides once whether widths left from before a new node list still apply: they stay if there is
// one for each node, as when a load wrote five widths and then five points. Otherwise all are
// dropped, so that old widths do not land on unrelated nodes.
void DbPipeLine::settleWidths() const {
    if (!widthsStale_) return;
    if (widths_.size() != static_cast<size_t>(nodes_.size())) widths_.clear();
    widthsStale_ = false;
}

// Works in a fixed order: settle and even out the widths, drop doubled end nodes, compute both
// edges of each segment, then join the edges into quads with brushes and caps. It is const for the
// readers' sake but may change nodes_ and widths_ themselves. Afterwards both lists have the same
// length, which the node commands rely on.
void DbPipeLine::rebuild() const {
    bodyPicture_.clear();
    settleWidths();
    // Widths follow the nodes.
    widths_.resize(static_cast<size_t>(nodes_.size()), defaultWidth_);
    // One duplicate at each end.
    if (nodes_.size() >= 2 && nodes_[0] == nodes_[1]) {
        // The width goes with its node to keep the lists parallel. Nodes A, A, B with widths 4, 6,
        // 8 become A, B with 6, 8; at the other end A, B, B become A, B with 4, 6. Two equal nodes
        // shrink to one, and then there is no body.
        nodes_.remove(0);
        widths_.erase(widths_.begin());
    }
    if (nodes_.size() >= 2 && nodes_[nodes_.size() - 1] == nodes_[nodes_.size() - 2]) {
        nodes_.remove(nodes_.size() - 1);
        widths_.pop_back();
    }
    startCap_.reset();
    endCap_.reset();
    if (nodes_.size() < 2) {
        // No body without two nodes.
        segments_.clear();
        // The flag is cleared here too; otherwise each reader would run the whole rebuild again
        // for a pipe without a body.
        setStatus(StatusRegen, false);
        DbEntity::regen();
        return;
    }

    const int count = nodes_.size() - 1;
    // The edges of each segment; a segment of length 0 keeps the direction before it, and
    // leading ones take the first real direction.
    std::vector<QLineF> left(static_cast<size_t>(count));
    std::vector<QLineF> right(static_cast<size_t>(count));
    double direction = 0;
    for (int k = 0; k < count; ++k) {
        const QLineF axis(nodes_[k], nodes_[k + 1]);
        if (axis.length() > 0) {
            direction = axis.angle();
            break;
        }
    }
    for (int k = 0; k < count; ++k) {
        const QLineF axis(nodes_[k], nodes_[k + 1]);
        if (axis.length() > 0) direction = axis.angle();
        const double w1 = widths_[static_cast<size_t>(k)] / 2;
        const double w2 = widths_[static_cast<size_t>(k) + 1] / 2;
        // The edges lie half a width to either side of the axis and need not be parallel to it:
        // with widths 10 and 20 an edge starts 5 from the axis and ends 10 from it.
        left[static_cast<size_t>(k)] = QLineF(nodes_[k] + pipePolar(w1, direction + 90),
                                              nodes_[k + 1] + pipePolar(w2, direction + 90));
        right[static_cast<size_t>(k)] = QLineF(nodes_[k] + pipePolar(w1, direction - 90),
                                               nodes_[k + 1] + pipePolar(w2, direction - 90));
    }

    // Segment items are reused; each gets its four corners back.
    segments_.resize(static_cast<size_t>(count));
    for (auto& segment : segments_) {
        if (!segment) segment = std::make_unique<Segment>();
        segment->polygon.resize(4);
    }

    // These two points carry the joint from one segment to the next, so neighbouring quads share
    // their corners exactly and leave no gap.
    QPointF leftJoin = left[0].p1();
    QPointF rightJoin = right[0].p1();
    if (widths_[0] > 0 && startRadiusRate_ != 0)
        startCap_ = makeCap(leftJoin, rightJoin, startRadiusRate_);
    for (int k = 0; k < count; ++k) {
        const size_t i = static_cast<size_t>(k);
        Segment& segment = *segments_[i];
        QPolygonF& corners = segment.polygon;
        corners[0] = rightJoin;
        corners[1] = leftJoin;
        if (k + 1 < count) {
            QPointF join;
            // The edges are taken as endless lines, so a crossing beyond their ends counts too and
            // gives a mitred bend. With width 10 and nodes (0,0), (100,0), (100,100) the joint
            // runs from (105,-5) to (95,5). Parallel edges, as on a straight run, have no crossing
            // and use the start of the next edge.
            if (left[i].intersects(left[i + 1], &join) == QLineF::NoIntersection)
                join = left[i + 1].p1();
            leftJoin = join;
            if (right[i].intersects(right[i + 1], &join) == QLineF::NoIntersection)
                join = right[i + 1].p1();
            rightJoin = join;
            corners[2] = leftJoin;
            corners[3] = rightJoin;
        } else {
            corners[2] = left[i].p2();
            corners[3] = right[i].p2();
            if (widths_[i + 1] > 0 && endRadiusRate_ != 0)
                endCap_ = makeCap(right[i].p2(), left[i].p2(), endRadiusRate_);
        }
        // A segment without length gets an empty polygon but keeps its place in segments_, so
        // indices still match the nodes. Code that reads the polygons has to expect empty ones.
        if (nearlySame(corners[0], corners[3]) && nearlySame(corners[1], corners[2]))
            corners.clear();
        const double w1 = widths_[i];
        const double w2 = widths_[i + 1];
        // The gradient line is laid across the wider end. Across the narrower one, the parts of
        // the quad beyond its length would show only the dark edge colour.
        const bool atStart = w1 > w2;
        segment.brush = segmentBrush(w1, w2, atStart ? left[i].p1() : left[i].p2(),
                                     atStart ? right[i].p1() : right[i].p2());
    }
    // Has to follow the loop, as it reads the finished quads and caps. Measuring here leaves only
    // a comparison to do at each paint.
    measureShapes();
    setStatus(StatusRegen, false);
    DbEntity::regen();
}

// ---- properties

RESULT DbPipeLine::onGet(const std::string& name, Variable& value,
                         PropertyReadReason reason) const {
    const RESULT result = DbEntity::onGet(name, value, reason);
    // The base class is asked first and its answer stands; only a name it does not know reaches
    // the table. onSet() and onCommand() work the same way.
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().get(*this, name, value, reason);
}

void DbPipeLine::setInterval(long long value) {
    // Clamped to what 16 bits hold either way, so that reversing never overflows.
    long long interval = std::max(-32767LL, std::min(32767LL, value));
    // Short periods are raised to 100 and keep their sign, so 40 becomes 100 and -40 becomes -100.
    // 0 stays 0 and means that the line stands still.
    if (interval > 0 && interval < 100) interval = 100;
    if (interval < 0 && interval > -100) interval = -100;
    interval_ = static_cast<int16_t>(interval);
    if (interval_ == 0) {
        stop();
    } else {
        start();
    }
}

RESULT DbPipeLine::onSet(const std::string& name, const Variable& value,
                         PropertyWriteReason reason) {
    const RESULT result = DbEntity::onSet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().set(*this, name, value);
}

// ---- services

void DbPipeLine::startFlowIfPossible() {
    // The style is read from antPen_, so callers restore the saved pen before they call this.
    if (antPen_->style() != Qt::NoPen && interval_ != 0) start();
}

RESULT DbPipeLine::onCommand(const std::string& name, const std::vector<Variable*>& args) {
    const RESULT result = DbEntity::onCommand(name, args);
    if (result != RES_UNDEFINE_COMMAND) return result;
    const Variable* first = args.empty() ? nullptr : args.front();
    if (name == "add") {
        QPointF point;
        if (first && first->get(point)) {
            // Settling comes before the last width is read, or the new node could inherit a width
            // from an earlier node list. If the widths were dropped, the list holds just the one
            // pushed here, and rebuild() fills the rest with the same default.
            settleWidths();
            const double width = widths_.empty() ? defaultWidth_ : widths_.back();
            nodes_.append(point);
            widths_.push_back(width);
            markRebuild();
        }
        return RES_SUCCESS;
    }
    if (name == "antStart") {
        antPen_ = savedAntPen_;
        antVisible_ = true;
        startFlowIfPossible();
        antStopped_ = false;
        return RES_SUCCESS;
    }
    if (name == "antStop") {
        // The flag outlives hiding: a later setAntVisible with true shows the line again but
        // leaves it at rest until antStart.
        antStopped_ = true;
        stop();
        return RES_SUCCESS;
    }
    if (name == "antReverse") {
        // Only the sign changes. The period is taken from the absolute value, so a running flow
        // keeps its pace and its next due time and just turns round.
        interval_ = static_cast<int16_t>(-interval_);
        return RES_SUCCESS;
    }
    if (name == "setAntVisible") {
        bool visible = false;
        // Only a single bool is accepted; a number or an array is ignored, and the command still
        // reports success.
        if (!first || first->type() != ParameterTable::TypeBool || first->isArray() ||
            !first->get(visible))
            return RES_SUCCESS;
        if (visible) {
            // Makes the line visible again and brings back the pen before the start, because
            // startFlowIfPossible() does nothing while the style is NoPen.
            antVisible_ = true;
            antPen_ = savedAntPen_;
            if (!antStopped_) startFlowIfPossible();
        } else {
            antVisible_ = false;
            stop();
            savedAntPen_ = antPen_;
            antPen_->setStyle(Qt::NoPen);
        }
        return RES_SUCCESS;
    }
    return RES_UNDEFINE_COMMAND;
}

// ---- flow

bool DbPipeLine::onStart() {
    if (interval_ == 0) return false;
    nextStep_ = 0;
    // Makes the first frame take a step at once, whatever its time; nextStep_ holds no real due
    // time yet.
    stepNow_ = true;
    return true;
}

void DbPipeLine::onAnimateFrame(uint32_t now) {
    const uint32_t period = static_cast<uint32_t>(std::abs(static_cast<int>(interval_)));
    // Ticks wrap after 49 days: compared by difference.
    const bool due =
        stepNow_ || (nextStep_ != kScheduleNext && static_cast<int32_t>(now - nextStep_) > 0);
    if (!due) {
        // The marker is no time to compare with, so this frame replaces it with a real one. A due
        // time that happens to equal the marker only delays that step.
        if (nextStep_ == kScheduleNext) nextStep_ = now + period;
        return;
    }
    const Qt::PenStyle style = antPen_->style();
    // A solid line looks the same at any dash offset, so stepping it would only cause repaints.
    // setInterval() starts the flow without looking at the pen; the first due frame ends it here.
    if (style == Qt::NoPen || style == Qt::SolidLine || interval_ == 0) {
        stop();
        return;
    }
    // Returns before stepNow_ or nextStep_ change, so a hidden pipe stays due and steps on the
    // first frame after it is shown.
    if (!isVisible()) return;
    stepNow_ = false;
    // A smaller offset moves the dashes from the first node towards the last, a larger one moves
    // them back. Qt counts the offset in pen widths, so a thick line moves further in each step.
    antPen_->setDashOffset(antPen_->dashOffset() + (interval_ > 0 ? -1 : 1));
    requestModel(RMA_UPDATE);
    nextStep_ = now + period;
}

// ---- geometry

bool DbPipeLine::onTransfrom(const QTransform& transform) {
    // Only the nodes are mapped. The widths are plain lengths and stay as they are, so scaling
    // moves the nodes apart without making the pipe thicker.
    nodes_ = transform.map(nodes_);
    markRebuild();
    return true;
}

void DbPipeLine::onDraw(View&, QPainter& painter) {
    update();
    if (segments_.empty()) return;
    // A body without an area (a sparse one, or a cosmetic outline wider than the picture's
    // margin) is drawn directly.
    bodyPicture_.drawWhereUsable(painter, bodyArea(), [this](QPainter& body) { drawBody(body); });
    // The line is painted over the picture and not into it. A step of the flow changes only the
    // dash offset, so the kept body can be reused from one step to the next.
    if (antVisible_ && antPen_->style() != Qt::NoPen) {
        painter.setPen(static_cast<const QPen&>(antPen_));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(nodes_);
    }
}

// Sums the area of the quads by the cross products of their corners and unites their boxes, for
// bodyArea() to compare. A quad of 100 by 10 gives 2000 for twice the area and so 1000. Empty
// polygons add nothing.
void DbPipeLine::measureShapes() const {
    QRectF area;
    double ink = 0;
    for (const auto& segment : segments_) {
        const QPolygonF& polygon = segment->polygon;
        area |= polygon.boundingRect();
        double twice = 0;
        for (int i = 0, n = polygon.size(); i < n; ++i) {
            const QPointF& a = polygon[i];
            const QPointF& b = polygon[(i + 1) % n];
            twice += a.x() * b.y() - b.x() * a.y();
        }
        ink += std::abs(twice) / 2;
    }
    for (const auto* cap : {startCap_.get(), endCap_.get()}) {
        if (cap == nullptr) continue;
        area |= cap->rect;
        // The square around the whole circle is counted, not just the arc's part, to match the
        // full square that was added to the box above.
        ink += cap->rect.width() * cap->rect.height();
    }
    shapesBox_ = area;
    shapesInk_ = ink;
}

QRectF DbPipeLine::bodyArea() const {
    const QPen& outline = pen_;
    double reach = strokeReach(outline);
    if (outline.isCosmetic()) {
        // In pixels at any scale: the picture's margin holds up to two.
        if (reach > 2) return QRectF();
        reach = 0;
    }
    const QRectF area = shapesBox_.adjusted(-reach, -reach, reach, reach);
    // A sparse body (a long diagonal or bent pipe) would keep a picture mostly of nothing: it is
    // drawn directly.
    if (area.width() * area.height() > 4 * shapesInk_) return QRectF();
    return area;
}

void DbPipeLine::drawBody(QPainter& painter) const {
    const QPainter::RenderHints hints = painter.renderHints();
    // Turns off the hints that are on and puts the same ones back at the end. Neighbouring quads
    // share an edge, and with antialiasing both would be blended there, which shows as a thin
    // seam.
    painter.setRenderHints(hints, false);
    painter.setPen(static_cast<const QPen&>(pen_));
    for (const auto& segment : segments_) {
        if (segment->polygon.size() <= 1) continue;
        painter.setBrush(segment->brush);
        painter.drawPolygon(segment->polygon, Qt::OddEvenFill);
    }
    if (startCap_) {
        // A cap takes the shading of the segment it closes. front() and back() exist whenever a
        // cap does, since rebuild() drops the caps before it returns without segments.
        painter.setBrush(segments_.front()->brush);
        painter.drawChord(startCap_->rect, sixteenths(startCap_->startAngle),
                          sixteenths(startCap_->spanAngle));
    }
    if (endCap_) {
        painter.setBrush(segments_.back()->brush);
        painter.drawChord(endCap_->rect, sixteenths(endCap_->startAngle),
                          sixteenths(endCap_->spanAngle));
    }
    painter.setRenderHints(hints, true);
}

// The path is the middle line through the nodes, not the outline of the body.
bool DbPipeLine::onGetPainterPath(QPainterPath& path) {
    path = QPainterPath();
    path.addPolygon(nodes_);
    return true;
}

bool DbPipeLine::onGetBoundRect(QRectF& rect) const {
    update();
    QRectF bounds;
    // A level pipe of width 0 has a box of height 0, which QRectF calls empty although it marks a
    // real place. The flag tells this from having no shape at all, where rect is left untouched.
    bool any = false;
    for (const auto& segment : segments_) {
        if (segment->polygon.isEmpty()) continue;
        bounds =
            any ? bounds.united(segment->polygon.boundingRect()) : segment->polygon.boundingRect();
        any = true;
    }
    if (!any) return false;
    rect = bounds;
    return true;
}

bool DbPipeLine::onHintTest(View&, const QPointF& point, double, bool) {
    update();
    for (const auto& segment : segments_)
        if (segment->polygon.containsPoint(point, Qt::WindingFill)) return true;
    return false;
}

bool DbPipeLine::onSelectByPolygon(View&, const QPolygonF& polygon) {
    update();
    if (polygon.isEmpty()) return false;
    for (const auto& segment : segments_) {
        if (segment->polygon.isEmpty()) continue;
        QPolygonF quad = segment->polygon;
        quad.append(quad.front());
        // Three cases count as a hit: the outlines cross, the selection lies inside the quad, or
        // the quad lies inside the selection. Once no edges cross, testing one corner is enough
        // for the last two. The quad was closed above so that its fourth side takes part as well.
        if (intersects(quad, polygon) || quad.containsPoint(polygon.front(), Qt::WindingFill) ||
            polygon.containsPoint(quad.front(), Qt::WindingFill))
            return true;
    }
    return false;
}

// ---- grips

int DbPipeLine::onGetGripPoints(IGripSet& grip) {
    const QColor colour(50, 50, 255, 255);
    // Grips are added in node order, so a grip's index is the node's index; onSetGripPoints() and
    // the node commands depend on that.
    for (int i = 0; i < nodes_.size(); ++i) {
        grip.append(GripPoint::ControlPoint, nodes_[i],
                    tr("entity", i == 0 ? L"管道起始点" : L"管道节点"), colour, shape::kGripSnap);
    }
    return nodes_.size();
}

bool DbPipeLine::onSetGripPoints(const IGripSet&, int index, QPointF& point, GripDragMode) {
    if (index < 0 || index >= nodes_.size()) return false;
    nodes_[index] = point;
    markRebuild();
    return true;
}

// ---- context menu

bool DbPipeLine::onContextMenu(View& view, ContextMenuEntries& menu, const QPointF& point,
                               int gripIndex, std::string& command) {
    Data group("menu");
    if (gripIndex < 0) {
        ContextMenu::addAction(group, "DbPipe::add", "添加节点");
    } else {
        ContextMenu::addAction(group, "DbPipe::remove", "删除节点");
        ContextMenu::addAction(group, "DbPipe::width", "修改节点宽度");
    }
    menu.push(group);
    // The base call below may end with this pipe removed, so validity is checked before its
    // members are used again. Its own entries are already in the menu by then.
    const DbObjectReader alive(this);
    if (DbEntity::onContextMenu(view, menu, point, gripIndex, command)) return true;
    if (command.empty() || !alive.isValid()) return false;
    return runNodeCommand(view, point, gripIndex, command);
}

bool DbPipeLine::runNodeCommand(View& view, const QPointF& point, int gripIndex,
                                const std::string& command) {
    // Brings widths_ to the length of nodes_, without which the indexing, inserting and erasing
    // below could go out of range.
    update();
    const int count = nodes_.size();
    Model& model = view.model();
    if (gripIndex < 0) {
        if (command != "DbPipe::add" || count < 2) return false;
        int nearest = 0;
        double best = distancePtoSegment(point, nodes_[0], nodes_[1]);
        for (int k = 1; k + 1 < count; ++k) {
            const double distance = distancePtoSegment(point, nodes_[k], nodes_[k + 1]);
            // On a tie the earlier segment wins. With nodes at 0, 100 and 200 on a line and a
            // click at 150, nearest is 1 and the new node goes in at index 2.
            if (distance < best) {
                best = distance;
                nearest = k;
            }
        }
        model.beginAction("添加管道节点");
        // Both lists are named because their lengths change together. Writing back ps with another
        // count marks the widths stale, and the ws write that follows makes them valid again.
        model.appendModifyObjectAction(this, "ps,ws");
        nodes_.insert(nearest + 1, point);
        // The new node takes the width of the node before it, so the segment up to it has an even
        // width and any taper moves to the part behind it.
        widths_.insert(widths_.begin() + nearest + 1, widths_[static_cast<size_t>(nearest)]);
        markRebuild();
        model.endAction(true);
        return true;
    }
    if (command == "DbPipe::remove") {
        // At least two nodes must remain, or the pipe would have no body.
        if (count < 3 || gripIndex >= count) return false;
        model.beginAction("删除管道节点");
        model.appendModifyObjectAction(this, "ps,ws");
        nodes_.remove(gripIndex);
        widths_.erase(widths_.begin() + gripIndex);
        markRebuild();
        model.endAction(true);
        return true;
    }
    if (command == "DbPipe::width") {
        if (count < 2 || gripIndex >= count) return false;
        const double current = widths_[static_cast<size_t>(gripIndex)];
        bool accepted = false;
        const DbObjectReader alive(this);
        const double width = QInputDialog::getDouble(view.widget(), QString(),
                                                     QString::fromStdWString(L"修改管道节点宽度"),
                                                     current, 0, 2000, 1, &accepted);
        // The dialog's event loop may have removed the pipe or its nodes.
        if (!alive.isValid()) return false;
        // Cancelling or keeping the value counts as handled, but no action is begun, so there is
        // no empty entry to undo.
        if (!accepted || width == current) return true;
        // The index was checked before the dialog opened and has to be checked again, this time
        // against the list that is written.
        if (static_cast<size_t>(gripIndex) >= widths_.size()) return false;
        model.beginAction("修改管道节点宽度");
        model.appendModifyObjectAction(this, "ws");
        widths_[static_cast<size_t>(gripIndex)] = width;
        markRebuild();
        model.endAction(true);
        return true;
    }
    return false;
}

}  // namespace kx
