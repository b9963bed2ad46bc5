#include "kx/edit/bindeditor.h"

#include <QBrush>
#include <QKeyEvent>
#include <QMatrix>
#include <QPainter>

#include "kx/edit/contextmenu.h"
#include "kx/entity/dbinsert.h"
#include "kx/init.h"
#include "kx/view/uiview.h"

namespace kx {

namespace {

const char kBindCommand[] = "bind::bind";

}  // namespace

bool BindEditor::BindFilter::onHit(DbEntity* hit) {
    entity = hit;
    return true;
}

BindEditor::BindEditor(EditorDefine& definition, View& view)
    : IEditor(definition, view), outlinePen_(QColor(128, 128, 0, 255), 0, Qt::DashLine) {
    outlinePen_.setCosmetic(true);
}

IEditor* BindEditor::create(EditorDefine& definition, View& view) {
    return new BindEditor(definition, view);
}

void BindEditor::updateOutline() {
    outline_.clear();
    DbEntity* entity = bound_.entity();
    if (!entity) return;
    outline_ = entity->topOutline();
}

void BindEditor::clearSelection() {
    bound_ = nullptr;
    outline_.clear();
    view_.onResetPropertyEditor();
}

bool BindEditor::appendToSelection(DbObject* object) {
    if (!object) {
        const bool had = bound_.entity() != nullptr;
        bound_ = nullptr;
        outline_.clear();
        view_.select(nullptr);
        view_.onResetPropertyEditor();
        return had;
    }
    auto* entity = dynamic_cast<DbEntity*>(object);
    if (!entity) return false;
    bound_ = entity;
    updateOutline();
    view_.select(entity);
    view_.onResetPropertyEditor();
    return true;
}

bool BindEditor::removeFromSelection(DbObject*) {
    bound_ = nullptr;
    outline_.clear();
    view_.onResetPropertyEditor();
    return false;
}

bool BindEditor::setSelection(const std::vector<DbObjectReader>& objects) {
    clearSelection();
    bound_ = objects.empty() ? nullptr : objects.front().entity();
    updateOutline();
    return true;
}

void BindEditor::getSelection(std::vector<DbObjectReader>& out, bool) const {
    out.clear();
    if (bound_.entity()) out.push_back(bound_);
}

int BindEditor::selectionCount() const {
    return bound_.entity() ? 1 : 0;
}

bool BindEditor::refresh() {
    DbEntity* entity = bound_.entity();
    if (entity && entity->container()) {
        updateOutline();
        return true;
    }
    bound_ = nullptr;
    outline_.clear();
    return false;
}

void BindEditor::draw(QPainter& painter) {
    DbEntity* entity = bound_.entity();
    if (!entity || outline_.isEmpty()) return;
    const double scale = view_.scale() != 0 ? view_.scale() : 1;
    const double p = adjustByDpi(1) / scale;
    const bool bindable = entity->supportDataBindDefine();
    painter.save();
    painter.setBrush(bindable ? QBrush(Qt::NoBrush)
                              : QBrush(QColor(200, 200, 200, 80), Qt::SolidPattern));
    painter.setPen(QPen(QColor(255, 255, 255, 255), 1.5 * p, Qt::SolidLine));
    painter.drawPolygon(outline_);
    painter.setPen(outlinePen_);
    if (bindable) {
        painter.setBrush(Qt::NoBrush);
    } else {
        QBrush hatch(QColor(80, 40, 40, 60), Qt::FDiagPattern);
        hatch.setTransform(painter.transform().inverted());
        painter.setBrush(hatch);
    }
    painter.drawPolygon(outline_);
    painter.restore();
}

bool BindEditor::mousePress(const QPointF& point, Qt::KeyboardModifiers, bool leftButton,
                            bool& selectionChanged) {
    selectionChanged = false;
    filter_.entity = nullptr;
    DbEntity* target = nullptr;
    if (view_.hintTest(point, &filter_, 0)) {
        DbEntity* picked = view_.selectedEntity().entity();
        target = filter_.entity.entity();
        // Entities inside an inserted drawing are never bound: the insert is.
        if (!target || dynamic_cast<DbInsert*>(picked)) target = picked;
    }
    if (!target) {
        if (!bound_.entity()) return false;
        clearSelection();
        selectionChanged = true;
        return true;
    }
    if (!bound_.is(target)) {
        selectionChanged = true;
        appendToSelection(target);
        refresh();
    }
    if (leftButton || !target->supportDataBindDefine()) return selectionChanged;

    // The menu is modal: afterwards only locals are used (the editor may be gone by then).
    View* view = &view_;
    const DbObjectReader chosen(target);
    Data menu("menu");
    Data& action = menu.push("action");
    action.setValue("command", kBindCommand);
    action.setValue("title", std::string("数据绑定"));
    const QPointF screen = view->worldToScreen(point);
    std::string command;
    bool picked = false;
    {
        ContextMenu popup(*view,
                          QPoint(static_cast<int>(screen.x()), static_cast<int>(screen.y())));
        picked = popup.popup(menu, command);
    }
    if (picked && command == kBindCommand && View::isAlive(view) && chosen.isValid()) {
        view->ide_objectBindData(chosen);
    }
    return true;
}

bool BindEditor::keyPress(QKeyEvent* event) {
    if (!event || event->key() != Qt::Key_Escape) return false;
    clearSelection();
    view_.change();
    return true;
}

void BindEditor::beginCommand(Command&, bool) {
    clearSelection();
}

}  // namespace kx
