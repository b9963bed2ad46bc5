#pragma once
// ds::Model: the function model of one module: the canvas part itself, the module's own
// feature, its interface features, the inner parts, groups and connectors, the ids that
// records carry for them, and writing the model into a module definition.

#include <QColor>
#include <QImage>
#include <QSize>
#include <QWidget>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kiv.gui/funcmodel/connector.h"
#include "kiv.gui/funcmodel/handletable.h"
#include "kiv.gui/funcmodel/keptbyname.h"
#include "kiv.gui/funcmodel/keptconnectors.h"
#include "kiv.gui/funcmodel/partgroup.h"
#include "kiv.gui/funcmodel/partkinds.h"
#include "kiv.gui/funcmodel/portsections.h"
#include "kiv.gui/funcmodel/sceneview.h"
#include "kiv/base/result.h"
#include "kiv/component/action.h"

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

namespace kiv {
class IComponent;
class MetaObject;
namespace gui {
class ContextMenu;
}
}  // namespace kiv

namespace ds {

// The module's own feature, and the id that names it when adding a feature part.
inline constexpr char kModuleFeatureId[] = "kiv.common.feature.Module";
inline constexpr char kModelFeatureId[] = "kiv.common.feature.Model";

// "scene" or a name below it ("scene." ...).
bool isSceneName(const std::string& name);
// Adds the record's keyword (when not empty) and its descendants' keywords, depth first.
void collectKeywords(const kiv::data::Record& record, std::set<std::string>& names);
// Whether an interface member accepts a candidate member by their "set" and "get" texts.
bool bindingAccepts(const kiv::data::Record& member, const kiv::data::Record& candidate);
// The module file of a template: a resource path when the id begins with ":", else the
// template folder's file of the dotted id ("m:" ids); false when it cannot be named.
bool resolveTemplateFile(const std::string& templateId, std::wstring& file);

class Model : public Part {
public:
    Model(QWidget* canvas, kiv::IComponent* owner);
    ~Model() override;

    void clear() override;

    // Keeps the port sections open for a reload; the parts a clear() replaces under it leave
    // the model at once and are deleted when the scope ends, however it ends.
    class ReloadScope {
    public:
        explicit ReloadScope(Model& model);
        ~ReloadScope();
        ReloadScope(const ReloadScope&) = delete;
        ReloadScope& operator=(const ReloadScope&) = delete;

    private:
        Model& model_;
        PortSectionScope sections_;
    };

    // Ids of parts, connectors and groups.
    HandleTable<Part> partIds;
    HandleTable<Connector> connectorIds;
    HandleTable<PartGroup> groupIds;
    // The object a record's handle value names; null for none, a stale or a forged id.
    Part* partOf(const kiv::data::Record& record) const;
    Connector* connectorOf(const kiv::data::Record& record) const;
    PartGroup* groupOf(const kiv::data::Record& record) const;

    // Geometry.
    bool updateInterfaceArea();
    void updateCanvasSize();
    bool moveSelection(int dx, int dy);
    void clampPartPosition(Part* part);
    void dropIncompleteConnectors();

    // Lookups.
    Part* findPart(const std::string& name);
    Feature* interfaceFeatureFor(const std::string& featureId) const;
    Feature* interfaceFeatureWithService(const std::string& serviceName) const;
    kiv::data::Record& recordAt(const std::string& path);
    PartGroup* groupAt(const std::string& path) const;
    Connector* hoveredConnector() const;
    int countConnectors(const std::vector<kiv::data::RecordRef>& list, bool all) const;
    void setConnectorsHighlighted(const std::vector<kiv::data::RecordRef>& list, bool on) const;

    // Connections.
    bool beginConnection(Connector& connector, Part* part, const kiv::data::RecordRef& port);
    bool attachConnectionTarget(Connector& connector, Part* part, const kiv::data::RecordRef& port);
    Connector* connect(Part* partA, const kiv::data::RecordRef& portA, Part* partB,
                       const kiv::data::RecordRef& portB);
    // connect() for two live ports that no connector joins yet.
    Connector* connectNew(Part* partA, const kiv::data::RecordRef& portA, Part* partB,
                          const kiv::data::RecordRef& portB);
    bool typesCompatible(const Part* firstPart, const kiv::data::Record& first,
                         const Part* secondPart, const kiv::data::Record& second) const;

    // The UI view's scene and the part-type queries.
    void applySceneNode(const kiv::data::Record& scene, const kiv::data::Record& node);
    Part* partAt(const std::string& path);
    bool partTypeAt(const std::string& path, PartType& out);
    bool selectedPartType(std::string& name, PartType& out) const;
    // The live UI view, or null.
    SceneView* liveView() const;

    // Adding parts. A part name must be free, not empty, not dotted and not a scene name.
    bool isNameFree(const std::string& name);
    kiv::data::Record& registerPart(const std::string& name, Part* part);
    bool centreInView(const QRect& rect, QRect& out) const;
    Component* addComponent(const QRect& rect, const std::string& componentId,
                            const std::string& name);
    Feature* addFeature(const QRect& rect, const std::string& featureId,
                        const std::string& componentId, const std::string& name);
    Feature* addInterfaceFeature(const std::string& featureId);
    bool addTemplateModule(const std::string& name, const std::string& templateId);
    Component* addScenePart(const QRect& rect, const std::string& componentId,
                            const std::string& name);
    bool syncSceneParts(SceneView* view);
    bool addSceneParts(const kiv::data::Record& node, SceneView* view, unsigned& counter);
    void addDroppedNode(const std::string& prefix, std::set<std::string>& used,
                        kiv::data::Record& node, int index);
    bool addGroup(PartGroup* group);
    // Widgets dragged in from the UI designer: copied under fresh names; false when nothing
    // could be copied (no live view, no offsets, no node the view reports).
    bool dropComponents(const kiv::data::Record& dropped);
    void setModified(bool on);

    // Loading a module definition.
    kiv::RESULT load(const kiv::data::Record& module);
    void loadLayouts(const kiv::data::Record& module);
    void loadConnections(const kiv::data::Record& module);

    // Removal, renaming, selection by name, title and design properties.
    bool removePart(Part* part);
    bool removeGroup(PartGroup* group);
    bool purgeDetachedParts();
    bool renamePart(const std::string& from, const std::string& to);
    bool changedPropertyNames(const std::string& name, std::vector<std::string>& out);
    bool designProperty(const std::string& name, kiv::data::Record& property);
    bool setDesignProperty(const std::string& name, const kiv::data::Record& property);
    void selectByName(const std::string& name);
    void setTitle(const std::wstring& title);

    // Canvas events (positions in widget pixels); nothing happens without an owner component.
    void onMousePress(QMouseEvent& event);
    void onMouseRelease(QMouseEvent& event);
    void onMouseDoubleClick(QMouseEvent& event);
    void onMouseMove(QMouseEvent& event);
    bool onWheel(QWheelEvent& event);
    bool onKeyRelease(QKeyEvent& event);
    void onResize(const QSize& size);
    // The canvas was hidden: drops the kept grid image, drawn again when painted again.
    void onHide();
    // Clamped to [0.2, 10]; false when unchanged.
    bool setZoom(double value);
    Connector* hitTestConnector(const QPoint& at);
    void requestToolTip(const QPoint& global, const std::wstring& text, int delay);
    // Runs the context-menu command the action's record names.
    void onContextMenuAction(kiv::Action* action);
    // The context menus, built for one popup; false when nothing would be shown.
    bool buildPartMenu(Part* part);
    bool buildBindingMenu(Part* face, const kiv::data::RecordRef& port, int kind);
    bool buildConnectorMenu(Connector* connector);
    kiv::gui::ContextMenu& contextMenu();

    int writeModule(kiv::data::Record& module);
    void writeDesignLayout(kiv::data::Record& module);
    void writeAssembly(kiv::data::Record& module);

    // Paints the model; only parts, groups and connectors that reach the exposed widget pixels
    // (all of the device when empty) are drawn.
    void paint(QPainter& painter, const QRect& exposed = QRect());

    // Declared before the module feature, whose ports are built while the model is made.
    PortSectionCache portSections;
    Feature moduleFeature;
    std::map<std::string, Feature*> interfaceFeaturesById;
    std::vector<Feature*> interfaceFeatures;
    std::map<std::string, Part*> parts;
    std::map<std::string, PartGroup*> groups;
    std::set<std::string> externalNames;
    QSize interfaceAreaSize;
    QSize viewportSize;
    QSize canvasSize;
    QSize contentExtent;
    double zoom = 1.0;
    Part* hoveredPart = nullptr;
    QWidget* canvas;
    kiv::IComponent* ownerComponent;
    std::shared_ptr<SceneView> uiView;
    kiv::data::RecordRef hoveredPortRecord;
    bool suppressModified = false;
    kiv::Action saveAction;
    kiv::data::Record registry;
    kiv::data::RecordRef sceneRecord;
    std::set<Part*> selection;
    std::vector<Connector*> connectors;
    kiv::data::RecordRef hoveredConnectorRecord;
    Connector pending;
    QPoint dragPoint;
    kiv::data::RecordRef bindingMember;
    QPoint bindingFrom;
    QPoint bindingTo;
    std::string guid;

    // Whether a new end fits the connector's existing end (interface flag 0 or 1).
    bool endsFit(const ConnectorEnd& existing, Part* part, const kiv::data::Record& port, int kind,
                 int interfaceFlag) const;

private:
    // Enters a new part, centres and clamps it and announces it; null on a clash.
    template <class P>
    P* enterPart(P* part);
    PartGroup* buildTemplateGroup(const std::string& name, const kiv::data::Record& module,
                                  const std::string& moduleId);
    QPoint toModel(const QPoint& widget) const;
    bool isDrawingConnection() const;
    void markModified();
    void setHoveredPort(Part& part, const kiv::data::RecordRef& port);
    Part* hitPart(Part& part, const QPoint& at, kiv::data::RecordRef& port) const;
    void findHovered(const QPoint& at);
    bool dragStep(const QPoint& at);
    void clearSelectionFlags();

    kiv::Action& addCommand(const std::string& path, const std::string& id,
                            const std::wstring& label, const char* command);
    // Pops the built menu up at a canvas point and empties it afterwards.
    void popupContextMenu(const QPoint& at);

    bool selecting_ = false;
    std::unique_ptr<kiv::gui::ContextMenu> menu_;
    // Whether a reload keeps the part whole (see keptWhole_): an inner component whose sections
    // are as built; null when it does not.
    Component* keepsWhole(Part& part) const;
    // The rest of clear() once the connectors are gone: the port sections handed on, the
    // interface features, parts and groups dropped or, under a reload, handed on (whole where
    // clear() marked them so).
    void handOnParts();
    // The kept part of that name entered again when it is of that class and its sections are
    // still those of the class; null when none is.
    Component* takeKeptWhole(const QRect& rect, const std::string& componentId,
                             const std::string& name);
    // The parts a reload replaced, out of the model, deleted when its scope ends.
    std::vector<std::unique_ptr<Part>> retiredParts_;
    // The inner components a reload takes out of the model whole, by name, so that a part of the
    // same name and class whose port sections nobody changed is entered again as it is instead
    // of being made anew; those the reload does not take are deleted when it ends.
    KeptByName<std::unique_ptr<Component>> keptWhole_;
    // The connectors between parts kept whole, made again of themselves when a stored
    // connector joins the same ports.
    KeptConnectors<Connector> keptConnectors_;
    int reloadScopes_ = 0;
    // The class takeKeptWhole looked up last, asked first for the next part (a module lists the
    // parts of one class together more often than not); forgotten when the reload ends.
    const kiv::MetaObject* keptClass(const std::string& componentId);
    void forgetKeptClass() {
        lastClassId_.clear();
        lastClass_ = nullptr;
    }
    std::string lastClassId_;
    const kiv::MetaObject* lastClass_ = nullptr;
    // The background fill and grid dots; paintBackground copies them from gridLayer_, made at
    // the second paint of the same canvas size, zoom, grid unit and background colour (and
    // never for a canvas above 4 MP); the first paint of a change draws them directly. A hidden
    // canvas keeps no image.
    void paintGrid(QPainter& painter) const;
    void paintBackground(QPainter& painter);
    QImage gridLayer_;
    QSize gridSize_;
    double gridZoom_ = 0;
    int gridUnit_ = 0;
    QColor gridBrush_;

public:
    // Dragging the selection: press point, last grid offset, the anchor part's start.
    QPoint dragPress;
    QPoint dragOffset;
    QPoint dragStart;
    bool dragging = false;
    // The accepted far end of the connection being drawn.
    Part* targetPart = nullptr;
    kiv::data::RecordRef targetPort;
    // The last tip request.
    QPoint tipPoint;
    bool tipShown = false;
};

}  // namespace ds
