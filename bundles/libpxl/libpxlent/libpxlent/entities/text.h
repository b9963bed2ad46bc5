#pragma once
// A single-line text in a box: aligned, optionally stroked as outlines, bindable to live values,
// usable as a set's mask and convertible into a curve.

#include <QFont>
#include <QMatrix>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <cstdint>

#include "kivcommon/api.h"
#include "kx/entity/connectoranchor.h"
#include "kx/entity/ecs.h"
#include "kx/entity/set.h"
#include "kx/entity/supportpainterpath.h"
#include "kx/source/datasubscriber.h"
#include "kx/value/attributes.h"
#include "libpxlent/entities/paintcache.h"

namespace kx {

template <class Owner>
class PropertyTable;

class KIV_API DbText : public DbECSEntity,
                       public IClipableEntity,
                       public IDataSubscriber,
                       public ISupportPainterPath,
                       public IAnchorSlotProvider {
public:
    DbText(ClassDefine* classDefine, IObjectContainer* container);
    ~DbText() override;
    DbText& operator=(const DbText& other);

    // The class-definition text.
    static const char* definitionText();

    // Fills the text from an imported SVG text element; its box follows the text until given a
    // size of its own.
    void importFrom(const QPen& pen, const QFont& font, const QPointF& point, const QString& text);

    const QString& text() const { return text_; }
    // The box as shown: a side of its own, else the text's, so that edits and live values fit.
    QSizeF boxSize() const;
    // Whether both sides of the box are its own (written, resized or dragged); a side that reads
    // 0, as the text command leaves both, follows the text.
    bool hasOwnSize() const;
    // Baseline start of the text as the last paint placed it.
    const QPointF& textOrigin() const { return origin_; }
    // The glyph outline of the text in the container's coordinates.
    QPainterPath glyphPath() const;

    bool size(double& width, double& height) override;
    bool resize(double width, double height) override;
    bool onEvent(EntityEvent event, const QPointF& point) override;
    bool onContextMenu(View& view, ContextMenuEntries& menu, const QPointF& point, int gripIndex,
                       std::string& command) override;

    // IClipableEntity
    void onClipChildren(View& view, QPainter& painter) override;
    // IDataSubscriber
    void onDataInit(const std::string& name, const IDataSource::Field& field) override;
    bool onDataChanged(const std::string& field, const Variable& value, const DateTime& time,
                       char flag, const std::string& format) override;
    bool onDataQuery(const Data& answer) override;
    std::string takenValueProperty() const override { return "text"; }
    // ISupportPainterPath
    bool onGetPainterPath(QPainterPath& path) override;
    // IAnchorSlotProvider
    bool anchorSlotAt(int slot, QPointF& point, bool& horizontal, QRectF* rect) const override;
    int anchorSlotCount() const { return 4; }
    bool onAnchorPlugIn(int, const AnchorPlug&) { return true; }
    bool onAnchorPlugOut(int) { return true; }

protected:
    RESULT onSet(const std::string& name, const Variable& value,
                 PropertyWriteReason reason) override;
    RESULT onGet(const std::string& name, Variable& value,
                 PropertyReadReason reason) const override;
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
    static const PropertyTable<DbText>& properties();

    // Where the text whose bounds are r starts in the box.
    QPointF layout(const QSizeF& box, const QRectF& r) const;
    // The box around a text of that size: its own sides, the text's for the others.
    QSizeF boxAround(const QSizeF& text) const;
    // The glyph path in the entity's own coordinates.
    QPainterPath ownGlyphPath() const;
    bool makeCurve(View& view);
    // A written size or text: the box no longer grows to the font, its anchor stays where it was
    // shown, and the bounds are redone.
    void sizeFixed() {
        growMark_ = false;
        keepAnchor();
        regen();
    }
    // A box that follows the text keeps its centre or right edge, as aligned, where it was: the
    // base moves along the box's own x axis by that share of the change of width.
    void keepAnchor();
    // A live value about to replace the text: unless shown already, the box is anchored where
    // the base puts the text it replaces.
    void anchorBeforeValue();
    // The box that follows the text is shown that wide where the base now puts it.
    void anchorAt(double width);
    // The text's own size; none without a GUI application, whose fonts measure it.
    QSizeF textSize() const;

    AttrPen pen_;
    AttrFont font_;
    bool outline_ = false;
    // The box's own sides; one below 0.01 follows the text.
    QSizeF size_{0, 0};
    // The box of the last paint of a box that follows the text: a change redoes the bounds.
    QSizeF shownSize_{0, 0};
    // The width of a box that follows the text, as shown where the base puts it; below 0 until
    // a paint or an import shows it, and again once a base is written or the box has a width.
    double anchorWidth_ = -1;
    // Where the base was for a box of anchorStartWidth_ with that alignment, and the frame as
    // last placed: a width is kept from there, so a text given back puts the base back exactly.
    QPointF anchorStart_;
    double anchorStartWidth_ = 0;
    uint8_t anchorAlign_ = 0;
    QMatrix anchorFrame_;
    uint8_t alignH_ = 0;
    uint8_t alignV_ = 1;
    QString text_;
    QPointF origin_;
    bool growMark_ = false;
    // Kept between paints: the text's bounds, its shaped glyphs and its outline.
    mutable TextBounds bounds_;
    ShapedText shaped_;
    QPainterPath outlinePath_;
    QPointF outlineOrigin_;
    QString outlineText_;
    QFont outlineFont_;
};

}  // namespace kx
