// Commands that move entities, change the view (zoom, origin, page), give a set its mask, run the
// option and class dialogs on the parameter data, and pick the path and objects of an animation.

#include <QPainterPath>
#include <cmath>
#include <string>
#include <vector>

#include "kx/base/encoding.h"
#include "kx/base/text.h"
#include "kx/entity/entity.h"
#include "kx/entity/set.h"
#include "kx/entity/supportpainterpath.h"
#include "kx/model/model.h"
#include "kx/object/dbobject.h"
#include "kx/view/uiview.h"
#include "kx/view/viewdrawable.h"
#include "libpxlent/commands/commandframe.h"
#include "libpxlent/commands/commands.h"
#include "libpxlent/dialogs/optiondialog.h"
#include "libpxlent/dialogs/selectclass.h"

namespace kx {
namespace commands {

namespace {

const wchar_t* const kWrongEntity = L"错误的实体类型！重新选择，右键取消命令";

// The model of a view taken before a wait, or null once that view has gone.
Model* liveModel(View* view, Model* model) {
    return view && View::isAlive(view) && &view->model() == model ? model : nullptr;
}

// Entities die with their drawing: one still alive means the drawing is.
bool anyAlive(const std::vector<DbObjectReader>& objects) {
    for (const DbObjectReader& reader : objects)
        if (reader.object()) return true;
    return false;
}

}  // namespace

CommandResult move(Command& command) {
    if (!isCommandModeAllowed(command)) return CommandFailed;
    std::vector<DbObjectReader> selection;
    if (command.getSelection(L"选择实体:", Data::none(), selection) != InputOk)
        return CommandFailed;
    QPointF base;
    if (waitPoint(command, nullptr, nullptr, L"输入基准点:", base) != InputOk) return CommandFailed;

    View* const view = &command.view();
    Model* const model = &view->model();
    InputResult answer = InputNone;
    {
        ViewDrawable_Entity preview(ViewDrawable_Entity::Move);
        preview.setStart(base);
        model->beginAction(command.actionName());
        for (const DbObjectReader& reader : selection) {
            DbEntity* entity = reader.entity();
            if (!entity) continue;
            // The state before the move; the action compares it when it is closed.
            model->appendModifyObjectAction(entity);
            preview.append(entity);
        }
        QPointF target = base;
        std::string key;
        answer = waitPoint(command, &preview, &base, L"拖动到指定位置:", target, &key);
        if (answer == InputOk) {
            preview.onPointMoved(target);
        } else if (answer != InputNone) {
            preview.cancel();
        }
        // Leaving the block drops the preview, which leaves the entities at their new place.
    }
    Model* const alive = liveModel(view, model);
    const bool kept = answer == InputOk || answer == InputNone;
    // False also when the drawing refused the action and took the move back.
    bool recorded = false;
    if (alive) {
        recorded = alive->endAction(kept);
    } else if (anyAlive(selection)) {
        // The view closed but its drawing stays open: the action is dropped there, not left open.
        model->endAction(false);
    }
    return recorded ? CommandDone : CommandFailed;
}

CommandResult zoomWindow(Command& command) {
    QPointF a;
    QPointF b;
    if (waitCorners(command, L"输入第一个点:", L"指定区域的另一个点:", a, b) != InputOk)
        return CommandFailed;
    command.view().zoomWindow(cornerRect(a, b), 1.0);
    return CommandDone;
}

CommandResult viewOffset(Command& command) {
    const QPointF origin(0, 0);
    QPointF point;
    if (waitPoint(command, nullptr, &origin, L"指定新的原点位置:", point) != InputOk)
        return CommandFailed;
    if (std::abs(point.x()) <= 1e-12 && std::abs(point.y()) <= 1e-12) return CommandFailed;
    command.view().setOffset(point);
    return CommandDone;
}

CommandResult setPage(Command& command) {
    QPointF a;
    QPointF b;
    if (waitCorners(command, L"输入起始点:", L"输入对角点:", a, b) != InputOk) return CommandFailed;
    const QRectF page = cornerRect(a, b);
    if (page.width() <= 1 || page.height() <= 1) return CommandFailed;
    command.view().setPageSize(page.width(), page.height());
    return CommandDone;
}

CommandResult setMask(Command& command) {
    if (!isCommandModeAllowed(command)) return CommandFailed;
    DbObjectReader set;
    for (;;) {
        if (command.getEntity(L"选择要添加遮罩的实体块", set) != InputOk) return CommandFailed;
        if (dynamic_cast<DbSet*>(set.object())) break;
        command.print(kWrongEntity);
    }
    DbObjectReader mask;
    for (;;) {
        if (command.getEntity(L"选择遮罩实体", mask) != InputOk) return CommandFailed;
        if (dynamic_cast<IClipableEntity*>(mask.object())) break;
    }
    // The set may have gone while the mask was picked.
    auto* target = dynamic_cast<DbSet*>(set.object());
    if (!target) return CommandFailed;
    return target->setMaskEntity(mask.entity()) ? CommandDone : CommandFailed;
}

CommandResult option(Command& command) {
    OptionDialog dialog(nullptr);
    dialog.setData(command.userData());
    dialog.setModal(true);
    if (dialog.exec() != 1) return CommandFailed;
    dialog.copyDataTo(command.userData());
    return CommandDone;
}

CommandResult selectClass(Command& command) {
    SelectClass dialog(nullptr);
    dialog.setModal(true);
    if (dialog.exec() != 1) return CommandFailed;
    command.userData().setKeyword(dialog.className());
    return CommandDone;
}

CommandResult selectAnimationCurve(Command& command) {
    for (;;) {
        DbObjectReader picked;
        if (command.getEntity(L"选择动画路径", picked) != InputOk) return CommandFailed;
        DbObject* object = picked.object();
        if (object && dynamic_cast<ISupportPainterPath*>(object)) {
            command.userData().setValue("entity", object->generateId());
            return CommandDone;
        }
        command.print(kWrongEntity);
    }
}

CommandResult selectAnimationObjects(Command& command) {
    const Data filter;
    for (;;) {
        std::vector<DbObjectReader> selection;
        std::string key;
        if (command.getSelection(L"选择动画对象", filter, selection, &key) != InputOk)
            return CommandFailed;
        std::string ids;
        bool any = false;
        for (const DbObjectReader& reader : selection) {
            DbObject* object = reader.object();
            if (!object) continue;
            const std::string& id = object->generateId();
            ids += any ? formatString(",%s", id.c_str()) : formatString("%s", id.c_str());
            any = true;
        }
        if (any) {
            command.userData().setValue("entities", ids);
            return CommandDone;
        }
        command.print(L"未选择动画实体！重新选择，右键取消命令");
    }
}

}  // namespace commands
}  // namespace kx
