#pragma once
// The grip editor: reshapes one entity at a time through its grips, moves it, copies it by a
// Control drag, nudges it with the keys and runs its context menu.

#include <QColor>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/edit/dragalign.h"
#include "kx/edit/entitygrip.h"
#include "kx/edit/ieditor.h"
#include "kx/value/objectref.h"

namespace kx {

class Action;

class KIV_API GripEditor : public IEditor {
public:
    GripEditor(EditorDefine& definition, View& view);
    ~GripEditor() override;
    // The factory of the "GripEditor" kind.
    static IEditor* create(EditorDefine& definition, View& view);

    void clearSelection() override;
    Features features() const override {
        return Features(FeatureSingleEntity | FeatureGrip | FeatureTransform);
    }
    DbEntity* entityUnderGrip() const override;
    bool appendToSelection(DbObject* object) override;
    bool removeFromSelection(DbObject* object) override;
    bool setSelection(const std::vector<DbObjectReader>& objects) override;
    void getSelection(std::vector<DbObjectReader>& out, bool sorted) const override;
    int selectionCount() const override;
    bool refresh() override;
    bool updateGrips() override;
    bool copySelection(Data& clipboard, const Variable& argument) override;
    bool deleteSelection(View& view) override;
    bool hasSelection() const override;
    bool decoratesEntities() const override { return false; }
    void drawEntityDecoration(QPainter&, DbEntity*) override {}
    void draw(QPainter& painter) override;
    bool mousePress(const QPointF& point, Qt::KeyboardModifiers modifiers, bool leftButton,
                    bool& selectionChanged) override;
    bool mouseMove(const QPointF& current, const QPointF& previous, Qt::KeyboardModifiers modifiers,
                   bool leftButton) override;
    bool mouseRelease(const QPointF& point, Qt::KeyboardModifiers modifiers) override;
    bool keyPress(QKeyEvent* event) override;
    bool reserved() override { return false; }
    bool hover(const QPointF& point) override;
    void beginCommand(Command& command, bool keepSelection) override;
    void endCommand(bool restoreSelection) override;
    bool isEditing(DbEntity* entity) const override;
    bool isSelected(DbEntity*) const override { return false; }

    // The grips of the edited entity.
    const EntityGrip& grips() const { return grips_; }
    const QPolygonF& outline() const { return outline_; }
    // The copy while a Control drag runs, else null.
    DbEntity* copyInProgress() const;

private:
    // Takes the entity (may be null): grips reset and updated, outline rebuilt.
    void take(DbEntity* entity);
    // The edited entity's bounds mapped to the drawing's top level; empty without an entity.
    void rebuildOutline();
    // Forgets the copy of a Control drag and takes back its action.
    void dropCopy();
    bool beginCopyDrag(const QPointF& point);
    // Puts the copy into the drawing, or erases it when it was not moved.
    void endCopyDrag(const QPointF& point);
    // The snapped point for a grip drag at the cursor point.
    QPointF snapGripPoint(DbEntity* entity, const QPointF& point);
    bool dragEntity(DbEntity* entity, const QPointF& point);
    void showContextMenu(DbEntity* entity, const QPointF& point, int gripIndex,
                         bool& selectionChanged);
    bool runObjectCommand(const std::string& command, DbEntity* entity, bool& selectionChanged);
    // Deletes the entity as one undoable step that the design tool may refuse; the number deleted.
    int deleteEntity(DbEntity* entity);
    void exportSelection();
    bool nudge(DbEntity* entity, const char* name, double dx, double dy);
    bool restack(DbEntity* entity, const char* name, int step);

    QPolygonF outline_;
    EntityGrip grips_;
    EntityGrip::Index current_;
    bool moving_ = false;
    double gripSize_;
    QColor gripPenColor_{255, 255, 255, 255};
    QPen outlinePen_;
    QPolygonF copyOutline_;
    DbObjectReader copy_;
    QPointF pressPoint_;
    QPointF dragPoint_;
    DbObjectReader commandEntity_;
    DbObjectReader underGrip_;
    bool gripMoved_ = false;
    QPointF lastGripPoint_;
    Action* currentAction_ = nullptr;
    DragAlign align_;
    QRectF copyRect_;
    double grabX_ = 0;
    double grabY_ = 0;
};

}  // namespace kx
