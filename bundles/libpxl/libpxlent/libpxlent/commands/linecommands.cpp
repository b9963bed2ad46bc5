// Strokes drawn point by point: lines, chains of lines, polylines, smooth curves and pipes.

#include <QBrush>
#include <QMessageBox>
#include <QPainterPath>
#include <QPen>
#include <QString>
#include <cmath>

#include "kx/entity/curve.h"
#include "kx/entity/entity.h"
#include "kx/value/themecolor.h"
#include "kx/view/uiview.h"
#include "kx/view/viewdrawable.h"
#include "libpxlent/commands/commandframe.h"
#include "libpxlent/commands/commands.h"
#include "libpxlent/commands/linecommands.h"

namespace kx {
namespace commands {

namespace {

// The width last accepted by "pipe", offered by the next run.
double rememberedPipeWidth = 16.0;

// A "line" from `from` to `to`, appended and recorded in the action; false when none was added.
bool addLine(Command& command, CommandAction& action, const QPointF& from, const QPointF& to) {
    // release() gives the finished entity up to the action, so the local holder no longer has it
    // when the function returns.
    NewEntity line(command, "line");
    if (!line) return false;
    line.set("start", from);
    line.set("end", to);
    return action.append(line.release());
}

// Imports the path into a new "curve" entity with the pen and no brush, then commits it.
CommandResult commitCurve(Command& command, const QPen& pen, const QPainterPath& path) {
    NewEntity entity(command, "curve");
    // The cast gives null for a null pointer as well as for an entity of another class, so one
    // test covers both before anything is imported.
    auto* curve = dynamic_cast<DbCurve*>(entity.get());
    if (!curve) return CommandFailed;
    curve->importFrom(pen, QBrush(Qt::NoBrush), path);
    return entity.commit();
}

// QPainterPath stores a cubic as one CurveToElement followed by two CurveToDataElement entries, so
// a path whose last piece is a curve ends on the data type. A moveTo plus one cubicTo makes four
// elements, and index 3 is the one tested. An empty path gives false without an element being
// read.
bool endsWithCubic(const QPainterPath& path) {
    const int count = path.elementCount();
    return count > 0 && path.elementAt(count - 1).type == QPainterPath::CurveToDataElement;
}

}  // namespace

double pipeWidth() {
    return rememberedPipeWidth;
}

// Stores the value as given; the lower bound is tested in pipe(), after its prompt.
void setPipeWidth(double width) {
    rememberedPipeWidth = width;
}

// Both points are collected before the entity is created, so a cancelled wait has nothing to take
// back.
CommandResult line(Command& command) {
    if (!isCommandModeAllowed(command)) return CommandFailed;
    QPointF a;
    QPointF b;
    if (waitPoint(command, nullptr, nullptr, L"输入第一个点:", a) != InputOk) return CommandFailed;
    if (waitPoint(command, nullptr, &a, L"输入第二个点:", b) != InputOk) return CommandFailed;
    NewEntity entity(command, "line");
    if (!entity) return CommandFailed;
    entity.set("start", a);
    entity.set("end", b);
    return entity.commit();
}

// Each accepted point adds a separate "line" from the previous one. Points P0, P1, P2 and then "c"
// give P0-P1, P1-P2 and P2-P0, three entities recorded in one action.
CommandResult lines(Command& command) {
    if (!isCommandModeAllowed(command)) return CommandFailed;
    QPointF first;
    if (waitPoint(command, nullptr, nullptr, L"输入第一个点:", first) != InputOk)
        return CommandFailed;

    // Every segment goes into one action; the action ends on every way out.
    CommandAction action(command);
    QPointF last = first;
    std::string key;
    for (;;) {
        // The closing option is named once two segments exist; with a single one, the way back
        // would only retrace it.
        const wchar_t* prompt =
            action.count() > 1 ? L"输入下一个点[闭合/显示对话框]:" : L"输入下一个点:";
        QPointF point;
        const InputResult result = waitPointOrKey(command, &last, prompt, point, {"c", "a"}, key);
        if (result == InputOk) {
            addLine(command, action, last, point);
            last = point;
            continue;
        }
        if (result == InputKeyword && isKey(key, "a")) {
            QMessageBox::about(command.view().widget(), QString::fromStdWString(L"测试"),
                               QString::fromStdWString(L"测试对话框\n关闭后继续执行命令"));
            // The message box runs its own event loop, in which the view can be closed, so the
            // view is tested before the next wait uses it. Breaking out here skips finish().
            if (!command.view().isValid()) break;
            continue;
        }
        if (result == InputKeyword && isKey(key, "c")) addLine(command, action, last, first);
        // Aborted: the command may be gone; the action ends without it.
        if (result != InputAborted) action.finish();
        break;
    }
    // Success is measured by what was appended: a first point with no segment after it counts as a
    // failed command.
    return action.count() > 0 ? CommandDone : CommandFailed;
}

// One entity grows by a point per round and is committed only after the loop. P0, P1, P2 and then
// "c" add P0, P1, P2, P0 and leave count at 3.
CommandResult pline(Command& command) {
    if (!isCommandModeAllowed(command)) return CommandFailed;
    QPointF first;
    if (waitPoint(command, nullptr, nullptr, L"输入第一个点:", first) != InputOk)
        return CommandFailed;
    NewEntity entity(command, "pline");
    if (!entity) return CommandFailed;
    // Declared after the entity, so it is destroyed first and never outlives the entity it points
    // to.
    ViewDrawable_EntityGrip preview(command.view(), entity.get());
    preview.setStart(first);
    entity.set("pen", KxPen());
    entity.callWithPoint("add", first);

    QPointF last = first;
    // Counts segments, not points: the first point is already in the entity while this is still 0.
    int count = 0;
    std::string key;
    // From the second segment on the preview shows the polyline so far.
    const auto polylinePreview = [&]() -> IViewDrawable* {
        if (count == 0) return nullptr;
        // Bound again on each call, because the end of a wait unbinds the preview.
        preview.setEntity(entity.get(), nullptr);
        return &preview;
    };
    for (;;) {
        const wchar_t* prompt = count > 1 ? L"输入下一个点[闭合]:" : L"输入下一个点:";
        QPointF point;
        const InputResult result =
            waitPointOrKey(command, &last, prompt, point, {"c"}, key, polylinePreview);
        if (result == InputAborted) return CommandFailed;
        if (result == InputOk) {
            entity.callWithPoint("add", point);
            last = point;
            ++count;
            continue;
        }
        // "c" is the only key passed to the wait, so a keyword answer needs no further check.
        if (result == InputKeyword) {
            // Closed: the outline ends on its first point.
            entity.callWithPoint("add", first);
            ++count;
        }
        break;
    }
    if (count == 0) return CommandFailed;
    return entity.commit();
}

CommandResult curve(Command& command) {
    if (!isCommandModeAllowed(command)) return CommandFailed;
    QPointF first;
    if (waitPoint(command, nullptr, nullptr, L"输入第一个点:", first) != InputOk)
        return CommandFailed;
    const QPen pen;
    // The drawable gathers the points and also supplies the final path, so the committed curve has
    // the shape that was previewed.
    ViewDrawable_Curve preview(pen, false);
    preview.setStart(first);

    QPointF last = first;
    int count = 0;
    bool closed = false;
    std::string key;
    for (;;) {
        const wchar_t* prompt = count > 1 ? L"输入下一个点[闭合:" : L"输入下一个点:";
        QPointF point;
        const InputResult result = waitPointOrKey(command, &last, prompt, point, {"c"}, key,
                                                  [&]() -> IViewDrawable* { return &preview; });
        if (result == InputAborted) return CommandFailed;
        if (result == InputOk) {
            preview.add(point);
            ++count;
            last = point;
            continue;
        }
        if (result == InputKeyword) {
            closed = true;
            // Lets a "c" given right after the first point pass the count test below; the element
            // count test then rejects it, as the path holds no segment.
            ++count;
        }
        break;
    }
    if (count == 0) return CommandFailed;

    QPainterPath path = preview.path();
    // Only the first point: nothing to draw.
    if (path.elementCount() <= 1) return CommandFailed;
    // How to close depends on the last piece. A curved end gets the first point as one more curve
    // point, while a straight end is closed by closeSubpath(), which draws a straight line back.
    if (closed) {
        if (endsWithCubic(path)) {
            // The smooth curve returns to the first point.
            preview.add(first);
            path = preview.path();
        } else {
            path.closeSubpath();
        }
    }
    return commitCurve(command, pen, path);
}

CommandResult curve2p(Command& command) {
    if (!isCommandModeAllowed(command)) return CommandFailed;
    QPointF a;
    if (waitPoint(command, nullptr, nullptr, L"输入第一个点:", a) != InputOk) return CommandFailed;
    const QPen pen;
    ViewDrawable_Curve preview(pen, true);
    preview.setStart(a);
    QPointF b;
    std::string key;
    // A keyword answer is not InputOk either, so it ends the command just as a cancelled wait
    // does.
    if (waitPoint(command, &preview, &a, L"输入第二个点:", b, &key) != InputOk)
        return CommandFailed;
    preview.add(b);
    return commitCurve(command, pen, preview.path());
}

CommandResult pipe(Command& command) {
    if (!isCommandModeAllowed(command)) return CommandFailed;
    double width = rememberedPipeWidth;
    // Written as a negation so that NaN is refused too; a width of exactly 1 also fails.
    if (command.getDistance(L"输入管道宽度:", width) != InputOk || !(width > 1))
        return CommandFailed;
    // Remembered before any point is asked for, so a run cancelled later still changes the width
    // offered next time.
    rememberedPipeWidth = width;

    QPointF first;
    if (waitPoint(command, nullptr, nullptr, L"输入第一个点:", first) != InputOk)
        return CommandFailed;
    NewEntity entity(command, "pipe");
    if (!entity) return CommandFailed;
    ViewDrawable_EntityGrip preview(command.view(), entity.get());
    preview.setStart(first);
    // The entity gets a whole number while the remembered width keeps its fraction: 16.9 is stored
    // as 16 and offered again as 16.9. Since the width is above 1, the result is at least 1.
    entity.set("width", static_cast<long long>(std::trunc(width)));
    entity.callWithPoint("add", first);

    QPointF last = first;
    int count = 0;
    for (;;) {
        preview.setEntity(entity.get(), nullptr);
        QPointF point;
        const InputResult result = waitPoint(command, &preview, &last, L"输入下一个点:", point);
        if (result == InputAborted) return CommandFailed;
        // Any other answer than a point ends the pipe and keeps the points so far, whereas an
        // abort above drops the entity uncommitted.
        if (result != InputOk) break;
        entity.callWithPoint("add", point);
        last = point;
        ++count;
    }
    if (count == 0) return CommandFailed;
    return entity.commit();
}

}  // namespace commands
}  // namespace kx
