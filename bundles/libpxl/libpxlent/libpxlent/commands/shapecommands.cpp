// Shapes from two or three points: arcs, chords and pies through three points, circles,
// rectangles, and rings whose radii follow the pointer.

#include <QBrush>
#include <QColor>
#include <QLineF>
#include <QPen>

#include "kx/entity/entity.h"
#include "kx/object/dbobject.h"
#include "kx/value/themecolor.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"
#include "kx/view/viewdrawable.h"
#include "libpxlent/commands/commandframe.h"
#include "libpxlent/commands/commands.h"
#include "libpxlent/commands/shapecommands.h"

namespace kx {
namespace commands {

// With start (0,0) and the pointer at (3,4), "r" becomes 5. Both radius callbacks share one
// signature so that the preview can be bound to either.
bool setTorusOuterRadius(DbObject* entity, const QPointF& start, const QPointF& current) {
    const double d = QLineF(start, current).length();
    return setProperty(entity, "r", Variable(d)) == RES_SUCCESS;
}

bool setTorusInnerRadius(DbObject* entity, const QPointF& start, const QPointF& current) {
    if (!entity) return false;
    Variable value;
    double outer = 0;
    // The outer radius is read back from the entity, so "r" must have been set before this
    // callback is used.
    if (entity->get("r", value, PRR_NORMAL) != RES_SUCCESS || !value.get(outer)) return false;
    const double d = QLineF(start, current).length();
    // Equality is allowed. With "r" at 50, a pointer 30 away writes 30; moving on to 60 returns
    // false and leaves "r_in" at 30.
    if (d > outer) return false;
    return setProperty(entity, "r_in", Variable(d)) == RES_SUCCESS;
}

namespace {

// "arc3p", "chord3p" and "pie3p": the half circle over the first two points, then its middle
// grip dragged to the third.
CommandResult threePointArc(Command& command, const char* className) {
    if (!isCommandModeAllowed(command)) return CommandFailed;
    QPointF a;
    QPointF b;
    if (waitPoint(command, nullptr, nullptr, L"输入起始角点:", a) != InputOk) return CommandFailed;
    if (waitPoint(command, nullptr, &a, L"输入终止角点:", b) != InputOk) return CommandFailed;

    NewEntity entity(command, className);
    if (!entity) return CommandFailed;
    const QPointF centre = (a + b) / 2;
    entity.set("center", centre);
    entity.set("radius", QLineF(a, b).length() / 2);
    // The direction from b to a is also that from the centre to a, so the arc starts at a and a
    // span of 180 ends it at b. For a (0,0) and b (100,0) the centre is (50,0), the radius 50 and
    // the start angle 180.
    entity.set("startAngle", QLineF(b, a).angle());
    entity.set("spanAngle", 180.0);

    // Kept outside the block, which destroys the preview before the entity is committed.
    InputResult result = InputNone;
    {
        ViewDrawable_EntityGrip preview(command.view(), entity.get());
        preview.setStart(centre);
        preview.setGripIndex(1);
        QPointF third;
        // The third point itself is not read afterwards; the arc's final shape is what the grip
        // preview left in the entity.
        result = waitPoint(command, &preview, &centre, L"指定圆弧第三点:", third);
    }
    if (result != InputOk) return CommandFailed;
    return entity.commit();
}

// "torus" and "torusarc": centre, then the outer and the inner radius from the pointer.
CommandResult ring(Command& command, const char* className, bool penFirst) {
    if (!isCommandModeAllowed(command)) return CommandFailed;
    QPointF centre;
    if (waitPoint(command, nullptr, nullptr, L"指定圆心点:", centre) != InputOk)
        return CommandFailed;

    NewEntity entity(command, className);
    if (!entity) return CommandFailed;
    ViewDrawable_EntityGrip preview(command.view(), entity.get());
    KxBrush brush;
    brush.setBrush(QBrush(QColor(192, 192, 192, 255), Qt::SolidPattern));
    const KxPen pen;
    // The flag changes only the order in which "pen" and "base" are written; both branches set the
    // same two values.
    if (penFirst) {
        entity.set("pen", pen);
        entity.set("base", centre);
    } else {
        entity.set("base", centre);
        entity.set("pen", pen);
    }
    entity.set("brush", brush);

    QPointF point;
    preview.setStart(centre);
    // The radius is written by the callback while the pointer is followed, which is why the point
    // returned by the wait is not used.
    preview.setEntity(entity.get(), &setTorusOuterRadius);
    if (waitPoint(command, &preview, &centre, L"输入外径:", point) != InputOk) return CommandFailed;
    // The wait's end unbound the preview.
    preview.setEntity(entity.get(), &setTorusInnerRadius);
    // Must come after the outer radius, because the inner callback compares against "r".
    // Cancelling either wait leaves the entity uncommitted.
    if (waitPoint(command, &preview, &centre, L"输入内径:", point) != InputOk) return CommandFailed;
    return entity.commit();
}

}  // namespace

CommandResult torus(Command& command) {
    return ring(command, "torus", true);
}

CommandResult torusArc(Command& command) {
    return ring(command, "tarc", false);
}

CommandResult circle(Command& command) {
    if (!isCommandModeAllowed(command)) return CommandFailed;
    QPointF centre;
    QPointF rim;
    if (waitPoint(command, nullptr, nullptr, L"输入圆心点:", centre) != InputOk)
        return CommandFailed;
    if (waitPoint(command, nullptr, &centre, L"输入圆弧点:", rim) != InputOk) return CommandFailed;
    NewEntity entity(command, "circle");
    if (!entity) return CommandFailed;
    entity.set("base", centre);
    entity.set("radius", QLineF(centre, rim).length());
    return entity.commit();
}

// The three variants differ only in the class name; geometry and prompts come from
// threePointArc().
CommandResult arc3p(Command& command) {
    return threePointArc(command, "arc");
}

CommandResult chord3p(Command& command) {
    return threePointArc(command, "chord");
}

CommandResult pie3p(Command& command) {
    return threePointArc(command, "pie");
}

CommandResult rectangle(Command& command) {
    if (!isCommandModeAllowed(command)) return CommandFailed;
    QPointF first;
    QPointF second;
    if (waitCorners(command, L"输入起始点:", L"输入对角点:", first, second) != InputOk)
        return CommandFailed;
    NewEntity entity(command, "rectangle");
    if (!entity) return CommandFailed;
    // The base is the rectangle's top left corner, not the first point picked, so the entity does
    // not record which corner came first.
    const QRectF rect = cornerRect(first, second);
    entity.set("base", rect.topLeft());
    entity.set("width", rect.width());
    entity.set("height", rect.height());
    return entity.commit();
}

}  // namespace commands
}  // namespace kx
