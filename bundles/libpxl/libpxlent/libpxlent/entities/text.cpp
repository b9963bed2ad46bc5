/*
 * Shows one text in a box whose sides are either fixed or follow the measured text. Measuring,
 * layout and painting share the same box rule, so hit tests, grips and the glyph outline agree
 * with what is drawn. Live values replace the text, and a remembered anchor then moves the base
 * point so that the start, middle or end of the text stays in place. The anchor has to be taken
 * before the text changes, because it records the width of the old text.
 */
#include "libpxlent/entities/text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <new>

#include "kivcommon/numberformat.h"
#include "kx/base/encoding.h"
#include "kx/base/text.h"
#include "kx/data/data.h"
#include "kx/edit/contextmenu.h"
#include "kx/entity/curve.h"
#include "kx/init.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/source/switchtext.h"
#include "kx/value/parametertable.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"
#include "libpxlent/entities/propertytable.h"
#include "libpxlent/entities/shapesupport.h"
#include "libpxlent/entities/textsupport.h"

namespace kx {

namespace {

// The menu entry is added under this name and the chosen command is compared with it, so both must
// use the same constant.
const char* const kMakeCurve = "DbText::makeCurve";
// A box side below this counts as not set and follows the text.
constexpr double kMinBox = 0.01;

}  // namespace

DbText::DbText(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container) {
    font_->setPixelSize(12);
    setShowBaseGripPoint(true);
}

DbText::~DbText() = default;

const PropertyTable<DbText>& DbText::properties() {
    using Self = DbText;
    using Table = PropertyTable<Self>;
    const char* const real = R"(type="real"; access=79)";
    // One table serves all texts. It is built on first use and describes members, not values.
    static const Table table(
        {
            Table::field<&Self::text_>("text", R"(type="string"; access=271)",
                                       &textsupport::readText<&Self::text_, Self>,
                                       [](Self& owner, const Variable& value) {
                                           // A refused value ends here, so the steps after a
                                           // change do not run for it.
                                           if (!textsupport::storeText<&Self::text_>(owner, value))
                                               return false;
                                           owner.sizeFixed();
                                           return true;
                                       }),
            // The width's entry copies the whole box size.
            Table::field<&Self::size_>(
                "width", real, &textsupport::readWidth<&Self::size_, Self>,
                &textsupport::storeWidth<&Self::size_, Self, &Self::sizeFixed>),
            Table::computed("height", real, &textsupport::readHeight<&Self::size_, Self>,
                            &textsupport::storeHeight<&Self::size_, Self, &Self::sizeFixed>),
            Table::member<&Self::font_>("font", R"(type="font"; access=79)")
                .writtenBy([](Self& owner, const Variable& value) {
                    // The metrics below must be those of the new font, so it is stored first; a
                    // value that does not convert leaves the box alone.
                    if (!value.get(&owner.font_, false)) return false;
                    // A box that follows the text fits the new font anyway.
                    if (owner.growMark_ && owner.hasOwnSize()) {
                        const QRectF r =
                            QFontMetricsF(owner.font_.font()).boundingRect(owner.text_);
                        // Each side can just grow: a box of 100 x 20 with text bounds of 120 x 18
                        // becomes 120 x 20.
                        owner.size_.setWidth(std::max(owner.size_.width(), r.width()));
                        owner.size_.setHeight(std::max(owner.size_.height(), r.height()));
                    }
                    owner.sizeFixed();
                    return true;
                }),
            Table::member<&Self::pen_>("pen", R"(type="pen"; access=79)"),
            Table::member<&Self::outline_>("outline", R"(type="bool"; access=79)")
                .readBy(&Table::readFlagUnlessDefault<&Self::outline_, false>),
            Table::field<&Self::alignH_>("align_h", R"(type="int"; access=79; enum="align_h")",
                                         &Table::readIntegerUnlessDefault<&Self::alignH_, 0>,
                                         [](Self& owner, const Variable& value) {
                                             if (!textsupport::storeAlignment<&Self::alignH_>(
                                                     owner, value))
                                                 return false;
                                             // After an alignment change a new font no longer
                                             // enlarges a fixed box, until the next change event
                                             // sets the mark again.
                                             owner.growMark_ = false;
                                             return true;
                                         }),
            Table::field<&Self::alignV_>("align_v", R"(type="int"; access=79; enum="align_v")",
                                         &Table::readIntegerUnlessDefault<&Self::alignV_, 1>,
                                         [](Self& owner, const Variable& value) {
                                             if (!textsupport::storeAlignment<&Self::alignV_>(
                                                     owner, value))
                                                 return false;
                                             owner.growMark_ = false;
                                             return true;
                                         }),
        },
        "text,font,pen,width,height,align_h,align_v,outline", textsupport::kAlignmentEnums);
    return table;
}

const char* DbText::definitionText() {
    return properties().definitionText();
}

DbText& DbText::operator=(const DbText& other) {
    // Self-assignment stops here, before any state is copied or regen() is called.
    if (this == &other) return *this;
    shape::copyEcsPart(*this, other);
    properties().copy(*this, other);
    // The anchor members describe the base point and frame copied above, so they are copied as a
    // set. Left out, the next live value would move the copy from an old position.
    origin_ = other.origin_;
    growMark_ = other.growMark_;
    anchorWidth_ = other.anchorWidth_;
    anchorStart_ = other.anchorStart_;
    anchorStartWidth_ = other.anchorStartWidth_;
    anchorAlign_ = other.anchorAlign_;
    anchorFrame_ = other.anchorFrame_;
    regen();
    return *this;
}

void DbText::importFrom(const QPen& pen, const QFont& font, const QPointF& point,
                        const QString& text) {
    pen_ = pen;
    font_ = font;
    text_ = text;
    // An empty size makes both sides of the box follow the text.
    size_ = QSizeF(0, 0);
    const QRectF r = QFontMetricsF(font).boundingRect(text);
    setBase(QPointF(point.x(), point.y() - r.top()));
    growMark_ = false;
    // Placed for this text: a later one keeps the start, middle or end where it is.
    anchorWidth_ = -1;
    // This comes last, since anchorAt() records the base point set above and textSize() measures
    // the new text.
    if (guiApplication()) anchorAt(textSize().width());
}

// ---- layout and painting

bool DbText::hasOwnSize() const {
    // Both sides have to be set. A box with just one fixed side still follows the text in the
    // other.
    return size_.width() >= kMinBox && size_.height() >= kMinBox;
}

QSizeF DbText::textSize() const {
    // Qt can measure fonts just when a GUI application exists; without one the text counts as
    // having no size.
    if (!guiApplication()) return QSizeF(0, 0);
    return bounds_.of(font_.font(), text_).size();
}

// Each side is chosen by itself: a size of 100 x 0 around a text of 60 x 14 gives 100 x 14.
QSizeF DbText::boxAround(const QSizeF& text) const {
    return QSizeF(size_.width() >= kMinBox ? size_.width() : text.width(),
                  size_.height() >= kMinBox ? size_.height() : text.height());
}

QSizeF DbText::boxSize() const {
    // With both sides fixed the text is not measured at all.
    return hasOwnSize() ? size_ : boxAround(textSize());
}

// Called after the text has changed, it moves the base point so that the aligned part of the text
// stays put. Without an anchor, or without fonts to measure, it does nothing.
void DbText::keepAnchor() {
    if (size_.width() >= kMinBox) {
        // In a fixed width the alignment works inside the box, so the base point must not move and
        // the anchor is dropped.
        anchorWidth_ = -1;
        return;
    }
    if (anchorWidth_ < 0 || !guiApplication()) return;
    const double width = textSize().width();
    // The share of the width that lies before the anchor: none for a left aligned text, all for a
    // right aligned one, half otherwise. A left aligned text thus grows to the right with its base
    // unchanged.
    const double share = alignH_ == 0 ? 0 : (alignH_ == 2 ? 1 : 0.5);
    if (share > 0 && width != anchorWidth_) {
        // Moved, turned, scaled or aligned otherwise since: kept from where it is now.
        if (!(matrix() == anchorFrame_) || alignH_ != anchorAlign_) anchorAt(anchorWidth_);
        // The shift is measured from the anchor's first width, not from the last one, so rounding
        // does not add up over many values. A centred text that began 40 wide and is now 60 wide
        // shifts by (40 - 60) * 0.5 = -10.
        const double shift = (anchorStartWidth_ - width) * share;
        const QMatrix& frame = matrix();
        // The first row of the matrix is the text's own horizontal direction in the parent. In a
        // text turned by 90 degrees the shift therefore goes along the parent's vertical axis.
        setBase(anchorStart_ + QPointF(frame.m11() * shift, frame.m12() * shift));
        // Taken again after setBase(), or the next call would mistake this move for one made by
        // somebody else and start a new anchor.
        anchorFrame_ = matrix();
    }
    // Kept for a left aligned text as well, so that a later change of alignment can start from the
    // width last seen.
    anchorWidth_ = width;
}

void DbText::anchorBeforeValue() {
    // An existing anchor is left as it is. Taking a new one for each value would lose the starting
    // point that keepAnchor() measures from.
    if (anchorWidth_ < 0 && size_.width() < kMinBox && guiApplication()) {
        anchorAt(textSize().width());
    }
}

// Position, width, alignment and frame are recorded together; keepAnchor() compares the last two
// to find out whether the text was moved or aligned otherwise.
void DbText::anchorAt(double width) {
    anchorWidth_ = width;
    anchorStart_ = base();
    anchorStartWidth_ = width;
    anchorAlign_ = alignH_;
    anchorFrame_ = matrix();
}

QPointF DbText::layout(const QSizeF& box, const QRectF& r) const {
    // The glyphs' bounds, not the origin, are aligned: across by their left bearing as down by
    // their top, so a box of the text's size holds all of it.
    double x;
    // Values other than 0 and 2 are centred, here and in the vertical case. A box of 100 x 20 and
    // bounds of 60 x 14 starting at (1, -11) give x = 20 - 1 = 19 and y = 3 + 11 = 14.
    switch (alignH_) {
        case 0:
            x = -r.left();
            break;
        case 2:
            x = box.width() - r.width() - r.left();
            break;
        default:
            x = (box.width() - r.width()) * 0.5 - r.left();
            break;
    }
    double y;
    switch (alignV_) {
        case 0:
            y = -r.top();
            break;
        case 2:
            y = box.height() - r.height() - r.top();
            break;
        default:
            y = (box.height() - r.height()) * 0.5 - r.top();
            break;
    }
    return QPointF(x, y);
}

QPainterPath DbText::ownGlyphPath() const {
    QPainterPath path;
    if (text_.isEmpty()) return path;
    const QRectF r = bounds_.of(font_.font(), text_);
    // The position is computed afresh rather than read from origin_, which is set by drawing, so
    // the path is right for a text that has not been painted yet.
    path.addText(layout(boxAround(r.size()), r), font_.font(), text_);
    return path;
}

QPainterPath DbText::glyphPath() const {
    // The result is in the parent's coordinates, whereas ownGlyphPath() stays in the text's own.
    return matrix().map(ownGlyphPath());
}

void DbText::onDraw(View&, QPainter& painter) {
    if (text_.isEmpty()) return;
    painter.save();
    const QFont& font = font_.font();
    // Drawing ends the time in which a new font may enlarge a fixed box.
    growMark_ = false;
    const QRectF r = bounds_.of(font, text_);
    const QSizeF box = boxAround(r.size());
    origin_ = layout(box, r);
    // A box that follows the text changes the bounds with it.
    if (!hasOwnSize() && box != shownSize_) {
        shownSize_ = box;
        // Called just when the box differs from the one last shown; without that test each draw
        // would ask for the bounds again.
        regen();
    }
    // The first draw of a text with a free width takes the anchor, so later values have a position
    // to hold on to.
    if (size_.width() < kMinBox && anchorWidth_ < 0) anchorAt(box.width());
    painter.setPen(pen_.pen().pen());
    // A fixed box cuts off what does not fit. The clip is intersected, so one already set on the
    // painter stays in force.
    painter.setClipRect(QRectF(QPointF(0, 0), box), Qt::IntersectClip);
    if (outline_) {
        // The kept path is reused just while text, font and origin are the ones it was made from.
        // Something new that shapes the outline has to join this test.
        if (!paintcache::enabled() || outlinePath_.isEmpty() || outlineOrigin_ != origin_ ||
            outlineText_ != text_ || !(outlineFont_ == font)) {
            outlinePath_ = QPainterPath();
            outlinePath_.addText(origin_, font, text_);
            outlineOrigin_ = origin_;
            outlineText_ = text_;
            outlineFont_ = font;
        }
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(outlinePath_);
    } else {
        // Unlike the outline, which is drawn as a path, filled text goes through shaped_ with the
        // same origin.
        shaped_.draw(painter, font, text_, origin_);
    }
    painter.restore();
}

bool DbText::onGetBoundRect(QRectF& rect) const {
    // The box starts at the text's origin and extends right and down from it; it is not centred.
    rect = QRectF(QPointF(0, 0), boxSize());
    return true;
}

bool DbText::onHintTest(View&, const QPointF& point, double, bool) {
    const QSizeF box = boxSize();
    // The edges belong to the box, and a point between the glyphs hits as well. The tolerance is
    // not used.
    return point.x() >= 0 && point.x() <= box.width() && point.y() >= 0 &&
           point.y() <= box.height();
}

bool DbText::onSelectByPolygon(View&, const QPolygonF& polygon) {
    return textsupport::boxCrossesPolygon(boxSize(), polygon);
}

bool DbText::onBasePointChanged(double, double) {
    return true;
}

void DbText::onClipChildren(View&, QPainter& painter) {
    painter.setClipping(true);
    // Children show just inside the letters. The path is in the parent's coordinates, and the clip
    // is narrowed, not replaced.
    painter.setClipPath(glyphPath(), Qt::IntersectClip);
}

bool DbText::onGetPainterPath(QPainterPath& path) {
    path = glyphPath();
    return true;
}

bool DbText::anchorSlotAt(int slot, QPointF& point, bool& horizontal, QRectF* rect) const {
    // The slots follow boxSize(), so they move with a box that follows its text.
    return textsupport::boxAnchorSlot(boxSize(), matrix(), slot, point, horizontal, rect);
}

// ---- size

bool DbText::size(double& width, double& height) {
    const QSizeF box = boxSize();
    width = box.width();
    height = box.height();
    return true;
}

bool DbText::resize(double width, double height) {
    // Written as a negated test so that NaN is refused along with zero and negative sizes.
    if (!(width > 0 && height > 0)) return false;
    sizeFixed();
    size_ = QSizeF(width, height);
    onUpdate();
    return true;
}

bool DbText::onEvent(EntityEvent event, const QPointF&) {
    // The mark lets the next font write enlarge a fixed box; drawing, a new live value or an
    // alignment change takes it away.
    if (event == EntityEventChanged) growMark_ = true;
    return true;
}

// ---- properties

RESULT DbText::onSet(const std::string& name, const Variable& value, PropertyWriteReason reason) {
    // The base class gets the name first; just a name it does not know reaches the text's own
    // table.
    const RESULT result = DbECSEntity::onSet(name, value, reason);
    // A base written with a text (a drawing read, an undo) is that text's: nothing to keep.
    if (result == RES_SUCCESS && name == "base") anchorWidth_ = -1;
    if (result != RES_UNDEFINE_PROPERTY) return result;
    // A string value the data source writes into the text, as a number onDataChanged formats.
    if (reason == PWR_DATA && name == "text") anchorBeforeValue();
    return properties().set(*this, name, value);
}

RESULT DbText::onGet(const std::string& name, Variable& value, PropertyReadReason reason) const {
    const RESULT result = DbECSEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().get(*this, name, value, reason);
}

RESULT DbText::onCommand(const std::string& name, const std::vector<Variable*>& args) {
    return DbEntity::onCommand(name, args);
}

// ---- live values

void DbText::onDataInit(const std::string&, const IDataSource::Field&) {}

bool DbText::onDataChanged(const std::string&, const Variable& value, const DateTime&, char,
                           const std::string& format) {
    double number = 0;
    // A value that is no number leaves the text and its anchor untouched.
    if (!value.get(number)) return false;
    // The format comes from a drawing: it is used only when it is one numeric conversion.
    std::wstring pattern = toWString(format);
    const bool numberFormat = !pattern.empty() && kivcommon::isNumberFormat(pattern);
    // This has to stand before both assignments to text_, as it measures the text still shown.
    anchorBeforeValue();
    bool on = false;
    if (!numberFormat && value.type() == ParameterTable::TypeBool && value.get(on)) {
        // A switch without a number format reads as its alarm events do.
        text_ = QString::fromStdWString(switchText(on));
    } else {
        // Without a usable format a number gets two decimals: 12.5 becomes 12.50.
        if (!numberFormat) pattern = L"%.2f";
        text_ = QString::fromStdWString(formatWString(pattern.c_str(), number));
    }
    growMark_ = false;
    // A box that follows the text grows with the value, about its anchor, instead of cutting it.
    keepAnchor();
    // With both sides fixed the bounds do not depend on the text, so a new value needs no
    // regeneration.
    if (!hasOwnSize()) regen();
    return true;
}

bool DbText::onDataQuery(const Data&) {
    return false;
}

// ---- grips

int DbText::onGetGripPoints(IGripSet& grip) {
    if (!shape::gripFeature(grip.view())) return 0;
    textsupport::appendSizeGrips(grip, boxSize());
    // The two grips are the width at index 0 and the height at index 1, the order
    // onSetGripPoints() relies on.
    return 2;
}

bool DbText::onSetGripPoints(const IGripSet& grip, int index, QPointF& point, GripDragMode) {
    if (!shape::gripFeature(grip.view()) || index < 0) return false;
    const QSizeF box = boxSize();
    // Each grip moves one side, so just that coordinate is compared. A drag that changes nothing
    // returns false and leaves a following side free.
    if (index == 0 ? point.x() == box.width() : point.y() == box.height()) return false;
    if (index == 0) {
        // Just the dragged side is written from the point; the other coordinate is ignored.
        size_.setWidth(point.x());
    } else {
        size_.setHeight(point.y());
    }
    sizeFixed();
    return true;
}

// ---- context menu

bool DbText::onContextMenu(View& view, ContextMenuEntries& menu, const QPointF& point,
                           int gripIndex, std::string& command) {
    // The entry is offered for the text itself, not for one of its grips, and just when there are
    // glyphs to convert.
    if (gripIndex >= 0 || text_.isEmpty()) return false;
    Data group("menu");
    ContextMenu::addAction(group, kMakeCurve, "生成曲线实体");
    menu.push(group);
    // Made before the menu is handed on, because the text or the view may be gone when the call
    // returns. Both are tested before makeCurve() uses them.
    const DbObjectReader alive(this);
    if (DbECSEntity::onContextMenu(view, menu, point, gripIndex, command)) return true;
    if (!alive.isValid() || !View::isAlive(&view) || command != kMakeCurve) return false;
    return makeCurve(view);
}

bool DbText::makeCurve(View& view) {
    DbObject* object = createObject("curve", nullptr);
    auto* curve = dynamic_cast<DbCurve*>(object);
    if (!curve) {
        // The object may be of another type or null; deleting null is harmless.
        delete object;
        return false;
    }
    // The curve joins the drawing itself, so the glyphs are mapped through every frame above.
    QMatrix toTop;
    mapToParent(nullptr, toTop, false);
    const QPen pen = pen_.pen().pen();
    // The glyphs are filled in the pen's colour, and the path is used without the box clip that
    // painting applies.
    curve->importFrom(pen, QBrush(pen.color(), Qt::SolidPattern), toTop.map(ownGlyphPath()));
    BlockRef& drawing = block();
    if (!drawing.isValid() || !drawing.append(curve, true)) {
        // The curve belongs to this method until append() succeeds, so a failure has to delete it
        // here.
        delete curve;
        return false;
    }
    Model& model = view.model();
    // Recorded after the curve has joined the drawing, as one named action.
    model.beginAction("文字转曲线");
    model.appendCreateObjectAction(curve);
    model.endAction(true);
    return true;
}

}  // namespace kx
