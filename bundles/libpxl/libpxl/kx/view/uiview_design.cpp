/*
 * Connects a drawing's view to its design tool: page values and guides move between Data trees and
 * page_, and menu commands, property rows and undo steps become changes to page_, the editor or
 * the model. Loading fills page_ from the drawing, later edits change it, and getDesignData writes
 * it back out. The context menu is built from the current state and answers with a command string
 * that runViewMenuCommand matches, so both must spell each command alike. The adapter and the
 * handler are optional and are tested before use.
 */
#include <QPointF>
#include <QTransform>
#include <string>
#include <vector>

#include "kx/base/encoding.h"
#include "kx/base/language.h"
#include "kx/data/data.h"
#include "kx/edit/command.h"
#include "kx/edit/contextmenu.h"
#include "kx/edit/ieditor.h"
#include "kx/edit/propertyeditor.h"
#include "kx/entity/entity.h"
#include "kx/init.h"
#include "kx/model/actionhistory.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/value/themecolor.h"
#include "kx/value/variable.h"
#include "kx/view/ideadapter.h"
#include "kx/view/uiview.h"

namespace kx {

namespace {

// The page values of a drawing and the types they are declared with.
struct PageValue {
    const char* name;
    const char* type;
};
// getDesignData uses this table both to declare the types and to remove the values once the page
// is off. A page value written there but missing here would stay in the tree after the page is
// disabled.
constexpr PageValue kPageValues[] = {
    {"page_size", "size"},    {"page_unit", "string"},   {"page_color", "color"},
    {"page_image", "string"}, {"page_imagemode", "int"},
};

// Codes other than 0 and 1 become "px", and unitOf turns any other text into 2, so a unit of 7 is
// written as px and comes back as 2.
const char* unitText(int unit) {
    switch (unit) {
        case 0:
            return "MM";
        case 1:
            return "Inch";
        default:
            return "px";
    }
}

// The match is exact, including case: "mm" gives 2, and so does empty text.
int unitOf(const std::string& text) {
    if (text == "MM") return 0;
    if (text == "Inch") return 1;
    return 2;
}

// A null editor counts as not editing, so callers may pass editor() unchecked and dereference it
// after a true result.
bool editing(const IEditor* editor) {
    return editor && editor->features() != 0;
}

// Without an editor the list is empty, so the result can go straight to the adapter.
std::vector<DbObjectReader> selectionOf(const IEditor* editor) {
    std::vector<DbObjectReader> list;
    if (editor) editor->getSelection(list, false);
    return list;
}

// Each guide is stored under its index: {10, 25.5} becomes 0 = 10 and 1 = 25.5. An empty list
// returns before the node is requested, so a direction without guides gets no node.
void writeGuides(Data& ruler, const char* keyword, const std::vector<double>& guides) {
    if (guides.empty()) return;
    Data& node = ruler.get(keyword);
    for (size_t i = 0; i < guides.size(); ++i) node.setValue(std::to_string(i), guides[i]);
}

// Appends to guides without clearing them, which is left to the caller. The stored index names are
// ignored, so the order is that of the node's properties. A missing node and an empty one both
// give false.
bool readGuides(const Data& ruler, const char* keyword, std::vector<double>& guides) {
    const Data& node = ruler.const_at(keyword);
    if (!node.isValid()) return false;
    bool any = false;
    for (auto it = node.const_property_begin(); it != node.const_property_end(); ++it) {
        guides.push_back(it->second.toReal());
        any = true;
    }
    return any;
}

// The drawing's property read as a colour: a colour value or an rgba integer.
bool readColour(const DbObject& drawing, const std::string& name, KxColor& out) {
    Variable value;
    if (drawing.get(name, value, PRR_NORMAL) != RES_SUCCESS) return false;
    if (value.get(out)) return true;
    long long rgba = 0;
    if (!value.get(rgba)) return false;
    // The integer form is what getDesignData writes. fromRgba keeps the alpha byte, which the
    // plain QColor constructor from a QRgb would drop.
    out = KxColor(QColor::fromRgba(static_cast<QRgb>(rgba)));
    return true;
}

bool readString(const DbObject& drawing, const std::string& name, std::string& out) {
    Variable value;
    return drawing.get(name, value, PRR_NORMAL) == RES_SUCCESS && value.get(out);
}

// The widget point of a world point, truncated to whole pixels.
QPoint widgetPoint(const View& view, const QPointF& world) {
    const QPointF p = view.worldToScreen(world);
    // The casts cut towards zero: 10.9 becomes 10 and -0.5 becomes 0.
    return QPoint(static_cast<int>(p.x()), static_cast<int>(p.y()));
}

}  // namespace

// ---- design data

bool View::getDesignData(Data& tree) {
    if (!isValid() || !tree.isValid()) return false;
    if (page_.enabled) {
        Data& properties = tree.get("interface").get("properties");
        for (const PageValue& value : kPageValues)
            properties.get(value.name).setValue("type", value.type);
        Data size;
        size.setValue("w", page_.size.width());
        size.setValue("h", page_.size.height());
        tree.setValue("page_size", size);
        tree.setValue("page_unit", unitText(page_.unit));
        // QRgb is unsigned, so widening keeps the value positive: opaque white is stored as
        // 4294967295, not -1. readColour casts it back to 32 bits.
        tree.setValue("page_color", static_cast<long long>(page_.color->rgba()));
        tree.setValue("page_image", toString(page_.imagePath));
        tree.setValue("page_imagemode", static_cast<long long>(page_.imageMode));
    } else {
        Data& properties = tree.at("interface").at("properties");
        for (const PageValue& value : kPageValues) {
            if (properties.isValid()) {
                Data& entry = properties.at(value.name);
                if (entry.isValid()) properties.remove(entry);
            }
            // Runs outside the properties check, so the values are removed even from a tree that
            // has no interface node.
            tree.removeProperty(value.name);
        }
    }
    // The old ruler must go before the new one is written. writeGuides only overwrites by index,
    // so after shrinking from three guides to one, entries 1 and 2 would otherwise survive and be
    // read back.
    Data& design = tree.at("design");
    if (design.isValid()) {
        Data& ruler = design.at("ruler");
        if (ruler.isValid()) design.remove(ruler);
    }
    if (!page_.horizontalGuides.empty() || !page_.verticalGuides.empty()) {
        Data& ruler = tree.get("design").get("ruler");
        writeGuides(ruler, "hori", page_.horizontalGuides);
        writeGuides(ruler, "vert", page_.verticalGuides);
    }
    return true;
}

// Restores the guides only; the page values are read from the drawing in onLoaded. Old guides are
// cleared before the ruler is looked up, so a tree without one leaves the view with no guides and
// returns false. True means that at least one guide was read.
bool View::setDesignData(const Data& tree) {
    if (!isValid()) return false;
    page_.horizontalGuides.clear();
    page_.verticalGuides.clear();
    const Data& ruler = tree.const_at("design").const_at("ruler");
    if (!ruler.isValid()) return false;
    // Both directions are read in their own statements. Joined in a single || expression, the
    // vertical guides would be skipped whenever a horizontal one was found.
    const bool horizontal = readGuides(ruler, "hori", page_.horizontalGuides);
    const bool vertical = readGuides(ruler, "vert", page_.verticalGuides);
    return horizontal || vertical;
}

// Colours are reset and the adapter is told of an empty selection before ok is tested, so both
// happen after a failed load too. The rest of page_ is then filled only on success, and the
// adapter hears the outcome last.
void View::onLoaded(bool ok) {
    if (!isValid()) return;
    backgroundColor_ = QColor(Qt::white);
    page_.color = QColor(Qt::white);
    if (ideAdapter()) {
        ideAdapter()->selectionChanged(this, std::vector<DbObjectReader>());
        ideAdapter()->actionStatusChanged(this, VA_EDITOR);
    }
    if (!ok) {
        if (editor()) editor()->clearSelection();
        if (handler_) handler_->onStatusChanged(VS_LOAD_FAILED);
        if (ideAdapter()) ideAdapter()->onLoaded(false);
        return;
    }
    const BlockRef& drawing = model_->block();
    KxColor colour;
    // Read before page_size is looked at, so a drawing without a page size can still supply a
    // colour. The grid colour below is derived from it and has to come later.
    if (readColour(drawing, "page_color", colour)) page_.color = colour;
    page_.showGrid = true;
    Variable size;
    // A readable page_size is what enables the page; unit and image are looked up only in that
    // case.
    if (drawing.get("page_size", size, PRR_NORMAL) == RES_SUCCESS && size.get(page_.size)) {
        // If the drawing has no page_unit, readString stops before writing to unit, so "MM" stands
        // and unitOf gives 0.
        std::string unit = "MM";
        readString(drawing, "page_unit", unit);
        page_.unit = unitOf(unit);
        page_.enabled = true;
        if (operateMode_ != OM_RUN) backgroundColor_ = QColor(200, 200, 200);
        page_.gridColor = contrastColor(page_.color);
        std::string image;
        if (readString(drawing, "page_image", image)) {
            Variable mode;
            long long imageMode = 0;
            if (drawing.get("page_imagemode", mode, PRR_NORMAL) == RES_SUCCESS) mode.get(imageMode);
            // Any stored mode other than BIM_PAGE is taken as BIM_VIEW, so an unknown integer does
            // not reach setBackground.
            setBackground(toWString(image), imageMode == BIM_PAGE ? BIM_PAGE : BIM_VIEW);
        }
    }
    queue(2);
    onTranslate();
    // The design tool hears of every load, with or without page settings.
    if (ideAdapter()) ideAdapter()->onLoaded(true);
}

// ---- actions

Data& View::clipboard() {
    // One tree serves the whole process, so objects copied in one view can be pasted in another.
    // It is created on first use and never deleted, which keeps it out of static destruction at
    // exit.
    static Data* const tree = new Data();
    return *tree;
}

// Only VA_DELETE passes on a result; the other actions return false whether or not they did
// anything. Undo, redo, delete and the zoom window are held back while a command is current.
bool View::runAction(ViewActionType type, const Variable& argument) {
    if (!isValid()) return false;
    const bool commandRuns = commands_.current() != nullptr;
    switch (type) {
        case VA_UNDO:
            if (!commandRuns) model_->undo();
            break;
        case VA_REDO:
            if (!commandRuns) model_->redo();
            break;
        case VA_DELETE:
            if (commandRuns || !editing(editor())) return false;
            return editor()->deleteSelection(*this);
        case VA_ONE_TO_ONE:
            viewport_.resetScale();
            redraw();
            break;
        case VA_ZOOM_CONTENT: {
            BlockRef& drawing = model_->block();
            if (drawing.isValid()) {
                const QRectF rect = drawing.boundRect(false);
                // QRectF::isValid() needs a width and a height above zero, so an empty drawing, or
                // one whose bounds are perfectly flat, leaves the zoom as it is.
                if (rect.isValid()) zoomWindow(rect, 0.98);
            }
            break;
        }
        case VA_ZOOM_PAGE:
            zoomExtend(true, 0.98);
            break;
        case VA_ZOOM_WINDOW:
            if (!commandRuns) invokeCommand("zoomwindow", false, Data::none());
            break;
        case VA_OPTIONS:
            showOptionDialog();
            break;
        case VA_EDITOR: {
            std::string name;
            if (argument.get(name) && setEditor(name)) redraw();
            break;
        }
        case VA_COPY:
            if (editor() && editor()->copySelection(clipboard(), argument) && ideAdapter())
                queue(6);
            break;
        case VA_PASTE:
            paste();
            break;
        case VA_VISIBLE: {
            bool visible = false;
            // Only a true value is passed on; false, or an argument that does not read as a bool,
            // is ignored.
            if (argument.get(visible) && visible) model_->block().onViewVisibleChanged(true);
            break;
        }
        default:
            break;
    }
    return false;
}

// The return value is itself the enabled state of the action. status is written only for
// VA_EDITOR, so other callers may pass a throwaway Variable.
bool View::getActionStatus(ViewActionType type, Variable& status) {
    if (!isValid()) return false;
    const bool commandRuns = commands_.current() != nullptr;
    switch (type) {
        case VA_UNDO:
            return !commandRuns && model_->actionHistory().undoCount() > 0;
        case VA_REDO:
            return !commandRuns && model_->actionHistory().redoCount() > 0;
        case VA_DELETE:
            return !commandRuns && editing(editor()) && editor()->hasSelection();
        case VA_FULLSCREEN:
        case VA_ZOOM_CONTENT:
        case VA_OPTIONS:
            return true;
        case VA_ONE_TO_ONE:
            // Compares exactly with 1, so the action is available as soon as either axis differs
            // at all.
            return viewport_.ecs().scaleX() != 1 || viewport_.ecs().scaleY() != 1;
        case VA_ZOOM_PAGE:
            return page_.enabled;
        case VA_EDITOR:
            status.set(editor() ? editor()->name() : std::string());
            return true;
        case VA_COPY:
            return editor() && editor()->selectionCount() > 0;
        case VA_PASTE:
            return clipboard().count() > 0;
        default:
            return false;
    }
}

// The action type is ignored, since every action leads to the same queued item that a successful
// copy requests.
void View::actionChanged(ViewActionType) {
    if (isValid() && ideAdapter()) queue(6);
}

// Adds the clipboard objects to the drawing, shifts them, selects them and reports them to the
// adapter. All creations share one action, so a single undo step covers the whole paste.
void View::paste() {
    BlockRef& drawing = model_->block();
    if (!drawing.isValid()) return;
    std::vector<DbObjectReader> pasted;
    if (!static_cast<IObjectContainer&>(drawing).append(clipboard(), pasted)) return;
    // Opened only after append has succeeded, so the early returns above leave no action without
    // its endAction.
    Action& action = model_->beginAction("粘贴");
    // Dividing by the scale turns a screen distance into world units, so the shift looks the same
    // at any zoom: if adjustByDpi(20) is 20 and the scale is 2, d is 10. A scale of 0 uses the
    // undivided distance to avoid dividing by zero.
    const double d = scale() != 0 ? adjustByDpi(20) / scale() : adjustByDpi(20);
    for (const DbObjectReader& reader : pasted) {
        DbEntity* entity = reader.entity();
        // Readers without an entity are neither recorded nor moved, but they stay in the list
        // given to the editor and the adapter.
        if (!entity) continue;
        action.appendCreateObject(entity);
        entity->translate(d, d);
    }
    if (editor()) editor()->setSelection(pasted);
    model_->endAction(true);
    onUpdate();
    if (ideAdapter()) {
        ideAdapter()->objectsChanged(this, pasted);
        ideAdapter()->selectionChanged(this, pasted);
    }
}

// ---- menus and tips

bool View::showContextMenu(const QPointF& world, const std::wstring& title, std::string& command) {
    if (!handler_) return false;
    return handler_->onShowContextMenu(widgetPoint(*this, world), title, command);
}

void View::showTooltip(const QPointF& world, const std::wstring& text) {
    if (!handler_) return;
    // Empty text is still passed on, with the point (0, 0) in place of a converted position.
    handler_->onShowTooltip(text.empty() ? QPoint(0, 0) : widgetPoint(*this, world), text);
}

// Not offered in run mode. An active editor first loses its selection and the adapter is told, so
// the view's commands start with nothing selected. The result is that of the chosen command, or
// false if the menu was dismissed.
bool View::showViewContextMenu(const QPoint& point) {
    if (!isValid() || operateMode_ == OM_RUN) return false;
    if (editing(editor())) {
        editor()->clearSelection();
        if (ideAdapter()) ideAdapter()->selectionChanged(this, std::vector<DbObjectReader>());
    }
    Data menu("menu");
    buildViewContextMenu(menu);
    ContextMenu popup(*this, point);
    std::string command;
    const bool chosen = popup.popup(menu, command);
    // Closed while the menu was open: nothing of the view is touched any more.
    if (!isAlive(this)) return chosen;
    if (!chosen) return false;
    return runViewMenuCommand(command);
}

// Fills menu from the current state. The check marks are a snapshot taken here, while the commands
// in runViewMenuCommand flip the live value.
void View::buildViewContextMenu(Data& menu) {
    Data& show = ContextMenu::addMenu(menu, "显示", nullptr);
    ContextMenu::addCheck(show, "ruler::show", "显示标尺", page_.showRuler);
    ContextMenu::addCheck(show, "ruler::showGrid", "显示网格", page_.showGrid);
    ContextMenu::addCheck(show, "ruler::showRulerLine", "显示标尺参考线", page_.showGuides);
    ContextMenu::addCheck(show, "DesignObject:show", "显示控制对象", model_->showDesignEntity());

    Data& zoom = ContextMenu::addMenu(menu, "缩放", ":sys/icons/zoom.png");
    ContextMenu::addAction(zoom, "zoom::page", "缩放到完整页面", ":sys/icons/fullpagesize.png");
    ContextMenu::addAction(zoom, "zoom::extend", "缩放到全部实体",
                           ":sys/icons/fullpagecontent.png");
    ContextMenu::addAction(zoom, "zoom::in", "放大", nullptr);
    ContextMenu::addAction(zoom, "zoom::out", "缩小", nullptr);
    ContextMenu::addAction(zoom, "zoom::1_1", "1:1", ":sys/icons/originalsize.png");

    Data& snap = ContextMenu::addMenu(menu, "捕捉", ":sys/icons/snap.png");
    ContextMenu::addCheck(snap, "snap::endpoint", "吸附到夹点", snapMode(SNAP_GRIP));
    ContextMenu::addCheck(snap, "snap::griportho", "与自身夹点正交", snapMode(SNAP_GRIP_ORTHO));
    ContextMenu::addCheck(snap, "snap::grid", "吸附到网格", snapMode(SNAP_GRID));
    // Checked only when both bits are set: the subgrid bit without the grid bit shows as off.
    ContextMenu::addCheck(snap, "snap::subgrid", "吸附到子网格",
                          (snapMask() & (SNAP_GRID | SNAP_SUBGRID)) == (SNAP_GRID | SNAP_SUBGRID));

    Data& align = ContextMenu::addMenu(menu, "对齐", ":sys/icons/align.png");
    ContextMenu::addCheck(align, "align::border", "对齐到边框", (dragMode() & SNAP_TO_BORDER) != 0);
    ContextMenu::addCheck(align, "align::centerline", "对齐到中线",
                          (dragMode() & SNAP_TO_CENTERLINE) != 0);
    ContextMenu::addCheck(align, "align::center", "对齐到间隔居中",
                          (dragMode() & SNAP_TO_SPACING_CENTER) != 0);

    Data& settings = ContextMenu::addMenu(menu, "设置", nullptr);
    ContextMenu::addAction(settings, "option::setpage", "设置页面尺寸",
                           ":sys/icons/SetPageSize.png");
    ContextMenu::addAction(settings, "option::offset", "修改原点", nullptr);
    ContextMenu::addCheck(settings, "view::ortho", "正交模式", orthoMode());

    Data& tools = ContextMenu::addMenu(menu, "工具", ":sys/icons/tools.png");
    ContextMenu::addAction(tools, "tool::setmask", "设置实体块遮罩", nullptr);
    // The separator is added together with the entry, so neither appears when the command is not
    // registered.
    if (Command::has("import_svg")) {
        tools.push("sp");
        ContextMenu::addAction(tools, "tool::importsvg", "导入SVG文件", nullptr);
    }
    tools.push("sp");
    ContextMenu::addAction(tools, "tool::intersected", "交集", ":sys/icons/intersection.png");
    ContextMenu::addAction(tools, "tool::united", "并集", ":sys/icons/union.png");
    ContextMenu::addAction(tools, "tool::subtracted", "差集", ":sys/icons/subtraction.png");

    menu.push("sp");
    // Only fills the status parameter; for VA_PASTE the return value alone tells whether the
    // clipboard holds anything.
    Variable none;
    ContextMenu::addAction(menu, "DbObject::paste", "粘贴", nullptr)
        .setValue("enabled", getActionStatus(VA_PASTE, none));

    // Entries are counted before untitled ones are skipped, so a table of two with one title still
    // produces the submenu, holding a single item.
    if (editorTable().count() >= 2) {
        menu.push("sp");
        Data& editors = ContextMenu::addMenu(menu, "编辑模式", nullptr);
        const std::string active = editor() ? editor()->name() : std::string();
        for (int i = 0; i < editorTable().count(); ++i) {
            const Data& entry = editorTable().const_at(i);
            const std::string title = entry.getString("title", std::string());
            if (title.empty()) continue;
            const std::string command = "editor::" + entry.keyword();
            Data& action = ContextMenu::addAction(editors, command.c_str(), title, nullptr);
            action.setValue("checkable", true);
            // Compares the table keyword with the editor's name(), so the mark appears only where
            // the two are spelled the same.
            action.setValue("checked", entry.keyword() == active);
        }
    }
    menu.push("sp");
    ContextMenu::addAction(menu, "view::options", "选项", ":sys/icons/config.png");
}

// Carries out one command string from the menu. Unknown strings return false, and so does
// ruler::show, which leaves early after notifying the handler. Setting changed_ leaves the report
// to the adapter to resetChanged.
bool View::runViewMenuCommand(const std::string& command) {
    const auto toggleSnap = [this](unsigned bit) { setSnapMode(bit, !snapMode(bit)); };
    const auto toggleDrag = [this](unsigned bit) {
        // XOR flips one bit and keeps the others: a mode of 5 with bit 4 becomes 1, and a second
        // toggle restores 5. The cast is needed because the result is an integer, not the enum.
        setDragMode(static_cast<SnapToEntity>(dragMode() ^ bit));
    };
    if (command == "ruler::show") {
        page_.showRuler = !page_.showRuler;
        if (handler_) {
            changed_ = true;
            handler_->onStatusChanged(VS_RULER);
        }
        return false;
    }
    if (command == "ruler::showGrid") {
        page_.showGrid = !page_.showGrid;
        changed_ = true;
    } else if (command == "ruler::showRulerLine") {
        page_.showGuides = !page_.showGuides;
        changed_ = true;
    } else if (command == "DesignObject:show") {
        model_->setShowDesignEntity(!model_->showDesignEntity());
        changed_ = true;
    } else if (command == "zoom::page") {
        zoomExtend(true, 0.98);
    } else if (command == "zoom::extend") {
        zoomExtend(false, 0.98);
    } else if (command == "zoom::in" || command == "zoom::out") {
        // Menu zoom is anchored at the middle of the viewport, not at the point where the menu was
        // opened.
        const QPointF centre(page_.viewportSize.width() / 2.0, page_.viewportSize.height() / 2.0);
        zoom(centre, command == "zoom::in" ? 1.2 : 0.8);
    } else if (command == "zoom::1_1") {
        viewport_.resetScale();
    } else if (command == "view::options") {
        showOptionDialog();
    } else if (command == "view::ortho") {
        setOrthoMode(!orthoMode());
    } else if (command == "option::offset") {
        // The view may be destroyed while the command runs, so the outcome is held in a local and
        // changed_ is written only once isAlive confirms that the view still exists.
        const bool done = runCommand("view_offset", false, Data::none()) == CommandDone;
        if (isAlive(this)) changed_ = done;
    } else if (command == "tool::setmask") {
        runCommand("setmask", false, Data::none());
    } else if (command == "option::setpage") {
        runCommand("setpage", false, Data::none());
    } else if (command == "tool::importsvg") {
        runCommand("import_svg", false, Data::none());
    } else if (command == "DbObject::paste") {
        runAction(VA_PASTE, Variable());
        changed_ = true;
    } else if (command == "tool::intersected") {
        runCommand("intersected", false, Data::none());
    } else if (command == "tool::united") {
        runCommand("united", false, Data::none());
    } else if (command == "tool::subtracted") {
        runCommand("subtracted", false, Data::none());
    } else if (command == "snap::endpoint") {
        toggleSnap(SNAP_GRIP);
    } else if (command == "snap::griportho") {
        toggleSnap(SNAP_GRIP_ORTHO);
    } else if (command == "snap::grid") {
        toggleSnap(SNAP_GRID);
    } else if (command == "snap::subgrid") {
        toggleSnap(SNAP_SUBGRID);
    } else if (command == "align::border") {
        toggleDrag(SNAP_TO_BORDER);
    } else if (command == "align::centerline") {
        toggleDrag(SNAP_TO_CENTERLINE);
    } else if (command == "align::center") {
        toggleDrag(SNAP_TO_SPACING_CENTER);
    } else if (command.compare(0, 8, "editor::") == 0 && command.size() > 8 &&
               editorTable().const_at(command.substr(8)).isValid()) {
        // Eight is the length of "editor::", so "editor::abc" yields "abc". The condition has
        // already ruled out a bare prefix and keywords that are not in the editor table.
        setEditor(command.substr(8));
    } else {
        return false;
    }
    return true;
}

// Passes the current settings to the "option" command and applies what it returns in userData.
// Cancelling changes nothing, because page_ is written only after the command reports CommandDone.
void View::showOptionDialog() {
    if (!isValid()) return;
    Data input;
    Data& display = input.get("display");
    display.setValue("grid", page_.showGrid);
    // The dialog's "ruler" entry carries showGuides, not showRuler, and it is read back the same
    // way below.
    display.setValue("ruler", page_.showGuides);
    Data& snap = input.get("snap");
    for (const char* name : {"grid", "ruler", "grip", "ortho"}) snap.setValue(name, 1);
    Data& page = input.get("page");
    page.setValue("enable", page_.enabled);
    page.setValue("width", page_.size.width());
    page.setValue("height", page_.size.height());
    page.setValue("color", static_cast<long long>(page_.color->rgba()));
    page.setValue("image", toString(page_.imagePath));
    page.setValue("fullscreen", page_.imageMode == BIM_VIEW);

    Command dialog(this, "option", input);
    // The view can be destroyed while the dialog is open, so isAlive must be tested before any
    // member is touched.
    if (dialog.run() != CommandDone || !isAlive(this)) return;
    const Data& result = dialog.userData();
    const Data& shown = result.const_at("display");
    // Each read falls back to the current value, so an entry missing from the result leaves its
    // setting unchanged.
    page_.showGrid = shown.getBool("grid", page_.showGrid);
    page_.showGuides = shown.getBool("ruler", page_.showGuides);
    const Data& chosen = result.const_at("page");
    page_.enabled = chosen.getBool("enable", page_.enabled);
    if (page_.enabled) {
        // All page values are read into locals before the first setter runs, so the fallbacks come
        // from page_ as it was before this change.
        const double width = chosen.getReal("width", page_.size.width());
        const double height = chosen.getReal("height", page_.size.height());
        const QColor colour = QColor::fromRgba(
            static_cast<QRgb>(chosen.getInt("color", static_cast<long long>(page_.color->rgba()))));
        const std::string image = chosen.getString("image", toString(page_.imagePath));
        const bool fullscreen = chosen.getBool("fullscreen", page_.imageMode == BIM_VIEW);
        setPageSize(width, height);
        applyPageColor(colour);
        BlockRef& drawing = model_->block();
        if (drawing.isValid()) {
            // Stored in the drawing as well as in the view, under the names onLoaded reads. The
            // colour goes in as a KxColor, the form readColour tries first.
            drawing.set("page_color", Variable(KxColor(colour)), PWR_NORMAL);
            drawing.set("page_image", Variable(image), PWR_NORMAL);
        }
        setBackground(toWString(image), fullscreen ? BIM_VIEW : BIM_PAGE);
    } else {
        // Enabling the page later through the pageenable row does not set a size, so it starts
        // from this one and not from the earlier page.
        page_.size = QSizeF(1024, 768);
        backgroundColor_ = QColor(Qt::white);
        applyPageColor(QColor(Qt::white));
        setBackground(std::wstring(), BIM_PAGE);
    }
    redraw();
    updateGrid(false);
    if (ideAdapter()) ideAdapter()->objectsChanged(this, std::vector<DbObjectReader>());
}

// ---- property rows

RESULT View::onWriteToPropertyEditor(PropertyEditor& editor) {
    if (!isValid()) return RES_NOT_HANDLED;
    const int objects = editor.objectCount();
    if (objects == 0) {
        editor.append("pageenable", tr("t_view", L"pageenable"), this, L"支持页面", true,
                      Variable(page_.enabled), true, 15, Data::none());
        editor.append("pagesize", tr("t_view", L"pagesize"), this, L"页面", true,
                      Variable(page_.size), true, page_.enabled ? 15 : 5, Data::none());
        return RES_SUCCESS;
    }
    const DbObject* first = editor.objectAt(0).object();
    if (!first) return RES_SUCCESS;
    if (objects == 1) {
        editor.append("objecttype", tr("t_view", L"objecttype"), this, L"选择集", false,
                      Variable(first->className()), false, 5, Data::none());
    } else {
        editor.append("objecttype", tr("t_view", L"objecttype"), this,
                      L"选择集 (" + std::to_wstring(objects) + L")", false, Variable(std::string()),
                      true, 5, Data::none());
    }
    return RES_SUCCESS;
}

// Answers only for the two page rows; "objecttype" was given its value when it was appended and
// returns RES_NOT_HANDLED here.
RESULT View::onPropertyEditor_Get(const PropertyEditor&, const std::string& name,
                                  Variable& value) const {
    if (!isValid()) return RES_NOT_HANDLED;
    if (name == "pageenable") {
        value.set(page_.enabled);
        return RES_SUCCESS;
    }
    if (name == "pagesize") {
        value.set(page_.size);
        return RES_SUCCESS;
    }
    return RES_NOT_HANDLED;
}

// A value is checked completely before page_ is touched, so RES_ERROR means that nothing changed.
RESULT View::onPropertyEditor_Set(const PropertyEditor&, const std::string& name,
                                  const Variable& value) {
    if (!isValid()) return RES_NOT_HANDLED;
    if (name == "pageenable") {
        bool enabled = false;
        // Only a single value of bool type is accepted; an integer 1 is refused instead of being
        // converted.
        if (value.isArray() || value.type() != ParameterTable::TypeBool || !value.get(enabled))
            return RES_ERROR;
        // Setting the value it already has succeeds without queueing or redrawing.
        if (enabled == page_.enabled) return RES_SUCCESS;
        page_.enabled = enabled;
        queue(9);
        redraw();
        return RES_SUCCESS;
    }
    if (name == "pagesize") {
        QSizeF size;
        // Written as !(x > 1) so that NaN is refused too, since every comparison with NaN is
        // false. A width of exactly 1 is refused and 1.5 passes.
        if (value.isArray() || !value.get(size) || !(size.width() > 1) || !(size.height() > 1))
            return RES_ERROR;
        page_.size = size;
        redraw();
        return RES_SUCCESS;
    }
    return RES_NOT_HANDLED;
}

void View::onResetPropertyEditor() {
    if (!isValid()) return;
    propertyEditor().reset();
    queue(9);
}

// ---- undo

void View::onUndo() {
    if (!isValid()) return;
    // The drawing changed under a waiting command: its wait ends.
    Command::abortWaits(this, false);
    if (ideAdapter()) ideAdapter()->actionStatusChanged(this, VA_UNDO);
    afterHistoryStep();
}

void View::onRedo() {
    if (!isValid()) return;
    // The drawing changed under a waiting command: its wait ends.
    Command::abortWaits(this, false);
    if (ideAdapter()) ideAdapter()->actionStatusChanged(this, VA_REDO);
    afterHistoryStep();
}

// Shared tail of undo and redo. The redraw happens even without an active editor; refreshing the
// selection and reporting the objects do not.
void View::afterHistoryStep() {
    redraw();
    if (!editing(editor())) return;
    // Taken before refresh(), which may change the selection. A different count queues 9 and an
    // equal one queues 8, so going from three objects to two takes the first path.
    const int before = editor()->selectionCount();
    editor()->refresh();
    queue(editor()->selectionCount() != before ? 9 : 8);
    if (ideAdapter()) ideAdapter()->objectsChanged(this, selectionOf(editor()));
}

// ---- changes

void View::resetChanged() {
    if (!isValid() || !changed_) return;
    if (ideAdapter()) ideAdapter()->objectsChanged(this, selectionOf(editor()));
    changed_ = false;
}

// Handler and adapter are detached before the selection is cleared, so nothing that this sets off
// can reach them. Later calls on the view then take their null checks and skip the notifications.
void View::close() {
    if (!isValid()) return;
    handler_ = nullptr;
    designer_.adapter_ = nullptr;
    if (editor()) editor()->clearSelection();
}

// ---- design objects

bool View::showDesignObject() const {
    return isValid() && model_->showDesignEntity();
}

// The flag lives in the model, where the menu's "DesignObject:show" flips it too. Setting the
// value it already has skips the redraw.
void View::setShowDesignObject(bool on) {
    if (!isValid() || model_->showDesignEntity() == on) return;
    model_->setShowDesignEntity(on);
    redraw();
}

}  // namespace kx
