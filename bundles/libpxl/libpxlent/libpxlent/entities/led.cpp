/*
 * Shows text as a grid of dots by drawing it into a bitmap with one pixel per dot, then painting a
 * square or circle for each pixel. Writing the text, font, alignment or grid size only sets
 * StatusRegen; bitmap() renders when the result is next needed. onDraw refreshes the bitmap,
 * clamps the offsets to its size and asks isLit about each dot, so scrolling needs no new
 * rendering. Bounds and hit tests depend on the grid size and dot pitch, not on the text. onEdit
 * hands edited text back to its caller, while the context menu stores it within a model action.
 */
#include "libpxlent/entities/led.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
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

// Names the property in the table, in onEdit and in the context menu's modify action, so all of
// these must agree.
const char* const kText = "text";
const char* const kEditCommand = "DbLed::edit";

// The readers leave a value out when it equals its default and the reason is not PRR_NORMAL, so
// these must match the initial pixelSize_ and padding_ in the class; otherwise an omitted value
// would come back as a different one.
constexpr double kDefaultPixelSize = 3;
constexpr double kDefaultPadding = 0.5;

// A dot offset, kept in 16 bits.
template <auto Member>
bool storeOffset(DbLed& owner, const Variable& value) {
    long long offset = 0;
    if (!value.get(offset)) return false;
    // No stale mark is needed, because isLit applies the offsets after rendering.
    owner.*Member = static_cast<int16_t>(offset);
    return true;
}

int horizontalFlag(int align) {
    // Values other than 1 and 2 count as left, so a stored alignment outside the enum still gives
    // a valid flag.
    switch (align) {
        case 1:
            return Qt::AlignHCenter;
        case 2:
            return Qt::AlignRight;
        default:
            return Qt::AlignLeft;
    }
}

int verticalFlag(int align) {
    switch (align) {
        case 1:
            return Qt::AlignVCenter;
        case 2:
            return Qt::AlignBottom;
        default:
            return Qt::AlignTop;
    }
}

int16_t clampOffset(int16_t offset, int size) {
    // At either limit the text has just scrolled out of sight. With 32 rows, offset 40 becomes 32
    // and reads from row 32 on; -50 becomes -32 and reads rows up to -1; both lie outside the
    // bitmap.
    if (offset > size) return static_cast<int16_t>(size);
    if (offset <= -size) return static_cast<int16_t>(-size);
    return offset;
}

}  // namespace

DbLed::DbLed(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container) {
    // The bitmap starts null, so the first bitmap() call must render even if no property is ever
    // written.
    markStale();
}

DbLed::~DbLed() = default;

DbLed& DbLed::operator=(const DbLed& other) {
    if (this == &other) return *this;
    shape::copyEcsPart(*this, other);
    properties().copy(*this, other);
    // The bitmap and its stale flag are copied together: a current bitmap is reused without
    // rendering, and a stale one is still redrawn later. QImage shares its pixels until one side
    // writes, so the copy is cheap.
    bitmap_ = other.bitmap_;
    setStatus(StatusRegen, other.status(StatusRegen));
    regen();
    return *this;
}

const PropertyTable<DbLed>& DbLed::properties() {
    using Table = PropertyTable<DbLed>;
    static const Table table(
        {
            Table::member<&DbLed::light_>("light", R"(type="color" access=79)")
                .writtenBy(&shape::storeLeniently<&DbLed::light_, DbLed>),
            Table::member<&DbLed::dark_>("dark", R"(type="color" access=79)")
                .writtenBy(&shape::storeLeniently<&DbLed::dark_, DbLed>),
            Table::member<&DbLed::font_>("font", R"(type="font" access=79)")
                .writtenBy([](DbLed& owner, const Variable& value) {
                    value.get(&owner.font_, false);
                    owner.markStale();
                    return true;
                }),
            Table::field<&DbLed::row_>("row", R"(type="int" access=79)",
                                       &Table::readInteger<&DbLed::row_>, &storeDots<&DbLed::row_>),
            Table::field<&DbLed::col_>("col", R"(type="int" access=79)",
                                       &Table::readInteger<&DbLed::col_>, &storeDots<&DbLed::col_>),
            Table::field<&DbLed::rowOffset_>(
                "rowOffset", R"(type="int" access=79)",
                &Table::readIntegerUnlessDefault<&DbLed::rowOffset_, 0>,
                &storeOffset<&DbLed::rowOffset_>),
            Table::field<&DbLed::colOffset_>(
                "colOffset", R"(type="int" access=79)",
                &Table::readIntegerUnlessDefault<&DbLed::colOffset_, 0>,
                &storeOffset<&DbLed::colOffset_>),
            Table::member<&DbLed::pixelSize_>("pixelsize", R"(type="real" access=79)")
                .readBy([](const DbLed& owner, Variable& value, PropertyReadReason reason) {
                    if (reason == PRR_NORMAL || owner.pixelSize_ != kDefaultPixelSize)
                        value.set(owner.pixelSize_);
                    return true;
                })
                .writtenBy([](DbLed& owner, const Variable& value) {
                    double number = 0;
                    // A value that does not convert is ignored yet reported as handled. Exactly
                    // 0.1 takes the default here, while the padding writer below keeps it.
                    if (value.get(number)) {
                        // NaN and infinity would spread into the bounds: they take the default.
                        owner.pixelSize_ =
                            !std::isfinite(number) || number <= 0.1 ? kDefaultPixelSize : number;
                        owner.regen();
                    }
                    return true;
                }),
            Table::member<&DbLed::padding_>("padding", R"(type="real" access=79)")
                .readBy([](const DbLed& owner, Variable& value, PropertyReadReason reason) {
                    if (reason == PRR_NORMAL || owner.padding_ != kDefaultPadding)
                        value.set(owner.padding_);
                    return true;
                })
                .writtenBy([](DbLed& owner, const Variable& value) {
                    double number = 0;
                    if (value.get(number)) {
                        owner.padding_ =
                            !std::isfinite(number) || number < 0.1 ? kDefaultPadding : number;
                        owner.regen();
                    }
                    return true;
                }),
            Table::field<&DbLed::text_>(
                kText, R"(type="string" access=207)",
                [](const DbLed& owner, Variable& value, PropertyReadReason) {
                    value.set(toString(owner.text_.toStdWString()));
                    return true;
                },
                [](DbLed& owner, const Variable& value) {
                    std::string text;
                    if (value.get(text)) owner.text_ = QString::fromStdWString(toWString(text));
                    owner.markStale();
                    return true;
                }),
            Table::field<&DbLed::alignH_>("align_h", R"(type="int" access=79 enum="align_h")",
                                          &Table::readIntegerUnlessDefault<&DbLed::alignH_, 0>,
                                          &storeAlign<&DbLed::alignH_>),
            Table::field<&DbLed::alignV_>("align_v", R"(type="int" access=79 enum="align_v")",
                                          &Table::readIntegerUnlessDefault<&DbLed::alignV_, 1>,
                                          &storeAlign<&DbLed::alignV_>),
            Table::field<&DbLed::shape_>("shape", R"(type="int" access=79 enum="shape")",
                                         &Table::readIntegerUnlessDefault<&DbLed::shape_, 0>,
                                         [](DbLed& owner, const Variable& value) {
                                             long long shape = 0;
                                             // Only the two enum values are accepted; otherwise
                                             // the old shape stays. The shape affects painting and
                                             // not the bitmap, so nothing is marked stale.
                                             if (!value.get(shape) || (shape != 0 && shape != 1))
                                                 return false;
                                             owner.shape_ = static_cast<int8_t>(shape);
                                             return true;
                                         }),
        },
        "color,background,font,row,col,size,space,text",
        R"(define{enums{align_h{t="int" {k="LEFT" v="0"} {k="CENTER" v="1"} {k="RIGHT" v="2"}} )"
        R"(align_v{t="int" {k="TOP" v="0"} {k="CENTER" v="1"} {k="BOTTOM" v="2"}} )"
        R"(shape{t="int" {k="RECTANGLE" v="0"} {k="CIRCLE" v="1"}}}} )");
    return table;
}

template <auto Member>
bool DbLed::storeDots(DbLed& owner, const Variable& value) {
    long long count = 0;
    uint16_t& field = owner.*Member;
    // Zero, negative and unchanged counts are ignored, so writing the same number again causes no
    // new rendering. A count of 5000 is stored as 2048, which also fits the 16-bit field.
    if (value.get(count) && count > 0 && count != field) {
        field = static_cast<uint16_t>(std::min<long long>(count, kMaxDots));
        owner.markStale();
        owner.regen();
    }
    return true;
}

template <auto Member>
bool DbLed::storeAlign(DbLed& owner, const Variable& value) {
    long long align = 0;
    if (!value.get(align)) return false;
    owner.*Member = static_cast<int8_t>(align);
    owner.markStale();
    return true;
}

const char* DbLed::definitionText() {
    return properties().definitionText();
}

// ---- properties

RESULT DbLed::onSet(const std::string& name, const Variable& value, PropertyWriteReason reason) {
    const RESULT result = DbECSEntity::onSet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().set(*this, name, value);
}

RESULT DbLed::onGet(const std::string& name, Variable& value, PropertyReadReason reason) const {
    const RESULT result = DbECSEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().get(*this, name, value, reason);
}

// ---- the bitmap

void DbLed::render() {
    if (row_ == 0 || col_ == 0) {
        bitmap_ = QImage();
    } else {
        // Width is the column count and height the row count. An image of the right size is
        // reused, which is why the old text has to be filled over with black.
        if (bitmap_.size() != QSize(col_, row_))
            bitmap_ = QImage(col_, row_, QImage::Format_RGB888);
        // A bitmap that could not be allocated stays null and shows nothing.
        if (!bitmap_.isNull()) {
            bitmap_.fill(QColor(0, 0, 0, 255));
            QPainter painter(&bitmap_);
            // White on black lets a single channel serve as the lit flag. isLit counts any red
            // value above 0, so grey pixels at smoothed glyph edges are lit as well.
            painter.setPen(QColor(255, 255, 255, 255));
            painter.setFont(font_.font());
            painter.drawText(QRectF(0, 0, col_, row_),
                             Qt::TextWordWrap | Qt::TextExpandTabs | horizontalFlag(alignH_) |
                                 verticalFlag(alignV_),
                             text_);
        }
    }
    // Cleared even when the bitmap is null, so a failed allocation is not retried on each paint;
    // the next markStale allows another try.
    setStatus(StatusRegen, false);
}

const QImage& DbLed::bitmap() {
    if (status(StatusRegen)) render();
    return bitmap_;
}

void DbLed::clampOffsets() {
    // The limited values are written back to the fields, so later reads of the offset properties
    // see them. The bitmap must be current, as its size sets the limits.
    rowOffset_ = clampOffset(rowOffset_, bitmap_.height());
    colOffset_ = clampOffset(colOffset_, bitmap_.width());
}

bool DbLed::isLit(int row, int col) {
    bitmap();
    // A positive offset moves the text up or left: with rowOffset_ at 1, grid row 0 shows bitmap
    // row 1.
    const int r = row + rowOffset_;
    const int c = col + colOffset_;
    // The bitmap's own size is tested too because it may be null after a failed allocation; its
    // height of 0 then keeps the scan line from being read.
    if (r < 0 || r >= row_ || c < 0 || c >= col_ || r >= bitmap_.height() || c >= bitmap_.width())
        return false;
    // Red byte of the RGB pixel.
    return bitmap_.constScanLine(r)[c * 3] != 0;
}

// ---- painting and geometry

void DbLed::onDraw(View&, QPainter& painter) {
    bitmap();
    // Covers a null bitmap too, and matches the bounds and hit tests, which also need at least two
    // rows and two columns.
    if (bitmap_.width() < 2 || bitmap_.height() < 2) return;
    clampOffsets();
    // Padding is taken off both sides of a dot, so a pitch of at most twice the padding leaves
    // nothing to draw. Pitch 1 with padding 0.5 becomes 1.5, a side of 0.5. The new pitch is
    // stored and changes the bounds.
    if (pixelSize_ <= 2 * padding_) {
        pixelSize_ = 3 * padding_;
        regen();
    }
    const QColor& lit = light_;
    const QColor& unlit = dark_;
    const bool drawUnlit = unlit.alpha() > 0;
    const double side = pixelSize_ - 2 * padding_;
    painter.setPen(Qt::NoPen);
    const bool round = shape_ == 1;
    for (int i = 0; i < bitmap_.height(); ++i) {
        for (int j = 0; j < bitmap_.width(); ++j) {
            const bool on = isLit(i, j);
            if (!on && !drawUnlit) continue;
            // With the defaults 3 and 0.5 the side is 2, and the dot in row 0, column 1 runs from
            // (3.5, 0.5) to (5.5, 2.5), leaving a gap of 1 between neighbours.
            const QRectF dot(j * pixelSize_ + padding_, i * pixelSize_ + padding_, side, side);
            const QColor& colour = on ? lit : unlit;
            if (round) {
                painter.setBrush(QBrush(colour, Qt::SolidPattern));
                painter.drawEllipse(dot);
            } else {
                painter.fillRect(dot, colour);
            }
        }
    }
}

bool DbLed::onGetBoundRect(QRectF& rect) const {
    if (col_ < 2 || row_ < 2) return false;
    // The default 192 x 32 dots at pitch 3 give 576 x 96. The offsets play no part, so scrolling
    // leaves the bounds alone.
    rect = QRectF(0, 0, col_ * pixelSize_, row_ * pixelSize_);
    return true;
}

bool DbLed::onHintTest(View&, const QPointF& point, double tolerance, bool) {
    if (col_ <= 1 || row_ <= 1) return false;
    return point.x() >= -tolerance && point.x() <= col_ * pixelSize_ + tolerance &&
           point.y() >= -tolerance && point.y() <= row_ * pixelSize_ + tolerance;
}

bool DbLed::onSelectByPolygon(View&, const QPolygonF& polygon) {
    if (col_ < 2 || row_ < 2) return false;
    QPainterPath area;
    area.addPolygon(polygon);
    return area.intersects(QRectF(0, 0, col_ * pixelSize_, row_ * pixelSize_));
}

int DbLed::onGetGripPoints(IGripSet&) {
    return 0;
}

bool DbLed::onSetGripPoints(const IGripSet&, int, QPointF&, GripDragMode) {
    return true;
}

// ---- editing

bool DbLed::editText(QString& text) const {
    QString edited;
    // The caller's text is replaced only on acceptance, so a cancelled dialog leaves it as it was.
    if (!textsupport::editPlainText(font_.font(), text, edited)) return false;
    text = edited;
    return true;
}

bool DbLed::onEdit(View&, const std::string& name, const Variable&, Variable& out) const {
    if (name != kText) return false;
    // The dialog works on a copy; text_ keeps its value and the edited text leaves only through
    // out.
    QString text = text_;
    if (!editText(text)) return false;
    out.set(toString(text.toStdWString()));
    markStale();
    return true;
}

bool DbLed::onContextMenu(View& view, ContextMenuEntries& menu, const QPointF& point, int gripIndex,
                          std::string& command) {
    if (gripIndex >= 0) return false;
    Data group("menu");
    ContextMenu::addAction(group, kEditCommand, "编辑");
    menu.push(group);
    // Tracks whether this object still exists, so it must be created before the base call. It is
    // checked after that call and again after the dialog, before any member is used.
    const DbObjectReader alive(this);
    if (DbECSEntity::onContextMenu(view, menu, point, gripIndex, command)) return true;
    if (command != kEditCommand || !alive.isValid()) return false;
    QString text = text_;
    // The order matters: the dialog runs first and the checks follow, because the object or the
    // view may have gone while it was open.
    if (!editText(text) || !alive.isValid() || !View::isAlive(&view)) return false;
    Model& model = view.model();
    model.beginAction("LED文字编辑");
    // Appended while text_ still holds the old text, ahead of the assignment.
    model.appendModifyObjectAction(this, kText);
    text_ = text;
    // text_ was set directly, bypassing the property writer, so the bitmap has to be marked stale
    // here.
    markStale();
    model.endAction(true);
    requestModel(RMA_UPDATE);
    return true;
}

}  // namespace kx
