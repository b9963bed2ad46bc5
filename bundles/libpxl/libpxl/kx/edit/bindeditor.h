#pragma once
// The bind editor: picks the entity whose data binding is to be edited, outlines it and offers
// the binding on a right click.

#include <QPen>
#include <QPolygonF>

#include "kivcommon/api.h"
#include "kx/edit/ieditor.h"
#include "kx/entity/entity.h"
#include "kx/value/objectref.h"

namespace kx {

class KIV_API BindEditor : public IEditor {
public:
    // Remembers the last entity a picking hit test reported: the innermost one hit.
    class BindFilter : public IEntityFilter {
    public:
        bool check(DbEntity*, const QPointF&, double) override { return true; }
        bool onHit(DbEntity* entity) override;

        DbObjectReader entity;
    };

    BindEditor(EditorDefine& definition, View& view);
    // The factory of the "BindEditor" kind.
    static IEditor* create(EditorDefine& definition, View& view);

    void clearSelection() override;
    Features features() const override { return Features(FeatureSingleEntity | FeatureBind); }
    DbEntity* entityUnderGrip() const override { return nullptr; }
    bool appendToSelection(DbObject* object) override;
    bool removeFromSelection(DbObject* object) override;
    bool setSelection(const std::vector<DbObjectReader>& objects) override;
    void getSelection(std::vector<DbObjectReader>& out, bool sorted) const override;
    int selectionCount() const override;
    bool refresh() override;
    bool updateGrips() override { return false; }
    bool copySelection(Data&, const Variable&) override { return false; }
    bool deleteSelection(View&) override { return false; }
    bool hasSelection() const override { return false; }
    bool decoratesEntities() const override { return false; }
    void drawEntityDecoration(QPainter&, DbEntity*) override {}
    void draw(QPainter& painter) override;
    bool mousePress(const QPointF& point, Qt::KeyboardModifiers modifiers, bool leftButton,
                    bool& selectionChanged) override;
    bool mouseMove(const QPointF&, const QPointF&, Qt::KeyboardModifiers, bool) override {
        return false;
    }
    bool mouseRelease(const QPointF&, Qt::KeyboardModifiers) override { return false; }
    bool keyPress(QKeyEvent* event) override;
    bool reserved() override { return false; }
    bool hover(const QPointF&) override { return false; }
    void beginCommand(Command& command, bool keepSelection) override;
    void endCommand(bool) override {}
    bool isEditing(DbEntity*) const override { return false; }
    bool isSelected(DbEntity*) const override { return false; }

    const DbObjectReader& boundEntity() const { return bound_; }
    const QPolygonF& outline() const { return outline_; }

private:
    void updateOutline();

    DbObjectReader bound_;
    QPolygonF outline_;
    QPen outlinePen_;
    BindFilter filter_;
};

}  // namespace kx
