#pragma once
// A rich text: a Qt rich-text document held as HTML in the property "text", in a box of the
// document's natural size.

#include <QRectF>
#include <memory>

#include "kivcommon/api.h"
#include "kx/entity/ecs.h"
#include "kx/entity/set.h"
#include "kx/value/attributes.h"

class QTextDocument;

namespace kx {

template <class Owner>
class PropertyTable;

class KIV_API DbRText : public DbECSEntity, public IClipableEntity {
public:
    DbRText(ClassDefine* classDefine, IObjectContainer* container);
    ~DbRText() override;

    const QPen* strokePen() const override { return &static_cast<const QPen&>(pen_); }
    DbRText& operator=(const DbRText& other);

    // The class-definition text.
    static const char* definitionText();

    const QTextDocument& document() const { return *document_; }
    const QRectF& box() const { return box_; }

    bool onContextMenu(View& view, ContextMenuEntries& menu, const QPointF& point, int gripIndex,
                       std::string& command) override;

    // IClipableEntity
    void onClipChildren(View& view, QPainter& painter) override;

protected:
    RESULT onSet(const std::string& name, const Variable& value,
                 PropertyWriteReason reason) override;
    RESULT onGet(const std::string& name, Variable& value,
                 PropertyReadReason reason) const override;
    bool onEdit(View& view, const std::string& name, const Variable& in,
                Variable& out) const override;
    RESULT onCommand(const std::string& name, const std::vector<Variable*>& args) override;
    void onDraw(View& view, QPainter& painter) override;
    int onGetGripPoints(IGripSet& grip) override;
    bool onSetGripPoints(const IGripSet& grip, int index, QPointF& point,
                         GripDragMode mode) override;
    bool onGetBoundRect(QRectF& rect) const override;
    bool onHintTest(View& view, const QPointF& point, double tolerance, bool fill) override;
    bool onSelectByPolygon(View& view, const QPolygonF& polygon) override;
    bool onBasePointChanged(double dx, double dy) override;

private:
    // The class's properties.
    static const PropertyTable<DbRText>& properties();

    void fitBoxToDocument();

    AttrPen pen_;
    AttrBrush brush_;
    std::unique_ptr<QTextDocument> document_;
    QRectF box_;
};

}  // namespace kx
