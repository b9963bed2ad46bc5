/*
 * Loads, paints, animates, hit-tests and copies a tree of parts, with the per-kind work left to
 * virtual methods. Loading builds the tree from nested records; the other passes walk children_ in
 * load order, each part working in the coordinates its own transform sets up. paint() and
 * hitTest() must stay exact inverses of each other, or clicks land beside what is drawn. The flags
 * steer the walks: Visible is tested by the parent when painting and animating, and by the part
 * itself when hit-testing.
 */
#include "kiv.gui/display/uikx/part.h"

#include <QPainter>
#include <QPen>
#include <QTransform>

#include "kiv.gui/display/uikx/kindregistry.h"
#include "kiv.gui/display/uikx/scene.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/log/log.h"
#include "kiv/support/format.h"

namespace kiv::gui::UiKx {

namespace {

constexpr const char* kLogSource = "bundles/kiv.gui/kiv.gui/UiKx";
// Goes into the log text as a fixed number, so it does not follow the real position of the code.
constexpr int kElementLogLine = 280;

// The frame of a highlighted part: a dark solid line under a light dashed one.
void frameHighlight(QPainter& painter, const QRectF& rect) {
    // Drawn under the part's own transform, so at scale 2 the 3 wide line comes out 6 wide.
    painter.setBrush(Qt::NoBrush);
    QPen pen(QColor(60, 60, 60, 255), 3, Qt::SolidLine);
    painter.setPen(pen);
    painter.drawRect(rect);
    pen.setStyle(Qt::DashLine);
    pen.setColor(QColor(220, 220, 220, 255));
    pen.setWidth(1);
    painter.setPen(pen);
    painter.drawRect(rect);
}

}  // namespace

void logLoadFailure(int line, const std::string& keyword) {
    // A failed "polyline" element logs "[bundles/kiv.gui/kiv.gui/UiKx , 280] 加载 polyline 失败".
    logWriteRecord(L"KxScene",
                   toWString(formatString("[%s , %d] ", kLogSource, line) +
                             formatString("加载 %s 失败", keyword.c_str())),
                   3, true);
}

// Named starts from the part's own id; loadChildren also sets it when a direct child has one.
Part::Part(Part* parent, const std::string& id)
    : parent_(parent), id_(id), flags_(Visible | (id.empty() ? 0 : Named)) {}

Part::~Part() = default;

Part* Part::findChild(const std::string& name) const {
    for (const auto& child : children_) {
        if (child->id_ == name) return child.get();
    }
    return nullptr;
}

void Part::setFlag(Flags flag, bool on) {
    if (on) {
        flags_ |= flag;
    } else {
        flags_ &= ~flag;
    }
}

bool Part::load(const data::Record& record, Scene& scene) {
    // The order matters: loadSelf of a scene fills the block table before any child is loaded, so
    // children can look blocks up. A failing loadSelf leaves the children unread.
    readCommonKeys(record);
    if (!loadSelf(record, scene)) return false;
    if (isContainer()) loadChildren(record, scene);
    return true;
}

void Part::readCommonKeys(const data::Record& record) {
    record.getValueByName("rotate", rotate_);
    // Active is written either way and defaults to on, while Visible is only ever cleared here and
    // Clip only ever set, so absent keys keep what the constructor chose.
    bool active = true;
    record.getValueByName("active", active);
    setFlag(Active, active);
    record.getValueByName("scale_x", scaleX_);
    record.getValueByName("scale_y", scaleY_);
    const data::Record& position = record.const_at("position");
    if (position.isValid()) {
        // Starts from the current position, so a record with only "x" leaves y alone.
        float x = static_cast<float>(position_.x());
        float y = static_cast<float>(position_.y());
        position.getValueByName("x", x);
        position.getValueByName("y", y);
        position_ = QPointF(x, y);
    }
    bool visible = true;
    record.getValueByName("visible", visible);
    if (!visible) setFlag(Visible, false);
    bool clip = false;
    record.getValueByName("clip", clip);
    if (clip) setFlag(Clip, true);
}

void Part::loadChildren(const data::Record& record, Scene& scene) {
    const auto& registry = kindRegistry();
    for (unsigned int i = 0; i < record.count(); ++i) {
        const data::Record& child = record.const_at(i);
        const auto creator = registry.find(child.keyword());
        // Records such as "position" or "points" are children too; they have no creator and are
        // skipped here.
        if (creator == registry.end()) continue;
        std::string id;
        child.getValueByName("id", id);
        // parent_ is set before loading, so canvas() already works inside loadSelf, but the part
        // joins children_ only once it has loaded. On failure it is deleted with whatever it had
        // loaded, and its siblings still load.
        std::unique_ptr<Part> part(creator->second(this, id));
        if (part->load(child, scene)) {
            children_.push_back(std::move(part));
            if (!id.empty()) setFlag(Named, true);
        } else {
            logLoadFailure(kElementLogLine, child.keyword());
        }
    }
}

void Part::paint(const PaintContext& context, QPainter& painter) {
    if (!scaled()) return;
    // The budget is shared by the whole frame. With 3 left, a group of four parts uses one for
    // itself and two for its first children; the others return at once.
    if (context.partsLeft != nullptr) {
        if (*context.partsLeft == 0) return;
        --*context.partsLeft;
    }
    // Pen, brush and font parts change the painter without save and restore, so their setting
    // lasts for the siblings after them until the parent restores.
    if (!isContainer()) {
        paintSelf(context, painter);
        return;
    }
    painter.save();
    painter.translate(position_);
    painter.scale(scaleX_, scaleY_);
    // Qt applies these in reverse to a point: rotate, scale, then translate. Its positive angles
    // turn clockwise with y down, so the minus makes positive rotate_ counter-clockwise.
    painter.rotate(-rotate_);
    // Comes before the children, so a pen child styles its later siblings but not this part, and
    // the clip below cuts only what follows.
    paintSelf(context, painter);
    if (!children_.empty()) {
        if (hasFlag(Clip)) clip(context, painter);
        for (const auto& child : children_) {
            if (child->hasFlag(Visible)) child->paint(context, painter);
        }
    }
    QRectF frame;
    if (hasFlag(Highlighted) && boundingRect(context, frame)) frameHighlight(painter, frame);
    painter.restore();
}

bool Part::animate() {
    bool changed = step();
    for (const auto& child : children_) {
        // The child is ticked before changed is considered, so one change does not stop the
        // remaining siblings from moving.
        if (child->hasFlag(Visible) && child->animate()) changed = true;
    }
    return changed;
}

Part* Part::hitTest(const PaintContext& context, const QPointF& point) {
    // The scale test also keeps the divisions below from dividing by zero.
    if (!hasFlag(Visible) || !hasFlag(Named) || !scaled()) return nullptr;
    // Undoes paint()'s transform step by step: with position (10, 20) and scale 2, the point (14,
    // 26) becomes (2, 3), which is then rotated back.
    QPointF local = point - position_;
    local = QPointF(local.x() / scaleX_, local.y() / scaleY_);
    local = QTransform().rotate(rotate_).map(local);
    // Kept only as a fallback, since a hit in a child wins over the part itself.
    Part* candidate = !id_.empty() && contains(local) ? this : nullptr;
    for (const auto& child : children_) {
        if (Part* hit = child->hitTest(context, local)) return hit;
    }
    return candidate;
}

bool Part::property(const std::string& name, data::Record& out) const {
    // The common names are taken first, so a kind's value() is never asked for them; setProperty
    // keeps the same order.
    if (name == "visible") {
        out.setValueByName("", hasFlag(Visible));
        return true;
    }
    if (name == "scale_x") {
        out.setValueByName("", scaleX_);
        return true;
    }
    if (name == "scale_y") {
        out.setValueByName("", scaleY_);
        return true;
    }
    if (name == "rotate") {
        out.setValueByName("", rotate_);
        return true;
    }
    return value(name, out);
}

bool Part::setProperty(const std::string& name, const data::Record& in) {
    if (name == "visible") {
        bool visible = false;
        if (!in.getValueByName("", visible)) return false;
        setFlag(Visible, visible);
        return true;
    }
    // No range check: a factor of 0 or less is stored and takes the part out of painting and hit
    // testing.
    if (name == "scale_x") return in.getValueByName("", scaleX_);
    if (name == "scale_y") return in.getValueByName("", scaleY_);
    if (name == "rotate") return in.getValueByName("", rotate_);
    return setValue(name, in);
}

Part* Part::deepClone() const {
    // clone() copies only the kind's own fields, so each common field must be added here or copies
    // lose it.
    Part* copy = clone();
    copy->rotate_ = rotate_;
    copy->scaleX_ = scaleX_;
    copy->scaleY_ = scaleY_;
    copy->position_ = position_;
    copy->flags_ = flags_;
    // A copied child keeps the parent pointer of its original, so canvas() on it climbs the
    // original tree.
    for (const auto& child : children_) copy->children_.emplace_back(child->deepClone());
    return copy;
}

Canvas* Part::canvas() const {
    // Starts with the part itself, so a scene answers with its own canvas.
    for (const Part* part = this; part != nullptr; part = part->parent_) {
        if (const auto* scene = dynamic_cast<const Scene*>(part)) return scene->canvas();
    }
    return nullptr;
}

}  // namespace kiv::gui::UiKx
