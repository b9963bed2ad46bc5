#pragma once
// The builder a bundle's declaration function fills its declaration through:
//
//   void declareBundle(kiv::kit::BundleBuilder& bundle) {
//       bundle.name("kiv.sample");
//       bundle.interface<ISample>("kiv.sample.ISample")
//           .procedure<&ISample::run>("run", "#C )l");
//       bundle.component<SampleImpl>("kiv.sample.Sample").implements<ISample>();
//   }
//
// Interfaces must be declared before the classes that implement them by type.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "kiv/component/interfacecast.h"
#include "kiv/kit/declaration.h"
#include "kiv/kit/factory.h"
#include "kiv/kit/keykinds.h"
#include "kiv/kit/stub.h"

namespace kiv::kit {

namespace detail {

// The non-template halves of the declarations below: the entry-building code exists once,
// however many member functions the bundles declare.
ProcedureEntry procedureEntry(const std::string& owner, std::string_view name, std::string_view key,
                              std::string_view ps, KpcCallback stub, StubSignature signature);
void addProcedure(const std::string& owner, std::vector<ProcedureEntry>& procedures,
                  std::string_view name, std::string_view key, std::string_view ps,
                  KpcCallback stub, StubSignature signature);
// The getter (setter false) or setter of a property, named "get" or "set" + property.
void addAccessor(const std::string& owner, std::vector<PropertyEntry>& properties, bool setter,
                 std::string_view property, std::string_view key, std::string_view ps,
                 KpcCallback stub, StubSignature signature);
void setRecordKeys(std::vector<PropertyEntry>& properties, std::string_view property,
                   std::string_view ps, std::initializer_list<const char*> recordKeys);

template <auto Method, class Owner>
constexpr void requireMemberOf() {
    using Class = typename MethodTraits<decltype(Method)>::Class;
    static_assert(std::is_base_of_v<Class, Owner> || std::is_same_v<Owner, IComponent>,
                  "the member function must belong to the interface or class (or a base)");
}

// The property of that name in the list, added when missing.
PropertyEntry& propertyIn(std::vector<PropertyEntry>& properties, const std::string& name,
                          const std::string& ps);

// procedure(), getter() and setter() of a builder whose entry (an interface or a class) takes
// member functions of Owner or of its bases.
template <class Builder, class Owner>
class MemberDeclarations {
public:
    // A procedure bound to a member function.
    template <auto Method>
    Builder& procedure(std::string_view name, std::string_view key, std::string_view ps = {}) {
        requireMemberOf<Method, Owner>();
        auto& entry = self().entry();
        addProcedure(entry.id, entry.procedures, name, key, ps, &procedureStub<Method>,
                     procedureSignature<Method>());
        return self();
    }
    // A procedure whose key is the one its parameters name (keyOfSignature).
    template <auto Method>
    Builder& procedure(std::string_view name) {
        return procedure<Method>(name, keyOfSignature(procedureSignature<Method>()));
    }
    // The getter ("get" + property) and setter ("set" + property) of a property.
    template <auto Method>
    Builder& getter(std::string_view property, std::string_view key, std::string_view ps = {}) {
        requireMemberOf<Method, Owner>();
        auto& entry = self().entry();
        addAccessor(entry.id, entry.properties, false, property, key, ps, &procedureStub<Method>,
                    procedureSignature<Method>());
        return self();
    }
    template <auto Method>
    Builder& setter(std::string_view property, std::string_view key, std::string_view ps = {}) {
        requireMemberOf<Method, Owner>();
        auto& entry = self().entry();
        addAccessor(entry.id, entry.properties, true, property, key, ps, &procedureStub<Method>,
                    procedureSignature<Method>());
        return self();
    }
    // A property set and read by name (accessors.h): its getter and setter (nullptr for a
    // direction it does not offer) with their keys, and the record keys that carry its values,
    // one per parameter in parameter order.
    template <auto Get, auto Set>
    Builder& property(std::string_view name, std::string_view getKey, std::string_view setKey,
                      std::initializer_list<const char*> recordKeys, std::string_view ps = {}) {
        if constexpr (!std::is_same_v<decltype(Get), std::nullptr_t>) {
            getter<Get>(name, getKey, ps);
        }
        if constexpr (!std::is_same_v<decltype(Set), std::nullptr_t>) {
            setter<Set>(name, setKey, ps);
        }
        setRecordKeys(self().entry().properties, name, ps, recordKeys);
        return self();
    }

    // A property set and read by name whose accessors' keys are the ones their parameters name.
    template <auto Get, auto Set>
    Builder& property(std::string_view name, std::initializer_list<const char*> recordKeys) {
        std::string getKey;
        std::string setKey;
        if constexpr (!std::is_same_v<decltype(Get), std::nullptr_t>) {
            getKey = keyOfSignature(procedureSignature<Get>());
        }
        if constexpr (!std::is_same_v<decltype(Set), std::nullptr_t>) {
            setKey = keyOfSignature(procedureSignature<Set>());
        }
        return property<Get, Set>(name, getKey, setKey, recordKeys);
    }

    // The name a declared property is set and read by, where stored records spell it otherwise
    // than its procedures (a trailing blank).
    Builder& accessedAs(const std::string& property, const std::string& byName) {
        propertyIn(self().entry().properties, property, std::string()).byName = byName;
        return self();
    }

private:
    Builder& self() { return static_cast<Builder&>(*this); }
};

}  // namespace detail

// Declares the procedures and properties of one interface.
template <class Interface>
class InterfaceBuilder : public detail::MemberDeclarations<InterfaceBuilder<Interface>, Interface> {
public:
    InterfaceBuilder(BundleDeclaration& declaration, std::size_t index)
        : declaration_(declaration), index_(index) {}

    // A feature the interface offers (listed in design.xml).
    InterfaceBuilder& feature(const std::string& id) {
        entry().features.push_back(id);
        return *this;
    }
    // The properties and procedures declared so far form a leading group: they take their
    // table positions just before the group of `ancestor`, an interface above this one.
    InterfaceBuilder& leadingBefore(const std::string& ancestor) {
        InterfaceEntry& interface = entry();
        interface.leadsBefore = ancestor;
        interface.leadingProperties = interface.properties.size();
        interface.leadingProcedures = interface.procedures.size();
        return *this;
    }
    // The group ends with `count` positions that no procedure names (each answers 18).
    InterfaceBuilder& unnamedPositions(std::size_t count) {
        entry().unnamedPositions = count;
        return *this;
    }

private:
    friend class detail::MemberDeclarations<InterfaceBuilder<Interface>, Interface>;
    InterfaceEntry& entry() { return declaration_.interfaces[index_]; }

    BundleDeclaration& declaration_;
    std::size_t index_;
};

// Declares one component class; procedure(), getter() and setter() take member functions of
// the class (or of its bases).
template <class Impl>
class ClassBuilder : public detail::MemberDeclarations<ClassBuilder<Impl>, Impl> {
public:
    ClassBuilder(BundleDeclaration& declaration, std::size_t index)
        : declaration_(declaration), index_(index) {}

    // The most derived interface, by its declared C++ type.
    template <class Interface>
    ClassBuilder& implements() {
        static_assert(std::is_base_of_v<Interface, Impl>,
                      "the class must derive from the interface");
        auto found = declaration_.interfaceTypes.find(std::type_index(typeid(Interface)));
        if (found == declaration_.interfaceTypes.end()) {
            declaration_.mistakes.push_back(entry().id +
                                            ": implements an interface type declared nowhere");
        } else {
            entry().interface = found->second;
        }
        return *this;
    }
    // The most derived interface, by id (an interface without C++ type, or of another bundle).
    ClassBuilder& interface(const std::string& id) {
        entry().interface = id;
        return *this;
    }
    // The interfaces the class answers `as` to, most derived first: checked against the chain
    // of declared parents.
    ClassBuilder& answersAs(std::initializer_list<std::string> ids) {
        entry().answersAs.assign(ids.begin(), ids.end());
        return *this;
    }

    // Factory kinds; a new instance per request unless one of these is called.
    ClassBuilder& singleton() {
        if constexpr (std::is_abstract_v<Impl>) {
            declaration_.mistakes.push_back(entry().id +
                                            ": an abstract class cannot be a singleton");
        } else {
            entry().factoryKind = FactoryKind::Singleton;
            entry().factory = &createSingleton<Impl>;
            entry().singleton = true;
        }
        return *this;
    }
    ClassBuilder& factory(ComponentCreateFunction function, bool singletonFlag = false) {
        entry().factoryKind = FactoryKind::Custom;
        entry().factory = function;
        entry().singleton = singletonFlag;
        return *this;
    }

    ClassBuilder& feature(const std::string& id) {
        entry().features.push_back(id);
        return *this;
    }
    // A signal the class sends.
    ClassBuilder& signal(const std::string& id, const std::string& key, bool response = false) {
        entry().signals.push_back(SignalEntry{id, key, response});
        return *this;
    }
    // Slots: procedures named `name` that receive the signal or notification `event`.
    template <auto Method>
    ClassBuilder& signalSlot(std::string_view name, const std::string& event,
                             std::string_view key) {
        detail::requireMemberOf<Method, Impl>();
        entry().signalSlots.push_back(
            SlotEntry{detail::procedureEntry(entry().id, name, key, {}, &procedureStub<Method>,
                                             procedureSignature<Method>()),
                      event});
        return *this;
    }
    // A signal slot that reads the argument array itself (a signal carrying a structure has no
    // native form); its key is only parsed.
    ClassBuilder& rawSignalSlot(const std::string& name, const std::string& event,
                                const std::string& key, KpcCallback function) {
        ProcedureEntry procedure;
        procedure.owner = entry().id;
        procedure.name = name;
        procedure.key = key;
        procedure.stub = function;
        entry().signalSlots.push_back(SlotEntry{procedure, event});
        return *this;
    }
    template <auto Method>
    ClassBuilder& notifySlot(std::string_view name, const std::string& event,
                             std::string_view key) {
        detail::requireMemberOf<Method, Impl>();
        entry().notifySlots.push_back(
            SlotEntry{detail::procedureEntry(entry().id, name, key, {}, &procedureStub<Method>,
                                             procedureSignature<Method>()),
                      event});
        return *this;
    }
    ClassBuilder& plug(const std::string& name, const TypeRef& type) {
        entry().plugs.push_back(PlugEntry{name, type, false});
        return *this;
    }
    ClassBuilder& plugSlot(const std::string& name, const TypeRef& type, bool singleton) {
        entry().plugSlots.push_back(PlugEntry{name, type, singleton});
        return *this;
    }
    // The properties the designers store for a component of the class (its "design" section);
    // without them a designer asks for every property it declares.
    ClassBuilder& designProperties(std::initializer_list<const char*> names) {
        for (const char* name : names) entry().designProperties.emplace_back(name);
        return *this;
    }

private:
    friend class detail::MemberDeclarations<ClassBuilder<Impl>, Impl>;
    ClassEntry& entry() { return declaration_.classes[index_]; }

    BundleDeclaration& declaration_;
    std::size_t index_;
};

// Declares one feature definition of the bundle's "features" section.
class FeatureBuilder {
public:
    FeatureBuilder(BundleDeclaration& declaration, unsigned int index)
        : declaration_(declaration), index_(index) {}

    FeatureBuilder& service(const std::string& name, const std::string& key);
    // Keys of the getter and setter; an empty key leaves that accessor out.
    FeatureBuilder& property(const std::string& name, const std::string& getKey,
                             const std::string& setKey);
    FeatureBuilder& signal(const std::string& name, const std::string& signalId,
                           const std::string& key, bool response = false);
    FeatureBuilder& signalSlot(const std::string& name, const std::string& signalId,
                               const std::string& key);
    FeatureBuilder& notifySlot(const std::string& name, const std::string& notifyId,
                               const std::string& key);
    FeatureBuilder& plug(const std::string& name, const TypeRef& type);
    FeatureBuilder& plugSlot(const std::string& name, const TypeRef& type, bool singleton);

private:
    data::Record& define();

    BundleDeclaration& declaration_;
    unsigned int index_;
};

class BundleBuilder {
public:
    explicit BundleBuilder(BundleDeclaration& declaration) : declaration_(declaration) {}

    // The bundle's name; also the owner id of its signals unless signalOwner() says otherwise.
    BundleBuilder& name(const std::string& name);
    BundleBuilder& signalOwner(const std::string& owner);

    // An interface with a C++ type, whose member functions become procedures.
    template <class Interface>
    InterfaceBuilder<Interface> interface(const std::string& id,
                                          const std::string& parent = std::string()) {
        static_assert(std::is_polymorphic_v<Interface>, "an interface is a polymorphic class");
        if constexpr (HasInterfaceId<Interface>::value) {
            if (id != Interface::kInterfaceId) {
                declaration_.mistakes.push_back(id + ": the interface class carries the id " +
                                                Interface::kInterfaceId);
            }
        }
        const std::size_t index = addInterface(id, parent);
        declaration_.interfaceTypes.emplace(std::type_index(typeid(Interface)), id);
        return InterfaceBuilder<Interface>(declaration_, index);
    }
    // An interface without procedures of its own.
    InterfaceBuilder<IComponent> interface(const std::string& id,
                                           const std::string& parent = std::string()) {
        return InterfaceBuilder<IComponent>(declaration_, addInterface(id, parent));
    }
    // An interface another bundle defines, whose procedures this bundle's classes serve: they
    // take positions in this bundle's table, while the interface itself is described by its
    // own bundle.
    template <class Interface>
    InterfaceBuilder<Interface> foreignInterface(const std::string& id,
                                                 const std::string& parent = std::string()) {
        InterfaceBuilder<Interface> builder = interface<Interface>(id, parent);
        declaration_.interfaces.back().foreign = true;
        return builder;
    }

    // A component class, made by `new Impl` unless its builder says otherwise. An Impl
    // constructible from (MetaObject*, IComponent* parent) gets them and may bind its runtime
    // data itself; otherwise the factory binds it.
    template <class Impl>
    ClassBuilder<Impl> component(const std::string& classId) {
        static_assert(std::is_base_of_v<IComponent, Impl>, "a component class derives IComponent");
        ClassEntry entry;
        entry.id = classId;
        entry.type = &typeid(Impl);
        if constexpr (!std::is_abstract_v<Impl>) entry.factory = &createPlain<Impl>;
        declaration_.classes.push_back(std::move(entry));
        return ClassBuilder<Impl>(declaration_, declaration_.classes.size() - 1);
    }

    // A static service served by a free function.
    template <auto Function>
    BundleBuilder& service(const std::string& name, const std::string& key,
                           const std::string& ps = std::string()) {
        ServiceEntry entry{name, key, ps, &serviceStub<Function>, serviceSignature<Function>()};
        declaration_.services.push_back(std::move(entry));
        return *this;
    }
    // A static service served by a function that reads the argument array itself.
    BundleBuilder& rawService(const std::string& name, const std::string& key,
                              const std::string& ps, BundleServiceFunction function);
    // The bundle's stubs run only where the gate allows; refused calls answer 0 and are logged.
    BundleBuilder& threadGate(ThreadGate gate);
    // What the bundle does at its start, after the tables are handed over: false (or an
    // exception) fails the start, and the bundle's singletons are released. Only a bundle whose
    // start hook succeeded runs its stop hook, after its components and singletons are released.
    BundleBuilder& onStart(StartHook hook);
    BundleBuilder& onStop(StopHook hook);

    FeatureBuilder feature(const std::string& id, const std::string& parent = std::string());
    // Signals and notifications the bundle defines: "<owner>.signal.<group>.<name>" and
    // "<owner>.notify.<group>.<name>".
    BundleBuilder& signal(const std::string& id, const std::string& key,
                          const std::string& ps = std::string(), bool response = false);
    BundleBuilder& notification(const std::string& id, const std::string& key,
                                const std::string& ps = std::string(),
                                const std::string& topic = std::string(), bool response = false);

    BundleBuilder& enumDefine(const std::string& name,
                              std::initializer_list<std::pair<const char*, int>> values);
    BundleBuilder& structDefine(const std::string& name,
                                std::initializer_list<std::pair<const char*, const char*>> fields);

    // Resources below the bundle's resource folder, and data values.
    BundleBuilder& file(const std::string& name, const std::wstring& path);
    BundleBuilder& icon(const std::string& name, const std::wstring& path);
    BundleBuilder& image(const std::string& name, const std::wstring& path);
    BundleBuilder& module(const std::string& name, const std::wstring& path);
    BundleBuilder& value(const std::string& name, const data::Variant& value);

    // Ids defined outside this declaration (other bundles, feature files) that entries refer to.
    BundleBuilder& known(std::initializer_list<std::string> ids);

    // The server description: components created when the bundle runs, with the procedures
    // published as shared remote services (under the class id, '.', the procedure).
    BundleBuilder& publish(const std::string& classId,
                           std::initializer_list<std::string> procedures);
    // One procedure under a full name of its own.
    BundleBuilder& publishAs(const std::string& classId, const std::string& procedure,
                             const std::string& fullName);
    // Procedures the bundle may publish for remote calls without making their components at
    // run: a deployment's server description may name them, the bundle's code publishes them
    // with publishService. Each full name is the class id, '.', the procedure.
    BundleBuilder& remoteServices(std::initializer_list<std::string> fullNames);
    // The same for procedures of one class under full names of their own ({procedure, full
    // name}).
    BundleBuilder& remoteServicesAs(
        const std::string& classId,
        std::initializer_list<std::pair<std::string, std::string>> procedures);

private:
    std::size_t addInterface(const std::string& id, const std::string& parent);
    BundleBuilder& resource(const char* section, const std::string& name, const std::wstring& path);
    PublishedComponent& publication(const std::string& classId, bool described);

    BundleDeclaration& declaration_;
};

}  // namespace kiv::kit
