#pragma once
// A pipe with animated flow.

#include <QBrush>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/entity/entity.h"
#include "kx/entity/supportpainterpath.h"
#include "kx/timer/animateframelistener.h"
#include "kx/value/attributes.h"
#include "libpxlent/entities/paintcache.h"

namespace kx {

template <class Owner>
class PropertyTable;

// A pipe along a chain of nodes, each with its own width, shaded across its width so that it
// looks round, with optional bulging end caps. An optional dashed ant line along its centre
// shows flow by moving its dashes on animation frames.
class KIV_API DbPipeLine : public DbEntity,
                           public ISupportPainterPath,
                           public IAnimateFrameListener {
public:
    // One piece of the body between two consecutive nodes.
    struct Segment {
        QPolygonF polygon;
        QBrush brush;
    };
    // A cap at an end of the pipe: the chord of an arc, angles in sixteenths of a degree.
    struct Cap {
        QRectF rect;
        double startAngle = 0;
        double spanAngle = 0;
    };

    DbPipeLine(ClassDefine* classDefine, IObjectContainer* container);
    ~DbPipeLine() override;
    // Takes over the properties and flow state; the body is rebuilt on next use and the copy is
    // not registered for animation frames.
    DbPipeLine& operator=(const DbPipeLine& other);

    // The class-definition text.
    static const char* definitionText();

    // Drops both caps and all segments and empties the nodes and the widths.
    void clear();

    const QPolygonF& nodes() const { return nodes_; }
    const std::vector<double>& widths() const { return widths_; }
    double defaultWidth() const { return defaultWidth_; }
    int interval() const { return interval_; }
    const QPen& antPen() const { return antPen_; }
    bool antVisible() const { return antVisible_; }
    bool antStopped() const { return antStopped_; }
    // The body, brought up to date.
    const std::vector<std::unique_ptr<Segment>>& segments();
    const Cap* startCap() const { return startCap_.get(); }
    const Cap* endCap() const { return endCap_.get(); }

    bool onGetPainterPath(QPainterPath& path) override;
    bool onStart() override;
    void onAnimateFrame(uint32_t now) override;

    // Adds "DbPipe::add" (away from grips) or "DbPipe::remove" and "DbPipe::width" (on a grip)
    // above the entity's entries, shows the menu and carries out the chosen node command.
    bool onContextMenu(View& view, ContextMenuEntries& menu, const QPointF& point, int gripIndex,
                       std::string& command) override;
    // The node commands of the menu, each one undoable action; false when nothing was done.
    bool runNodeCommand(View& view, const QPointF& point, int gripIndex,
                        const std::string& command);

protected:
    RESULT onSet(const std::string& name, const Variable& value,
                 PropertyWriteReason reason) override;
    RESULT onGet(const std::string& name, Variable& value,
                 PropertyReadReason reason) const override;
    RESULT onCommand(const std::string& name, const std::vector<Variable*>& args) override;
    bool onTransfrom(const QTransform& transform) override;
    void onDraw(View& view, QPainter& painter) override;
    int onGetGripPoints(IGripSet& grip) override;
    bool onSetGripPoints(const IGripSet& grip, int index, QPointF& point,
                         GripDragMode mode) override;
    bool onGetBoundRect(QRectF& rect) const override;
    bool onHintTest(View& view, const QPointF& point, double tolerance, bool fill) override;
    bool onSelectByPolygon(View& view, const QPolygonF& polygon) override;

private:
    // The class's properties.
    static const PropertyTable<DbPipeLine>& properties();

    // Marks the body for rebuilding before its next use.
    void markRebuild() const;
    // Rebuilds the body when marked.
    void update() const;
    void rebuild() const;
    // The segments, the caps and their outline, without the flow.
    void drawBody(QPainter& painter) const;
    // Takes the box and the area of the segments and caps, once a rebuild made them.
    void measureShapes() const;
    // What the body covers with its outline; empty when the outline's reach is not known in
    // the entity's units, or for a sparse body.
    QRectF bodyArea() const;
    // Drops widths that a node list of another length made stale.
    void settleWidths() const;
    // The cap between the two wall points at an end; null when there is none.
    static std::unique_ptr<Cap> makeCap(const QPointF& p1, const QPointF& p2, int rate);
    QBrush segmentBrush(double firstWidth, double secondWidth, const QPointF& from,
                        const QPointF& to) const;
    void setInterval(long long value);
    // Starts the flow when the ant pen has a pattern to move and an interval is set.
    void startFlowIfPossible();

    AttrColor dark_{100, 100, 100, 255};
    AttrColor light_{250, 250, 250, 255};
    AttrColor face_{192, 192, 192, 255};
    double defaultWidth_ = 10.0;
    uint8_t facewidth_ = 0;
    uint8_t offset_ = 50;
    uint8_t startRadiusRate_ = 0;
    uint8_t endRadiusRate_ = 0;
    AttrPen pen_;
    int16_t interval_ = 0;
    uint32_t nextStep_ = 0;
    AttrPen antPen_;
    AttrPen savedAntPen_;
    bool antStopped_ = false;
    bool antVisible_ = true;
    // Set by onStart: the first frame steps at once.
    bool stepNow_ = false;
    mutable QPolygonF nodes_;
    mutable std::vector<double> widths_;
    // The nodes were replaced by a list of another length: the widths are dropped at the next
    // rebuild unless they were written since or fit the new nodes.
    mutable bool widthsStale_ = false;
    mutable std::vector<std::unique_ptr<Segment>> segments_;
    mutable std::unique_ptr<Cap> startCap_;
    mutable std::unique_ptr<Cap> endCap_;
    // The segments' and caps' bounding box and their own area, as the last rebuild made them.
    mutable QRectF shapesBox_;
    mutable double shapesInk_ = 0;
    // The body (segments, caps and their outline), which the flow never moves, as a picture on
    // raster devices; dropped when the body is rebuilt or its outline changes.
    mutable RasterLayer bodyPicture_;
};

}  // namespace kx
