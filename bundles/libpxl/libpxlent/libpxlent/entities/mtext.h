/*
 * Declares the text box entity, which also offers anchor slots for connectors. The box reaches
 * from (0, 0) to size_ in local coordinates, so no position is stored here. Members that affect
 * the layout are written first and then followed by markRebuild(), and onDraw() calls
 * updateEntity() when it finds the mark set.
 */
#pragma once
// A multi-line text: wrapped text in a framed, filled box with four margins.

#include <QFont>
#include <QPen>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <cstdint>

#include "kivcommon/api.h"
#include "kx/entity/connectoranchor.h"
#include "kx/entity/ecs.h"
#include "kx/value/attributes.h"

namespace kx {

template <class Owner>
class PropertyTable;

class KIV_API DbMText : public DbECSEntity, public IAnchorSlotProvider {
public:
    DbMText(ClassDefine* classDefine, IObjectContainer* container);
    ~DbMText() override;

    // The cast gives the address of the QPen inside the attribute, not of the attribute. The
    // pointer must not be kept longer than this entity.
    const QPen* strokePen() const override { return &static_cast<const QPen&>(pen_); }
    DbMText& operator=(const DbMText& other);

    // The class-definition text.
    static const char* definitionText();

    // Fills the text from an imported SVG text element.
    void importFrom(const QPen& pen, const QFont& font, const QPointF& point, const QString& text);

    const QString& text() const { return text_; }
    // The full box with its margins; textRect() is the part left for the text.
    const QSizeF& boxSize() const { return size_; }

    bool size(double& width, double& height) override;
    // Returns false and changes nothing unless both values are above zero.
    bool resize(double width, double height) override;
    bool onContextMenu(View& view, ContextMenuEntries& menu, const QPointF& point, int gripIndex,
                       std::string& command) override;

    // IAnchorSlotProvider
    bool anchorSlotAt(int slot, QPointF& point, bool& horizontal, QRectF* rect) const override;
    int anchorSlotCount() const { return 4; }
    // Plugs are accepted in both directions without keeping a record of them.
    bool onAnchorPlugIn(int, const AnchorPlug&) { return true; }
    bool onAnchorPlugOut(int) { return true; }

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
    static const PropertyTable<DbMText>& properties();

    // Clears the rebuild mark and regenerates.
    void updateEntity();
    // Only sets a flag, so repeated calls are cheap: three property writes in a row lead to one
    // updateEntity() at the next draw.
    void markRebuild() { setStatus(StatusRegen, true); }
    QRectF textRect() const;

    AttrPen pen_;
    AttrFont font_;
    QString text_;
    // Not set by the constructor, so it starts as Qt's invalid size, -1 by -1.
    QSizeF size_;
    uint8_t alignH_ = 0;
    // This 1, like the 0 of alignH_, is also the default passed to readIntegerUnlessDefault in the
    // property table; change them together.
    uint8_t alignV_ = 1;
    AttrColor tcolor_;
    AttrBrush brush_;
    // Margin writes are clamped to what 16 bits hold, -32768 to 32767.
    int16_t ml_ = 0;
    int16_t mt_ = 0;
    int16_t mr_ = 0;
    int16_t mb_ = 0;
};

}  // namespace kx
