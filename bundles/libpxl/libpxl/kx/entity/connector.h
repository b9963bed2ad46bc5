#pragma once
// The connector entity: a line between two plugs that follow anchor slots of other entities.

#include <QPainterPath>
#include <QPen>
#include <cstdint>
#include <string>

#include "kivcommon/api.h"
#include "kx/entity/connectoranchor.h"
#include "kx/entity/entity.h"
#include "kx/entity/supportpainterpath.h"
#include "kx/timer/animateframelistener.h"
#include "kx/value/attributes.h"

namespace kx {

// A straight, right-angled, S-curved or user-edited line between two ends; its dashes can flow.
class KIV_API DbConnector : public DbEntity,
                            public ISupportPainterPath,
                            public IAnimateFrameListener,
                            public IAnchorPlugProvider {
public:
    // Routing styles.
    enum Style : int { Line2P = 0, Polyline2P = 1, Curve2P = 2, Polyline = 3, Curve = 4 };

    DbConnector(ClassDefine* classDefine, IObjectContainer* container);
    ~DbConnector() override;

    // The factory of the built-in class "conn".
    static DbObject* create(ClassDefine* classDefine, IObjectContainer* container);

    void importFrom(const QPen& pen, const QPainterPath& path);
    const QPainterPath& path() const { return path_; }
    const QPen& pen() const { return pen_; }
    const QPen* strokePen() const override { return &pen(); }
    int style() const { return style_; }
    int interval() const { return interval_; }
    int speed() const { return speed_; }

    // Brings the path up to date with the plugs and the style.
    void updateEntity();

    bool onGetPainterPath(QPainterPath& path) override;

    bool onStart() override;
    void onStop() override {}
    void onAnimateFrame(uint32_t now) override;

    int anchorPlugCount() const override { return 2; }
    AnchorPlug& anchorPlugAt(int index) override { return index == 0 ? start_ : end_; }
    bool onMoveAnchorPlugTo(int, const QPointF&) override { return false; }
    bool onMoveAnchorPlugTo(int, DbEntity*, int) override { return false; }

    // The commands of the connector's context menu after it was shown: "DbConnector::add" at the
    // point (gripIndex < 0) and "DbConnector::remove" on the grip's element. Each change is one
    // undoable action on the view's model; false when nothing was done.
    bool runNodeCommand(View& view, const QPointF& point, int gripIndex,
                        const std::string& command);
    // Adds the node entry above the entity's, shows the menu and runs the chosen node command;
    // on a grip only for the edited styles.
    bool onContextMenu(View& view, ContextMenuEntries& menu, const QPointF& point, int gripIndex,
                       std::string& command) override;
    // Whether "DbConnector::remove" applies to the element.
    bool canRemoveNode(int element) const;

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
    void updateLine();
    void updatePolyline();
    void updateCurve();
    // Steps 1 and 2 of every update; true when the path must be rebuilt.
    bool prepareUpdate(bool curve);
    void setInterval(long long value);
    void markRegen();
    // Attaches the plug to a slot of the entity under the grip near the point, else frees it.
    void dropPlug(View& view, AnchorPlug& plug, const QPointF& point);
    // Replaces the path in an undoable action recording names.
    void replacePath(View& view, const std::string& name, const char* names,
                     const QPainterPath& path, int style);

    AttrPen pen_;
    int16_t interval_ = 0;
    int16_t speed_ = 1;
    uint32_t nextFrame_ = 0;
    // Set by onStart: the first frame steps at once.
    bool stepNow_ = false;
    AnchorPlug start_;
    AnchorPlug end_{QPointF(50, 0), AnchorPlug::MaskBase};
    int32_t style_ = Polyline2P;
    QPainterPath path_;
};

// Registers the built-in class "conn"; called once while the registry fills.
void registerConnectorClass();

}  // namespace kx
