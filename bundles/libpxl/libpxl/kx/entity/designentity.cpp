/*
 * Gives objects without a picture a box with icon, title and id that can be seen and picked at
 * design time. The box is laid out lazily: rect() and onDrawDesign go through updateEntity, which
 * measures again when StatusRegen is set or the id differs from the one last measured. The top
 * left corner of rect_ is the entity's position and is changed by the "base" property and by
 * transforms, while width and height follow from the texts.
 */
#include "kx/entity/designentity.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "kx/base/encoding.h"
#include "kx/base/resource.h"
#include "kx/object/classdefine.h"
#include "kx/object/viewcontext.h"
#include "kx/value/variable.h"

namespace kx {

namespace {

const char* const kBaseProperty = "base";
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop;

}  // namespace

void registerDesignClass() {
    // There is no factory here (nullptr), so the class serves as a base for others.
    static ClassDefine definition("design", "entity", L"design", false, L":sys/icons/design.png",
                                  nullptr, L"设计辅助基类", ClassDefine::builtInCopyright(),
                                  R"d(design{ interface{
            properties{ base{ type="point"; category=3 } ignore="enable,visible,opacity" }
            signals{ ignore="click,dbclick,mousepress,mouserelease,mousemove,enter,leave" }
        } })d",
                                  true);
}

DbDesignEntity::DbDesignEntity(ClassDefine* classDefine, IObjectContainer* container)
    : DbEntity(classDefine, container), font_(QStringLiteral("Courier"), 8) {
    // The title is read once, here; without a class it stays empty.
    if (classDefine) title_ = QString::fromStdWString(toWString(classDefine->entityName()));
    // Makes the first updateEntity lay out the box, which until then is the 1 by 1 default.
    setStatus(StatusRegen, true);
}

const QRectF& DbDesignEntity::rect() const {
    updateEntity();
    return rect_;
}

// Const because the readers of the box need it; what it changes in the box, the id text and the
// icon is mutable cache.
void DbDesignEntity::updateEntity() const {
    const QString id = QString::fromStdString(this->id());
    if (!status(StatusRegen) && id == idText_) return;
    idText_ = id;
    const QFontMetricsF metrics(font_);
    const double titleWidth = metrics.boundingRect(rect_, kTextFlags, title_).width();
    const double idWidth = metrics.boundingRect(rect_, kTextFlags, idText_).width();
    // The texts start 33 from the left edge, so 36 leaves 3 free on the right: texts 50 and 64
    // wide give a box 100 wide. Setting width and height leaves the top left corner where it is.
    rect_.setWidth(std::max(titleWidth, idWidth) + 36);
    rect_.setHeight(30);
    // A loaded icon is kept; while none could be loaded, each new layout tries again.
    if (icon_.isNull()) {
        const ClassDefine* definition = classDefine();
        std::wstring file;
        if (definition && getResourceUrl(definition->iconUrl(), file)) {
            icon_.load(QString::fromStdWString(file));
        }
    }
    setStatus(StatusRegen, false);
}

void DbDesignEntity::onDraw(View&, QPainter&) {}

void DbDesignEntity::onDrawDesign(View& view, QPainter& painter) {
    updateEntity();
    QPen pen(QColor(10, 10, 10));
    // The width is converted through the view, so that the line does not grow with the zoom.
    pen.setWidthF(ViewContext(view).sizeOnScreen(0.2));
    painter.setPen(pen);
    painter.setBrush(QColor(255, 255, 255, 160));
    painter.drawRect(rect_);
    const QRectF iconBox(rect_.left() + 5, rect_.top() + 5, 20, 20);
    const ClassDefine* definition = classDefine();
    // The class colour lies under the icon and shows through its transparent parts; a fully
    // transparent colour is skipped.
    if (definition && definition->color().alpha() > 0) {
        painter.setBrush(definition->color());
        painter.drawRect(iconBox);
    }
    if (!icon_.isNull()) painter.drawImage(iconBox, icon_);
    painter.drawLine(QPointF(rect_.left() + 28, rect_.top() + 6),
                     QPointF(rect_.left() + 28, rect_.bottom() - 6));
    painter.setFont(font_);
    const double width = rect_.width() - 17;
    painter.drawText(QRectF(rect_.left() + 33, rect_.top() + 1, width, 14),
                     Qt::AlignLeft | Qt::AlignVCenter, title_);
    painter.drawText(QRectF(rect_.left() + 33, rect_.top() + 14, width, 14),
                     Qt::AlignLeft | Qt::AlignVCenter, idText_);
}

int DbDesignEntity::onGetGripPoints(IGripSet&) {
    return 0;
}

bool DbDesignEntity::onSetGripPoints(const IGripSet&, int, QPointF&, GripDragMode) {
    return false;
}

bool DbDesignEntity::onGetBoundRect(QRectF& rect) const {
    // Going through rect() brings the size up to date before the bounds are handed out.
    rect = this->rect();
    return true;
}

// The whole box is sensitive; tolerance and fill play no part.
bool DbDesignEntity::onHintTest(View&, const QPointF& point, double, bool) {
    return rect().contains(point);
}

bool DbDesignEntity::onSelectByPolygon(View&, const QPolygonF& polygon) {
    QPainterPath path;
    path.addPolygon(polygon);
    // The polygon is taken as an area, so touching the box is enough, and a polygon wholly inside
    // the box hits as well.
    return path.intersects(rect());
}

bool DbDesignEntity::onTransfrom(const QTransform& transform) {
    // A box of 100 by 30 at (10, 20), scaled by 2 about the origin, moves to (20, 40) and remains
    // 100 by 30, so its texts still fit.
    rect_.moveTopLeft(transform.map(rect_.topLeft()));
    return true;
}

RESULT DbDesignEntity::onSet(const std::string& name, const Variable& value,
                             PropertyWriteReason reason) {
    const RESULT result = DbEntity::onSet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    if (name == kBaseProperty) {
        QPointF base;
        if (!value.get(base)) return RES_UNDEFINE_PROPERTY;
        setStatus(StatusRegen, true);
        regen();
        // setTopLeft keeps the opposite corner and so distorts the size: (0, 0) to (100, 30) with
        // base (40, 10) leaves 60 by 20. The StatusRegen set above is what makes updateEntity
        // restore width and height.
        rect_.setTopLeft(base);
        return RES_SUCCESS;
    }
    return RES_UNDEFINE_PROPERTY;
}

RESULT DbDesignEntity::onGet(const std::string& name, Variable& value,
                             PropertyReadReason reason) const {
    const RESULT result = DbEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    if (name == kBaseProperty) {
        // Can be read without a layout, because a layout does not move this corner.
        value.set(rect_.topLeft());
        return RES_SUCCESS;
    }
    return RES_UNDEFINE_PROPERTY;
}

}  // namespace kx
