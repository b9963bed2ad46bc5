#pragma once
// The fill editor: edits the gradient fills of one entity through its brush grips.

#include <QBrush>
#include <QColor>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/edit/entitygrip.h"
#include "kx/edit/ieditor.h"
#include "kx/value/objectref.h"

namespace kx {

class Action;
class Data;

class KIV_API FillEditor : public IEditor {
public:
    FillEditor(EditorDefine& definition, View& view);
    ~FillEditor() override;
    // The factory of the "FillEditor" kind.
    static IEditor* create(EditorDefine& definition, View& view);

    void clearSelection() override;
    Features features() const override { return Features(FeatureSingleEntity | FeatureFill); }
    DbEntity* entityUnderGrip() const override { return nullptr; }
    bool appendToSelection(DbObject* object) override;
    bool removeFromSelection(DbObject* object) override;
    bool setSelection(const std::vector<DbObjectReader>& objects) override;
    void getSelection(std::vector<DbObjectReader>& out, bool sorted) const override;
    int selectionCount() const override;
    bool refresh() override;
    bool updateGrips() override;
    bool copySelection(Data&, const Variable&) override { return false; }
    bool deleteSelection(View&) override { return false; }
    bool hasSelection() const override { return false; }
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
    void endCommand(bool) override {}
    bool isEditing(DbEntity*) const override { return false; }
    bool isSelected(DbEntity*) const override { return false; }

    // The edited entity, null when none.
    DbEntity* entity() const { return grips_.entity(); }
    const EntityGrip& grips() const { return grips_; }
    const EntityGrip::Index& currentGrip() const { return current_; }
    const QPolygonF& outline() const { return outline_; }

    // The colour last picked in any fill editor's colour dialog; invalid until one was picked.
    static QColor& lastColor();

private:
    // Takes the entity: grips reset and asked again, outline rebuilt.
    void take(DbEntity* entity);
    void rebuildOutline();
    // The menu of the hit part of the current grip.
    void buildMenu(Data& menu) const;
    // Runs a chosen menu command on the current grip; point is where the menu was asked for.
    void runMenuCommand(const std::string& command, const QPointF& point);
    // The interpolation mode entries; true when the gradient changed.
    bool setInterpolationMode(int mode);
    // Grips, redraw and the design tool after a change.
    void afterChange();

    EntityGrip grips_;
    EntityGrip::Index current_;
    DbObjectReader object_;
    QPolygonF outline_;
    QColor gripPenColor_{255, 255, 255, 255};
    QBrush gripBrush_{QColor(50, 50, 255, 255)};
    QPen outlinePen_;
    Action* action_ = nullptr;
};

}  // namespace kx
