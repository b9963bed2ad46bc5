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
#include "libpxlent/entities/shapesupport.h"
#include "libpxlent/entities/textsupport.h"

namespace kx {

namespace {

const char* const kLight = "light";
const char* const kDark = "dark";
const char* const kFont = "font";
const char* const kRow = "row";
const char* const kCol = "col";
const char* const kRowOffset = "rowOffset";
const char* const kColOffset = "colOffset";
const char* const kPixelSize = "pixelsize";
const char* const kPadding = "padding";
const char* const kText = "text";
const char* const kAlignH = "align_h";
const char* const kAlignV = "align_v";
const char* const kShape = "shape";
const char* const kEditCommand = "DbLed::edit";

constexpr double kDefaultPixelSize = 3;
constexpr double kDefaultPadding = 0.5;

int horizontalFlag(int align) {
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
    if (offset > size) return static_cast<int16_t>(size);
    if (offset <= -size) return static_cast<int16_t>(-size);
    return offset;
}

}  // namespace

DbLed::DbLed(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container) {
    markStale();
}

DbLed::~DbLed() = default;

DbLed& DbLed::operator=(const DbLed& other) {
    if (this == &other) return *this;
    shape::copyEcsPart(*this, other);
    light_ = other.light_;
    dark_ = other.dark_;
    font_ = other.font_;
    shape_ = other.shape_;
    row_ = other.row_;
    col_ = other.col_;
    rowOffset_ = other.rowOffset_;
    colOffset_ = other.colOffset_;
    alignH_ = other.alignH_;
    alignV_ = other.alignV_;
    pixelSize_ = other.pixelSize_;
    padding_ = other.padding_;
    text_ = other.text_;
    bitmap_ = other.bitmap_;
    setStatus(StatusRegen, other.status(StatusRegen));
    regen();
    return *this;
}

const char* DbLed::definitionText() {
    return R"d({define{enums{)d"
           R"d(align_h{t="int" {k="LEFT" v="0"} {k="CENTER" v="1"} {k="RIGHT" v="2"}} )d"
           R"d(align_v{t="int" {k="TOP" v="0"} {k="CENTER" v="1"} {k="BOTTOM" v="2"}} )d"
           R"d(shape{t="int" {k="RECTANGLE" v="0"} {k="CIRCLE" v="1"}}}} )d"
           R"d(interface{properties{)d"
           R"d(light{type="color" access=79} dark{type="color" access=79} font{type="font" access=79} )d"
           R"d(row{type="int" access=79} col{type="int" access=79} )d"
           R"d(rowOffset{type="int" access=79} colOffset{type="int" access=79} )d"
           R"d(pixelsize{type="real" access=79} padding{type="real" access=79} )d"
           R"d(text{type="string" access=207} )d"
           R"d(align_h{type="int" access=79 enum="align_h"} align_v{type="int" access=79 enum="align_v"} )d"
           R"d(shape{type="int" access=79 enum="shape"} )d"
           R"d(order="color,background,font,row,col,size,space,text"}}})d";
}

// ---- properties

RESULT DbLed::onSet(const std::string& name, const Variable& value, PropertyWriteReason reason) {
    const RESULT result = DbECSEntity::onSet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    if (name == kLight || name == kDark) {
        value.get(name == kLight ? &light_ : &dark_, false);
        return RES_SUCCESS;
    }
    if (name == kFont) {
        value.get(&font_, false);
        markStale();
        return RES_SUCCESS;
    }
    if (name == kRow || name == kCol) {
        long long count = 0;
        uint16_t& field = name == kRow ? row_ : col_;
        if (value.get(count) && count > 0 && count != field) {
            field = static_cast<uint16_t>(std::min<long long>(count, kMaxDots));
            markStale();
            regen();
        }
        return RES_SUCCESS;
    }
    if (name == kText) {
        std::string text;
        if (value.get(text)) text_ = QString::fromStdWString(toWString(text));
        markStale();
        return RES_SUCCESS;
    }
    if (name == kPixelSize || name == kPadding) {
        double number = 0;
        if (value.get(number)) {
            // NaN and infinity would spread into the bounds: they take the default too.
            const bool finite = std::isfinite(number);
            if (name == kPixelSize)
                pixelSize_ = !finite || number <= 0.1 ? kDefaultPixelSize : number;
            else
                padding_ = !finite || number < 0.1 ? kDefaultPadding : number;
            regen();
        }
        return RES_SUCCESS;
    }
    if (name == kAlignH || name == kAlignV) {
        long long align = 0;
        if (!value.get(align)) return RES_ERROR;
        (name == kAlignH ? alignH_ : alignV_) = static_cast<int8_t>(align);
        markStale();
        return RES_SUCCESS;
    }
    if (name == kShape) {
        long long shape = 0;
        if (!value.get(shape) || (shape != 0 && shape != 1)) return RES_ERROR;
        shape_ = static_cast<int8_t>(shape);
        return RES_SUCCESS;
    }
    if (name == kRowOffset || name == kColOffset) {
        long long offset = 0;
        if (!value.get(offset)) return RES_ERROR;
        (name == kRowOffset ? rowOffset_ : colOffset_) = static_cast<int16_t>(offset);
        return RES_SUCCESS;
    }
    return RES_UNDEFINE_PROPERTY;
}

RESULT DbLed::onGet(const std::string& name, Variable& value, PropertyReadReason reason) const {
    const RESULT result = DbECSEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    const bool save = reason != PRR_NORMAL;
    if (name == kLight) {
        value.set(&light_, true);
    } else if (name == kDark) {
        value.set(&dark_, true);
    } else if (name == kFont) {
        value.set(&font_, true);
    } else if (name == kRow) {
        value.set(static_cast<long long>(row_));
    } else if (name == kCol) {
        value.set(static_cast<long long>(col_));
    } else if (name == kText) {
        value.set(toString(text_.toStdWString()));
    } else if (name == kPixelSize) {
        if (!save || pixelSize_ != kDefaultPixelSize) value.set(pixelSize_);
    } else if (name == kPadding) {
        if (!save || padding_ != kDefaultPadding) value.set(padding_);
    } else if (name == kAlignH) {
        if (!save || alignH_ != 0) value.set(static_cast<long long>(alignH_));
    } else if (name == kAlignV) {
        if (!save || alignV_ != 1) value.set(static_cast<long long>(alignV_));
    } else if (name == kShape) {
        if (!save || shape_ != 0) value.set(static_cast<long long>(shape_));
    } else if (name == kRowOffset) {
        if (!save || rowOffset_ != 0) value.set(static_cast<long long>(rowOffset_));
    } else if (name == kColOffset) {
        if (!save || colOffset_ != 0) value.set(static_cast<long long>(colOffset_));
    } else {
        return RES_UNDEFINE_PROPERTY;
    }
    return RES_SUCCESS;
}

// ---- the bitmap

void DbLed::render() {
    if (row_ == 0 || col_ == 0) {
        bitmap_ = QImage();
    } else {
        if (bitmap_.size() != QSize(col_, row_))
            bitmap_ = QImage(col_, row_, QImage::Format_RGB888);
        // A bitmap that could not be allocated stays null and shows nothing.
        if (!bitmap_.isNull()) {
            bitmap_.fill(QColor(0, 0, 0, 255));
            QPainter painter(&bitmap_);
            painter.setPen(QColor(255, 255, 255, 255));
            painter.setFont(font_.font());
            painter.drawText(QRectF(0, 0, col_, row_),
                             Qt::TextWordWrap | Qt::TextExpandTabs | horizontalFlag(alignH_) |
                                 verticalFlag(alignV_),
                             text_);
        }
    }
    setStatus(StatusRegen, false);
}

const QImage& DbLed::bitmap() {
    if (status(StatusRegen)) render();
    return bitmap_;
}

void DbLed::clampOffsets() {
    rowOffset_ = clampOffset(rowOffset_, bitmap_.height());
    colOffset_ = clampOffset(colOffset_, bitmap_.width());
}

bool DbLed::isLit(int row, int col) {
    bitmap();
    const int r = row + rowOffset_;
    const int c = col + colOffset_;
    if (r < 0 || r >= row_ || c < 0 || c >= col_ || r >= bitmap_.height() || c >= bitmap_.width())
        return false;
    // Red byte of the RGB pixel.
    return bitmap_.constScanLine(r)[c * 3] != 0;
}

// ---- painting and geometry

void DbLed::onDraw(View&, QPainter& painter) {
    bitmap();
    if (bitmap_.width() < 2 || bitmap_.height() < 2) return;
    clampOffsets();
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

int DbLed::onGetGripPoints(EntityGrip&) {
    return 0;
}

bool DbLed::onSetGripPoints(const EntityGrip&, int, QPointF&, GripDragMode) {
    return true;
}

// ---- editing

bool DbLed::editText(QString& text) const {
    QString edited;
    if (!textsupport::editPlainText(font_.font(), text, edited)) return false;
    text = edited;
    return true;
}

bool DbLed::onEdit(View&, const std::string& name, const Variable&, Variable& out) const {
    if (name != kText) return false;
    QString text = text_;
    if (!editText(text)) return false;
    out.set(toString(text.toStdWString()));
    markStale();
    return true;
}

bool DbLed::onContextMenu(View& view, ContextMenu& menu, const QPointF& point, int gripIndex,
                          std::string& command) {
    if (gripIndex >= 0) return false;
    Data group("menu");
    ContextMenu::addAction(group, kEditCommand, "编辑");
    menu.push(group);
    const DbObjectReader alive(this);
    if (DbECSEntity::onContextMenu(view, menu, point, gripIndex, command)) return true;
    if (command != kEditCommand || !alive.isValid()) return false;
    QString text = text_;
    if (!editText(text) || !alive.isValid() || !View::isAlive(&view)) return false;
    Model& model = view.model();
    model.beginAction("LED文字编辑");
    model.appendModifyObjectAction(this, kText);
    text_ = text;
    markStale();
    model.endAction(true);
    requestModel(RMA_UPDATE);
    return true;
}

}  // namespace kx
