// Commands that combine the outlines of two picked entities into a new curve entity: the
// intersection, the union and the difference.

#include <QMessageBox>
#include <QPainterPath>
#include <QString>

#include "kx/entity/curve.h"
#include "kx/entity/supportpainterpath.h"
#include "kx/model/model.h"
#include "kx/object/dbobject.h"
#include "kx/value/themecolor.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"
#include "libpxlent/commands/commandframe.h"
#include "libpxlent/commands/commands.h"

namespace kx {
namespace commands {

namespace {

struct BooleanOperation {
    const wchar_t* firstPrompt;
    const wchar_t* secondPrompt;
    QPainterPath (QPainterPath::*combine)(const QPainterPath&) const;
    const wchar_t* emptyMessage;
    const char* actionName;
};

const wchar_t* const kNoOutline = L"实体不支持布尔操作！重新选择，右键取消命令";
const wchar_t* const kSameEntity = L"两次选择了同一个实体！重新选择，右键取消命令";

// The entity's outline; false when it has none or an empty one.
bool outlineOf(DbObject* object, QPainterPath& path) {
    auto* supplier = dynamic_cast<ISupportPainterPath*>(object);
    if (!supplier) return false;
    path = QPainterPath();
    return supplier->onGetPainterPath(path) && path.elementCount() > 0;
}

template <class T>
T readStyle(DbObject* object, const char* name) {
    T style;
    Variable value;
    if (object && object->get(name, value, PRR_NORMAL) == RES_SUCCESS) {
        T read;
        if (value.get(read)) style = read;
    }
    return style;
}

// The first pick (out of the command when it ends without an entity), then the second (back to
// the first when it ends without one), until the result has at least one element.
bool pickTwo(Command& command, const BooleanOperation& operation, DbObjectReader& first,
             DbObjectReader& second, QPainterPath& result) {
    for (;;) {
        QPainterPath firstPath;
        if (command.getEntity(operation.firstPrompt, first) != InputOk) return false;
        if (!outlineOf(first.object(), firstPath)) {
            command.print(kNoOutline);
            continue;
        }
        for (;;) {
            QPainterPath secondPath;
            const InputResult picked = command.getEntity(operation.secondPrompt, second);
            // Aborted: the command may be gone and is not asked again.
            if (picked == InputAborted) return false;
            if (picked != InputOk) break;
            // The first pick may have gone while the second was awaited.
            if (!first.object()) break;
            if (second.object() == first.object()) {
                command.print(kSameEntity);
                continue;
            }
            if (!outlineOf(second.object(), secondPath)) {
                command.print(kNoOutline);
                continue;
            }
            result = (firstPath.*operation.combine)(secondPath);
            if (result.elementCount() > 0) return true;
            command.print(operation.emptyMessage);
        }
    }
}

CommandResult runBoolean(Command& command, const BooleanOperation& operation) {
    if (!isCommandModeAllowed(command)) return CommandFailed;
    DbObjectReader first;
    DbObjectReader second;
    QPainterPath result;
    if (!pickTwo(command, operation, first, second, result)) return CommandFailed;

    NewEntity made(command, "curve");
    auto* curve = dynamic_cast<DbCurve*>(made.get());
    if (!curve) {
        command.print(L"创建Curve实体失败.");
        return CommandFailed;
    }
    const KxPen pen = readStyle<KxPen>(first.object(), "pen");
    const KxBrush brush = readStyle<KxBrush>(first.object(), "brush");
    curve->importFrom(pen.pen(), brush.brush(), result);
    curve->optimize(2);

    // Asked before anything enters the drawing, so that no modal loop runs with an open action.
    const QMessageBox::StandardButton answer =
        QMessageBox::question(command.view().widget(), QString::fromStdWString(L"实体交集"),
                              QString::fromStdWString(L"是否删除两个原实体 ?"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    // The view may have closed while the question was open.
    if (!command.view().isValid()) return CommandFailed;

    Model& model = command.view().model();
    if (!command.appendObject(curve)) return CommandFailed;  // `made` removes the curve
    made.release();
    model.beginAction(operation.actionName);
    model.appendCreateObjectAction(curve);
    if (answer == QMessageBox::Yes) {
        DbObject* sources[] = {first.object(), second.object()};
        for (DbObject* source : sources)
            if (source) model.appendDeleteObjectAction(source);
        for (DbObject* source : sources)
            if (source) source->erase();
    }
    model.endAction(true);
    return CommandDone;
}

}  // namespace

CommandResult intersected(Command& command) {
    static const BooleanOperation operation{
        L"选择交集的实体一", L"选择交集的实体二", &QPainterPath::intersected,
        L"选择的两个实体没有交集！重新选择，右键取消命令", "交集"};
    return runBoolean(command, operation);
}

CommandResult united(Command& command) {
    static const BooleanOperation operation{
        L"选择目标的实体", L"选择要联合的实体", &QPainterPath::united,
        L"选择的两个实体联合失败！重新选择，右键取消命令", "并集"};
    return runBoolean(command, operation);
}

CommandResult subtracted(Command& command) {
    static const BooleanOperation operation{
        L"选择要目标的实体", L"选择要减去的实体", &QPainterPath::subtracted,
        L"选择的两个实体没有相交的部分！重新选择，右键取消命令", "差集"};
    return runBoolean(command, operation);
}

}  // namespace commands
}  // namespace kx
