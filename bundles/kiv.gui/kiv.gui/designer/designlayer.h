#pragma once
// ui::DesignLayer: the transparent widget over a UI view's surface that keeps the designed
// widgets' nodes and the UI definition record "scene" mirroring them, the selection, the tab
// order and the layout tool actions, and carries out the edits the UI view asks for by path.
// It builds a module's scene in every mode; only in design mode (1) do new widgets get the
// design treatment. Changes are reported to the owner component (the UI view).

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QPolygon>
#include <QSize>
#include <QWidget>
#include <array>
#include <boost/container/flat_set.hpp>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "kiv.gui/features.h"
#include "kiv.gui/iteminfo.h"
#include "kiv/component/action.h"
#include "kiv/data/propertystore.h"
#include "kiv/data/record.h"

class QBoxLayout;
class QDropEvent;
class QMimeData;
class QKeyEvent;
class QMouseEvent;
class QPainter;

namespace kiv {
class IComponent;
}

namespace kiv::gui::ui {

class BandCache;
class Node;
class NodeMenus;

// Left to right or right to left.
bool isHorizontalLayout(const QBoxLayout* layout);

class DesignLayer : public QWidget {
public:
    class TabOrder;

    // Order of the layout tool actions.
    enum LayoutAction {
        kMakeHLayout,
        kMakeVLayout,
        kBreakLayout,
        kMakeHSplitter,
        kMakeVSplitter,
        kBreakSplitter,
        kLayoutActionCount
    };
    static constexpr int kDesignMode = 1;
    // What a designed component's class makes of its node: the node kind (0: none known), the
    // default name, and whether the widgets inside it stay where they are.
    struct DesignKind {
        int kind = 0;
        const char* name = "";
        bool innerNotMovable = true;
    };

    // The parent is the design surface; the owner receives every notification.
    DesignLayer(QWidget* surface, IComponent* owner);
    ~DesignLayer() override;

    QWidget* surface() const { return surface_; }
    IComponent* owner() const { return owner_; }
    // The owner is known after the surface is made; the root node stands for it.
    void setOwner(IComponent* owner);
    Node* rootNode() const { return root_; }
    // Makes the root node (kind 10, "scene") on the surface and its record.
    void createRoot();

    int mode() const { return mode_; }
    void setMode(int mode);
    bool isLoading() const { return loading_; }
    Action& saveAction() { return saveAction_; }
    Action& layoutAction(LayoutAction which) { return layoutActions_[which]; }
    TabOrder& tabOrder() { return *tabOrder_; }
    // Tab-order mode on clears the selection and the drop indicator.
    void setTabOrderMode(bool on);
    const data::Record& definition() const { return definition_; }
    const QSize& designSize() const { return designSize_; }
    QWidget* sceneWidget() const { return sceneWidget_; }
    // The path of the node whose widget is the form's top-level container (the grip's scene).
    const std::string& scenePath() const { return scenePath_; }
    void setScenePath(const std::string& path) { scenePath_ = path; }

    // Creating and adopting (index < 0: append).
    bool addComponent(const std::string& path, const ItemInfo& what, const data::Record& properties,
                      int index, IComponent*& created);
    // The same under the parent node looked up for the path (one with a widget), with the
    // node's name given (empty: the kind's default name, generated); `added`, when given,
    // receives the new node.
    bool addNamedComponent(Node* parentNode, const std::string& path, const std::string& name,
                           const std::string& classId, const data::Record& properties, int index,
                           IComponent*& created, Node** added = nullptr);
    bool adoptComponent(const std::string& path, const Feature& helper,
                        const data::Record& properties, int index);
    QWidget* createDesignWidget(QWidget* parent, const std::string& classId, const QPoint& at,
                                int width, int height, const data::Record& data,
                                const std::string& name, bool generated);
    // The node of a widget made as a definition's entry (at 0,0, 100 by 100, named as given)
    // under the parent node's widget; null when none was made.
    Node* createDefinedNode(Node* parentNode, const std::string& classId, const std::string& name);
    // A node for a widget component that exists already (a page, an inner widget).
    bool registerComponent(IComponent* component, bool notMovable);
    // registerComponent for the widget components below the widget; true when any was.
    bool registerChildComponents(QWidget* widget, bool notMovable);
    // For the view going: the layer lets every node but the root go, then releases what it made
    // that is still alive, the last made first.
    void releaseMadeComponents();
    void removeMadeComponent(IComponent* component);

    // By path.
    bool renameNodeAt(const std::string& path, const std::string& name);
    bool removeNodeAt(const std::string& path);
    bool setNodePropertyAt(const std::string& path, const data::Record& property);
    bool nodePropertyAt(const std::string& path, data::Record& property, bool& editable);
    bool childPropertyChanged(IComponent* sender, const std::string& name);
    bool applyNodeProperty(Node* node, const data::Record& property);
    bool classOfPath(const std::string& path, std::string& className, std::string& classId);
    bool selectionInfo(std::string& path, std::string& className, std::string& classId);
    bool propertyNamesOf(Node* node, std::vector<std::string>& out) const;
    bool childRecordsInOrder(Node* node, std::vector<const data::Record*>& out);
    void selectByPath(const std::string& path);
    // The node a path names (the root for "scene"), or null.
    Node* nodeAt(const std::string& path) const;

    // Selection.
    void select(Node* node);
    void clearSelection();
    const std::vector<Node*>& selection() const { return clickOrder_; }
    void updateLayoutActions();
    void removeSelectedNodes();

    // Moving and copying dragged nodes (the drag record of a drag start).
    bool moveDroppedNodes(QWidget* target, const QPoint& at, const data::Record& drag);
    bool copyDroppedNodes(QWidget* target, const QPoint& at, const data::Record& drag);
    // The request copyDroppedNodes sends; false when the target takes no copies.
    bool buildCopyRequest(QWidget* target, const QPoint& at, const data::Record& drag,
                          data::Record& request);
    void setDropIndex(Node* node, int index);

    // Layout and splitter commands.
    bool makeLayout(bool horizontal);
    bool breakLayout();
    bool makeSplitter(bool horizontal);
    bool breakSplitter();

    // Tab order in a saved record.
    bool writeTabOrder(data::Record& target) const;
    void readTabOrder(const data::Record& source);

    // What nodes tell their layer.
    void nodeAdded(Node* node);
    void nodeNamed(Node* node, data::Record& record);
    void nodeRenamed(const std::string& oldName, const std::string& newName);
    void nodeDestroyed(Node* node);
    // Lets the record and its descendants go: their nodes forget them.
    void dropRecord(data::Record& record);
    bool nameInUse(const std::string& name) const { return names_.count(name) != 0; }
    // The stem with the first number from 1 that no keyword of the definition uses.
    std::string generatedName(const std::string& stem);
    // A keyword of the definition comes or goes.
    void holdName(const std::string& name);
    void releaseName(const std::string& name);
    // Every path nodeAt answers afterwards is looked up anew.
    void forgetLookedUpPath();
    // What a new node's record starts as, but for its keyword (its name): "_component"
    // `classId`, empty "_iconid" and "_template", "node" `number`; valid until the next call.
    const data::Record& nodeRecordTemplate(const std::string& classId, unsigned long long number);
    // Lets every node but the root go, and the state that names them; their records and names
    // go with the layer.
    void forgetSceneNodes();
    // The live node a record's "node" value names; null when it names none.
    Node* liveNode(const data::Record& record) const;
    void addContainerFrame(Node* node) { containerFrames_.insert(node); }
    bool isContainerFrame(Node* node) const { return containerFrames_.count(node) != 0; }
    void sceneWidgetRenamed(Node* node);
    void markModified();
    void postRemoved(const std::string& path);
    // The node's removal, then that of each node below it, which go with it.
    void postRemovedNodes(const data::Record& record);
    void postModified(const std::string& path, const std::string& property);
    void sendRenamed(const std::string& oldPath, const std::string& newPath);
    void sendSelected(const std::string& path);
    // Mouse tracking and the layer's event filter on a new designed widget.
    void giveDesignTreatment(QWidget* widget);
    // List, text and date widgets: their viewports and editors get the treatment too, so the
    // pointer reaches the layer and not the inner widget.
    void watchInnerWidgets(QWidget* widget);

    // Pointer and keys; the surface calls these with the root node for its own events.
    bool eventFilter(QObject* object, QEvent* event) override;
    void pointerEvent(Node* node, QWidget* from, QMouseEvent* event);
    void mousePress(Node* node, QMouseEvent* event);
    void mouseMove(Node* node, QMouseEvent* event);
    void mouseRelease(Node* node, QMouseEvent* event);
    void keyRelease(Node* node, QKeyEvent* event);
    // Resize handle code 0..8 of a node at a point of the surface; 0 for none.
    int hitHandle(Node* node, const QPoint& at) const;
    int hitSelection(Node* underPointer, const QPoint& at);
    // The rectangle the current handle drag gives; false without a handle.
    bool resizedRect(QRect& rect) const;
    void finishRubberBand(Node* node, const QPoint& position);
    // Adds every node whose widget meets the band (surface coordinates) to the selection.
    void selectInBand(const QRect& band);
    bool isResizing() const { return resizing_; }
    bool isRubberBand() const { return rubberBand_; }
    int handleCode() const { return handleCode_; }
    Node* handleNode() const { return handleNode_; }
    QRect rubberBandRect() const { return QRect(pressPoint_, currentPoint_).normalized(); }

    // Scene-size grip at the scene's bottom-right corner.
    static constexpr int kGripLength = 16;
    static constexpr int kGripThickness = 5;
    bool gripMove(QMouseEvent* event);
    bool gripRelease(QMouseEvent* event);
    void setSceneSize(int width, int height);
    bool inGripArea(const QPoint& at) const;
    const QPolygon& gripPolygon() const { return gripPolygon_; }
    bool isGripDragged() const { return gripDragging_; }
    bool isGripActive() const { return gripActive_ || gripDragging_; }

    // Drag start: the payload record "ui-design" and the drag picture; false when nothing is
    // dragged.
    bool buildDragPayload(bool copy, Node* pointerNode, const QPoint& at, QImage& picture,
                          data::Record& payload);
    void restoreAfterDrag(const data::Record& payload);

    // Drops. The drag record is read whole; false unless it names a component with a size.
    struct DragFields {
        std::string component;
        std::string objectName;
        int width = 0;
        int height = 0;
        unsigned long long sender = 0;
        int offsetX = 0;
        int offsetY = 0;
        data::Record record;
    };
    static bool readDragRecord(const QMimeData* mime, DragFields& out);
    // The insertion place in the drop target's box layout at a point of the target widget.
    bool updateDropIndicator(const QPoint& position, bool mayTouchSpacer);
    void dragEnterNode(Node* node, QDropEvent* event);
    void dragMoveNode(Node* node, QDropEvent* event);
    void dragLeaveNode();
    void dropOnNode(Node* node, QDropEvent* event);
    void dragEnterSurface(QDropEvent* event);
    void dragMoveSurface(QDropEvent* event);
    void dropOnSurface(QDropEvent* event);
    Node* dropTarget() const { return dropNode_; }
    int dropIndex() const { return dropIndex_; }
    const QRect& dropRect() const { return dropRect_; }
    bool isCopyDrag() const { return copyDrag_; }

    // Arranging against the first selected node; false with fewer than two selected. A widget
    // placed by a layout, or above or below the reference, is left as it is.
    enum Edge { kLeftEdge, kTopEdge, kRightEdge, kBottomEdge };
    bool alignSelection(Edge edge);
    bool sameSizeSelection(bool width);
    bool canArrangeSelection() const;

    // The context menus of nodes (page menu, arrangement menu) and their actions.
    NodeMenus& nodeMenus() { return *nodeMenus_; }
    bool handleNodeAction(Action* action);
    // Builds the arrangement menu and pops it up at the press position; false when none applies.
    bool showArrangeMenu(IComponent* clicked, const QPoint& position);
    // The page menu of the page container at the path; the holder's UI define holds it.
    bool pageMenuOf(const std::string& path, IComponent*& uiDefine);

private:
    // createDesignWidget under a parent whose node is known; answers the new widget's node.
    Node* createDesignNode(Node* parentNode, QWidget* parent, const std::string& classId,
                           const QPoint& at, int width, int height, const data::Record& data,
                           const std::string& name, bool generated);
    Node* createNodeFor(QWidget* widget, const feature::DesignHelper& created, IComponent* designed,
                        const std::string& classId, const DesignKind& kind, const std::string& name,
                        bool generated);
    // The kind of a designed component (none for null), found once a class.
    const DesignKind& designKindOf(IComponent* designed);
    // Above every designed widget, after one was added or moved.
    void stayOnTop();
    void placeInParent(Node* node, QWidget* parent, Node* parentNode, int index);
    bool addSpacer(QWidget* parent, int index, const data::Record& properties,
                   const std::string& name);
    bool resolveParent(const std::string& path, Node*& parentNode, QWidget*& parent,
                       std::string& name) const;
    void applyProperties(Node* node, const data::Record& properties, bool adopting);
    void takeOutOfSelection(Node* node);
    void moveIntoLayout(const std::vector<Node*>& nodes, QBoxLayout* layout, int index);
    std::vector<Node*> sortedForLayout(const data::Record& drag, QBoxLayout* layout) const;
    data::Record& appendCopyEntry(data::Record& request, Node* node, const std::string& prefix);
    QWidget* targetContainer(Node* node) const;
    void setSceneWidget(QWidget* widget, Node* node);
    void startDrag(Node* node, QMouseEvent* event);
    bool skippedByArrangement(QWidget* widget, QWidget* reference) const;
    // Reads the drag; a payload of nodes counts only from this layer, a palette one only
    // for a class of the GUI bundle.
    bool acceptableDrag(QDropEvent* event, DragFields& fields) const;
    void dragOverNode(Node* node, QDropEvent* event, bool moving);
    void acceptDrop(QDropEvent* event) const;
    bool dropExisting(QWidget* target, const QPoint& at, const DragFields& fields);
    void resetHandle();
    // The point of the surface an event position of the node's widget stands for.
    QPoint onSurface(Node* node, const QPoint& position) const;
    QPoint onSurface(QWidget* widget, const QPoint& position) const;
    void updateGripPolygon();
    QRect surfaceRectOf(QWidget* widget) const;
    void paintHandles(QPainter& painter, Node* node, int position);
    void paintContainerFrames(QPainter& painter);
    void paintGrip(QPainter& painter);
    // A right-button press: the page menu of a page container, else the arrangement menu.
    void contextMenuPress(Node* node, QMouseEvent* event);
    IComponent* componentBehind(Node* node) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyGripDelta(const QPoint& position);

    QSize designSize_{640, 480};
    QPointer<QWidget> sceneWidget_;
    std::string scenePath_;
    // Flat: a rubber band fills it in one step, without an allocation per node.
    boost::container::flat_set<Node*> selected_;
    std::vector<Node*> clickOrder_;
    // The rubber band's rectangles of the surface.
    std::unique_ptr<BandCache> bandCache_;
    std::set<Node*> containerFrames_;
    Node* dropNode_ = nullptr;
    int dropIndex_ = -1;
    std::unique_ptr<TabOrder> tabOrder_;
    std::unique_ptr<NodeMenus> nodeMenus_;
    data::Record definition_{"scene"};
    // nodeRecordTemplate's record, made once and kept for the class asked for last.
    data::Record nodeTemplate_;
    std::string nodeTemplateClass_;
    // The template's "node" value, set in place: its other names never change.
    data::Variant* nodeTemplateNumber_ = nullptr;
    int mode_ = kDesignMode;
    std::array<Action, kLayoutActionCount> layoutActions_;
    Action saveAction_;
    IComponent* owner_;
    QWidget* surface_;
    Node* root_ = nullptr;
    data::Record* rootRecord_ = nullptr;
    bool pressed_ = false;
    int handleCode_ = 0;
    Node* handleNode_ = nullptr;
    QPointer<QWidget> pointerWidget_;
    bool resizing_ = false;
    QSize minimumSize_;
    QPoint pressPoint_;
    QPoint currentPoint_;
    bool rubberBand_ = false;
    bool copyDrag_ = false;
    QPolygon gripPolygon_;
    QPoint gripPress_;
    bool gripDragging_ = false;
    bool gripActive_ = false;
    // Where the drop indicator line goes; set by the drop handlers.
    QRect dropRect_;
    bool loading_ = false;
    // Every live node (named or not) by the number a record's "node" value holds for it.
    data::PropertyNodePool livePool_{nullptr, 0};
    data::PooledHashMap<unsigned long long, Node*> live_{
        data::PooledHashMap<unsigned long long, Node*>::allocator_type(&livePool_)};
    // Every keyword of the definition, with how often it is used, and per stem a number below
    // which every generated name is in use.
    data::PropertyNodePool namePool_{nullptr, 0};
    data::PooledHashMap<std::string, int> names_{
        data::PooledHashMap<std::string, int>::allocator_type(&namePool_)};
    std::unordered_map<std::string, unsigned long long> freeFrom_;
    // The name generatedName answered last, its number and its stem's hint (entries of
    // freeFrom_ stay put): holding that name moves the hint past it without a look-up.
    struct Generated {
        std::string name;
        unsigned long long number = 0;
        unsigned long long* hint = nullptr;
    } lastGenerated_;
    // The last path nodeAt found a node for (a property view reads many properties of one
    // node); forgotten whenever a node goes, is renamed or moves, or a record is dropped.
    struct LookedUp {
        std::string path;
        Node* node = nullptr;
    };
    mutable LookedUp lookedUp_;
    // The design kind by class name.
    std::unordered_map<std::string, DesignKind> kinds_;
    // What addComponent and the commands made, held weakly; a deque, so that growing copies
    // none of them.
    std::deque<feature::DesignHelper> made_;
    // Unbound, with the feature's definition looked up once: a copy binds a made component.
    const feature::DesignHelper unboundHelper_;
    // The sample a widget is made with when no data is given; kept empty.
    std::unique_ptr<data::Record> noSample_ = std::make_unique<data::Record>();
};

}  // namespace kiv::gui::ui
