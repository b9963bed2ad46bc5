#pragma once
// The curve entity: a free-form painter path drawn with a pen and filled with a brush.

#include <QBrush>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <cstdint>
#include <string>

#include "kivcommon/api.h"
#include "kx/entity/entity.h"
#include "kx/entity/set.h"
#include "kx/entity/supportpainterpath.h"
#include "kx/timer/animateframelistener.h"
#include "kx/value/attributes.h"

namespace kx {

// A painter path (moves, lines, cubics, several sub-paths) in the container's coordinates. It
// can clip a set's members, hands its path to connectors, edits its nodes through grips and the
// context menu, and can let the dashes of its outline flow on animation frames.
class KIV_API DbCurve : public DbEntity,
                        public IClipableEntity,
                        public ISupportPainterPath,
                        public IAnimateFrameListener {
public:
    DbCurve(ClassDefine* classDefine, IObjectContainer* container);
    ~DbCurve() override;

    // The factory of the built-in class "curve".
    static DbObject* create(ClassDefine* classDefine, IObjectContainer* container);

    void importFrom(const QPen& pen, const QBrush& brush, const QPainterPath& path);
    const QPainterPath& path() const { return path_; }
    const QPen& pen() const { return pen_; }
    const QPen* strokePen() const override { return &pen(); }
    const QBrush& brush() const { return brush_; }
    int interval() const { return interval_; }
    int speed() const { return speed_; }

    // Node reduction is not done: out is a copy of in, and the result true.
    static bool optimizeNodes(double tolerance, const QPolygonF& in, QPolygonF& out);
    // Changes nothing; false.
    bool optimize(double tolerance);

    void onClipChildren(View& view, QPainter& painter) override;
    bool onGetPainterPath(QPainterPath& path) override;

    bool onStart() override;
    void onStop() override {}
    void onAnimateFrame(uint32_t now) override;

    bool onRequestAlign() override { return true; }

    // The commands of the curve's context menu, after the menu was shown: gripIndex < 0 for
    // "DbCurve::add_line" and "DbCurve::add_curve" at the point, else "DbCurve::remove",
    // "DbCurve::to_line" and "DbCurve::to_curve" on that element. Each change is one undoable
    // action on the view's model; false when nothing was done.
    bool runNodeCommand(View& view, const QPointF& point, int gripIndex,
                        const std::string& command);
    // Adds the node entries (with the grip editor) above the entity's, shows the menu and runs
    // the chosen node command.
    bool onContextMenu(View& view, ContextMenuEntries& menu, const QPointF& point, int gripIndex,
                       std::string& command) override;
    // Which node commands the element allows.
    bool canRemoveNode(int element) const;
    bool isCubicEnd(int element) const;
    bool isLineNode(int element) const;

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
    // Builds the path from (kind, point) entries; incomplete cubics are logged and skipped.
    static QPainterPath pathFromCurve(const Curve& curve);
    // Sets the interval: truncated to 16 bits, |1..99| raised to 100; starts or stops.
    void setInterval(long long value);
    bool filled() const { return brush_->style() != Qt::NoBrush; }
    // Replaces the path in an undoable action of the view's model named name.
    void replacePath(View& view, const std::string& name, const QPainterPath& path);

    AttrPen pen_;
    AttrBrush brush_;
    int16_t interval_ = 0;
    int16_t speed_ = 1;
    uint32_t nextFrame_ = 0;
    // Set by onStart: the first due frame steps at once.
    bool stepNow_ = false;
    QPainterPath path_;
};

// Registers the built-in class "curve"; called once while the registry fills.
void registerCurveClass();

}  // namespace kx
