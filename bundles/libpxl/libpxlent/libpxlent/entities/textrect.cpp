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
#include "libpxlent/entities/shapesupport.h"
#include "libpxlent/entities/textsupport.h"

namespace kx {

namespace {

const char* const kEdit = "DbTextRect::edit";
const char* const kAutosize = "DbTextRect::autosize";

bool isOpaqueBlack(const QColor& colour) {
    return colour.red() == 0 && colour.green() == 0 && colour.blue() == 0 && colour.alpha() == 255;
}

}  // namespace

DbTextRect::DbTextRect(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container) {
    brush_ = QBrush(Qt::NoBrush);
    brush_.brush().setObject(this);
    font_->setPixelSize(12);
    setShowBaseGripPoint(true);
}

DbTextRect::~DbTextRect() = default;

const char* DbTextRect::definitionText() {
    return R"d({ define{ enums{ align_h{ t="int"; { k="LEFT" v="0"} { k="CENTER" v="1"} { k="RIGHT" v="2"} } align_v{ t="int"; { k="TOP" v="0"} { k="CENTER" v="1"} { k="BOTTOM" v="2"} } } } interface{ properties{ text{ type="string"; access=207 } font{ type="font"; access=79 } pen{ type="pen"; access=79 } brush{ type="brush"; access=79 } color{ type="color"; access=79 } width{ type="real"; access=79 } height{ type="real"; access=79 } margin{ type="real"; access=79 } align_h{ type="int"; access=79; enum="align_h" } align_v{ type="int"; access=79; enum="align_v" } order="pen,brush,text,width,height,align_h,align_v,autosize" } } })d";
}

DbTextRect& DbTextRect::operator=(const DbTextRect& other) {
    if (this == &other) return *this;
    shape::copyEcsPart(*this, other);
    pen_ = other.pen_;
    brush_ = other.brush_;
    brush_.brush().setObject(this);
    font_ = other.font_;
    color_ = other.color_;
    text_ = other.text_;
    size_ = other.size_;
    alignH_ = other.alignH_;
    alignV_ = other.alignV_;
    margin_ = other.margin_;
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
    if (text_.isEmpty()) return;
    painter.setFont(font_.font());
    painter.setPen(QPen(color_.color().color()));
    painter.drawText(box.adjusted(margin_, margin_, -margin_, -margin_),
                     textsupport::textFlags(alignH_, alignV_), text_);
}

bool DbTextRect::onGetBoundRect(QRectF& rect) const {
    rect = QRectF(0, 0, size_.width(), size_.height());
    return true;
}

bool DbTextRect::onHintTest(View&, const QPointF& point, double tolerance, bool) {
    const double grow = tolerance + pen_->widthF() / 2;
    return QRectF(0, 0, size_.width(), size_.height())
        .adjusted(-grow, -grow, grow, grow)
        .contains(point);
}

bool DbTextRect::onSelectByPolygon(View&, const QPolygonF& polygon) {
    return textsupport::boxCrossesPolygon(size_, polygon);
}

bool DbTextRect::onBasePointChanged(double, double) {
    return true;
}

bool DbTextRect::anchorSlotAt(int slot, QPointF& point, bool& horizontal, QRectF* rect) const {
    return textsupport::boxAnchorSlot(size_, matrix(), slot, point, horizontal, rect);
}

// ---- properties

RESULT DbTextRect::onSet(const std::string& name, const Variable& value,
                         PropertyWriteReason reason) {
    const RESULT result = DbECSEntity::onSet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    if (name == "text") {
        std::string text;
        if (!value.get(text)) return RES_ERROR;
        text_ = QString::fromStdWString(toWString(text));
        return RES_SUCCESS;
    }
    if (name == "font") return value.get(&font_, false) ? RES_SUCCESS : RES_ERROR;
    if (name == "pen") return value.get(&pen_, false) ? RES_SUCCESS : RES_ERROR;
    if (name == "color") return value.get(&color_, false) ? RES_SUCCESS : RES_ERROR;
    if (name == "brush") {
        if (!value.get(&brush_, false)) return RES_ERROR;
        brush_.brush().setObject(this);
        return RES_SUCCESS;
    }
    if (name == "width" || name == "height") {
        double number = 0;
        if (!value.get(number)) return RES_ERROR;
        if (name == "width")
            size_.setWidth(number);
        else
            size_.setHeight(number);
        return RES_SUCCESS;
    }
    if (name == "margin") {
        double number = 0;
        if (!value.get(number)) return RES_ERROR;
        // Never negative; a value that is not a number counts as none.
        margin_ = number > 0 ? number : 0;
        return RES_SUCCESS;
    }
    return textsupport::setAlignment(name, value, alignH_, alignV_);
}

RESULT DbTextRect::onGet(const std::string& name, Variable& value,
                         PropertyReadReason reason) const {
    const RESULT result = DbECSEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    const bool save = reason != PRR_NORMAL;
    if (name == "text") {
        value.set(toString(text_.toStdWString()));
        return RES_SUCCESS;
    }
    if (name == "font") return value.set(&font_, true) ? RES_SUCCESS : RES_ERROR;
    if (name == "pen") return value.set(&pen_, true) ? RES_SUCCESS : RES_ERROR;
    if (name == "brush") return value.set(&brush_, true) ? RES_SUCCESS : RES_ERROR;
    if (name == "color") {
        if (save && isOpaqueBlack(color_.color().color())) return RES_SUCCESS;
        return value.set(&color_, true) ? RES_SUCCESS : RES_ERROR;
    }
    if (name == "width") {
        value.set(size_.width());
        return RES_SUCCESS;
    }
    if (name == "height") {
        value.set(size_.height());
        return RES_SUCCESS;
    }
    if (name == "margin") {
        if (!save || margin_ > 0) value.set(margin_);
        return RES_SUCCESS;
    }
    return textsupport::getAlignment(name, value, save, alignH_, alignV_);
}

RESULT DbTextRect::onCommand(const std::string& name, const std::vector<Variable*>& args) {
    return DbEntity::onCommand(name, args);
}

bool DbTextRect::onEdit(View&, const std::string& name, const Variable&, Variable& out) const {
    if (name != "text") return false;
    QString edited;
    if (!textsupport::editPlainText(font_.font(), text_, edited)) return false;
    out.set(toString(edited.toStdWString()));
    return true;
}

// ---- grips

int DbTextRect::onGetGripPoints(EntityGrip& grip) {
    if (shape::fillFeature(grip.view())) grip.append(brush_, "brush", L"Brush");
    textsupport::appendSizeGrips(grip, size_);
    return 6;
}

bool DbTextRect::onSetGripPoints(const EntityGrip&, int index, QPointF& point, GripDragMode) {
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
    const QRectF area(0, 0, std::trunc(size_.width()), std::trunc(size_.height()));
    const QRectF r = QFontMetricsF(font_.font())
                         .boundingRect(area, textsupport::textFlags(alignH_, alignV_), text_);
    Model& model = view.model();
    model.beginAction("文字编辑");
    model.appendModifyObjectAction(this, "width,height");
    size_ = QSizeF(r.width() + 2 * margin_, r.height() + 2 * margin_);
    model.endAction(true);
    regen();
}

bool DbTextRect::onContextMenu(View& view, ContextMenu& menu, const QPointF& point, int gripIndex,
                               std::string& command) {
    if (gripIndex >= 0) return false;
    Data group("menu");
    ContextMenu::addAction(group, kEdit, "编辑");
    ContextMenu::addAction(group, kAutosize, "调整尺寸");
    menu.push(group);
    const DbObjectReader alive(this);
    if (DbECSEntity::onContextMenu(view, menu, point, gripIndex, command)) return true;
    if (!alive.isValid()) return false;
    if (command == kAutosize) {
        autosize(view);
        return true;
    }
    if (command != kEdit) return false;
    QString edited;
    if (!textsupport::editPlainText(font_.font(), text_, edited)) return false;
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
