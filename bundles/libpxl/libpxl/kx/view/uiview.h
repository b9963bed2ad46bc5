/*
 * Joins a model, the widget that shows it and the design tool. Widget events enter through the
 * event members and go to the input part, the model calls in through `IModelView`, and results go
 * out through `IViewHandler` or the IDE adapter. The owned parts each hold a reference to the
 * view, and most are friends that work directly on its private state. Work that can wait is queued
 * as a code and handled in `onRunlater`. A shared none view, told apart by `isValid`, takes the
 * place of a missing one.
 */
#pragma once
// One view of a model: page and background, deferred work, design data, actions, menus and
// property rows. Members are defined by area: uiview.cpp (object, page, run-later codes),
// uiview_design.cpp (design data, actions, menus, property rows, undo).
// The viewport (ViewViewport), input (ViewInput), selection and editors (ViewSelection), the
// running command (ViewCommandSession), snapping (ViewSnapping), painting (ViewPainter) and the
// design tool's side (ViewDesignerBridge) are classes the view owns; its members for them
// forward.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <Qt>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/base/language.h"
#include "kx/data/data.h"
#include "kx/edit/commandtypes.h"
#include "kx/entity/ecs.h"
#include "kx/entity/entitymouseevent.h"
#include "kx/model/drawingimage.h"
#include "kx/model/modelview.h"
#include "kx/object/dbobject.h"
#include "kx/object/viewcontext.h"
#include "kx/source/runlater.h"
#include "kx/timer/timerman.h"
#include "kx/value/attributes.h"
#include "kx/value/objectref.h"
#include "kx/view/viewcommandsession.h"
#include "kx/view/viewdesignerbridge.h"
#include "kx/view/viewinput.h"
#include "kx/view/viewpainter.h"
#include "kx/view/viewselection.h"
#include "kx/view/viewsnapping.h"
#include "kx/view/viewviewport.h"

// Pointers and references are all this header needs of these classes, so declaring them spares its
// users the Qt widget and event headers.
class QKeyEvent;
class QMouseEvent;
class QPainter;
class QWheelEvent;
class QWidget;

namespace kx {

class BlockRef;
class Command;
class DbEntity;
class DbSet;
class IEditor;
class IEntityFilter;
class IIdeAdapter;
class Model;
class PropertyEditor;
class Variable;
class View;
class ViewEntityMouseEvent;

// Status changes a view reports to its handler.
enum ViewStatus {
    // The values are written out because they are not consecutive: 3 is not used.
    // `View::onRunlater` reports VS_RESET for code 2 and VS_OBJECTS_ADDED for code 3.
    VS_RESET = 1,
    VS_LOAD_FAILED = 2,
    VS_ORTHO = 4,
    VS_RULER = 5,
    VS_OBJECT_DELETED = 6,
    VS_OBJECTS_ADDED = 7,
};

// The callbacks of the widget that shows a view.
class IViewHandler {
public:
    enum REQUEST { REQUEST_DIALOG = 0 };

    // Virtual, so a handler can be deleted through a pointer to this interface.
    virtual ~IViewHandler() = default;
    // A view may be built without a handler; uiview.cpp tests the pointer before it calls any of
    // these.
    virtual bool onBeginCommand(Command& command) = 0;
    virtual bool onShowCommandMessage(const std::wstring& text) = 0;
    virtual bool onWaitInput(CommandWaitReason reason) = 0;
    virtual bool onEndCommand() = 0;
    virtual bool onCursorChanged(Cursor cursor) = 0;
    virtual bool onEntitySelected(DbEntity* entity) = 0;
    virtual bool onEntityUnSelected(DbEntity* entity) = 0;
    virtual bool onGetColor(QColor& colour) = 0;
    virtual bool onGetString(std::wstring& text) = 0;
    // Shows a menu at the widget point; the chosen command goes to `command`.
    virtual bool onShowContextMenu(const QPoint& point, const std::wstring& title,
                                   std::string& command) = 0;
    // An empty text hides the tooltip.
    virtual bool onShowTooltip(const QPoint& point, const std::wstring& text) = 0;
    // Pure virtual, so the default `onRedrawArea` always has a full repaint to fall back on.
    virtual void onRedraw() = 0;
    // Repaints the widget pixels of `area` only; by default the whole widget.
    virtual void onRedrawArea(const QRect&) { onRedraw(); }
    virtual void onUpdateGrid() = 0;
    virtual void onStatusChanged(ViewStatus status) = 0;
    virtual void onMouseMove(const QPointF& world) = 0;
    virtual bool onRequest(REQUEST request, const Data& data) = 0;
    virtual QWidget* widget() = 0;
};

// A view of a model. The widget that shows it owns it together with the model.
class KIV_API View : public DbObject,
                     public IModelView,
                     public ITimerResponse,
                     public IRunlaterResponse,
                     public ILanguageEventHandler {
public:
    // A view starts in OM_EDIT. In OM_RUN an enabled page's own colour becomes the background, and
    // the grey that `newView` and `setPageSize` otherwise put around a page is left out.
    enum OperateMode { OM_RUN = 0, OM_BROWSE = 1, OM_EDIT = 2 };
    enum BackgroundImageMode { BIM_VIEW = 0, BIM_PAGE = 1 };

    // Option mask bits.
    static constexpr unsigned MaskOriginMarker = 1;
    // Matters in run mode only: it stops the deferred page reset from zooming to the page extent.
    static constexpr unsigned MaskKeepViewport = 4;
    // Each mask is a single bit, so options combine by or: 1 | 8 = 9 stands for the origin marker
    // and the visible area together.
    static constexpr unsigned MaskKeepVisibleArea = 8;

    // Page, grid and ruler-guide settings; copied whole when a model renders with another
    // view's settings.
    struct Page {
        // `setPageSize` replaces this and enables the page in the same step; `newView` sets the
        // size and takes the enabled state from its caller.
        QSizeF size{1024, 768};
        QSize viewportSize{1024, 768};
        AttrColor color;
        // QImage shares its pixels between copies until one of them is written, so copying a whole
        // Page does not duplicate the picture.
        QImage image;
        // Holds the url given to `setBackground`, not the file path it resolves to. It is compared
        // with the next url to decide whether the image must be loaded again.
        std::wstring imagePath;
        BackgroundImageMode imageMode = BIM_VIEW;
        // This and the other settings that `setPageDefaults` resets to plain numbers or flags
        // carry the same values there, so a changed default belongs in both places.
        int alignment = 132;
        double marginLeft = 0;
        double marginTop = 0;
        double marginRight = 0;
        double marginBottom = 0;
        int unit = 0;
        bool enabled = false;
        bool showRuler = true;
        bool showGrid = false;
        bool showGuides = true;
        double gridSize = 0;
        int16_t gridSubdivisions = 2;
        // Derived from the page colour by `applyPageColor`; it is an invalid QColor until then and
        // again after a reset.
        QColor gridColor;
        std::vector<double> horizontalGuides;
        std::vector<double> verticalGuides;
        bool guideDragging = false;
        int hoveredGuide = -1;
        double draggedGuidePosition = 0;
        int guideOrientation = 0;
        int snappedHorizontalGuide = -1;
        int snappedVerticalGuide = -1;
    };

    // ---- object, page, deferred work (uiview.cpp) ----
    View(Model& model, IViewHandler* handler);
    // Defined in uiview.cpp, where PropertyEditor is a complete type; the unique_ptr member could
    // not delete it from this header.
    ~View() override;
    // Copying is ruled out because the owned parts refer back to this very object, and the model
    // and the live-view table know it by its address.
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    static View& none();
    // Compares addresses only, so it is true for each view but the none view and says nothing
    // about whether a pointer is stale; `isAlive` answers that.
    bool isValid() const { return this != &none(); }
    // Null until `setCurrent` is given a valid view, and null again once that view is destroyed.
    static View* current();
    static bool setCurrent(View* view);
    static bool isAlive(View* view);
    // The model layer's drawing-image renderer (uiview_image.cpp): paints through a view of the
    // image's size that takes its settings from the model's first view.
    static void paintModelImage(Model& model, QImage& image, DrawingImageStyle style);

    // The pointer is set at construction, to the given model or to the none model, so there is
    // always an object to refer to.
    Model& model() const { return *model_; }
    // Null for the none view and for a view built without a handler.
    IViewHandler* viewHandler() const { return handler_; }
    QWidget* widget() const;
    Page& page() { return page_; }
    const Page& page() const { return page_; }
    PropertyEditor& propertyEditor();

    OperateMode operateMode() const { return operateMode_; }
    void setOperateMode(OperateMode mode);
    // True when at least one of the given bits is set, not only when all are. With the mask at 1,
    // `mask(1 | 4)` is true and `mask(4)` is false.
    bool mask(unsigned bits) const { return (optionMask_ & bits) != 0; }
    void setMask(unsigned bits, bool on);

    void print(const std::wstring& text);
    // A derived view overrides this to allow picking inside an entity; the base view declines.
    virtual bool selectSubEntity() const { return false; }

    bool isChanged() const { return changed_; }
    void change();
    void redraw();

    // Viewport (ViewViewport).
    ECS& ecs() { return viewport_.ecs(); }
    const QPointF& base() const { return viewport_.ecs().base(); }
    // The result is computed before it is assigned, so one point may be passed both as input and
    // as output.
    void screenToWorld(const QPointF& screen, QPointF& world) const {
        world = viewport_.screenToWorld(screen);
    }
    void worldToScreen(const QPointF& world, QPointF& screen) const {
        screen = viewport_.worldToScreen(world);
    }
    QPointF screenToWorld(const QPointF& screen) const { return viewport_.screenToWorld(screen); }
    QPointF worldToScreen(const QPointF& world) const { return viewport_.worldToScreen(world); }
    double scale() const { return viewport_.scale(); }
    double angle() const { return viewport_.ecs().angle(); }
    QPointF offset() const { return viewport_.offset(); }
    double gripBoxSize() const { return viewport_.gripBoxSize(); }
    double selectBoxSize() const { return viewport_.selectBoxSize(); }
    double sizeOnScreen(double pixels) const { return viewport_.sizeOnScreen(pixels); }

    void setScale(double scale) { viewport_.setScale(scale); }
    void setAngle(double angle) { viewport_.setAngle(angle); }
    void setBase(const QPointF& base) { viewport_.setBase(base); }
    bool pan(const QPointF& from, const QPointF& to) { return viewport_.pan(from, to); }
    bool zoom(const QPointF& anchor, double factor) { return viewport_.zoom(anchor, factor); }
    // The deferred page reset calls this with the page flag set and a margin of 0.98.
    bool zoomExtend(bool page, double margin) { return viewport_.zoomExtend(page, margin); }
    bool zoomWindow(const QRectF& rect, double margin) {
        return viewport_.zoomWindow(rect, margin);
    }
    void onResize(const QSize& size) { viewport_.onResize(size); }
    void updateGrid(bool recompute) { viewport_.updateGrid(recompute); }
    void setOffset(const QPointF& offset) { viewport_.setOffset(offset); }

    // Page and background.
    bool newView(const QSizeF& size, bool pageEnabled);
    void setPageSize(double width, double height);
    void setBackground(const std::wstring& url, BackgroundImageMode mode);
    void setBackgroundColor(const QColor& colour);
    const QColor& backgroundColor() const;
    // The contrast colour of a page colour (grid lines and selection box).
    static QColor contrastColor(const QColor& colour);

    // Deferred work; codes 0 editor refresh and redraw, 1 redraw, 2 page settings applied,
    // 3 objects added, 4 objects changed, 5 objects deleted, 6 action statuses, 8 property
    // values, 9 property selection.
    void onRunlater(const std::set<int>& codes) override;
    // The base view does nothing with its timers, but its destructor still deletes those
    // registered for it.
    void onTimer(int id) override;
    // Runs on a language change and also at the end of `newView`; it passes the call on to the
    // model's block when that is valid.
    void onTranslate() override;

    // ---- painting (ViewPainter) ----
    void draw(QPainter& painter, const QRect& clip = QRect(), bool furtherPass = false) {
        painting_.draw(painter, clip, furtherPass);
    }
    // Counts the paints of the drawing on the view's widget; an entity painted in the latest
    // one knows where it stands on the widget.
    uint64_t paintSerial() const override { return paintSerial_; }
    // The paint on the view's widget running now, or null.
    const ViewPaint* widgetPaint() const { return widgetPaint_; }
    void drawThumbnail(QPainter& painter) { painting_.drawThumbnail(painter); }
    void drawPoint(QPainter& painter, const QPointF& centre, EPointStyle style, double halfSize) {
        // Calls a static function of the painter, so the result depends on the arguments and not
        // on this view's state.
        ViewPainter::drawPoint(painter, centre, style, halfSize);
    }

    // ---- input (ViewInput) ----
    bool onMousePressEvent(QMouseEvent* event) { return input_.onMousePressEvent(event); }
    bool onMouseMoveEvent(QMouseEvent* event) { return input_.onMouseMoveEvent(event); }
    bool onMouseReleaseEvent(QMouseEvent* event) { return input_.onMouseReleaseEvent(event); }
    bool onWheelEvent(QWheelEvent* event) { return input_.onWheelEvent(event); }
    bool onKeyPressEvent(QKeyEvent* event) { return input_.onKeyPressEvent(event); }
    bool onKeyReleaseEvent(QKeyEvent* event) { return input_.onKeyReleaseEvent(event); }

    // Changing the operate mode calls `clearCursor`, so code that pushes a cursor must not count
    // on finding it after `setOperateMode`.
    Cursor cursor() const { return input_.cursor(); }
    void pushCursor(Cursor cursor) { input_.pushCursor(cursor); }
    void popupCursor(Cursor cursor) { input_.popupCursor(cursor); }
    void popupCursor() { input_.popupCursor(); }
    void clearCursor() { input_.clearCursor(); }

    // A drag from the ruler is one sequence: `beginDragRuler`, then `dragRuler` as the pointer
    // moves, then `endDragRuler` to finish it.
    void beginDragRuler(Qt::Orientation orientation, const QPoint& point) {
        input_.beginDragRuler(orientation, point);
    }
    void dragRuler(const QPoint& point) { input_.dragRuler(point); }
    bool endDragRuler(const QPoint& point, bool drop) { return input_.endDragRuler(point, drop); }

    // ---- snapping (ViewSnapping) ----
    bool getSnapPoint(DbEntity* excluded, const QPointF& p, const QPointF& grip, bool tooltip,
                      QPointF& result) {
        return snapping_.getSnapPoint(excluded, p, grip, tooltip, result);
    }
    bool snapToGrid(const QPointF& world, unsigned char axes, double tolerance, QPointF& out) {
        return snapping_.snapToGrid(world, axes, tolerance, out);
    }
    bool snapToRuler(const QRectF& rect, bool horizontal, bool vertical, double tolerance,
                     QPointF& delta) {
        return snapping_.snapToRuler(rect, horizontal, vertical, tolerance, delta);
    }
    bool snapMode(unsigned bits) const { return snapping_.snapMode(bits); }
    void setSnapMode(unsigned bits, bool on) { snapping_.setSnapMode(bits, on); }
    void setSnapEntity(DbEntity* entity, const QPointF& point, int type) {
        snapping_.setSnapEntity(entity, point, type);
    }
    // `p` is both input and output: it is adjusted in place relative to `base`.
    void adjustInputPosition(const QPointF& base, QPointF& p) const {
        snapping_.adjustInputPosition(base, p);
    }
    bool orthoMode() const { return snapping_.orthoMode(); }
    void setOrthoMode(bool on) { snapping_.setOrthoMode(on); }
    SnapToEntity dragMode() const { return snapping_.dragMode(); }
    void setDragMode(SnapToEntity mode) { snapping_.setDragMode(mode); }
    // Outside run mode this mask is read from the configuration when a view is built and written
    // back when it is destroyed.
    unsigned snapMask() const { return snapping_.snapMask(); }

    // ---- selection and editors (ViewSelection) ----
    bool hintTest(const QPointF& world, IEntityFilter* filter, double tolerance) {
        return selection_.hintTest(world, filter, tolerance);
    }
    // Returns the hit entity and fills `events`. ViewEntityMouseEvent takes such a pair, entity
    // and list, as the input of its press, move, release and wheel operations.
    DbEntity* hintTestForEvent(const QPointF& world, int kind,
                               std::vector<EntityMouseEvent>& events) {
        return selection_.hintTestForEvent(world, kind, events);
    }

    void select(DbEntity* entity) { selection_.select(entity); }
    // The point is ignored, so both overloads select in the same way.
    void select(DbEntity* entity, const QPointF&) { selection_.select(entity); }
    const DbObjectReader& selectedEntity() const { return selection_.selectedEntity(); }
    bool selectByPolygon(const QPolygonF& polygon, bool crossing, std::vector<DbEntity*>& out) {
        return selection_.selectByPolygon(polygon, crossing, out);
    }
    bool setSelection(const std::vector<std::string>& ids) { return selection_.setSelection(ids); }
    bool setSelectionByObject(const std::vector<DbObjectReader>& objects) {
        return selection_.setSelectionByObject(objects);
    }
    bool appendToSelection(DbEntity* entity) { return selection_.appendToSelection(entity); }
    void clearSelection() { selection_.clearSelection(); }
    // The property editor's deferred selection update asks for the unsorted form.
    void getSelection(std::vector<DbObjectReader>& out, bool sorted) {
        selection_.getSelection(out, sorted);
    }
    DbEntity* entityUnderGrip() const { return selection_.entityUnderGrip(); }
    bool setAnchorBaseEntity(BlockRef* block, DbSet* set) {
        return selection_.setAnchorBaseEntity(block, set);
    }
    bool showAnchorSlot(BlockRef* block, DbSet* set) const {
        return selection_.showAnchorSlot(block, set);
    }

    bool addEditorSupport(const std::string& name) { return selection_.addEditorSupport(name); }
    bool setEditor(const std::string& name) { return selection_.setEditor(name); }
    // Also called by the constructor, before the view is attached to its model.
    void resetEditorTable() { selection_.resetEditorTable(); }
    // May be null, so callers test it first, as `onRunlater` does before refreshing.
    IEditor* editor() const { return selection_.editor(); }
    // Zero keeps `onRunlater` from touching the property editor for codes 8 and 9.
    unsigned editorFeatures() const { return selection_.editorFeatures(); }
    const Data& editorTable() const { return selection_.editorTable(); }

    // ---- the running command (ViewCommandSession) ----
    Command& command() const { return commands_.command(); }
    // `data` is a non-const reference, so it must be a variable of the caller that may be changed
    // by the command.
    CommandResult invokeCommand(const std::string& name, bool keepSelection, Data& data) {
        return commands_.invokeCommand(name, keepSelection, data);
    }
    CommandResult runCommand(const std::string& name, bool keepSelection, Data& data) {
        return commands_.runCommand(name, keepSelection, data);
    }
    // A command still waiting for input when the view is destroyed has its wait ended by the
    // destructor, so code after a wait cannot assume that the view still exists.
    bool beginCommand(Command& command) { return commands_.beginCommand(command); }
    bool endCommand() { return commands_.endCommand(); }
    bool waitInput(CommandWaitReason reason) { return commands_.waitInput(reason); }
    bool showCommandMessage(const std::wstring& text) { return commands_.showCommandMessage(text); }
    const QString& commandLineText() const { return commands_.commandLineText(); }

    // ---- design data, actions, menus, property rows, undo (uiview_design.cpp) ----
    bool getDesignData(Data& tree);
    bool setDesignData(const Data& tree);

    bool runAction(ViewActionType type, const Variable& argument);
    // The answer comes back through `status`; the returned bool is separate from it.
    bool getActionStatus(ViewActionType type, Variable& status);
    void actionChanged(ViewActionType type);
    // The process-wide clipboard of copied entities.
    static Data& clipboard();

    bool showContextMenu(const QPointF& world, const std::wstring& title, std::string& command);
    void showTooltip(const QPointF& world, const std::wstring& text);
    void showOptionDialog();

    void onResetPropertyEditor();
    // This and `onRedo` are virtual and are reached from the model through the private forwards,
    // so an override also sees history steps that were started on the model.
    virtual void onUndo();
    virtual void onRedo();

    // Counterpart of `change()`, which is what raises the flag that `isChanged` reports.
    void resetChanged();
    void close();

    // ---- the design tool's side (ViewDesignerBridge) ----
    bool requestChangeObjectProperty(IIdeAdapter*, const std::vector<DbObjectReader>& objects,
                                     const std::string& name, const Variable& value) {
        // The adapter argument is not forwarded; the request is decided from the objects, the
        // property name and the value.
        return designer_.requestChangeObjectProperty(objects, name, value);
    }
    bool requestDeleteObject(DbObject* object) { return designer_.requestDeleteObject(object); }
    bool requestSelectObject(DbObject* object) { return designer_.requestSelectObject(object); }
    // Objects waiting in the bridge's added list go to the adapter together when code 3 is
    // handled, and the list is then emptied.
    void onObjectAdded(DbObject* object) { designer_.onObjectAdded(object); }

    // Null is allowed: uiview.cpp tests the adapter before each use, so a view works without a
    // design tool.
    void setIdeAdapter(IIdeAdapter* adapter) { designer_.setIdeAdapter(adapter); }
    bool hasIdeAdapter() const { return designer_.ideAdapter() != nullptr; }
    IIdeAdapter* ideAdapter() const { return designer_.ideAdapter(); }
    bool ide_supportBind() { return designer_.ide_supportBind(); }
    bool ide_objectBindData(const DbObjectReader& object) {
        return designer_.ide_objectBindData(object);
    }
    bool ide_selectionChanged(const std::vector<DbObjectReader>& objects) {
        return designer_.ide_selectionChanged(objects);
    }
    void ide_objectsChanged(const std::vector<DbObjectReader>& objects) {
        designer_.ide_objectsChanged(objects);
    }
    void ide_actionStatusChanged(ViewActionType type) { designer_.ide_actionStatusChanged(type); }
    bool ide_DbSetMade(const std::vector<std::string>& memberIds, const DbObjectReader& set) {
        return designer_.ide_DbSetMade(memberIds, set);
    }
    void ide_DbSetExploded(const std::string& setId,
                           const std::map<std::string, std::string>& idMap,
                           const std::vector<DbObjectReader>& objects) {
        designer_.ide_DbSetExploded(setId, idMap, objects);
    }

    // Dragging a new object in takes one of the two begin calls, by name or by definition data,
    // then `dragPxl` for the moves and `endDragPxl` to finish.
    bool beginDragPxl(const std::string& name, const QPoint& point) {
        return designer_.beginDragPxl(name, point);
    }
    bool beginDragPxlByDefine(const Data& data, const QPoint& point) {
        return designer_.beginDragPxlByDefine(data, point);
    }
    void dragPxl(const QPoint& point) { designer_.dragPxl(point); }
    bool endDragPxl(const QPoint& point, bool drop) { return designer_.endDragPxl(point, drop); }

    bool showDesignObject() const;
    void setShowDesignObject(bool on);

protected:
    // uiview.cpp
    virtual void onOffset(const QPointF& offset);
    // An override should call this version too, or the page defaults and the white background are
    // not restored.
    virtual void reset();
    RESULT onCommand(const std::string& name, const std::vector<Variable*>& args) override;
    // Queues code 0, so several updates in a row end in one editor refresh and one redraw.
    void onUpdate() override;
    bool onEdit(View& view, const std::string& name, const Variable& in,
                Variable& out) const override;
    void onConnectEvent(const std::string& signal, DbObject* target) override;
    void onDisconnectEvent(const std::string& signal, DbObject* target) override;
    // uiview_design.cpp
    bool showViewContextMenu(const QPoint& point);
    RESULT onWriteToPropertyEditor(PropertyEditor& editor) override;
    RESULT onPropertyEditor_Set(const PropertyEditor& editor, const std::string& name,
                                const Variable& value) override;
    RESULT onPropertyEditor_Get(const PropertyEditor& editor, const std::string& name,
                                Variable& value) const override;

private:
    // Friendship is not inherited, so classes derived from Model get no access through this line.
    friend class Model;
    // The concerns a view owns work on its state.
    friend class ViewDesignerBridge;
    // The command session is not among these friends and has to manage with the view's public
    // members.
    friend class ViewInput;
    friend class ViewPainter;
    friend class ViewSelection;
    friend class ViewSnapping;
    friend class ViewViewport;

    // Built for the none view only.
    struct NoneTag {};
    // The tag type is private, so outside code cannot build a second none view. This constructor
    // attaches to no model, sets no handler and leaves the view out of the live table.
    explicit View(NoneTag);

    // uiview.cpp
    void applyPageColor(const QColor& colour);
    // Requests on the none view are dropped, so callers need not test for it themselves.
    void queue(int code);

    // The model grabs the mouse for an entity through its views.
    const DbEntity* grabMouseEntity() const { return input_.grabMouseEntity(); }
    // The model gets here through `grabMouseFor`, which drops the returned bool.
    bool onGrabMouse(DbEntity* entity) { return input_.onGrabMouse(entity); }

    // IModelView: forwards to the members above (uiview.cpp).
    void onModelReset() override;
    // These overrides are private but still callable through an IModelView reference, so the model
    // can notify the view while ordinary users of View cannot call them by mistake.
    void onModelLoaded(bool ok) override;
    // The same output as `getDesignData`, without its success result.
    void writeDesignData(Data& tree) override;
    void onModelUndo() override;
    void onModelRedo() override;
    void onModelOffset(const QPointF& offset) override;
    void requestRedraw() override;
    // A handler that does not override `onRedrawArea` repaints its whole widget here.
    void requestRedrawArea(const QRect& area) override;
    void grabMouseFor(DbEntity* entity) override;
    const DbEntity* mouseGrabber() const override;

    // uiview_design.cpp
    void onLoaded(bool ok);
    void paste();
    // The view's own context menu as a menu data tree, and the effect of its chosen command.
    void buildViewContextMenu(Data& menu);
    bool runViewMenuCommand(const std::string& command);
    // Undo and redo: redraw, editor refresh, property rows and adapter.
    void afterHistoryStep();

    // Members are built in the order declared here and destroyed in reverse. Each part receives
    // `*this` while the view is still under construction, so its constructor can keep the
    // reference but must not use members declared further down.
    ViewViewport viewport_{*this};
    // Not deleted by the view, yet it must outlive it: the destructor still calls `detachView` on
    // it.
    Model* model_;
    OperateMode operateMode_ = OM_EDIT;
    ViewSelection selection_{*this};
    ViewCommandSession commands_{*this};
    IViewHandler* handler_ = nullptr;
    ViewInput input_{*this};
    // What `backgroundColor()` answers, except in run mode with the page enabled, where the page
    // colour takes over.
    QColor backgroundColor_{Qt::white};
    Page page_;
    ViewDesignerBridge designer_{*this};
    // Built before the snapping and painting parts, so the editor's constructor must not reach for
    // those through the view it is given.
    std::unique_ptr<PropertyEditor> propertyEditor_;
    // Raised by `change()`, which leaves the none view alone.
    bool changed_ = false;
    uint64_t paintSerial_ = 0;
    const ViewPaint* widgetPaint_ = nullptr;
    // Starts with only the MaskOriginMarker bit set.
    unsigned optionMask_ = 1;
    // The view's constructor writes stored preferences into this part from its body, when all
    // members are already built.
    ViewSnapping snapping_{*this};
    ViewPainter painting_{*this};
};

}  // namespace kx
