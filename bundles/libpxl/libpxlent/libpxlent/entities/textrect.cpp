/*
 * Draws a framed, optionally filled box with word-wrapped text inside it, and lets the user resize
 * it and edit its text. The box runs from (0, 0) to size_ in the entity's own coordinates, and
 * painting, bounds, hit test, selection, anchors and grips all work from that one size. Named
 * properties go through a shared table, which also does the copying between objects. Import,
 * assignment, grip drags and the menu commands change the fields directly and then call regen().
 * Alignment flags, anchor slots, size grips and the text editor come from the textsupport helpers.
 */
#include "libpxlent/entities/textrect.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "kx/base/encoding.h"
#include "kx/data/data.h"
#include "kx/edit/contextmenu.h"
#include "kx/model/model.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"
#include "libpxlent/entities/propertytable.h"
#include "libpxlent/entities/shapesupport.h"
#include "libpxlent/entities/textsupport.h"

namespace kx {

namespace {

const char* const kTextRectEdit = "DbTextRect::edit";
const char* const kAutosize = "DbTextRect::autosize";

// The alpha is compared too, so a half-transparent black does not count and is still written out.
bool isOpaqueBlack(const QColor& colour) {
    return colour.red() == 0 && colour.green() == 0 && colour.blue() == 0 && colour.alpha() == 255;
}

}  // namespace

// The brush starts as NoBrush, so the box shows only its frame until a brush is set. The brush
// also holds a pointer to its owner, which has to be this object.
DbTextRect::DbTextRect(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container) {
    brush_ = QBrush(Qt::NoBrush);
    brush_.brush().setObject(this);
    font_->setPixelSize(12);
    setShowBaseGripPoint(true);
}

DbTextRect::~DbTextRect() = default;

// The table is built on the first call and then shared by all objects, so its entries must keep no
// state of one object; they get the owner as an argument.
const PropertyTable<DbTextRect>& DbTextRect::properties() {
    using Self = DbTextRect;
    using Table = PropertyTable<Self>;
    const char* const real = R"(type="real"; access=79)";
    static const Table table(
        {
            Table::field<&Self::text_>("text", R"(type="string"; access=207)",
                                       &textsupport::readText<&Self::text_, Self>,
                                       &textsupport::storeText<&Self::text_, Self>),
            Table::member<&Self::font_>("font", R"(type="font"; access=79)"),
            Table::member<&Self::pen_>("pen", R"(type="pen"; access=79)"),
            Table::brush<&Self::brush_>("brush", R"(type="brush"; access=79)"),
            // Left out of a saved or copied value when opaque black.
            Table::member<&Self::color_>("color", R"(type="color"; access=79)")
                .readBy([](const Self& owner, Variable& value, PropertyReadReason reason) {
                    // Returning true without touching value reports success with nothing to store.
                    // A normal read still gets the colour, black or not.
                    if (reason != PRR_NORMAL && isOpaqueBlack(owner.color_.color().color()))
                        return true;
                    return value.set(&owner.color_, true);
                }),
            // The width's entry copies the whole box size.
            Table::field<&Self::size_>("width", real, &textsupport::readWidth<&Self::size_, Self>,
                                       &textsupport::storeWidth<&Self::size_, Self>),
            Table::computed("height", real, &textsupport::readHeight<&Self::size_, Self>,
                            &textsupport::storeHeight<&Self::size_, Self>),
            Table::member<&Self::margin_>("margin", real)
                .readBy([](const Self& owner, Variable& value, PropertyReadReason reason) {
                    // A margin of 0 is left out of any read that is not a normal one, in the same
                    // way as the black colour; value then stays as the caller passed it.
                    if (reason == PRR_NORMAL || owner.margin_ > 0) value.set(owner.margin_);
                    return true;
                })
                .writtenBy([](Self& owner, const Variable& value) {
                    double number = 0;
                    // A value that cannot be read as a number is refused and the old margin stays.
                    // One that can be read is clamped: 4 stays 4, while -3 becomes 0.
                    if (!value.get(number)) return false;
                    // Never negative; a value that is not a number counts as none.
                    owner.margin_ = number > 0 ? number : 0;
                    return true;
                }),
            Table::field<&Self::alignH_>("align_h", R"(type="int"; access=79; enum="align_h")",
                                         &Table::readIntegerUnlessDefault<&Self::alignH_, 0>,
                                         &textsupport::storeAlignment<&Self::alignH_, Self>),
            Table::field<&Self::alignV_>("align_v", R"(type="int"; access=79; enum="align_v")",
                                         &Table::readIntegerUnlessDefault<&Self::alignV_, 1>,
                                         &textsupport::storeAlignment<&Self::alignV_, Self>),
        },
        "pen,brush,text,width,height,align_h,align_v,autosize", textsupport::kAlignmentEnums);
    return table;
}

const char* DbTextRect::definitionText() {
    return properties().definitionText();
}

// Self-assignment returns early. Otherwise the base part is copied first, then the fields the
// table knows, and the brush is tied to this object afterwards, so that it cannot be left pointing
// at the source.
DbTextRect& DbTextRect::operator=(const DbTextRect& other) {
    if (this == &other) return *this;
    shape::copyEcsPart(*this, other);
    properties().copy(*this, other);
    brush_.brush().setObject(this);
    regen();
    return *this;
}

void DbTextRect::importFrom(const QPen& pen, const QFont& font, const QPointF& point,
                            const QString& text) {
    pen_ = pen;
    font_ = font;
    text_ = text;
    size_ = QSizeF(0, 0);
    const QRectF r = QFontMetricsF(font).boundingRect(text);
    setBase(QPointF(point.x(), point.y() - r.top()));
    regen();
}

// ---- painting and geometry

void DbTextRect::onDraw(View&, QPainter& painter) {
    painter.setPen(pen_.pen().pen());
    painter.setBrush(brush_.brush().brush());
    const QRectF box(0, 0, size_.width(), size_.height());
    painter.drawRect(box);
    // The frame and fill are already painted here, so a box without text still shows.
    if (text_.isEmpty()) return;
    painter.setFont(font_.font());
    // The frame's pen is replaced because drawText takes its colour from the painter's current
    // pen.
    painter.setPen(QPen(color_.color().color()));
    // The margin is taken off all four sides: a 100 by 40 box with a margin of 5 leaves the text
    // 90 by 30, starting at (5, 5).
    painter.drawText(box.adjusted(margin_, margin_, -margin_, -margin_),
                     textsupport::textFlags(alignH_, alignV_), text_);
}

// These are the bare sides of the box; the pen's width is not included, whereas the hit test does
// allow for it.
bool DbTextRect::onGetBoundRect(QRectF& rect) const {
    rect = QRectF(0, 0, size_.width(), size_.height());
    return true;
}

bool DbTextRect::onHintTest(View&, const QPointF& point, double tolerance, bool) {
    // Half of the pen's width lies outside the box, so it is added to the tolerance. With a pen of
    // 4 and a tolerance of 3, a 100 wide box is hit from x = -5 to 105. The inside counts as a hit
    // whether or not a fill is asked for.
    const double grow = tolerance + pen_->widthF() / 2;
    return QRectF(0, 0, size_.width(), size_.height())
        .adjusted(-grow, -grow, grow, grow)
        .contains(point);
}

bool DbTextRect::onSelectByPolygon(View&, const QPolygonF& polygon) {
    return textsupport::boxCrossesPolygon(size_, polygon);
}

// The box is kept relative to the entity's own origin, so a moved base leaves no field here to
// adjust.
bool DbTextRect::onBasePointChanged(double, double) {
    return true;
}

bool DbTextRect::anchorSlotAt(int slot, QPointF& point, bool& horizontal, QRectF* rect) const {
    return textsupport::boxAnchorSlot(size_, matrix(), slot, point, horizontal, rect);
}

// ---- properties

RESULT DbTextRect::onSet(const std::string& name, const Variable& value,
                         PropertyWriteReason reason) {
    // The base class gets the first say. The table is asked only when the base does not know the
    // name, so any other result, an error included, is final.
    const RESULT result = DbECSEntity::onSet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().set(*this, name, value);
}

RESULT DbTextRect::onGet(const std::string& name, Variable& value,
                         PropertyReadReason reason) const {
    const RESULT result = DbECSEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().get(*this, name, value, reason);
}

RESULT DbTextRect::onCommand(const std::string& name, const std::vector<Variable*>& args) {
    return DbEntity::onCommand(name, args);
}

// Only the text can be edited this way. The new text goes out through the variable and text_ stays
// as it is, so applying it is up to the caller; cancelling returns false with the variable
// untouched.
bool DbTextRect::onEdit(View&, const std::string& name, const Variable&, Variable& out) const {
    if (name != "text") return false;
    QString edited;
    if (!textsupport::editPlainText(font_.font(), text_, edited)) return false;
    out.set(toString(edited.toStdWString()));
    return true;
}

// ---- grips

int DbTextRect::onGetGripPoints(IGripSet& grip) {
    if (shape::fillFeature(grip.view())) grip.append(brush_, "brush", L"Brush");
    textsupport::appendSizeGrips(grip, size_);
    return 6;
}

// Index 0 takes the point's x as the new width and index 1 its y as the new height: dragging the
// first to (120, 10) makes the box 120 wide and leaves its height alone. An unchanged side returns
// false and skips regen().
bool DbTextRect::onSetGripPoints(const IGripSet&, int index, QPointF& point, GripDragMode) {
    if (index == 0) {
        if (point.x() == size_.width()) return false;
        size_.setWidth(point.x());
    } else if (index == 1) {
        if (point.y() == size_.height()) return false;
        size_.setHeight(point.y());
    } else {
        return false;
    }
    regen();
    return true;
}

// ---- context menu

void DbTextRect::autosize(View& view) {
    // The sides are cut to whole units before measuring, so a width of 100.7 wraps the text at
    // 100.
    const QRectF area(0, 0, std::trunc(size_.width()), std::trunc(size_.height()));
    const QRectF r = QFontMetricsF(font_.font())
                         .boundingRect(area, textsupport::textFlags(alignH_, alignV_), text_);
    Model& model = view.model();
    model.beginAction("文字编辑");
    // The object is registered with the action while size_ still has its old value; the assignment
    // has to stay after this call and before endAction.
    model.appendModifyObjectAction(this, "width,height");
    // The margin is added on both sides: text measured as 80 by 15 with a margin of 5 gives a box
    // of 90 by 25.
    size_ = QSizeF(r.width() + 2 * margin_, r.height() + 2 * margin_);
    model.endAction(true);
    regen();
}

bool DbTextRect::onContextMenu(View& view, ContextMenuEntries& menu, const QPointF& point,
                               int gripIndex, std::string& command) {
    // A click on a grip is declined here, before any entry is added to the menu.
    if (gripIndex >= 0) return false;
    Data group("menu");
    ContextMenu::addAction(group, kTextRectEdit, "编辑");
    ContextMenu::addAction(group, kAutosize, "调整尺寸");
    menu.push(group);
    // The base call below and the editor can both run for a while, and this entity may be deleted
    // meanwhile. The reader tells whether it still exists, so it is checked after each of them
    // before a member is touched.
    const DbObjectReader alive(this);
    if (DbECSEntity::onContextMenu(view, menu, point, gripIndex, command)) return true;
    if (!alive.isValid()) return false;
    if (command == kAutosize) {
        autosize(view);
        return true;
    }
    if (command != kTextRectEdit) return false;
    QString edited;
    if (!textsupport::editPlainText(font_.font(), text_, edited)) return false;
    // The modal editor runs its own event loop, in which the view can be closed as well, so both
    // are checked before the model is fetched from the view.
    if (!alive.isValid() || !View::isAlive(&view)) return false;
    Model& model = view.model();
    model.beginAction("文字编辑");
    model.appendModifyObjectAction(this, "text");
    text_ = edited;
    regen();
    model.endAction(true);
    return true;
}

}  // namespace kx
