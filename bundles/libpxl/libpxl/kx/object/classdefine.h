#pragma once
// Class definitions of drawing objects and the process-wide class registry.

#include <QColor>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/data/data.h"
#include "kx/value/parametertable.h"

namespace kx {

class BlockRef;
class DataVar;
class DbObject;
class DbObjectReader;
class IObjectContainer;
class IPropertyRows;
class IVM;
class Variable;
enum PropertyReadReason : int;

// The description of one class of drawing objects: its interface, script code, factory and
// display texts. Definitions register themselves by name; the first of a name wins.
class KIV_API ClassDefine {
public:
    using Factory = DbObject* (*)(ClassDefine* classDefine, IObjectContainer* container);

    // One piece of script code of the class.
    struct ScriptCode {
        std::string code;       // trailing blanks and line ends removed
        int line = -1;          // first line in the generated script; -1 until generated
        int lineCount = 0;      // lines of code
        std::string delegator;  // dotted path of the object event a delegate handles
    };
    // A handler of a signal of an object inside the drawing.
    struct SignalSlot {
        std::string sender;
        std::string signal;
        ScriptCode code;
        bool isValid() const { return this != &none(); }
        static const SignalSlot& none();
    };
    // A handler typed by a signal type (class@name).
    struct CustomSignalSlot {
        std::string type;
        ScriptCode code;
        std::string slot;
        bool isValid() const { return this != &none(); }
        static const CustomSignalSlot& none();
    };
    // A handler of a notification.
    struct NotifySlot {
        std::string notify;
        ScriptCode code;
        bool isValid() const { return this != &none(); }
        static const NotifySlot& none();
    };

    using Property = ParameterTable::Property;
    using PropertyMap = std::map<std::string, Property*>;
    using TableMap = std::map<std::string, ParameterTable*>;
    using NameSet = std::set<std::string>;
    using PropertyDefineMap = std::map<std::string, const Property*>;
    using TableRefMap = std::map<std::string, const ParameterTable*>;
    using Registry = std::map<std::string, ClassDefine*>;

    ClassDefine(const std::string& name, const std::string& parentName, const std::wstring& label,
                bool autoName, const std::wstring& iconUrl, Factory factory,
                const std::wstring& description, const std::wstring& copyright,
                const std::string& definitionText, bool builtIn);
    ~ClassDefine();
    ClassDefine(const ClassDefine&) = delete;
    ClassDefine& operator=(const ClassDefine&) = delete;

    // The shared nil definition: never registered, never changed.
    static ClassDefine& none();
    // The copyright text of the library's own classes.
    static const std::wstring& builtInCopyright();

    // Identity and texts.
    const std::string& name() const { return name_; }
    const std::string& parantName() const { return parentName_; }
    const std::wstring& label() const { return label_; }
    const std::wstring& iconUrl() const { return iconUrl_; }
    const std::wstring& description() const { return description_; }
    const std::wstring& copyright() const { return copyright_; }
    const std::string& perfix() const { return prefix_; }
    void setPrefix(const std::string& prefix) { prefix_ = prefix; }
    bool autoName() const { return autoName_; }
    // For a drawing class being edited: the designer switches naming of new objects.
    void setAutoName(bool on) { autoName_ = on; }
    bool editMode() const { return editMode_; }
    void setEditMode(bool on) { editMode_ = on; }
    bool isSingleton() const { return singleton_; }
    void setSingleton(bool on) { singleton_ = on; }
    const QColor& color() const { return color_; }
    Data& enums() { return enums_; }
    const Data& enums() const { return enums_; }
    // The stored properties a new object of the class takes when a palette tile makes it, so
    // that it shows at a visible size; empty when the class has none.
    const Data& tileDefaults() const { return tileDefaults_; }
    void setTileDefaults(const Data& defaults) { tileDefaults_.copyFrom(defaults); }
    const std::vector<std::string>& propertyOrder() const { return propertyOrder_; }
    PropertyMap& propertyDefine() { return propertyDefines_; }
    const PropertyMap& propertyDefine() const { return propertyDefines_; }
    const std::map<std::string, SignalSlot>& signalSlots() const { return signalSlots_; }
    const std::map<std::string, CustomSignalSlot>& customSignalSlots() const {
        return customSignalSlots_;
    }
    const std::map<std::string, NotifySlot>& notifySlots() const { return notifySlots_; }
    bool supportDataBindDefine() const { return supportDataBindDefine_; }
    // The class's script machine, or null when the class has no script.
    IVM* vm() const { return vm_; }
    int64_t refCount() const { return refCount_; }

    // Script code of the class (filled from the definition text).
    const ScriptCode& customCode() const { return customCode_; }
    const std::map<std::string, ScriptCode>& propertySetCode() const { return propertySetCode_; }
    const std::map<std::string, ScriptCode>& propertyGetCode() const { return propertyGetCode_; }
    const std::map<std::string, ScriptCode>& serviceCode() const { return serviceCode_; }
    bool codeGenerated() const { return codeGenerated_; }
    void setCodeGenerated(bool on) { codeGenerated_ = on; }
    // The first call assembles the script text and loads it into the machine; every call links
    // the delegates of the objects inside the drawing. False without a script machine.
    bool generateCode(IObjectContainer* drawing);
    // While URLs are recorded, for a drawing class kept from an earlier read: lists its URL and,
    // when the recording did not hold it yet, the classes of its types (recordTypeClasses).
    void recordKept() const;
    // While URLs are recorded: lists again the classes that give the types of the qualified
    // interface signals and of the custom slots (resolved once, when the class was read).
    void recordTypeClasses() const;

    bool isValid() const { return this != &none(); }
    bool isInterface() const { return factory_ == nullptr; }
    // True when the own property, service, signal and notification maps are all empty.
    bool empty() const;
    // "insert" for a drawing used as a class, else the class name.
    const std::string& entityName() const;
    // A new object of the class in the container; null without a factory or when unregistered.
    DbObject* create(IObjectContainer* container);
    bool isRegistered() const { return registered_; }

    // The registry, created (with the built-in classes) on first use.
    static const Registry& classDefineMap();

    // Parent chain.
    ClassDefine& parent() const;
    bool inheritFrom(const std::string& className) const;
    bool bindable() const;

    // Lookups along the chain; absent names answer the shared nil objects.
    const Property& findPropertyDefine(const std::string& name) const;
    const ParameterTable& findServiceDefine(const std::string& name) const;
    const ParameterTable& findSignalDefine(const std::string& name, bool unused = true) const;
    const ParameterTable& findNotifyDefine(const std::string& name, bool unused = true) const;
    const ParameterTable& findSignalType(const std::string& name, bool qualified) const;
    const ParameterTable& findNotifyType(const std::string& name, bool qualified) const;
    // This class only.
    const SignalSlot& findSignalSlot(const std::string& name) const;
    const CustomSignalSlot& findCustomSignalSlot(const std::string& name) const;
    const NotifySlot& findNotifySlot(const std::string& name) const;

    // Collections over the chain, root class first.
    bool getAllPropertyDefine(PropertyDefineMap& out) const;
    bool getAllMethodDefine(std::vector<std::string>& classNames,
                            std::vector<TableRefMap>& tables) const;
    bool getAllSignalDefine(std::vector<std::string>& classNames,
                            std::vector<TableRefMap>& tables) const;
    // Children "signal" and "notify" naming the own signal and notification types.
    bool getAllEventType(Data& out) const;
    // Appends the inherited display order (through already resolved parents only).
    void mergePropertyOrder(std::vector<std::string>& order) const;

    // Drawings that use the class; the last dec frees a heap definition (see classdefine.cpp).
    void inc(BlockRef* drawing);
    void dec(BlockRef* drawing);
    // For a drawing class being edited: registers it under a new name.
    bool rename(const std::string& newName);
    // For a drawing class: regenerates the class registered under its alias from the file.
    bool reloadPxl();

    // Trims trailing blanks and line ends into out; the number of lines, 0 for blank code.
    static int checkCode(const std::string& code, std::string& out);

    // Definition text (a data tree with "define", "interface" and "script").
    bool generateInterface(const Data& tree);
    bool readInterface(const Data& tree) { return generateInterface(tree); }
    bool writeInterface(Data& tree) const;
    void clear();

    // Object properties through the class chain.
    bool readObject(DbObject* object, const Data& data) const;
    bool readObjectFields(DbObject* object, PropertyReadReason reason, unsigned char flags,
                          bool extra, std::map<std::string, Variable*>& out) const;
    bool writeObject(const DbObject* object, Data& data, bool withMembers) const;
    bool writeObjectDifference(const Data& base, const DbObject* object, Data& out,
                               bool keepNew) const;
    bool writeToPropertyEditor(IPropertyRows& editor, DbObject* object);
    // Resolves mapped properties against the objects of a drawing, once per class.
    bool initMappedProperty(IObjectContainer& drawing);
    static bool clone(DbObject* object, DbObjectReader& out);

private:
    struct NilTag {};
    explicit ClassDefine(NilTag);

    void registerSelf();
    void unregisterSelf();
    // The parent, resolved through the registry and cached; null at the end of the chain.
    ClassDefine* parentLink() const;
    // A signal or notification type of this chain, or of the class a qualified name gives.
    const ParameterTable& findType(TableMap ClassDefine::*types, const std::string& name,
                                   bool qualified) const;
    // The sections of a definition tree; false when the section makes generation fail.
    bool readDefineSection(const Data& define);
    bool readInterfaceSection(const Data& interface);
    void readScriptSection(const Data& script);

    std::string name_;
    std::wstring iconUrl_;
    std::wstring label_;
    std::string prefix_;
    std::wstring description_;
    std::wstring copyright_;
    bool singleton_ = true;
    bool autoName_ = false;
    bool editMode_ = false;
    bool builtIn_ = false;
    TableMap signalTypes_;
    TableMap notifyTypes_;
    PropertyMap propertyDefines_;
    NameSet ignoredProperties_;
    TableMap serviceDefines_;
    NameSet ignoredServices_;
    TableMap signalDefines_;
    NameSet ignoredSignals_;
    TableMap notifyDefines_;
    ScriptCode customCode_;
    std::map<std::string, ScriptCode> propertySetCode_;
    std::map<std::string, ScriptCode> propertyGetCode_;
    std::map<std::string, ScriptCode> serviceCode_;
    std::map<std::string, SignalSlot> signalSlots_;
    std::map<std::string, CustomSignalSlot> customSignalSlots_;
    std::map<std::string, NotifySlot> notifySlots_;
    std::vector<std::string> propertyOrder_;
    Data enums_;
    Data tileDefaults_;
    QColor color_;
    bool mappedPropertiesReady_ = false;
    bool codeGenerated_ = false;
    bool supportDataBindDefine_ = false;
    IVM* vm_ = nullptr;
    std::string parentName_;
    mutable ClassDefine* parentLink_ = nullptr;
    int64_t refCount_ = 0;
    Factory factory_ = nullptr;
    bool registered_ = false;

    friend class ClassRegistry;
};

// Creates an object of the registered class of that name; null for an unknown class.
KIV_API DbObject* createObject(const std::string& className, IObjectContainer* container);
// The registered class of that name, else a class loaded from the drawing file it designates.
KIV_API ClassDefine* loadClassDefine(const std::string& className);
// Signal and notification types by qualified name class@name; the nil table when unresolved.
KIV_API const ParameterTable& getSignalType(const std::string& qualifiedName);
KIV_API const ParameterTable& getNotifyType(const std::string& qualifiedName);
// The event types of every registered class that is not a drawing class, one child per class.
KIV_API void getAllEventTypeOfBuildInObject(Data& out);

// Reads a stored value as the property's type; records a resource URL while recording is on.
bool readStoredValue(const ParameterTable::Property& property, const DataVar& stored,
                     Variable& out);

}  // namespace kx
