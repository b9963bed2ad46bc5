#include "libpxlent/entities/mtext.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "kx/base/encoding.h"
#include "kx/data/data.h"
#include "kx/edit/contextmenu.h"
#include "kx/edit/gripdrawable.h"
#include "kx/model/model.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"
#include "libpxlent/entities/shapesupport.h"
#include "libpxlent/entities/textsupport.h"

namespace kx {

namespace {

const char* const kEdit = "DbMText::edit";

int16_t toMargin(long long value) {
    return static_cast<int16_t>(std::clamp<long long>(value, INT16_MIN, INT16_MAX));
}

}  // namespace

DbMText::DbMText(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container) {
    pen_->setStyle(Qt::NoPen);
    font_->setPixelSize(12);
    brush_ = QBrush(Qt::NoBrush);
    brush_.brush().setObject(this);
    setShowBaseGripPoint(true);
}

DbMText::~DbMText() = default;

const char* DbMText::definitionText() {
    return R"d({ define{ enums{ align_h{ t="int"; { k="LEFT" v="0"} { k="CENTER" v="1"} { k="RIGHT" v="2"} } align_v{ t="int"; { k="TOP" v="0"} { k="CENTER" v="1"} { k="BOTTOM" v="2"} } } } interface{ properties{ text{ type="string"; access=463 } font{ type="font"; access=79 } pen{ type="pen"; access=79 } tcolor{ type="color"; access=79 } brush{ type="brush"; access=79 } width{ type="real"; access=79 } height{ type="real"; access=79 } align_h{ type="int"; access=79; enum="align_h" } align_v{ type="int"; access=79; enum="align_v" } ml{ type="int"; access=79 } mt{ type="int"; access=79 } mr{ type="int"; access=79 } mb{ type="int"; access=79 } order="text,font,pen,brush,tcolor,width,height,align_h,align_v,ml,mt,mr,mb" } } })d";
}

DbMText& DbMText::operator=(const DbMText& other) {
    if (this == &other) return *this;
    shape::copyEcsPart(*this, other);
    pen_ = other.pen_;
    font_ = other.font_;
    text_ = other.text_;
    size_ = other.size_;
    alignH_ = other.alignH_;
    alignV_ = other.alignV_;
    tcolor_ = other.tcolor_;
    brush_ = other.brush_;
    brush_.brush().setObject(this);
    ml_ = other.ml_;
    mt_ = other.mt_;
    mr_ = other.mr_;
    mb_ = other.mb_;
    markRebuild();
    return *this;
}

void DbMText::importFrom(const QPen& pen, const QFont& font, const QPointF& point,
                         const QString& text) {
    pen_ = pen;
    font_ = font;
    text_ = text;
    size_ = QSizeF(ml_ + mr_, mt_ + mb_);
    const QRectF r = QFontMetricsF(font).boundingRect(text);
    setBase(QPointF(point.x(), point.y() - r.top()));
    markRebuild();
    regen();
}

void DbMText::updateEntity() {
    setStatus(StatusRegen, false);
    regen();
}

QRectF DbMText::textRect() const {
    return QRectF(ml_, mt_, size_.width() - ml_ - mr_, size_.height() - mt_ - mb_);
}

// ---- painting and geometry

void DbMText::onDraw(View&, QPainter& painter) {
    if (status(StatusRegen)) updateEntity();
    painter.setPen(pen_.pen().pen());
    painter.setBrush(brush_.brush().brush());
    painter.drawRect(QRectF(0, 0, size_.width(), size_.height()));
    if (text_.isEmpty()) return;
    painter.setFont(font_.font());
    painter.setPen(QPen(tcolor_.color().color()));
    painter.drawText(textRect(), textsupport::textFlags(alignH_, alignV_), text_);
}

bool DbMText::onGetBoundRect(QRectF& rect) const {
    rect = QRectF(0, 0, size_.width(), size_.height());
    return true;
}

bool DbMText::onHintTest(View&, const QPointF& point, double, bool) {
    return point.x() >= 0 && point.x() <= size_.width() && point.y() >= 0 &&
           point.y() <= size_.height();
}

bool DbMText::onSelectByPolygon(View&, const QPolygonF& polygon) {
    return textsupport::boxCrossesPolygon(size_, polygon);
}

bool DbMText::onBasePointChanged(double, double) {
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
    if (result != RES_UNDEFINE_PROPERTY) return result;
    if (name == "text") {
        std::string text;
        if (!value.get(text)) return RES_ERROR;
        text_ = QString::fromStdWString(toWString(text));
        markRebuild();
        return RES_SUCCESS;
    }
    if (name == "font") {
        if (!value.get(&font_, false)) return RES_ERROR;
        markRebuild();
        return RES_SUCCESS;
    }
    if (name == "pen") return value.get(&pen_, false) ? RES_SUCCESS : RES_ERROR;
    if (name == "tcolor") return value.get(&tcolor_, false) ? RES_SUCCESS : RES_ERROR;
    if (name == "brush") {
        if (!value.get(&brush_, false)) return RES_ERROR;
        brush_.brush().setObject(this);
        return RES_SUCCESS;
    }
    if (name == "width" || name == "height") {
        double number = 0;
        if (!value.get(number)) return RES_ERROR;
        markRebuild();
        if (name == "width")
            size_.setWidth(number);
        else
            size_.setHeight(number);
        return RES_SUCCESS;
    }
    int16_t* margin = name == "ml"   ? &ml_
                      : name == "mt" ? &mt_
                      : name == "mr" ? &mr_
                      : name == "mb" ? &mb_
                                     : nullptr;
    if (margin) {
        long long number = 0;
        if (!value.get(number)) return RES_ERROR;
        *margin = toMargin(number);
        markRebuild();
        return RES_SUCCESS;
    }
    return textsupport::setAlignment(name, value, alignH_, alignV_);
}

RESULT DbMText::onGet(const std::string& name, Variable& value, PropertyReadReason reason) const {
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
    if (name == "tcolor") return value.set(&tcolor_, true) ? RES_SUCCESS : RES_ERROR;
    if (name == "width") {
        value.set(size_.width());
        return RES_SUCCESS;
    }
    if (name == "height") {
        value.set(size_.height());
        return RES_SUCCESS;
    }
    const int16_t* margin = name == "ml"   ? &ml_
                            : name == "mt" ? &mt_
                            : name == "mr" ? &mr_
                            : name == "mb" ? &mb_
                                           : nullptr;
    if (margin) {
        if (!save || *margin > 0) value.set(static_cast<long long>(*margin));
        return RES_SUCCESS;
    }
    return textsupport::getAlignment(name, value, save, alignH_, alignV_);
}

RESULT DbMText::onCommand(const std::string& name, const std::vector<Variable*>& args) {
    return DbEntity::onCommand(name, args);
}

bool DbMText::onEdit(View&, const std::string& name, const Variable&, Variable& out) const {
    if (name != "text") return false;
    QString edited;
    if (!textsupport::editPlainText(font_.font(), text_, edited)) return false;
    out.set(toString(edited.toStdWString()));
    return true;
}

// ---- grips

int DbMText::onGetGripPoints(EntityGrip& grip) {
    grip.append(brush_, "brush", L"Brush");
    if (shape::gripFeature(grip.view())) {
        textsupport::appendSizeGrips(grip, size_);
        if (ml_ > 0 && mt_ > 0 && mr_ > 0 && mb_ > 0) {
            QPainterPath frame;
            frame.addRect(textRect());
            grip.append(new GripPath(frame, QPen(QColor(0, 55, 0, 255), 0, Qt::DotLine)));
        }
    }
    return 2;
}

bool DbMText::onSetGripPoints(const EntityGrip& grip, int index, QPointF& point, GripDragMode) {
    if (!shape::gripFeature(grip.view())) return false;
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

bool DbMText::onContextMenu(View& view, ContextMenu& menu, const QPointF& point, int gripIndex,
                            std::string& command) {
    if (gripIndex >= 0) return false;
    Data group("menu");
    ContextMenu::addAction(group, kEdit, "编辑");
    menu.push(group);
    const DbObjectReader alive(this);
    if (DbECSEntity::onContextMenu(view, menu, point, gripIndex, command)) return true;
    if (!alive.isValid() || command != kEdit) return false;
    QString edited;
    if (!textsupport::editPlainText(font_.font(), text_, edited)) return false;
    if (!alive.isValid() || !View::isAlive(&view)) return false;
    Model& model = view.model();
    model.beginAction("文字编辑");
    model.appendModifyObjectAction(this, "text");
    text_ = edited;
    markRebuild();
    regen();
    model.endAction(true);
    return true;
}

}  // namespace kx
