/*
 * Draws a text in a framed, filled box that starts at the local origin, and lets the user edit it.
 * The box size and four margins are stored, and textRect() derives the text's area from them.
 * Writing the text, the font or a margin sets StatusRegen, and the next onDraw() clears it and
 * calls regen(), so several writes in a row share one rebuild. Property calls try the base class
 * first and then the static table. Both onEdit() and the context menu use the same editing helper,
 * but only the menu stores the result itself, inside a model action.
 */
#include "libpxlent/entities/mtext.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "kx/base/encoding.h"
#include "kx/data/data.h"
#include "kx/edit/contextmenu.h"
#include "kx/entity/gripdrawable.h"
#include "kx/model/model.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"
#include "libpxlent/entities/propertytable.h"
#include "libpxlent/entities/shapesupport.h"
#include "libpxlent/entities/textsupport.h"

namespace kx {

namespace {

// One constant both labels the menu entry and recognises the chosen command in onContextMenu().
const char* const kEdit = "DbMText::edit";

int16_t toMargin(long long value) {
    // The clamp has to come before the cast, which would wrap: 40000 becomes 32767 instead of
    // -25536.
    return static_cast<int16_t>(std::clamp<long long>(value, INT16_MIN, INT16_MAX));
}

// Property-list reader of a margin kept in Member: left out of a saved or copied value unless
// above zero.
template <auto Member, class Owner>
bool readMargin(const Owner& owner, Variable& value, PropertyReadReason reason) {
    // Success is reported even when value is left unset, so a margin that is left out does not
    // count as a failed read.
    if (reason == PRR_NORMAL || owner.*Member > 0) value.set(static_cast<long long>(owner.*Member));
    return true;
}

// Property-list writer of a margin: an integer clamped to 16 bits, then the box is rebuilt.
template <auto Member, auto Rebuild, class Owner>
bool storeMargin(Owner& owner, const Variable& value) {
    long long number = 0;
    if (!value.get(number)) return false;
    owner.*Member = toMargin(number);
    (owner.*Rebuild)();
    return true;
}

}  // namespace

DbMText::DbMText(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container) {
    // With no pen style and no brush, a new box shows just its text.
    pen_->setStyle(Qt::NoPen);
    font_->setPixelSize(12);
    brush_ = QBrush(Qt::NoBrush);
    brush_.brush().setObject(this);
    setShowBaseGripPoint(true);
}

DbMText::~DbMText() = default;

const PropertyTable<DbMText>& DbMText::properties() {
    using Self = DbMText;
    using Table = PropertyTable<Self>;
    // A compile-time member pointer, so it can be a template argument; storeMargin() calls it once
    // the value is stored.
    constexpr auto rebuild = &Self::markRebuild;
    const char* const real = R"(type="real"; access=79)";
    const char* const margin = R"(type="int"; access=79)";
    static const Table table(
        {
            Table::field<&Self::text_>("text", R"(type="string"; access=463)",
                                       &textsupport::readText<&Self::text_, Self>,
                                       [](Self& owner, const Variable& value) {
                                           // A refused value returns before the mark is set, so it
                                           // causes no rebuild. The font entry below follows the
                                           // same rule.
                                           if (!textsupport::storeText<&Self::text_>(owner, value))
                                               return false;
                                           owner.markRebuild();
                                           return true;
                                       }),
            Table::member<&Self::font_>("font", R"(type="font"; access=79)")
                .writtenBy([](Self& owner, const Variable& value) {
                    if (!value.get(&owner.font_, false)) return false;
                    owner.markRebuild();
                    return true;
                }),
            Table::member<&Self::pen_>("pen", R"(type="pen"; access=79)"),
            Table::member<&Self::tcolor_>("tcolor", R"(type="color"; access=79)"),
            Table::brush<&Self::brush_>("brush", R"(type="brush"; access=79)"),
            // The width's entry copies the whole box size.
            Table::field<&Self::size_>("width", real, &textsupport::readWidth<&Self::size_, Self>,
                                       &textsupport::storeWidth<&Self::size_, Self, rebuild>),
            Table::computed("height", real, &textsupport::readHeight<&Self::size_, Self>,
                            &textsupport::storeHeight<&Self::size_, Self, rebuild>),
            Table::field<&Self::alignH_>("align_h", R"(type="int"; access=79; enum="align_h")",
                                         &Table::readIntegerUnlessDefault<&Self::alignH_, 0>,
                                         &textsupport::storeAlignment<&Self::alignH_, Self>),
            Table::field<&Self::alignV_>("align_v", R"(type="int"; access=79; enum="align_v")",
                                         &Table::readIntegerUnlessDefault<&Self::alignV_, 1>,
                                         &textsupport::storeAlignment<&Self::alignV_, Self>),
            Table::field<&Self::ml_>("ml", margin, &readMargin<&Self::ml_, Self>,
                                     &storeMargin<&Self::ml_, rebuild, Self>),
            Table::field<&Self::mt_>("mt", margin, &readMargin<&Self::mt_, Self>,
                                     &storeMargin<&Self::mt_, rebuild, Self>),
            Table::field<&Self::mr_>("mr", margin, &readMargin<&Self::mr_, Self>,
                                     &storeMargin<&Self::mr_, rebuild, Self>),
            Table::field<&Self::mb_>("mb", margin, &readMargin<&Self::mb_, Self>,
                                     &storeMargin<&Self::mb_, rebuild, Self>),
        },
        "text,font,pen,brush,tcolor,width,height,align_h,align_v,ml,mt,mr,mb",
        textsupport::kAlignmentEnums);
    return table;
}

const char* DbMText::definitionText() {
    return properties().definitionText();
}

DbMText& DbMText::operator=(const DbMText& other) {
    if (this == &other) return *this;
    shape::copyEcsPart(*this, other);
    properties().copy(*this, other);
    // Done after the table has copied the brush, so that the brush names this entity as its object
    // whatever the copy brought along.
    brush_.brush().setObject(this);
    // The rebuild is left to the next draw.
    markRebuild();
    return *this;
}

void DbMText::importFrom(const QPen& pen, const QFont& font, const QPointF& point,
                         const QString& text) {
    pen_ = pen;
    font_ = font;
    text_ = text;
    // The box is made just as large as its margins, which leaves no text area: with ml_ 4 and mr_
    // 6 the width is 10 and textRect() is 0 wide.
    size_ = QSizeF(ml_ + mr_, mt_ + mb_);
    const QRectF r = QFontMetricsF(font).boundingRect(text);
    setBase(QPointF(point.x(), point.y() - r.top()));
    markRebuild();
    regen();
}

void DbMText::updateEntity() {
    // Cleared before regen(), so a mark set during the rebuild is not lost.
    setStatus(StatusRegen, false);
    regen();
}

QRectF DbMText::textRect() const {
    // A box of 100 by 40 with ml_ 5, mt_ 2, mr_ 10 and mb_ 3 leaves a text area at (5, 2) of 85 by
    // 35.
    return QRectF(ml_, mt_, size_.width() - ml_ - mr_, size_.height() - mt_ - mb_);
}

// ---- painting and geometry

void DbMText::onDraw(View&, QPainter& painter) {
    // Pending changes are dealt with before any painting, so the box and the text are drawn from
    // the same state.
    if (status(StatusRegen)) updateEntity();
    painter.setPen(pen_.pen().pen());
    painter.setBrush(brush_.brush().brush());
    painter.drawRect(QRectF(0, 0, size_.width(), size_.height()));
    // The frame and fill above are drawn for an empty text too.
    if (text_.isEmpty()) return;
    painter.setFont(font_.font());
    // The text needs its own pen: with pen_ still set it would take the frame's colour, or not
    // show at all under Qt::NoPen.
    painter.setPen(QPen(tcolor_.color().color()));
    painter.drawText(textRect(), textsupport::textFlags(alignH_, alignV_), text_);
}

bool DbMText::onGetBoundRect(QRectF& rect) const {
    rect = QRectF(0, 0, size_.width(), size_.height());
    return true;
}

bool DbMText::onHintTest(View&, const QPointF& point, double, bool) {
    // The whole box counts as a hit, edges and unfilled area included, and the tolerance is
    // ignored. A box of 100 by 40 is hit at (100, 40) and missed at (100.5, 40).
    return point.x() >= 0 && point.x() <= size_.width() && point.y() >= 0 &&
           point.y() <= size_.height();
}

bool DbMText::onSelectByPolygon(View&, const QPolygonF& polygon) {
    return textsupport::boxCrossesPolygon(size_, polygon);
}

bool DbMText::onBasePointChanged(double, double) {
    // Nothing needs adjusting, as size and margins hold no absolute position.
    return true;
}

bool DbMText::anchorSlotAt(int slot, QPointF& point, bool& horizontal, QRectF* rect) const {
    return textsupport::boxAnchorSlot(size_, matrix(), slot, point, horizontal, rect);
}

bool DbMText::size(double& width, double& height) {
    width = size_.width();
    height = size_.height();
    return true;
}

bool DbMText::resize(double width, double height) {
    // The negated test also refuses NaN, which "width <= 0" would let through.
    if (!(width > 0 && height > 0)) return false;
    markRebuild();
    regen();
    size_ = QSizeF(width, height);
    onUpdate();
    return true;
}

// ---- properties

RESULT DbMText::onSet(const std::string& name, const Variable& value, PropertyWriteReason reason) {
    const RESULT result = DbECSEntity::onSet(name, value, reason);
    // Names the base class knows never reach the table.
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().set(*this, name, value);
}

RESULT DbMText::onGet(const std::string& name, Variable& value, PropertyReadReason reason) const {
    const RESULT result = DbECSEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().get(*this, name, value, reason);
}

RESULT DbMText::onCommand(const std::string& name, const std::vector<Variable*>& args) {
    return DbEntity::onCommand(name, args);
}

bool DbMText::onEdit(View&, const std::string& name, const Variable&, Variable& out) const {
    if (name != "text") return false;
    QString edited;
    // text_ is left as it is; the new text goes out through the out argument, which stays unset
    // when the helper returns false.
    if (!textsupport::editPlainText(font_.font(), text_, edited)) return false;
    out.set(toString(edited.toStdWString()));
    return true;
}

// ---- grips

int DbMText::onGetGripPoints(IGripSet& grip) {
    // The brush is offered in any case, the size grips and the dotted frame only with the grip
    // feature on.
    grip.append(brush_, "brush", L"Brush");
    if (shape::gripFeature(grip.view())) {
        textsupport::appendSizeGrips(grip, size_);
        // All four margins must be above zero: with three at 5 and one at 0 there is no inner
        // frame.
        if (ml_ > 0 && mt_ > 0 && mr_ > 0 && mb_ > 0) {
            QPainterPath frame;
            frame.addRect(textRect());
            // Pen width 0 is cosmetic in Qt, so the dots stay one pixel wide at any zoom.
            grip.append(new GripPath(frame, QPen(QColor(0, 55, 0, 255), 0, Qt::DotLine)));
        }
    }
    return 2;
}

bool DbMText::onSetGripPoints(const IGripSet& grip, int index, QPointF& point, GripDragMode) {
    if (!shape::gripFeature(grip.view())) return false;
    // Each grip uses one coordinate, which equals the size because the box starts at the origin:
    // dragging grip 0 to (80, 25) sets the width to 80 and keeps the height.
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

bool DbMText::onContextMenu(View& view, ContextMenuEntries& menu, const QPointF& point,
                            int gripIndex, std::string& command) {
    // On a grip there is no menu from here, and the base class is not asked either.
    if (gripIndex >= 0) return false;
    Data group("menu");
    ContextMenu::addAction(group, kEdit, "编辑");
    menu.push(group);
    // Made before the base call, since this object may be gone when that call or the edit returns.
    // Members may be used afterwards only once isValid() has confirmed it.
    const DbObjectReader alive(this);
    if (DbECSEntity::onContextMenu(view, menu, point, gripIndex, command)) return true;
    if (!alive.isValid() || command != kEdit) return false;
    QString edited;
    if (!textsupport::editPlainText(font_.font(), text_, edited)) return false;
    // Asked again after the edit, because the view and text_ are used next.
    if (!alive.isValid() || !View::isAlive(&view)) return false;
    Model& model = view.model();
    // The early returns all lie above this call, so an action once begun always reaches
    // endAction().
    model.beginAction("文字编辑");
    // Must stay ahead of the assignment: here text_ still holds the old text.
    model.appendModifyObjectAction(this, "text");
    text_ = edited;
    markRebuild();
    regen();
    model.endAction(true);
    return true;
}

}  // namespace kx
