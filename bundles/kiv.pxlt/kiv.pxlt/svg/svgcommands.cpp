/*
 * Runs the two SVG commands, which share the choice and loading of the file and part ways at the
 * target. The import paints into a new set, lets the user place it and records its creation in the
 * model's action history. The conversion paints without a set and writes the resulting tree to a
 * file. Cancelling a dialog or the placing ends the command as failed.
 */
#include "kiv.pxlt/platform/qtwidgetheaders.h"

#include "kiv.pxlt/svg/svgcommands.h"

#include <QFileInfo>
#include <QSvgRenderer>
#include <memory>
#include <string>
#include <vector>

#include "kiv.pxlt/support/editordialogs.h"
#include "kiv.pxlt/svg/svg2pxlgenerator.h"
#include "kiv.pxlt/svg/svgtexts.h"
#include "kx/base/encoding.h"
#include "kx/edit/command.h"
#include "kx/entity/set.h"
#include "kx/file/pxlfile.h"
#include "kx/init.h"
#include "kx/model/actionhistory.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/view/uiview.h"
#include "kx/view/viewdrawable.h"

namespace kiv::pxlt {

namespace {

// Asks for the SVG file, remembers its folder and loads it with its texts apart; false when none
// was chosen or it does not load.
bool chooseSvgFile(QSvgRenderer& renderer, std::vector<SvgText>& texts) {
    std::string folder;
    kx::config().at("import").at("svg").getValue("folder", folder);
    const std::wstring file =
        editorDialogs().openFile(L"选择SVG文件", kx::toWString(folder), L"SVG Files(*.svg)");
    if (file.empty()) return false;
    const QString path = QString::fromStdWString(file);
    // Stored before the file is loaded, so the folder is remembered even when the picture turns
    // out to be unreadable. A cancelled dialog leaves the old folder.
    kx::config().get("import").get("svg").setValue(
        "folder", kx::toString(QFileInfo(path).path().toStdWString()), true);
    kx::saveConfig();
    return loadSvgForImport(path, renderer, texts);
}

}  // namespace

void registerSvgCommands() {
    kx::Command::reg("import_svg", importSvgCommand, L"导入SVG");
    kx::Command::reg("convert_svg", convertSvgCommand, L"转换SVG");
}

kx::CommandResult importSvgCommand(kx::Command& command) {
    QSvgRenderer renderer;
    std::vector<SvgText> texts;
    if (!chooseSvgFile(renderer, texts)) return kx::CommandFailed;
    // Owns the set until the command has appended it, so each failing return before that deletes
    // the set with all its members.
    std::unique_ptr<kx::DbObject> made(kx::createObject("set", nullptr));
    auto* set = dynamic_cast<kx::DbSet*>(made.get());
    if (set == nullptr) return kx::CommandFailed;
    {
        Svg2PxlGenerator generator;
        generator.setTargetSet(set);
        renderSvgForImport(renderer, texts, generator);
    }
    // Kept as pointers to compare with after getPoint(), since the view may be closed or show
    // another model while the user picks a point.
    kx::View* const view = &command.view();
    kx::Model* const model = &view->model();
    const QPointF origin(0, 0);
    QPointF point;
    kx::InputResult answer = kx::InputNone;
    {
        kx::ViewDrawable_Entity preview(kx::ViewDrawable_Entity::Move);
        preview.setStart(origin);
        set->regen();
        // The centre of the picture follows the pointer.
        const QPointF centre = set->boundRect().center();
        // Puts the centre of the picture on the origin, so that the picked point can later serve
        // directly as the offset. A picture from (0,0) to (200,100) moves by (-100,-50); picking
        // (300,300) then places it from (200,250) to (400,350).
        set->offset(-centre.x(), -centre.y());
        preview.append(set);
        command.setViewDrawable(&preview);
        answer = command.getPoint(&origin, L"插入到指定位置:", point);
        // Moving a set through the preview moves only its base: its members are moved below.
        preview.cancel();
    }
    // The order matters: the view may be asked for its model only once it is known to be alive.
    if (answer != kx::InputOk || !kx::View::isAlive(view) || &view->model() != model)
        return kx::CommandFailed;
    set->offset(point.x(), point.y());
    set->regen();
    if (!command.appendObject(set)) return kx::CommandFailed;
    // Given up only after appendObject() has succeeded; released earlier, the set would leak on
    // failure.
    made.release();
    // The action takes in the set in its final place and with its members, so this comes after the
    // offset and the append.
    kx::Action& action = model->beginAction(command.actionName());
    action.appendCreateObject(set);
    model->endAction(true);
    return kx::CommandDone;
}

kx::CommandResult convertSvgCommand(kx::Command&) {
    QSvgRenderer renderer;
    std::vector<SvgText> texts;
    if (!chooseSvgFile(renderer, texts)) return kx::CommandFailed;
    Svg2PxlGenerator generator;
    // No target set is given, so the entities gather in content(), which is written below. Nothing
    // is written when the user cancels the save dialog.
    renderSvgForImport(renderer, texts, generator);
    const std::wstring name =
        editorDialogs().saveFile(L"选择输出的PXL文件", L".", L"PXL Files(*.pxl)");
    if (name.empty()) return kx::CommandFailed;
    return kx::writePxlFile(name, generator.content(), kx::PXL_TEXT) ? kx::CommandDone
                                                                     : kx::CommandFailed;
}

}  // namespace kiv::pxlt
