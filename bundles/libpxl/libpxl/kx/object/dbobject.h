#pragma once
// The base of everything that lives in a drawing: ids, properties, commands, signals, delegates.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/base/result.h"
#include "kx/source/dataobserver.h"
#include "kx/value/objectref.h"

class QPointF;

namespace kx {

class BlockRef;
class ClassDefine;
class ContextMenuEntries;
class DbEntity;
class Delegate;
class EventSlot;
class IDrawingMember;
class IObjectContainer;
class Model;
class PropertyEditor;
class Variable;
class View;

// Why a property is read.
enum PropertyReadReason : int {
    PRR_NORMAL = 0,  // display, scripts, editors, undo
    PRR_SAVE = 1,    // the class definition writes the value into a drawing file
    PropertyReadNormal = PRR_NORMAL,
};
// Why a property is written.
enum PropertyWriteReason : int {
    PWR_NORMAL = 0,  // user, script, editor, undo
    PWR_DATA = 1,    // the value comes from bound data
    PropertyWriteNormal = PWR_NORMAL,
    PropertyWriteFromData = PWR_DATA,
};
// What an object asks of the model that holds it.
enum RequestModelAction : int {
    RMA_UPDATE = 0,  // the object changed; the model's views must be redrawn
    RequestModelRepaint = RMA_UPDATE,
};

// Abstract base of drawing objects: id, index, class definition, status word, properties by
// name, named commands with delegation, signals to slots of other objects, weak references.
class KIV_API DbObject : public IDataObserver {
public:
    // Status bits.
    static constexpr uint16_t StatusVisible = 0x0001;
    static constexpr uint16_t StatusEnabled = 0x0002;
    static constexpr uint16_t StatusClip = 0x0004;
    static constexpr uint16_t StatusBoundsValid = 0x0008;
    static constexpr uint16_t StatusShowBaseGrip = 0x0040;
    static constexpr uint16_t StatusRegen = 0x0080;
    static constexpr uint16_t StatusPressListener = 0x0100;
    static constexpr uint16_t StatusReleaseListener = 0x0200;
    // Bound to live data (kx::bind / kx::unbind).
    static constexpr uint16_t StatusBound = 0x0400;
    // An entity has a move-type mouse signal connected; kept apart from the bound bit.
    static constexpr uint16_t StatusMoveListener = 0x1000;
    static constexpr uint16_t StatusWheelListener = 0x0800;
    // Set when made; an insert keeps it only while its drawing is loaded.
    static constexpr uint16_t StatusReady = 0x2000;
    static constexpr uint16_t StatusBaseMoved = 0x4000;
    // Held by the undo history: erase only detaches.
    static constexpr uint16_t StatusHeldByUndo = 0x8000;

    virtual ~DbObject();
    DbObject(const DbObject&) = delete;
    DbObject& operator=(const DbObject&) = delete;

    const std::string& id() const { return id_; }
    int64_t index() const { return index_; }
    IObjectContainer* container() const { return container_; }
    // The drawing that holds the object, through enclosing sets; BlockRef::none() when detached.
    BlockRef& block() const;
    virtual ClassDefine* classDefine();
    virtual const ClassDefine* classDefine() const;
    // The class definition's answer; false without one.
    virtual bool supportDataBindDefine() const;
    // The class that answers for interactive edits when the own class does not; none here.
    virtual const ClassDefine& agentClassDefine() const;

    // With a container and a different id the container must accept it; false when refused.
    bool setId(const std::string& id);
    // With a container the container moves the object, else the field is set.
    void setIndex(int64_t index);

    // True when any bit of the mask is set.
    bool status(uint16_t mask) const { return (status_ & mask) != 0; }
    void setStatus(uint32_t mask, bool on) const;

    // The id; an object without one asks its container for a name from its class's prefix.
    const std::string& generateId();
    // The dotted id path through enclosing sets; false when a set on the way has no id.
    bool getIdPath(std::string& out) const;

    // Property access through onGet / onSet, then the property-editor hooks. Failures are
    // caught, logged and answered RES_ERROR.
    RESULT get(const std::string& name, Variable& value,
               PropertyReadReason reason = PRR_NORMAL) const;
    RESULT set(const std::string& name, const Variable& value,
               PropertyWriteReason reason = PWR_NORMAL);
    // Offers the value to the bound data source outward through bound objects, then writes it
    // as a write from data; false when a data source refused it.
    bool submit(const std::string& name, const Variable& value);
    // An interactive edit of a property whose definition allows it.
    bool edit(View& view, const std::string& name, const Variable& in, Variable& out) const;

    // Runs the command, following delegates first; failures are caught and logged.
    RESULT runCommand(const std::string& name, const std::vector<Variable*>& args);
    // runCommand with the arguments in order, then one update on success.
    RESULT command(const std::string& name);
    RESULT command(const std::string& name, Variable& a1);
    RESULT command(const std::string& name, Variable& a1, Variable& a2);
    RESULT command(const std::string& name, Variable& a1, Variable& a2, Variable& a3);
    RESULT command(const std::string& name, Variable& a1, Variable& a2, Variable& a3, Variable& a4);
    RESULT command(const std::string& name, Variable& a1, Variable& a2, Variable& a3, Variable& a4,
                   Variable& a5);
    RESULT command(const std::string& name, Variable& a1, Variable& a2, Variable& a3, Variable& a4,
                   Variable& a5, Variable& a6);
    RESULT command(const std::string& name, Variable& a1, Variable& a2, Variable& a3, Variable& a4,
                   Variable& a5, Variable& a6, Variable& a7);
    RESULT command(const std::string& name, Variable& a1, Variable& a2, Variable& a3, Variable& a4,
                   Variable& a5, Variable& a6, Variable& a7, Variable& a8);
    RESULT command(const std::string& name, Variable& a1, Variable& a2, Variable& a3, Variable& a4,
                   Variable& a5, Variable& a6, Variable& a7, Variable& a8, Variable& a9);
    RESULT command(const std::string& name, Variable& a1, Variable& a2, Variable& a3, Variable& a4,
                   Variable& a5, Variable& a6, Variable& a7, Variable& a8, Variable& a9,
                   Variable& a10);

    // Connects a signal of this object to a slot of the target; false when refused.
    bool connect(const std::string& signal, DbObject* target, const std::string& slot);
    void disconnect(const std::string& signal, DbObject* target);
    bool isSignalConnected(const std::string& signal) const;
    // True when a slot or the signal handler took the signal.
    bool sendSignal(const std::string& signal, const std::vector<Variable*>& args);
    // The signal slots, null until the first connection or handler.
    EventSlot* eventSlot() const { return eventSlot_; }
    // The signal slots, made when missing.
    EventSlot& ensureEventSlot();

    // Sends the member's commands to a service of the target; a null target removes it.
    bool setDelegate(const std::string& member, const DbObject* target, const std::string& method);
    // The delegate of the member, or null.
    const Delegate* delegateOf(const std::string& member) const;

    void init();
    bool run();

    // A new object of the same class in the container; null without a class definition.
    DbObject* create(IObjectContainer* container);
    // Deletes the object, or only detaches it while the undo history holds it.
    void erase();

    // Asks the model that holds the object to handle the request; false without a model.
    virtual bool requestModel(RequestModelAction action);
    // Adds the object's entries to the menu and shows it; true when the chosen command is one
    // the asking view carries out (copy, paste, delete, export). The command is given back.
    virtual bool onContextMenu(View& view, ContextMenuEntries& menu, const QPointF& point,
                               int flags, std::string& command);
    virtual RESULT writeToPropertyEditor(PropertyEditor& editor);
    virtual RESULT readFromPropertyEditor(const PropertyEditor& editor, const std::string& name,
                                          const Variable& value);

    // Whether the object's class defines the property.
    virtual bool hasProperty(const std::string& name) const;
    // The class name; empty without a class definition.
    virtual std::string className() const;

    // What the data sources see of the object.
    const DbObject* observedObject() const final { return this; }
    IDataSubscriber* dataSubscriber() final;
    void setDataBound(bool bound) final { setStatus(StatusBound, bound); }
    bool acceptsData() const final { return status(StatusBound | StatusReady); }
    bool hasDataProperty(const std::string& name) const final { return hasProperty(name); }
    RESULT readDataProperty(const std::string& name, Variable& value) const final {
        return get(name, value, PropertyReadNormal);
    }
    RESULT writeDataProperty(const std::string& name, const Variable& value) final {
        return set(name, value, PropertyWriteFromData);
    }
    void repaintForData() final { requestModel(RequestModelRepaint); }
    std::string observerClassName() const final { return className(); }

    // Kinds that the object model asks about; the drawing, set and insert classes answer true.
    virtual bool isBlockRef() const { return false; }
    virtual bool isSet() const { return false; }
    virtual bool isInsert() const { return false; }
    // The object as an entity; null for objects that are no entities.
    virtual DbEntity* toEntity() { return nullptr; }
    // The object as a member with a shape; null for those without. Asked for every member on
    // every paint, where a cast across libraries would compare type names.
    virtual IDrawingMember* toDrawingMember() { return nullptr; }
    virtual const IDrawingMember* toDrawingMember() const { return nullptr; }
    // For a drawing: the insert that shows it, else null.
    virtual DbObject* shownByInsert() const { return nullptr; }
    // For a drawing: the model it belongs to itself, else null.
    virtual Model* blockModel() const { return nullptr; }

    // For containers: the container and the index they record, without notices.
    void setContainer(IObjectContainer* container) { container_ = container; }
    void storeIndex(int64_t index) { index_ = index; }

protected:
    explicit DbObject(ClassDefine* classDefine = nullptr, IObjectContainer* container = nullptr);

    ObjectWeakRef* weakRef() const;
    // Tells the container that the object leaves it and forgets the container.
    void detach();

    virtual bool onInit();
    virtual bool onRun();
    // The common properties "id", "index" and "bind"; RES_UNDEFINE_PROPERTY for others.
    virtual RESULT onSet(const std::string& name, const Variable& value,
                         PropertyWriteReason reason);
    virtual RESULT onGet(const std::string& name, Variable& value, PropertyReadReason reason) const;
    virtual bool onEdit(View& view, const std::string& name, const Variable& in,
                        Variable& out) const;
    // Every concrete class supplies its commands; none here.
    virtual RESULT onCommand(const std::string& name, const std::vector<Variable*>& args);
    virtual void onUpdate();
    // Whether a successful set of the property is followed by onUpdate; false where the set
    // repaints what it changed by itself, or changes nothing painted.
    virtual bool updatesAfterSet(const std::string& name) const;
    virtual void onConnectEvent(const std::string& signal, DbObject* target);
    virtual void onDisconnectEvent(const std::string& signal, DbObject* target);
    virtual void onTranslate();
    virtual RESULT onWriteToPropertyEditor(PropertyEditor& editor);
    virtual RESULT onPropertyEditor_Set(const PropertyEditor& editor, const std::string& name,
                                        const Variable& value);
    virtual RESULT onPropertyEditor_Get(const PropertyEditor& editor, const std::string& name,
                                        Variable& value) const;

private:
    // The property-editor hooks' answers for a property that neither the class nor onGet/onSet
    // knows, through a stand-alone editor (defined with the editor, kx/edit/propertyeditor.cpp).
    RESULT getThroughEditorHook(const std::string& name, Variable& value) const;
    RESULT setThroughEditorHook(const std::string& name, const Variable& value);

    friend class ClassDefine;
    // A loaded drawing takes and drops its class after construction.
    friend class BlockRef;
    friend class DbObjectReader;
    friend class ObjectWeakRef;
    // Refreshes shown values through the property-editor read hook.
    friend class PropertyEditor;

    void setClassDefine(const ClassDefine* classDefine);
    RESULT runPacked(const std::string& name, const std::vector<Variable*>& args);
    bool connectChecked(const std::string& signal, DbObject* target, const std::string& slot);

    std::string id_;
    int64_t index_ = -1;
    ClassDefine* classDefine_ = nullptr;
    EventSlot* eventSlot_ = nullptr;
    std::map<std::string, Delegate*>* delegates_ = nullptr;
    mutable ObjectWeakRef* weakRef_ = nullptr;
    mutable uint16_t status_ = StatusReady;
    IObjectContainer* container_ = nullptr;
};

// Registers the built-in root class "object" (once; its definition lives for the process).
void registerObjectClass();

}  // namespace kx
