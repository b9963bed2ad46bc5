/*
 * Edits the gradient fill of a single entity: a press picks a brush handle, a drag moves it, and a
 * press with another button opens a menu for colour stops and interpolation. current_ links these
 * steps: mousePress() and hover() set it, and mouseMove(), buildMenu() and runMenuCommand() work
 * on the handle it names. A drag opens its undo action on the first move and mouseRelease() ends
 * it, while menu commands open and end their own. The menu and the colour dialog run nested event
 * loops, so members may be used after them only once isActive() has confirmed this editor.
 */
#include "kx/edit/filleditor.h"

#include <QColorDialog>
#include <QGradient>
#include <QKeyEvent>
#include <QMatrix>
#include <QPainter>
#include <QTransform>

#include "kx/data/data.h"
#include "kx/edit/contextmenu.h"
#include "kx/entity/entity.h"
#include "kx/init.h"
#include "kx/model/actionhistory.h"
#include "kx/model/model.h"
#include "kx/value/values.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"

namespace kx {

namespace {

const char* const kMoveAction = "移动填充夹点";
const char* const kAddAction = "添加刷子颜色点";
const char* const kCenterAction = "居中刷子控制";
const char* const kSameSpaceAction = "等间距刷子节点";
const char* const kRemoveAction = "删除刷子节点颜色";
const char* const kEditAction = "修改刷子节点颜色";
const char* const kInterpolationAction = "修改刷子插值模式";

const wchar_t* const kColorDialogTitle = L"指定要添加的颜色";

// Handles are hit within one and a half select boxes.
double handleTolerance(const View& view) {
    return view.selectBoxSize() * 1.5;
}

// The gradient of a brush grip, or null.
const QGradient* gradientOf(const GripPoint* grip) {
    if (!grip || !grip->brushRef()) return nullptr;
    return grip->brushRef()->payload().brush().gradient();
}

// Asks for a colour; invalid when the dialog was cancelled.
QColor askColor(View& view, const QColor& initial) {
    return QColorDialog::getColor(initial, view.widget(),
                                  QString::fromStdWString(kColorDialogTitle),
                                  QColorDialog::ShowAlphaChannel);
}

}  // namespace

FillEditor::FillEditor(EditorDefine& definition, View& view)
    : IEditor(definition, view), grips_(view, nullptr) {
    outlinePen_.setWidth(2);
    outlinePen_.setColor(QColor(128, 128, 0, 255));
    // A cosmetic pen ignores the painter's scale, so the outline stays 2 pixels wide at any zoom.
    outlinePen_.setCosmetic(true);
}

FillEditor::~FillEditor() = default;

IEditor* FillEditor::create(EditorDefine& definition, View& view) {
    return new FillEditor(definition, view);
}

QColor& FillEditor::lastColor() {
    static QColor color;
    return color;
}

// ---- selection

void FillEditor::clearSelection() {
    // outline_ is left as it is; draw() and refresh() look at grips_ first, so the old polygon is
    // not painted while no entity is held.
    grips_.reset(nullptr);
    current_.index = -1;
    current_.subIndex = -1;
    view_.onResetPropertyEditor();
}

void FillEditor::take(DbEntity* entity) {
    // Null is accepted and means nothing is edited: setSelection() passes it for an empty list,
    // and rebuildOutline() then leaves the outline empty.
    grips_.reset(entity);
    grips_.update();
    rebuildOutline();
}

void FillEditor::rebuildOutline() {
    outline_.clear();
    DbEntity* entity = grips_.entity();
    if (!entity) return;
    outline_ = entity->topOutline();
}

// Holds one entity at a time, so a new entity replaces the old one instead of joining it. Null
// drops everything and reports whether there was anything to drop. An object that is not an entity
// is just remembered in object_, and the grips stay on the entity edited so far. The result is
// false when the same object is given again.
bool FillEditor::appendToSelection(DbObject* object) {
    if (!object) {
        const bool had = object_.isValid() || grips_.isValid();
        object_ = DbObjectReader();
        grips_.reset(nullptr);
        outline_.clear();
        view_.onResetPropertyEditor();
        return had;
    }
    if (auto* entity = dynamic_cast<DbEntity*>(object)) {
        object_ = DbObjectReader();
        if (grips_.is(entity)) return false;
        take(entity);
        view_.onResetPropertyEditor();
        return true;
    }
    if (object_.is(object)) return false;
    object_ = object;
    return true;
}

bool FillEditor::removeFromSelection(DbObject*) {
    object_ = DbObjectReader();
    grips_.reset(nullptr);
    outline_.clear();
    view_.onResetPropertyEditor();
    return false;
}

// Looks at the first object alone. If that one is not an entity, nothing is edited, even when
// entities follow it in the list.
bool FillEditor::setSelection(const std::vector<DbObjectReader>& objects) {
    clearSelection();
    DbEntity* entity = nullptr;
    if (!objects.empty()) entity = dynamic_cast<DbEntity*>(objects.front().object());
    take(entity);
    return true;
}

void FillEditor::getSelection(std::vector<DbObjectReader>& out, bool) const {
    out.clear();
    if (DbEntity* entity = grips_.entity()) out.emplace_back(entity);
}

int FillEditor::selectionCount() const {
    return grips_.isValid() ? 1 : 0;
}

bool FillEditor::refresh() {
    DbEntity* entity = grips_.entity();
    if (!entity) return false;
    // An entity without a container is no longer part of a drawing, so its grips are dropped
    // instead of being asked again.
    if (entity->container()) {
        grips_.update();
        rebuildOutline();
        return true;
    }
    grips_.clear();
    return false;
}

bool FillEditor::updateGrips() {
    if (!grips_.isValid()) return false;
    grips_.update();
    return true;
}

// ---- drawing

void FillEditor::draw(QPainter& painter) {
    if (!grips_.isValid() || outline_.isEmpty()) return;
    // A scale of 0 would make the division below meaningless, so it counts as 1.
    const double scale = view_.scale() != 0 ? view_.scale() : 1;
    // One DPI-adjusted pixel in drawing units. At scale 4 with adjustByDpi(1) giving 1, w is 0.25
    // and the white line is 0.375 units wide, which is 1.5 pixels on screen.
    const double w = adjustByDpi(1) / scale;
    const bool noBrushGrips = grips_.brushCount() == 0;

    painter.save();
    painter.setBrush(noBrushGrips ? QBrush(QColor(200, 200, 200, 80)) : QBrush());
    QPen white(QColor(255, 255, 255, 255));
    white.setWidthF(w * 1.5);
    painter.setPen(white);
    painter.drawPolygon(outline_);

    painter.setPen(outlinePen_);
    if (noBrushGrips) {
        // The hatching keeps its screen size and direction.
        QBrush hatch(QColor(80, 40, 40, 60), Qt::FDiagPattern);
        hatch.setTransform(painter.transform().inverted());
        painter.setBrush(hatch);
    } else {
        painter.setBrush(Qt::NoBrush);
    }
    painter.drawPolygon(outline_);

    QPen gripPen(gripPenColor_);
    // Width 0 is a cosmetic pen in Qt: one pixel at any zoom.
    gripPen.setWidth(0);
    painter.setPen(gripPen);
    painter.setBrush(gripBrush_);
    grips_.draw(painter, true);
    painter.restore();
}

// ---- mouse

bool FillEditor::mousePress(const QPointF& point, Qt::KeyboardModifiers, bool leftButton,
                            bool& selectionChanged) {
    // Forgetting the previous drag's action makes the first mouseMove() after this press open a
    // new one.
    action_ = nullptr;
    DbEntity* edited = grips_.entity();
    if (edited) current_ = grips_.hintTest(point, handleTolerance(view_), true);

    // Both indices must be set: index names the grip and subIndex the part of it that was hit. A
    // press that misses goes on to choose an entity below.
    if (edited && current_.index >= 0 && current_.subIndex >= 0) {
        if (leftButton) {
            edited->onEvent(EntityEvent(0), point);
            return true;
        }
        Data menu("menu");
        buildMenu(menu);
        const QPointF screen = view_.worldToScreen(point);
        const QPoint at(static_cast<int>(screen.x()), static_cast<int>(screen.y()));
        // The menu loop may close the view or switch its editor; touch nothing of ours then.
        View* view = &view_;
        std::string command;
        const bool chosen = ContextMenu(view_, at).popup(menu, command);
        // view and chosen are locals, so this line works even if the menu loop has destroyed the
        // editor.
        if (!isActive(view, this)) return chosen;
        if (!chosen) return false;
        runMenuCommand(command, point);
        return true;
    }

    // The edited entity itself, or whatever the view finds under the point.
    DbEntity* clicked = nullptr;
    // The edited entity gets a hit test of its own with a tolerance of 5 screen units, apart from
    // the view's general search, so it can be kept even where the view reports another entity.
    if (edited && edited->hintTest(view_, point, view_.sizeOnScreen(1) * 5, nullptr, false, 0))
        clicked = edited;
    DbEntity* found = nullptr;
    if (view_.hintTest(point, nullptr, 0))
        found = dynamic_cast<DbEntity*>(view_.selectedEntity().object());

    DbEntity* target = nullptr;
    if (found && found != clicked) {
        // Where both are hit, the higher index wins and a tie goes to the edited entity. With the
        // edited one at 7, a found one at 4 leaves the editor where it is, while one at 9 takes
        // over.
        target = (clicked && clicked->index() >= found->index()) ? clicked : found;
    } else if (clicked) {
        target = clicked;
    } else {
        // A press on empty space ends the editing if there was any; otherwise the press is
        // reported as not handled.
        if (!edited) return false;
        clearSelection();
        selectionChanged = true;
        return true;
    }
    if (leftButton) {
        appendToSelection(target);
        selectionChanged = true;
    }
    return true;
}

bool FillEditor::mouseMove(const QPointF& current, const QPointF&, Qt::KeyboardModifiers,
                           bool leftButton) {
    // Moving needs a handle in current_ and the left button held. Without them the event is left
    // to the caller.
    if (current_.index < 0 || current_.subIndex < 0 || !leftButton) return false;
    // The action is opened by the first real move, so a plain click on a handle starts none. The
    // entity is added to it before the grip request below changes anything.
    if (!action_) {
        if (DbEntity* entity = grips_.entity()) {
            action_ = &view_.model().beginAction(kMoveAction);
            action_->appendModifyObject(entity);
        }
    }
    QPointF point = current;
    if (grips_.requestMoveGripPoint(current_, point, GripDragMove)) view_.change();
    return true;
}

bool FillEditor::mouseRelease(const QPointF&, Qt::KeyboardModifiers) {
    action_ = nullptr;
    view_.model().endAction(true);
    return false;
}

bool FillEditor::hover(const QPointF& point) {
    // This overwrites current_, so between presses it follows the pointer rather than the last
    // handle pressed.
    current_ = grips_.hintTest(point, handleTolerance(view_), true);
    if (current_.index < 0) {
        view_.showTooltip(QPointF(0, 0), std::wstring());
        return false;
    }
    QPointF at = point;
    std::wstring text;
    if (grips_.getTooltip(current_, at, text)) view_.showTooltip(at, text);
    return true;
}

// ---- keys and commands

bool FillEditor::keyPress(QKeyEvent* event) {
    if (!event || event->key() != Qt::Key_Escape) return false;
    clearSelection();
    view_.change();
    return true;
}

void FillEditor::beginCommand(Command&, bool) {
    clearSelection();
}

// ---- context menu

void FillEditor::buildMenu(Data& menu) const {
    // Part 0 stands for the brush as a whole and parts from 1 up for its colour stops. A stop gets
    // the remove and edit entries; part 0 gets add, centre, spacing and interpolation. The command
    // strings must match those compared in runMenuCommand().
    if (current_.subIndex >= 1) {
        ContextMenu::addAction(menu, "fill::remove", "删除颜色点");
        menu.push("sp");
        ContextMenu::addAction(menu, "fill::edit", "修改颜色");
        return;
    }
    ContextMenu::addAction(menu, "fill::add", "添加颜色点");
    menu.push("sp");
    ContextMenu::addAction(menu, "fill::center", "居中");
    ContextMenu::addAction(menu, "fill::same_space", "颜色点等间距");
    const QGradient* gradient = gradientOf(grips_.brushAt(current_.index));
    // A brush without a gradient has no interpolation mode, so the submenu is left out.
    if (!gradient) return;
    menu.push("sp");
    Data& modes = menu.push("menu");
    modes.setValue("title", "插值模式");
    modes.setValue("icon", ":sys/icons/im.png");
    const QGradient::InterpolationMode mode = gradient->interpolationMode();
    ContextMenu::addCheck(modes, "im::color", "Color Interpolation",
                          mode == QGradient::ColorInterpolation);
    ContextMenu::addCheck(modes, "im::component", "Component Interpolation",
                          mode == QGradient::ComponentInterpolation);
}

void FillEditor::runMenuCommand(const std::string& command, const QPointF& point) {
    // These two are handled first and return, because setInterpolationMode() opens and ends an
    // action itself.
    if (command == "im::color" || command == "im::component") {
        if (setInterpolationMode(command == "im::color" ? QGradient::ColorInterpolation
                                                        : QGradient::ComponentInterpolation)) {
            afterChange();
        }
        return;
    }

    // The colour dialog's loop may close the view or switch its editor; touch nothing of ours then.
    View* view = &view_;
    Model& model = view_.model();
    // Called after the colour dialog has been accepted, so a cancelled dialog leaves no action
    // open.
    auto open = [&](const char* name) {
        Action& action = model.beginAction(name);
        if (DbEntity* entity = grips_.entity()) action.appendModifyObject(entity);
    };
    bool done = false;
    if (command == "fill::add") {
        const QColor color = askColor(view_, lastColor());
        // The isActive() test must come first: once it fails, neither grips_ nor any other member
        // may be touched. An invalid colour means the dialog was cancelled.
        if (!isActive(view, this) || !color.isValid()) return;
        lastColor() = color;
        open(kAddAction);
        done = grips_.requestAddBrushColorStop(current_, point, color);
        model.endAction(done);
    } else if (command == "fill::center") {
        open(kCenterAction);
        done = grips_.moveBrushToCenter(current_);
        model.endAction(done);
    } else if (command == "fill::same_space") {
        open(kSameSpaceAction);
        done = grips_.setBrushColorPointToSameSpace(current_);
        model.endAction(true);
    } else if (command == "fill::remove") {
        open(kRemoveAction);
        done = grips_.requestRemoveBrushColorStop(current_);
        model.endAction(done);
    } else if (command == "fill::edit") {
        double position = 0;
        QColor stopColor;
        // The stop's present colour becomes the dialog's starting value. If the stop can't be
        // read, the command ends before any dialog appears.
        if (!grips_.getBrushColorStopByIndex(current_, position, stopColor)) return;
        const QColor color = askColor(view_, stopColor);
        if (!isActive(view, this) || !color.isValid()) return;
        lastColor() = color;
        open(kEditAction);
        done = grips_.requestSetBrushColorStop(current_, color);
        model.endAction(done);
    } else {
        return;
    }
    if (done) afterChange();
}

bool FillEditor::setInterpolationMode(int mode) {
    GripPoint* grip = grips_.brushAt(current_.index);
    DbEntity* entity = grips_.entity();
    const QGradient* gradient = gradientOf(grip);
    // Choosing the mode that is already set counts as no change, so it opens no action and causes
    // no redraw.
    if (!entity || !gradient || gradient->interpolationMode() == mode) return false;

    Model& model = view_.model();
    model.beginAction(kInterpolationAction).appendModifyObject(entity);
    // A new brush rather than an edit in place, so that copies of the old one keep their mode.
    KxBrush& value = grip->brushRef()->payload();
    // gradient points into the brush that is replaced below, so its contents are copied out first.
    // Copying through the base class keeps the kind of gradient, since QGradient itself stores the
    // type and its coordinates.
    QGradient changed = *gradient;
    changed.setInterpolationMode(static_cast<QGradient::InterpolationMode>(mode));
    QBrush brush(changed);
    // A brush built from a gradient starts with an identity transform. Without this line the fill
    // would lose its placement.
    brush.setTransform(value.brush().transform());
    value.brush() = brush;
    entity->set(grip->fieldName(), Variable(value), PWR_NORMAL);
    model.endAction(true);
    return true;
}

void FillEditor::afterChange() {
    // The grips are asked again before the redraw, so the handles are painted where the changed
    // brush now puts them.
    grips_.update();
    view_.change();
    if (view_.hasIdeAdapter()) {
        if (DbEntity* entity = grips_.entity())
            view_.ide_objectsChanged(std::vector<DbObjectReader>{DbObjectReader(entity)});
    }
}

}  // namespace kx
