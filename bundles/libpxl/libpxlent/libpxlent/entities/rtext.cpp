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
#include "libpxlent/entities/propertytable.h"
#include "libpxlent/entities/shapesupport.h"
#include "libpxlent/entities/textsupport.h"

namespace kx {

namespace {

const char* const kRtextEdit = "DbRText::edit";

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

const PropertyTable<DbRText>& DbRText::properties() {
    using Table = PropertyTable<DbRText>;
    static const Table table(
        {
            Table::computed(
                "text", R"(type="string"; access=207)",
                [](const DbRText& owner, Variable& value, PropertyReadReason) {
                    value.set(toString(documentHtml(*owner.document_).toStdWString()));
                    return true;
                },
                [](DbRText& owner, const Variable& value) {
                    std::string text;
                    if (!value.get(text)) return false;
                    owner.document_->setHtml(QString::fromStdWString(toWString(text)));
                    owner.fitBoxToDocument();
                    owner.regen();
                    return true;
                }),
            Table::member<&DbRText::pen_>("pen", R"(type="pen"; access=79; category=3)"),
            Table::brush<&DbRText::brush_>("brush", R"(type="brush"; access=79; category=3)"),
            // Named in the display order only.
            Table::computed(
                "margin", "",
                [](const DbRText& owner, Variable& value, PropertyReadReason) {
                    value.set(owner.document_->documentMargin());
                    return true;
                },
                [](DbRText& owner, const Variable& value) {
                    double margin = 0;
                    if (!value.get(margin) || !(margin >= 0) || !std::isfinite(margin))
                        return false;
                    owner.document_->setDocumentMargin(margin);
                    if (!owner.document_->toPlainText().isEmpty()) owner.fitBoxToDocument();
                    owner.regen();
                    return true;
                })
                .undeclared(),
        },
        "pen,brush,text,margin");
    return table;
}

const char* DbRText::definitionText() {
    return properties().definitionText();
}

DbRText& DbRText::operator=(const DbRText& other) {
    if (this == &other) return *this;
    shape::copyEcsPart(*this, other);
    properties().copy(*this, other);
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

int DbRText::onGetGripPoints(IGripSet& grip) {
    grip.append(brush_, "brush", L"Brush");
    return 0;
}

bool DbRText::onSetGripPoints(const IGripSet&, int, QPointF&, GripDragMode) {
    return false;
}

// ---- properties

RESULT DbRText::onSet(const std::string& name, const Variable& value, PropertyWriteReason reason) {
    const RESULT result = DbECSEntity::onSet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().set(*this, name, value);
}

RESULT DbRText::onGet(const std::string& name, Variable& value, PropertyReadReason reason) const {
    const RESULT result = DbECSEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().get(*this, name, value, reason);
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

bool DbRText::onContextMenu(View& view, ContextMenuEntries& menu, const QPointF& point,
                            int gripIndex, std::string& command) {
    if (gripIndex >= 0) return false;
    Data group("menu");
    ContextMenu::addAction(group, kRtextEdit, "编辑");
    menu.push(group);
    const DbObjectReader alive(this);
    if (DbECSEntity::onContextMenu(view, menu, point, gripIndex, command)) return true;
    if (!alive.isValid() || command != kRtextEdit) return false;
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
