#pragma once
// The interface of a view's active editor: selection, drawing over the drawing, input and the
// actions the view exposes. Editors are made by name through kx::EditorDefine.

#include <Qt>
#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/entity/entitydecorator.h"

class QKeyEvent;
class QPainter;
class QPointF;

namespace kx {

class Command;
class Data;
class DbEntity;
class DbObject;
class DbObjectReader;
class EditorDefine;
class Variable;
class View;

class KIV_API IEditor : public IEntityDecorator {
public:
    // Feature bits an editor reports; 0 means the editor takes no part in input.
    enum Features : unsigned {
        FeatureSingleEntity = 1,
        FeatureSelect = 2,
        FeatureGrip = 4,
        FeatureTransform = 8,
        FeatureFill = 16,
        FeatureBind = 32,
    };

    IEditor(EditorDefine& definition, View& view);
    virtual ~IEditor();
    IEditor(const IEditor&) = delete;
    IEditor& operator=(const IEditor&) = delete;

    // Empties the selection.
    virtual void clearSelection() = 0;
    // The name of the definition the editor was made from.
    virtual const std::string& name() const;
    virtual Features features() const = 0;
    // The entity whose grips are edited; null when there is none.
    virtual DbEntity* entityUnderGrip() const = 0;
    virtual bool appendToSelection(DbObject* object) = 0;
    virtual bool removeFromSelection(DbObject* object) = 0;
    // Replaces the selection; objects that are not entities may be ignored.
    virtual bool setSelection(const std::vector<DbObjectReader>& objects) = 0;
    // Clears and refills the list; sorted asks for drawing order.
    virtual void getSelection(std::vector<DbObjectReader>& out, bool sorted) const = 0;
    virtual int selectionCount() const = 0;
    // Re-reads the objects the editor shows; true when something was rebuilt.
    virtual bool refresh() = 0;
    virtual bool updateGrips() = 0;
    virtual bool copySelection(Data& clipboard, const Variable& argument) = 0;
    virtual bool deleteSelection(View& view) = 0;
    virtual bool hasSelection() const = 0;
    // True: the drawing's design painting hands this editor to every entity.
    virtual bool decoratesEntities() const = 0;
    // Draws over an entity after it painted itself, in the entity's coordinates.
    void drawEntityDecoration(QPainter& painter, DbEntity* entity) override = 0;
    // Draws the editor's frames and handles, in world coordinates.
    virtual void draw(QPainter& painter) = 0;
    // Points are world points of the view. True: the event was taken.
    virtual bool mousePress(const QPointF& point, Qt::KeyboardModifiers modifiers, bool leftButton,
                            bool& selectionChanged) = 0;
    virtual bool mouseMove(const QPointF& current, const QPointF& previous,
                           Qt::KeyboardModifiers modifiers, bool leftButton) = 0;
    virtual bool mouseRelease(const QPointF& point, Qt::KeyboardModifiers modifiers) = 0;
    virtual bool keyPress(QKeyEvent* event) = 0;
    // Kept for its place; every editor answers false.
    virtual bool reserved() = 0;
    // True: the editor set the cursor itself.
    virtual bool hover(const QPointF& point) = 0;
    virtual void beginCommand(Command& command, bool keepSelection) = 0;
    virtual void endCommand(bool restoreSelection) = 0;
    // Entities being edited are never snap targets.
    virtual bool isEditing(DbEntity* entity) const = 0;
    virtual bool isSelected(DbEntity* entity) const = 0;

    // True while the view is alive and the editor is still its editor; a menu, dialog or design
    // tool callback run in between may have closed either.
    static bool isActive(View* view, const IEditor* editor);

    EditorDefine& definition() const { return definition_; }
    View& view() const { return view_; }

protected:
    EditorDefine& definition_;
    View& view_;
};

}  // namespace kx
