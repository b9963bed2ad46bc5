#pragma once
// The selection editor: picks, moves, rotates and scales entities inside one selection frame and
// edits the grips of a single selected entity.

#include <QBrush>
#include <QColor>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>
#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/edit/dragalign.h"
#include "kx/edit/entitygrip.h"
#include "kx/edit/ieditor.h"
#include "kx/edit/selectionitem.h"
#include "kx/value/objectref.h"
#include "kx/view/uiview.h"

namespace kx {

class Action;

class KIV_API SelectEditor : public IEditor {
public:
    SelectEditor(EditorDefine& definition, View& view);
    ~SelectEditor() override;
    // The factory of the "SelectEditor" kind.
    static IEditor* create(EditorDefine& definition, View& view);

    void clearSelection() override;
    Features features() const override { return Features(FeatureSelect | FeatureTransform); }
    DbEntity* entityUnderGrip() const override;
    bool appendToSelection(DbObject* object) override;
    bool removeFromSelection(DbObject* object) override;
    bool setSelection(const std::vector<DbObjectReader>& objects) override;
    void getSelection(std::vector<DbObjectReader>& out, bool sorted) const override;
    int selectionCount() const override { return static_cast<int>(items_.size()); }
    bool refresh() override;
    bool updateGrips() override;
    bool copySelection(Data& clipboard, const Variable& argument) override;  // keys file
    bool deleteSelection(View& view) override;                               // keys file
    bool hasSelection() const override { return !items_.empty(); }
    bool decoratesEntities() const override { return false; }
    void drawEntityDecoration(QPainter&, DbEntity*) override {}
    void draw(QPainter& painter) override;
    bool mousePress(const QPointF& point, Qt::KeyboardModifiers modifiers, bool leftButton,
                    bool& selectionChanged) override;  // mouse file
    bool mouseMove(const QPointF& current, const QPointF& previous, Qt::KeyboardModifiers modifiers,
                   bool leftButton) override;  // mouse file
    bool mouseRelease(const QPointF& point,
                      Qt::KeyboardModifiers modifiers) override;  // mouse file
    bool keyPress(QKeyEvent* event) override;                     // keys file
    bool reserved() override { return false; }
    bool hover(const QPointF& point) override;
    void beginCommand(Command& command, bool keepSelection) override;
    void endCommand(bool restoreSelection) override;
    bool isEditing(DbEntity*) const override { return false; }
    bool isSelected(DbEntity* entity) const override;

    // Frame handle under a point: the cursor to show, handle in 0..9 or -1 (cursor CUR_ARROW).
    static Cursor hitFrameHandle(const QPolygonF& outline, const QPointF& centre,
                                 const QPointF& rotationHandle, const QPointF& point,
                                 double tolerance, int& handle);
    // End of a line of the given length laid from the centre across edge 0-1 of the outline
    // (outline of at least two points).
    static QPointF rotationHandleFor(const QPolygonF& outline, const QPointF& centre,
                                     double distance);
    // Of objects in one container, those in the block's container ordered by drawing index, one
    // per index (the later one of a shared index stays).
    static void sortByDrawingOrder(std::vector<DbObjectReader>& objects);

    // Read-only state, for the view and tests.
    const QPolygonF& frameOutline() const { return outline_; }
    const QPointF& centre() const { return centre_; }
    const QPointF& rotationHandle() const { return rotationHandle_; }
    double frameAngle() const { return frameAngle_; }
    bool frameUsable() const { return frameUsable_; }
    int activeHandle() const { return activeHandle_; }
    const EntityGrip::Index& activeGrip() const { return activeGrip_; }
    bool isMoving() const { return moving_; }
    Command* runningCommand() const { return command_; }
    const std::vector<DbObjectReader>& savedSelection() const { return savedSelection_; }
    // Null outside the list.
    SelectionItem* item(int index) const;
    DragAlign& alignment() { return alignment_; }

    // Rebuilds the frame; distance is the rotation handle's distance in world units.
    void updateFrame(double distance);
    // Drops the items whose entity is gone; rebuilds the frame when any was dropped.
    void purgeDeadItems();
    // Destroys all items and empties the frame, telling nobody.
    void clearItems();
    // Opens the gesture's action on the view's model and records every entity as modified; does
    // nothing while an action is open.
    void beginModify(const std::string& name);
    // n screen pixels (DPI adjusted) in world units.
    double screenDistance(int pixels) const;

public:
    // ---- mouse gestures (selecteditor_mouse.cpp) ----
    // Starts a Ctrl copy-drag of the selection; false when nothing could be cloned.
    bool beginCopyDrag(const QPointF& point);
    // Cancels the model's open action and destroys the copies.
    void cancelCopyDrag();
    // One move of a frame handle: centre (1), rotation (0) or scaling (2 to 9); snapped says the
    // point came from an object or grid snap, alt scales frame entities instead of resizing them.
    bool dragFrameHandle(const QPointF& point, const QPointF& previous, bool snapped, bool alt);
    // Scales the selection about the fixed point by sx along edge 0-1 and sy across it.
    bool scaleSelection(const QPointF& fixed, double sx, double sy, bool alt);
    bool scaleItem(SelectionItem& item, const QPointF& fixed, double sx, double sy,
                   const QTransform& transform, bool single, bool alt);

private:
    // One move step of the selection, with alignment guides and ruler snapping.
    bool moveSelection(const QPointF& current);
    // One move step of the active grip of the single selected entity.
    bool dragGrip(const QPointF& current);

public:
    // ---- end of mouse gestures ----

public:
    // ---- keys, clipboard and context menu (selecteditor_keys.cpp) ----
    // Shows the context menu of a right press at a world point and runs the chosen command.
    void showContextMenu(const QPointF& point, bool& selectionChanged);
    bool runMenuCommand(const std::string& command, bool& selectionChanged);
    // Moves every selected entity one screen pixel along an arrow key, as one action.
    bool nudgeSelection(int key);

private:
    // Readers of the items' entities in selection order, gone ones included (empty readers).
    std::vector<DbObjectReader> itemEntities() const;
    // Page Up and Page Down: the single selected entity one step up or down the drawing order.
    bool shiftDrawingIndex(int step, const char* actionName);
    void exportSelection();
    bool makeSetOfSelection(bool& selectionChanged);
    bool explodeSelectedSet(bool& selectionChanged);
    // The six alignments, by menu command.
    bool alignSelection(const std::string& command);
    // Equal gaps between the selected entities along one axis.
    bool spaceSelection(bool vertical);
    // ---- end of keys, clipboard and context menu ----

private:
    // The frame and its handles take part in hit tests: usable, and not a single entity with
    // anchor plugs.
    bool frameHandlesActive() const;
    // A single selected entity that provides anchor plugs (a connector): no frame is shown.
    bool singleAnchorPlugProvider() const;
    // Centre, rotation handle, frame usable from the outline; the frame angle only when asked.
    void finishFrame(double distance, bool setAngle);
    void deleteItem(std::size_t index);
    // Items are walked last to first; the union of the live items' outlines as four corners.
    void uniteItemOutlines(bool dropDetached);

    QPolygonF outline_;
    EntityGrip::Index activeGrip_;
    bool moving_ = false;
    int activeHandle_ = -1;
    QPointF centre_;
    double frameAngle_ = 0.0;
    QPointF dragPoint_;
    QPointF rotationHandle_;
    bool frameUsable_ = false;
    bool dragStarted_ = false;
    bool skipRefresh_ = false;
    bool rotationSnapped_ = false;
    std::vector<SelectionItem*> items_;  // owned
    Command* command_ = nullptr;
    double handleSize_;
    QColor gripPenColour_;
    QPen framePen_;
    QPen outlinePen_;
    QPen handlePen_;
    QBrush centreBrush_;
    QBrush handleBrush_;
    QPolygonF copyOutline_;
    std::vector<DbObject*> copies_;  // owned until handed to the drawing
    QPointF pressPoint_;
    QPointF currentPoint_;
    std::vector<DbObjectReader> savedSelection_;
    DbObjectReader entityUnderGrip_;
    bool gripDragged_ = false;
    QPointF lastGripPoint_;
    DragAlign alignment_;
    QRectF copyRect_;
    QPointF grabOffset_;
    Action* openAction_ = nullptr;
    // hover keeps at most one cursor of its own on the view's stack.
    bool hoverCursorPushed_ = false;
    Cursor hoverCursor_ = CUR_ARROW;
};

}  // namespace kx
