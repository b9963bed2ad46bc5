#pragma once
// What a bundle declares about itself, once: its interfaces, classes, services, features,
// events, defines and resources, and the three tables handed to the runtime at start. Filled
// through a BundleBuilder, then sealed: positions in the tables are assigned in declaration
// order and never written by hand.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kiv/component/ibundle.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/variant.h"
#include "kiv/kit/caseblindindex.h"
#include "kiv/kit/nativekind.h"
#include "kiv/kit/threadgate.h"

namespace kiv::data {
class Record;
}

namespace kiv::kit {

class BundleBuilder;
// The function a bundle writes: fills the declaration through the builder.
using DeclareFunction = void (*)(BundleBuilder& bundle);
// What a bundle does at its start, once the tables are handed over (false: the start fails),
// and at its stop, once its components and singletons are released.
using StartHook = bool (*)();
using StopHook = void (*)();

// A procedure bound to a stub: the name the runtime calls it by, its key and the stub.
struct ProcedureEntry {
    std::string owner;  // the interface or class id that declares it (for messages and logs)
    std::string name;
    std::string key;
    std::string ps;
    KpcCallback stub = nullptr;
    StubSignature signature;
    int position = -1;  // in the stub table; -1 until sealed or when no class uses it
};

// A property: "get" + name and "set" + name procedures; a missing accessor has no stub. A
// property with record keys is also set and read by name (accessors.h): one key per parameter
// of its accessors, in parameter order.
struct PropertyEntry {
    std::string name;
    std::string byName;  // the name set and read by, when stored records spell it otherwise
    std::string ps;
    ProcedureEntry get;
    ProcedureEntry set;
    std::vector<std::string> recordKeys;
};

// A signal or notification slot: a procedure called with the event's arguments.
struct SlotEntry {
    ProcedureEntry procedure;  // its key is the event's key
    std::string event;         // the signal or notification id
};

// A signal the class sends.
struct SignalEntry {
    std::string id;
    std::string key;
    bool response = false;
};

// The type of a plug or plug slot: a component class or interface id, or a feature id.
struct TypeRef {
    std::string id;
    bool component = true;
};
inline TypeRef componentType(const std::string& id) {
    return TypeRef{id, true};
}
inline TypeRef featureType(const std::string& id) {
    return TypeRef{id, false};
}

struct PlugEntry {
    std::string name;
    TypeRef type;
    bool singleton = false;  // plug slots only
};

struct InterfaceEntry {
    std::string id;
    std::string parent;  // empty: a root interface
    // Defined by another bundle's description; its procedures are served here by the classes
    // that implement it (they take positions in this bundle's table), but it is neither
    // described nor designed here.
    bool foreign = false;
    std::vector<ProcedureEntry> procedures;
    std::vector<PropertyEntry> properties;
    std::vector<std::string> features;
    // A leading group: the first properties and procedures (counts below) take their table
    // positions just before the group of `leadsBefore`, an interface above this one, when a
    // class reaches both; the rest stand after it as usual.
    std::string leadsBefore;
    std::size_t leadingProperties = 0;
    std::size_t leadingProcedures = 0;
    // Positions at the end of the interface's group that no procedure names: each holds an
    // entry that answers 18 (no such service).
    std::size_t unnamedPositions = 0;
};

enum class FactoryKind {
    Plain,      // a new instance per request
    Singleton,  // the frame's singleton protocol
    Custom,     // a function of the bundle's own
};

struct ClassEntry {
    std::string id;
    const std::type_info* type = nullptr;  // the C++ class
    std::string interface;                 // the most derived interface
    std::vector<std::string> answersAs;    // when given: the interface chain it must equal
    FactoryKind factoryKind = FactoryKind::Plain;
    ComponentCreateFunction factory = nullptr;
    bool singleton = false;  // the description's flag
    int factoryPosition = -1;
    std::vector<std::string> features;
    std::vector<ProcedureEntry> procedures;
    std::vector<PropertyEntry> properties;
    std::vector<SignalEntry> signals;
    std::vector<SlotEntry> signalSlots;
    std::vector<SlotEntry> notifySlots;
    std::vector<PlugEntry> plugs;
    std::vector<PlugEntry> plugSlots;
    std::vector<std::string> designProperties;
};

struct ServiceEntry {
    std::string name;
    std::string key;
    std::string ps;
    BundleServiceFunction function = nullptr;
    StubSignature signature;  // arity -1: a raw function, its key only parsed
    int position = -1;
};

// Names compared without regard to ASCII case.
struct CaseBlindEqual {
    bool operator()(const std::string& a, const std::string& b) const;
};
// The properties of one class that are set and read by name, by their names without regard to
// ASCII case; the first declared of two equal names wins.
struct AccessorTable {
    CaseBlindIndex settable;
    CaseBlindIndex readable;
};

// A signal or notification the bundle defines.
struct EventDefineEntry {
    std::string id;
    std::string key;
    std::string ps;
    std::string topic;  // notifications only
    bool response = false;
};

struct ResourceEntry {
    std::string section;  // "files", "icons", "images" or "modules"
    std::string name;
    std::wstring path;  // below the bundle's resource folder
};

struct DataEntry {
    std::string name;
    data::Variant value;
};

struct PublishedService {
    std::string procedure;
    std::string fullName;  // empty: the class id, '.', the procedure

    std::string fullNameIn(const std::string& classId) const {
        return fullName.empty() ? classId + "." + procedure : fullName;
    }
};

// A class whose procedures the bundle may publish for remote calls. A described one is in the
// bundle's own server description (made at run); the others may be named by a deployment's
// server description or published by the bundle's code (publishService).
struct PublishedComponent {
    std::string classId;
    std::vector<PublishedService> services;
    bool described = true;
};

// How the names a class is called by resolve. A name that several interfaces of the class's
// chain declare belongs to the most derived of them, which hides the others; two different
// entries of one interface, or a class's own entry and any other, under one name clash.
// Entries that are the very same procedure (function and key) are one.
struct CallableNames {
    std::map<std::string, const ProcedureEntry*> called;  // name -> the entry it calls
    std::set<const ProcedureEntry*> hiding;               // entries hiding an inherited one
    std::vector<std::pair<const ProcedureEntry*, const ProcedureEntry*>> clashes;  // first, second
};

class BundleDeclaration {
public:
    BundleDeclaration();
    ~BundleDeclaration();
    BundleDeclaration(const BundleDeclaration&) = delete;
    BundleDeclaration& operator=(const BundleDeclaration&) = delete;

    std::string name;
    std::string signalOwner;
    std::vector<InterfaceEntry> interfaces;
    std::vector<ClassEntry> classes;
    std::vector<ServiceEntry> services;
    std::unique_ptr<data::Record> features;  // keyword "features": one child per feature
    std::unique_ptr<data::Record> enumDefines;
    std::unique_ptr<data::Record> structDefines;
    std::vector<EventDefineEntry> signals;
    std::vector<EventDefineEntry> notifications;
    std::vector<ResourceEntry> resources;
    std::vector<DataEntry> values;
    std::set<std::string> known;  // ids defined elsewhere that entries may refer to
    // The one list of what the bundle may publish for remote calls: nothing else is ever
    // created by a server description or registered as a remote service.
    std::vector<PublishedComponent> published;
    std::vector<std::string> mistakes;  // builder calls that could not be honoured
    std::map<std::type_index, std::string> interfaceTypes;
    ThreadGate threadGate = nullptr;
    StartHook onStart = nullptr;
    StopHook onStop = nullptr;

    // The tables, each ended by a null entry; filled by seal().
    std::vector<ComponentCreateFunction> factoryTable;
    std::vector<BundleServiceFunction> serviceTable;
    std::vector<KpcCallback> stubTable;
    // The stub table's unnamed positions, each with the interface whose group holds it.
    std::map<int, std::string> unnamedPositions;

    // Assigns the table positions: one factory per class and one function per service, in
    // declaration order, and stubs in the order classes first reach
    // them (within a class: its interfaces from the root down, each preceded by the leading
    // groups of the class's interfaces that lead before it, then its own entries; a stub used
    // twice keeps its first position). Builds the accessor tables.
    void seal();
    bool sealed() const { return sealed_; }

    const InterfaceEntry* findInterface(const std::string& id) const;
    InterfaceEntry* findInterface(const std::string& id) {
        return const_cast<InterfaceEntry*>(std::as_const(*this).findInterface(id));
    }
    const ClassEntry* findClass(const std::string& id) const;
    // Whether the class is among the published ones.
    bool publishesClass(const std::string& classId) const;
    // Whether the class's procedure may be published under the full name.
    bool publishes(const std::string& classId, const std::string& procedure,
                   const std::string& fullName) const;
    // The class's interface and its ancestors, most derived first, as far as they are
    // declared here or known; the walk stops at a repeated id.
    std::vector<std::string> interfaceChain(const ClassEntry& entry) const;
    // Everything a class can be called by: its interfaces' procedures and properties (root
    // first), then its own.
    void collect(const ClassEntry& entry, std::vector<const ProcedureEntry*>& procedures,
                 std::vector<const PropertyEntry*>& properties) const;
    // The class's callable names (accessors, procedures, slots) and what each one calls.
    CallableNames callableNames(const ClassEntry& entry) const;
    // The first procedure bound to the stub, or null.
    const ProcedureEntry* procedureOfStub(const void* stub) const;
    const ServiceEntry* serviceOfStub(const void* stub) const;
    // The accessor table of the class declared with that C++ type, or with that class id.
    const AccessorTable* accessorsOf(const std::type_info& type) const;
    const AccessorTable* accessorsOf(const std::string& classId) const;

private:
    void buildAccessorTables();
    // Compares type names.
    const AccessorTable* accessorsByTypeName(std::type_index type) const;

    bool sealed_ = false;
    std::map<std::string, AccessorTable> accessorsById_;
    std::unordered_map<std::type_index, const AccessorTable*> accessorsByType_;
    // The same by the address of the type's data, found without comparing type names: an
    // open-addressed table, a power of two of slots at most half in use.
    std::vector<std::pair<const std::type_info*, const AccessorTable*>> accessorsByAddress_;
    unsigned addressShift_ = 64;
};

}  // namespace kiv::kit
