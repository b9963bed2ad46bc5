#include "libpxlent/entities/text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <new>

#include "kx/base/encoding.h"
#include "kx/base/text.h"
#include "kx/data/data.h"
#include "kx/edit/contextmenu.h"
#include "kx/entity/curve.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"
#include "libpxlent/entities/shapesupport.h"
#include "libpxlent/entities/textsupport.h"

namespace kx {

namespace {

const char* const kMakeCurve = "DbText::makeCurve";
constexpr double kMinBox = 0.01;

}  // namespace

DbText::DbText(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container) {
    font_->setPixelSize(12);
    setShowBaseGripPoint(true);
}

DbText::~DbText() = default;

const char* DbText::definitionText() {
    return R"d({ define{ enums{ align_h{ t="int"; { k="LEFT" v="0"} { k="CENTER" v="1"} { k="RIGHT" v="2"} } align_v{ t="int"; { k="TOP" v="0"} { k="CENTER" v="1"} { k="BOTTOM" v="2"} } } } interface{ properties{ text{ type="string"; access=271 } width{ type="real"; access=79 } height{ type="real"; access=79 } font{ type="font"; access=79 } pen{ type="pen"; access=79 } outline{ type="bool"; access=79 } align_h{ type="int"; access=79; enum="align_h" } align_v{ type="int"; access=79; enum="align_v" } order="text,font,pen,width,height,align_h,align_v,outline" } } })d";
}

DbText& DbText::operator=(const DbText& other) {
    if (this == &other) return *this;
    shape::copyEcsPart(*this, other);
    pen_ = other.pen_;
    font_ = other.font_;
    outline_ = other.outline_;
    size_ = other.size_;
    alignH_ = other.alignH_;
    alignV_ = other.alignV_;
    text_ = other.text_;
    origin_ = other.origin_;
    growMark_ = other.growMark_;
    regen();
    return *this;
}

void DbText::importFrom(const QPen& pen, const QFont& font, const QPointF& point,
                        const QString& text) {
    pen_ = pen;
    font_ = font;
    text_ = text;
    size_ = QSizeF(0, 0);
    const QRectF r = QFontMetricsF(font).boundingRect(text);
    setBase(QPointF(point.x(), point.y() - r.top()));
    growMark_ = false;
}

// ---- layout and painting

QPointF DbText::layout(QSizeF& box) const {
    const QRectF r = QFontMetricsF(font_.font()).boundingRect(text_);
    if (box.width() < kMinBox || box.height() < kMinBox) {
        box = r.size();
        return QPointF(0, -r.top());
    }
    double x;
    switch (alignH_) {
        case 0:
            x = r.left();
            break;
        case 2:
            x = r.left() + (box.width() - r.width());
            break;
        default:
            x = r.left() + (box.width() - r.width()) * 0.5;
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
    QSizeF box = size_;
    QPainterPath path;
    if (!text_.isEmpty()) path.addText(layout(box), font_.font(), text_);
    return path;
}

QPainterPath DbText::glyphPath() const {
    return matrix().map(ownGlyphPath());
}

void DbText::onDraw(View&, QPainter& painter) {
    if (text_.isEmpty()) return;
    painter.save();
    painter.setFont(font_.font());
    growMark_ = false;
    const QSizeF before = size_;
    origin_ = layout(size_);
    // A box sized to the text changes the bounds.
    if (size_ != before) regen();
    painter.setPen(pen_.pen().pen());
    painter.setClipRect(QRectF(0, 0, size_.width(), size_.height()), Qt::ReplaceClip);
    if (outline_) {
        QPainterPath path;
        path.addText(origin_, font_.font(), text_);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    } else {
        painter.drawText(origin_, text_);
    }
    painter.restore();
}

bool DbText::onGetBoundRect(QRectF& rect) const {
    rect = QRectF(0, 0, size_.width(), size_.height());
    return true;
}

bool DbText::onHintTest(View&, const QPointF& point, double, bool) {
    return point.x() >= 0 && point.x() <= size_.width() && point.y() >= 0 &&
           point.y() <= size_.height();
}

bool DbText::onSelectByPolygon(View&, const QPolygonF& polygon) {
    return textsupport::boxCrossesPolygon(size_, polygon);
}

bool DbText::onBasePointChanged(double, double) {
    return true;
}

void DbText::onClipChildren(View&, QPainter& painter) {
    painter.setClipping(true);
    painter.setClipPath(glyphPath(), Qt::IntersectClip);
}

bool DbText::onGetPainterPath(QPainterPath& path) {
    path = glyphPath();
    return true;
}

bool DbText::anchorSlotAt(int slot, QPointF& point, bool& horizontal, QRectF* rect) const {
    return textsupport::boxAnchorSlot(size_, matrix(), slot, point, horizontal, rect);
}

// ---- size

bool DbText::size(double& width, double& height) {
    width = size_.width();
    height = size_.height();
    return true;
}

bool DbText::resize(double width, double height) {
    if (!(width > 0 && height > 0)) return false;
    growMark_ = false;
    regen();
    size_ = QSizeF(width, height);
    onUpdate();
    return true;
}

bool DbText::onEvent(EntityEvent event, const QPointF&) {
    if (event == EntityEventChanged) growMark_ = true;
    return true;
}

// ---- properties

RESULT DbText::onSet(const std::string& name, const Variable& value, PropertyWriteReason reason) {
    const RESULT result = DbECSEntity::onSet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    if (name == "text") {
        std::string text;
        if (!value.get(text)) return RES_ERROR;
        text_ = QString::fromStdWString(toWString(text));
        growMark_ = false;
        regen();
        return RES_SUCCESS;
    }
    if (name == "font") {
        if (!value.get(&font_, false)) return RES_ERROR;
        if (growMark_) {
            const QRectF r = QFontMetricsF(font_.font()).boundingRect(text_);
            size_.setWidth(std::max(size_.width(), r.width()));
            size_.setHeight(std::max(size_.height(), r.height()));
        }
        growMark_ = false;
        regen();
        return RES_SUCCESS;
    }
    if (name == "pen") return value.get(&pen_, false) ? RES_SUCCESS : RES_ERROR;
    if (name == "outline") return value.get(outline_) ? RES_SUCCESS : RES_ERROR;
    if (name == "width" || name == "height") {
        double number = 0;
        if (!value.get(number)) return RES_ERROR;
        growMark_ = false;
        regen();
        if (name == "width")
            size_.setWidth(number);
        else
            size_.setHeight(number);
        return RES_SUCCESS;
    }
    const RESULT aligned = textsupport::setAlignment(name, value, alignH_, alignV_);
    if (aligned == RES_SUCCESS) growMark_ = false;
    return aligned;
}

RESULT DbText::onGet(const std::string& name, Variable& value, PropertyReadReason reason) const {
    const RESULT result = DbECSEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    const bool save = reason != PRR_NORMAL;
    if (name == "text") {
        value.set(toString(text_.toStdWString()));
        return RES_SUCCESS;
    }
    if (name == "font") {
        value.set(&font_, true);
        return RES_SUCCESS;
    }
    if (name == "pen") {
        value.set(&pen_, true);
        return RES_SUCCESS;
    }
    if (name == "width") {
        value.set(size_.width());
        return RES_SUCCESS;
    }
    if (name == "height") {
        value.set(size_.height());
        return RES_SUCCESS;
    }
    if (name == "outline") {
        if (!save || outline_) value.set(outline_);
        return RES_SUCCESS;
    }
    return textsupport::getAlignment(name, value, save, alignH_, alignV_);
}

RESULT DbText::onCommand(const std::string& name, const std::vector<Variable*>& args) {
    return DbEntity::onCommand(name, args);
}

// ---- live values

void DbText::onDataInit(const std::string&, const IDataSource::Field&) {}

bool DbText::onDataChanged(const std::string&, const Variable& value, const DateTime&, char,
                           const std::string& format) {
    double number = 0;
    if (!value.get(number)) return false;
    // The format comes from a drawing: it is used only when it is one numeric conversion.
    std::wstring pattern = toWString(format);
    if (pattern.empty() || !textsupport::isNumberFormat(pattern)) pattern = L"%.2f";
    text_ = QString::fromStdWString(formatWString(pattern.c_str(), number));
    growMark_ = false;
    return true;
}

bool DbText::onDataQuery(const Data&) {
    return false;
}

// ---- grips

int DbText::onGetGripPoints(EntityGrip& grip) {
    if (!shape::gripFeature(grip.view())) return 0;
    textsupport::appendSizeGrips(grip, size_);
    return 2;
}

bool DbText::onSetGripPoints(const EntityGrip& grip, int index, QPointF& point, GripDragMode) {
    if (!shape::gripFeature(grip.view()) || index < 0) return false;
    if (index == 0) {
        if (point.x() == size_.width()) return false;
        size_.setWidth(point.x());
    } else {
        if (point.y() == size_.height()) return false;
        size_.setHeight(point.y());
    }
    growMark_ = false;
    regen();
    return true;
}

// ---- context menu

bool DbText::onContextMenu(View& view, ContextMenu& menu, const QPointF& point, int gripIndex,
                           std::string& command) {
    if (gripIndex >= 0 || text_.isEmpty()) return false;
    Data group("menu");
    ContextMenu::addAction(group, kMakeCurve, "生成曲线实体");
    menu.push(group);
    const DbObjectReader alive(this);
    if (DbECSEntity::onContextMenu(view, menu, point, gripIndex, command)) return true;
    if (!alive.isValid() || !View::isAlive(&view) || command != kMakeCurve) return false;
    return makeCurve(view);
}

bool DbText::makeCurve(View& view) {
    DbObject* object = createObject("curve", nullptr);
    auto* curve = dynamic_cast<DbCurve*>(object);
    if (!curve) {
        delete object;
        return false;
    }
    // The curve joins the drawing itself, so the glyphs are mapped through every frame above.
    QMatrix toTop;
    mapToParent(nullptr, toTop, false);
    const QPen pen = pen_.pen().pen();
    curve->importFrom(pen, QBrush(pen.color(), Qt::SolidPattern), toTop.map(ownGlyphPath()));
    BlockRef& drawing = block();
    if (!drawing.isValid() || !drawing.append(curve, true)) {
        delete curve;
        return false;
    }
    Model& model = view.model();
    model.beginAction("文字转曲线");
    model.appendCreateObjectAction(curve);
    model.endAction(true);
    return true;
}

}  // namespace kx
