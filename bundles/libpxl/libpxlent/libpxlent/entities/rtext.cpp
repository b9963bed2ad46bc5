#include "libpxlent/entities/rtext.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <cmath>

#include "kx/base/encoding.h"
#include "kx/data/data.h"
#include "kx/edit/contextmenu.h"
#include "kx/model/model.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"
#include "libpxlent/dialogs/aliastextdocument.h"
#include "libpxlent/entities/shapesupport.h"
#include "libpxlent/entities/textsupport.h"

namespace kx {

namespace {

const char* const kEdit = "DbRText::edit";

// Qt's HTML export without an encoding declaration.
QString documentHtml(const QTextDocument& document) {
    return document.toHtml(QByteArray());
}

}  // namespace

DbRText::DbRText(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container), document_(std::make_unique<AliasTextDocument>()) {
    brush_ = QBrush(Qt::NoBrush);
    brush_.brush().setObject(this);
    setShowBaseGripPoint(true);
}

DbRText::~DbRText() = default;

const char* DbRText::definitionText() {
    return R"d({ interface{ properties{ text{ type="string"; access=207 } pen{ type="pen"; access=79; category=3 } brush{ type="brush"; access=79; category=3 } order="pen,brush,text,margin" } } })d";
}

DbRText& DbRText::operator=(const DbRText& other) {
    if (this == &other) return *this;
    shape::copyEcsPart(*this, other);
    pen_ = other.pen_;
    brush_ = other.brush_;
    brush_.brush().setObject(this);
    document_->setDocumentMargin(other.document_->documentMargin());
    document_->setHtml(documentHtml(*other.document_));
    box_ = other.box_;
    regen();
    return *this;
}

void DbRText::fitBoxToDocument() {
    const QSizeF size = document_->size();
    box_ = QRectF(0, 0, size.width(), size.height());
}

// ---- painting and geometry

void DbRText::onDraw(View&, QPainter& painter) {
    painter.setPen(pen_.pen().pen());
    painter.setBrush(brush_.brush().brush());
    painter.drawRect(box_);
    painter.save();
    painter.translate(box_.topLeft());
    document_->drawContents(&painter, QRectF(QPointF(0, 0), box_.size()));
    painter.restore();
}

void DbRText::onClipChildren(View&, QPainter& painter) {
    QPainterPath path;
    path.addRect(box_);
    painter.setClipping(true);
    painter.setClipPath(path, Qt::IntersectClip);
}

bool DbRText::onGetBoundRect(QRectF& rect) const {
    rect = box_;
    return true;
}

bool DbRText::onHintTest(View&, const QPointF& point, double, bool) {
    return box_.contains(point);
}

bool DbRText::onSelectByPolygon(View&, const QPolygonF& polygon) {
    QPainterPath area;
    area.addPolygon(polygon);
    QPainterPath box;
    box.addRect(QRectF(0, 0, box_.width(), box_.height()));
    return area.intersects(box);
}

bool DbRText::onBasePointChanged(double, double) {
    return true;
}

int DbRText::onGetGripPoints(EntityGrip& grip) {
    grip.append(brush_, "brush", L"Brush");
    return 0;
}

bool DbRText::onSetGripPoints(const EntityGrip&, int, QPointF&, GripDragMode) {
    return false;
}

// ---- properties

RESULT DbRText::onSet(const std::string& name, const Variable& value, PropertyWriteReason reason) {
    const RESULT result = DbECSEntity::onSet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    if (name == "text") {
        std::string text;
        if (!value.get(text)) return RES_ERROR;
        document_->setHtml(QString::fromStdWString(toWString(text)));
        fitBoxToDocument();
        regen();
        return RES_SUCCESS;
    }
    if (name == "margin") {
        double margin = 0;
        if (!value.get(margin) || !(margin >= 0) || !std::isfinite(margin)) return RES_ERROR;
        document_->setDocumentMargin(margin);
        if (!document_->toPlainText().isEmpty()) fitBoxToDocument();
        regen();
        return RES_SUCCESS;
    }
    if (name == "pen") return value.get(&pen_, false) ? RES_SUCCESS : RES_ERROR;
    if (name == "brush") {
        if (!value.get(&brush_, false)) return RES_ERROR;
        brush_.brush().setObject(this);
        return RES_SUCCESS;
    }
    return RES_UNDEFINE_PROPERTY;
}

RESULT DbRText::onGet(const std::string& name, Variable& value, PropertyReadReason reason) const {
    const RESULT result = DbECSEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    if (name == "text") {
        value.set(toString(documentHtml(*document_).toStdWString()));
        return RES_SUCCESS;
    }
    if (name == "margin") {
        value.set(document_->documentMargin());
        return RES_SUCCESS;
    }
    if (name == "pen") return value.set(&pen_, true) ? RES_SUCCESS : RES_ERROR;
    if (name == "brush") return value.set(&brush_, true) ? RES_SUCCESS : RES_ERROR;
    return RES_UNDEFINE_PROPERTY;
}

RESULT DbRText::onCommand(const std::string& name, const std::vector<Variable*>& args) {
    return DbEntity::onCommand(name, args);
}

bool DbRText::onEdit(View&, const std::string& name, const Variable&, Variable& out) const {
    if (name != "text") return false;
    QString edited;
    if (!textsupport::editHtml(documentHtml(*document_), edited)) return false;
    out.set(toString(edited.toStdWString()));
    return true;
}

// ---- context menu

bool DbRText::onContextMenu(View& view, ContextMenu& menu, const QPointF& point, int gripIndex,
                            std::string& command) {
    if (gripIndex >= 0) return false;
    Data group("menu");
    ContextMenu::addAction(group, kEdit, "编辑");
    menu.push(group);
    const DbObjectReader alive(this);
    if (DbECSEntity::onContextMenu(view, menu, point, gripIndex, command)) return true;
    if (!alive.isValid() || command != kEdit) return false;
    QString edited;
    if (!textsupport::editHtml(documentHtml(*document_), edited)) return false;
    if (!alive.isValid() || !View::isAlive(&view)) return false;
    Model& model = view.model();
    model.beginAction("文字编辑");
    model.appendModifyObjectAction(this, "text");
    set("text", Variable(toString(edited.toStdWString())), PWR_NORMAL);
    model.endAction(true);
    return true;
}

}  // namespace kx
