#pragma once
// The loaded drawing: the container of a drawing's objects and the one instance of the drawing's
// own class, with the registry of drawings loaded for inserts and models.

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/object/dbobject.h"
#include "kx/object/objectcontainer.h"
#include "kx/object/objectids.h"
#include "kx/source/datasubscriber.h"
#include "kx/value/parametertable.h"

class QPainter;

namespace kx {

class Data;
class DateTime;
class DbEntity;
class DbInsert;
class IEntityDecorator;
class IEntityFilter;
class ISignalEventHandler;
class ValueBrush;
class EntityMouseEvent;

// What saving a drawing did.
enum SaveResult : int {
    SaveNothing = 0,  // the nil drawing or a drawing without a class
    SaveDone = 1,
};

// A drawing: its objects in drawing order with unique ids, the values of its class's own
// properties, named custom variables, the model or insert that shows it and its origin offset.
class KIV_API BlockRef : public DbObject, public IObjectContainer, public IDataSubscriber {
public:
    BlockRef();
    // A drawing of the class without objects, not counted on the class (an attached drawing
    // whose class its maker keeps).
    explicit BlockRef(ClassDefine* classDefine);
    // Clears the drawing and takes it out of the registry.
    ~BlockRef() override;

    static BlockRef& none();
    bool isValid() const { return this != &none(); }
    bool isBlockRef() const override { return true; }

    ClassDefine* classDefine() override;
    const ClassDefine* classDefine() const override;

    DbObject* insert() const { return insert_; }
    // Null for a singleton class; nothing without a class.
    void setInsert(DbObject* insert);
    DbObject* shownByInsert() const override { return insert_; }
    Model* blockModel() const override { return model_; }
    bool isOpenedByModel() const { return model_ != nullptr; }
    // Whether the drawing's class is a single-instance class (one drawing serves every insert).
    bool isSingleton() const;
    // Null for a singleton class; nothing without a class.
    void setModel(Model* model);
    // Deletes the drawing; nothing for the none drawing.
    void release();

    // Loads the drawing file of the class name (an alias URL) for running.
    bool load(const std::wstring& path, DbObject* insert, View* view);
    // Loads a design tree for editing, always under a new class in edit mode.
    bool loadForEdit(const std::string& name, const Data& tree, View* view);
    // Rebuilds the objects and property values from a drawing tree; keep carries the current
    // property values over.
    bool reload(Model& model, const Data& tree, bool keep);
    // Writes the drawing (and with withInterface its class sections) into the tree.
    SaveResult save(Model& model, Data& tree, bool withInterface);
    // Saves, then renames the class (only a class loaded for editing can be renamed).
    SaveResult saveAs(Model& model, const std::string& newName, Data& tree, bool withInterface);
    // Regenerates the class from an edited design tree under the loaded drawing.
    bool updateDefine(const Data& tree);
    // Erases the objects, drops the property values and custom variables and lets go of the
    // class; model, insert, offset and event slot stay.
    void clear();

    // Marks the bounds out of date and tells the insert that shows the drawing.
    void regen();
    bool boundsValid() const { return boundsValid_; }
    const std::vector<DbObject*>& objects() const { return objects_; }
    const QPointF& offset() const { return offset_; }
    // Moves the entities by minus d; the offset grows by d.
    void setOffset(const QPointF& d);
    void setShowDesignEntity(bool show);
    void setSignalEventHandler(ISignalEventHandler* handler);

    // Direct access to the stored values for the class's script, without its hooks.
    RESULT onGetThis(const std::string& name, Variable& out);
    RESULT onSetThis(const std::string& name, const Variable& value);

    // Named variables of scripts and tools.
    bool getCustomVariable(const std::string& name, Variable& out) const;
    bool setCustomVariable(const std::string& name, const Variable& value);
    bool hasCustomVariable(const std::string& name) const;
    // Whether an object of the drawing has the id.
    bool has(const std::string& id) const;

    // The class's script hooks.
    void onTranslate() override;
    RESULT command(const std::string& name, const std::vector<Variable*>& args);
    void onViewVisibleChanged(bool visible);
    void onDataInit(const std::string& name, const IDataSource::Field& field) override;
    bool onDataChanged(const std::string& field, const Variable& value, const DateTime& time,
                       char alarmCode, const std::string& format) override;
    bool onDataQuery(const Data& answer) override;

    // IObjectContainer
    int count() const override;
    bool append(const Data& data, std::vector<DbObjectReader>& created) override;
    bool append(DbObject* object, bool autoName) override;
    DbObject* at(int index) override;
    const DbObject* at(int index) const override;
    bool makeObjectName(const std::string& prefix, std::string& name) override;
    Model* model() const override;
    DbObject* object() const override;
    void onObjectAdded(DbObject* object) override;
    void onObjectRemoved(DbObject* object) override;
    bool onRequestChangeObjectId(DbObject* object, const std::string& id) override;
    void onIndexChanged(DbObject* object, int index) override;

protected:
    bool onInit() override;
    bool onRun() override;
    RESULT onSet(const std::string& name, const Variable& value,
                 PropertyWriteReason reason) override;
    // No redraw after a set of a number, text or time the drawing keeps, or of a property it
    // hands on to a member: the drawing paints none of them, and the members that show one
    // (the member handed the value) ask for their own redraws.
    bool updatesAfterSet(const std::string& name) const override;
    RESULT onGet(const std::string& name, Variable& value,
                 PropertyReadReason reason) const override;
    RESULT onCommand(const std::string& name, const std::vector<Variable*>& args) override;

private:
    friend class Model;
    // An insert passes what it does not know to its drawing's own hooks.
    friend class DbInsert;
    struct NilTag {};
    explicit BlockRef(NilTag);

    // The value of one property the drawing's class defines itself. A mapped property keeps no
    // value, only the names of its object and property (copied, so that the entry outlives a
    // regenerated class).
    struct OwnProperty {
        const ParameterTable::Property* define = nullptr;
        std::unique_ptr<Variable> value;
        std::string mappedObject;
        std::string mappedProperty;
    };
    using OwnProperties = std::map<std::string, std::unique_ptr<OwnProperty>>;

    // Takes the class (counted) or lets go of it.
    void takeClass(ClassDefine* definition);
    void dropClass();
    // Erases the objects, drops property entries and custom variables; the class stays.
    void clearContent();
    // An entry for the property, null when its value cannot be made.
    static std::unique_ptr<OwnProperty> makeEntry(const ParameterTable::Property& property);
    void buildOwnProperties();
    // Reads the root's stored values into the entries; mapped ones through onSet when asked.
    void readRootValues(const Data& tree, bool mappedToo);
    void readObjects(const Data& content, bool recording);
    void readObjectProperties(DbObject* object, const Data& child, bool recording);
    // Connects the class's signal slots to the senders in the drawing.
    void connectSignalSlots(bool logFailures);
    // The class's script for this drawing; false when the class has none.
    bool generateScript();
    RESULT getEntry(const std::string& name, Variable& out, PropertyReadReason reason,
                    bool withHooks) const;
    RESULT setEntry(const std::string& name, const Variable& value, PropertyWriteReason reason,
                    bool withHooks);
    void renumberFrom(size_t position);
    bool onRequestModel(DbObject* object, RequestModelAction action);

    std::vector<DbObject*> objects_;
    ObjectIdIndex ids_;
    OwnProperties ownProperties_;
    std::map<std::string, std::unique_ptr<Variable>> customVariables_;
    Model* model_ = nullptr;
    DbObject* insert_ = nullptr;
    QPointF offset_;
    QRectF bounds_;
    bool boundsValid_ = false;
    // The drawing holds a count on its class (ClassDefine::inc), given back when it lets go.
    bool countsClass_ = false;
    // The "define", "interface" and "script" sections the class was made from, written back
    // when the drawing is saved with its interface.
    std::unique_ptr<Data> classSections_;

    // Queries and set operations
public:
    // By id, or by a dotted id path through sets of the drawing.
    const DbObject* find(const std::string& path) const override;
    DbObject* find(const std::string& path) override;
    bool find(const std::string& path, DbObjectReader& out) const override;

    // Picking: the entities hit at the point, topmost first, appended to hits; true when one was
    // hit. Design-time entities count only in the view's own drawing.
    bool hintTest(View& view, const QPointF& point, double tolerance, IEntityFilter* filter,
                  std::vector<DbEntity*>& hits);
    // Picking that stops at the first hit; a non-zero mode tests filled shapes with that status
    // mask.
    bool hintTest(View& view, const QPointF& point, double tolerance, IEntityFilter* filter,
                  int mode);
    // The topmost entity hit that listens to the event kinds or routed an event, else the lowest
    // entity hit; null when nothing is hit.
    DbEntity* hintTestForEvent(View& view, const QPointF& point, double tolerance,
                               std::vector<EntityMouseEvent>& events, int depth,
                               unsigned eventKinds);
    // The entities inside (or, crossing, touching) the polygon, topmost first; true when out
    // holds any (without out: when one was found). With whole and not crossing, only whether
    // the drawing's bounds lie inside the polygon.
    bool select(View& view, const QPolygonF& polygon, bool crossing, std::vector<DbEntity*>* out,
                bool whole);
    // The union of the visible entities' bounds (without design-time entities when asked), in
    // the drawing's coordinates; null when there is none. Each kind is cached until regen.
    const QRectF& boundRect(bool withoutDesign = true);

    // Paints the visible entities in drawing order.
    void draw(View& view, QPainter& painter);
    void drawDesign(View& view, QPainter& painter, IEntityDecorator* editor);

    // Hands each of the drawing's own brush properties that holds a brush to visit, in name
    // order, with a brush that names no object bound to the insert that shows the drawing (the
    // stored brush itself, so that changes to it stay); the number of brush properties, -1
    // without a class.
    using OwnBrushVisitor = std::function<void(ValueBrush& brush, const std::string& name)>;
    int visitOwnBrushes(const OwnBrushVisitor& visit);

private:
    void visitBrush(const OwnBrushVisitor& visit, ValueBrush* brush, const std::string& name) const;

    // Bits of the bounds kinds cached since boundsValid_ was last set: 1 all, 2 without design.
    unsigned char boundsKinds_ = 0;
    QRectF boundsWithoutDesign_;
};

// The drawing of the class name (an alias URL) for an insert (an object whose isInsert() holds)
// or a model: the shared drawing of a singleton class, else a newly loaded one (entered into the
// registry); the none drawing when the registry is gone or loading fails.
KIV_API BlockRef& acquireBlock(const std::string& name, DbObject* insert, View* view);
// A new drawing loaded for editing (not registered), or the none drawing.
KIV_API BlockRef& loadBlockForEdit(const std::string& name, const Data& tree, View* view);
// Takes the drawing out of the registry; called by its destructor.
void unregisterBlock(BlockRef& block);
// Reloads every registered drawing of the class from the tree, keeping the property values;
// true when one was reloaded.
KIV_API bool reloadBlocks(ClassDefine* classDefine, const Data& tree);

// acquireBlock for callers that hold the insert as any object (one that is no insert counts as
// none); null never, the none drawing on failure.
BlockRef* openBlock(const std::string& name, DbObject* insert, View* view);
// loadBlockForEdit by pointer.
BlockRef* openBlockForEdit(const std::string& name, Data& tree, View* view);

}  // namespace kx
