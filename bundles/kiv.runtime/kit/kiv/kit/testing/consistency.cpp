#include "kiv/kit/testing/consistency.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <map>

#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/interfacedefine.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"
#include "kiv/data/recordxml.h"
#include "kiv/kit/declaration.h"
#include "kiv/kit/keykinds.h"
#include "kiv/resources/resourcepath.h"

namespace kiv::kit {

namespace {

using data::Record;

std::string textOf(const Record& record, const char* name) {
    std::string text;
    record.getValueByName(name, text);
    return text;
}

// The number of entries of a null-ended table.
template <class Function>
std::size_t entriesOf(Function const* table) {
    std::size_t count = 0;
    while (table != nullptr && table[count] != nullptr) ++count;
    return count;
}

// The child of `section` whose property `property` is `value`, or the nil record.
const Record& entryNamed(const Record& section, const char* property, const std::string& value) {
    for (unsigned int i = 0; i < section.count(); ++i) {
        if (textOf(section.const_at(i), property) == value) return section.const_at(i);
    }
    return Record::nil();
}

class Consistency {
public:
    Consistency(const BundleDeclaration& declaration, IBundle& bundle, const Record& description)
        : d_(declaration), bundle_(bundle), description_(description) {}

    void run() {
        EXPECT_EQ(bundle_.context(), d_.factoryTable.data()) << d_.name << ": factory table";
        EXPECT_EQ(bundle_.contextData(), d_.serviceTable.data()) << d_.name << ": service table";
        EXPECT_EQ(bundle_.contextFunctions(), d_.stubTable.data()) << d_.name << ": stub table";
        // Every class and every service has its entry.
        EXPECT_EQ(entriesOf(d_.factoryTable.data()), d_.classes.size()) << d_.name << ": factories";
        EXPECT_EQ(entriesOf(d_.serviceTable.data()), d_.services.size()) << d_.name << ": services";
        const Record& classes = description_.const_at("componentdefines");
        for (const ClassEntry& entry : d_.classes) checkClass(entry, classes);
        for (const ServiceEntry& service : d_.services) checkService(service);
        for (const InterfaceEntry& entry : d_.interfaces) {
            if (entry.foreign) continue;  // described by its own bundle
            EXPECT_TRUE(findInterfaceDefine(entry.id).isValid())
                << d_.name << ": " << entry.id << ": not in design.xml";
        }
    }

private:
    std::string where(const std::string& classId, const std::string& entry) const {
        return d_.name + ": " + classId + ": " + entry + ": ";
    }

    // A position read from the description: in range, at the declared stub, with a key that
    // names the stub's parameters.
    void checkPosition(const std::string& at, const Record& described, const char* indexName,
                       const char* keyName, const ProcedureEntry& declared) {
        int index = -1;
        ASSERT_TRUE(described.getValueByName(indexName, index)) << at << "no " << indexName;
        // An interface's procedure stands at one position in every class that has it.
        auto shared = sharedPositions_.emplace(declared.owner + "::" + declared.name, index);
        EXPECT_EQ(shared.first->second, index) << at << indexName << " differs between classes";
        const int count = static_cast<int>(d_.stubTable.size()) - 1;
        ASSERT_TRUE(index >= 0 && index < count)
            << at << indexName << " " << index << " outside the table of " << count;
        EXPECT_EQ(d_.stubTable[index], declared.stub) << at << indexName << " " << index;
        EXPECT_EQ(textOf(described, keyName), declared.key) << at << "key";
        std::string why;
        EXPECT_TRUE(keyMatchesSignature(textOf(described, keyName), declared.signature, why))
            << at << why;
    }

    // The runtime found the procedure by name with its key and function: the one the name
    // calls, a hiding procedure in place of the one it hides.
    void checkRegistered(const MetaObject* meta, const std::string& at, const ProcedureEntry& entry,
                         const CallableNames& names) {
        if (meta == nullptr) return;
        auto called = names.called.find(entry.name);
        const ProcedureEntry& declared = called != names.called.end() ? *called->second : entry;
        std::string key;
        EXPECT_TRUE(meta->getKpcKey(declared.name, key)) << at << "not registered";
        EXPECT_EQ(key, declared.key) << at << "registered key";
        EXPECT_EQ(meta->getKpc(declared.name), declared.stub) << at << "registered function";
    }

    void checkProcedure(const std::string& classId, const MetaObject* meta, const Record& section,
                        const ProcedureEntry& declared, const CallableNames& names) {
        const std::string at = where(classId, declared.name);
        const Record& described = describedAt(section, declared);
        ASSERT_TRUE(described.isValid()) << at << "missing from bundle.xml";
        checkPosition(at, described, "methodindex", "key", declared);
        EXPECT_EQ(flagOf(described, "hides"), names.hiding.count(&declared) != 0) << at << "hides";
        checkRegistered(meta, at, declared, names);
    }

    // The entry of that name at the procedure's position (a hiding procedure and the one it
    // hides share a name), else the first of that name.
    static const Record& describedAt(const Record& section, const ProcedureEntry& declared) {
        for (unsigned int i = 0; i < section.count(); ++i) {
            const Record& one = section.const_at(i);
            int index = -1;
            if (one.keyword() == declared.name && one.getValueByName("methodindex", index) &&
                index == declared.position) {
                return one;
            }
        }
        return section.const_at(declared.name);
    }

    static bool flagOf(const Record& described, const char* key) {
        bool on = false;
        return described.getValueByName(key, on) && on;
    }

    void checkClass(const ClassEntry& entry, const Record& classes) {
        const Record& described = entryNamed(classes, "class", entry.id);
        const MetaObject* meta = bundle_.metaObject(entry.id);
        const std::string at = where(entry.id, "class");
        ASSERT_TRUE(described.isValid()) << at << "missing from bundle.xml";
        ASSERT_NE(meta, nullptr) << at << "not registered by the runtime";
        EXPECT_EQ(textOf(described, "interface"), entry.interface) << at << "interface";
        bool singleton = !entry.singleton;
        EXPECT_TRUE(described.getValueByName("singleton", singleton) &&
                    singleton == entry.singleton)
            << at << "singleton";
        int index = -1;
        EXPECT_TRUE(described.getValueByName("createmethodindex", index)) << at;
        const int count = static_cast<int>(d_.factoryTable.size()) - 1;
        ASSERT_TRUE(index >= 0 && index < count) << at << "createmethodindex " << index;
        EXPECT_EQ(d_.factoryTable[index], entry.factory) << at << "createmethodindex " << index;

        std::vector<const ProcedureEntry*> procedures;
        std::vector<const PropertyEntry*> properties;
        d_.collect(entry, procedures, properties);
        const CallableNames names = d_.callableNames(entry);
        for (const ProcedureEntry* procedure : procedures) {
            checkProcedure(entry.id, meta, described.const_at("services"), *procedure, names);
        }
        for (const PropertyEntry* property : properties) {
            const std::string name = where(entry.id, property->name);
            const Record& one = described.const_at("properties").const_at(property->name);
            ASSERT_TRUE(one.isValid()) << name << "property missing from bundle.xml";
            if (property->get.stub != nullptr) {
                checkPosition(name, one, "gi", "get", property->get);
                EXPECT_EQ(flagOf(one, "gethides"), names.hiding.count(&property->get) != 0)
                    << name << "gethides";
                checkRegistered(meta, name, property->get, names);
            }
            if (property->set.stub != nullptr) {
                checkPosition(name, one, "si", "set", property->set);
                EXPECT_EQ(flagOf(one, "sethides"), names.hiding.count(&property->set) != 0)
                    << name << "sethides";
                checkRegistered(meta, name, property->set, names);
            }
        }
        for (const SlotEntry& slot : entry.signalSlots) {
            checkProcedure(entry.id, meta, described.const_at("signalslots"), slot.procedure,
                           names);
        }
        for (const SlotEntry& slot : entry.notifySlots) {
            checkProcedure(entry.id, meta, described.const_at("notifyslots"), slot.procedure,
                           names);
        }
    }

    void checkService(const ServiceEntry& service) {
        const std::string at = d_.name + ": static services: " + service.name + ": ";
        const Record& described =
            entryNamed(description_.const_at("staticservices"), "name", service.name);
        ASSERT_TRUE(described.isValid()) << at << "missing from bundle.xml";
        int index = -1;
        ASSERT_TRUE(described.getValueByName("methodindex", index)) << at << "no methodindex";
        const int count = static_cast<int>(d_.serviceTable.size()) - 1;
        ASSERT_TRUE(index >= 0 && index < count) << at << "methodindex " << index;
        EXPECT_EQ(d_.serviceTable[index], service.function) << at << "methodindex " << index;
        EXPECT_EQ(textOf(described, "key"), service.key) << at << "key";
        std::string why;
        EXPECT_TRUE(keyMatchesSignature(service.key, service.signature, why)) << at << why;
        std::string key;
        std::string ps;
        EXPECT_EQ(bundle_.findService(service.name, key, ps), service.function)
            << at << "not registered by the runtime";
        EXPECT_EQ(key, service.key) << at << "registered key";
    }

    const BundleDeclaration& d_;
    IBundle& bundle_;
    const Record& description_;
    std::map<std::string, int> sharedPositions_;  // "<owner>::<procedure>" -> position
};

}  // namespace

const BundleDeclaration* loadedDeclaration(const std::string& name, const std::string& root) {
    appendResourcePath(toWString(root), L"kit bundles");
    if (kiv_bundle_get(name.c_str()) == nullptr) return nullptr;
    const std::string folder = root + (root.empty() || root.back() == '/' ? "" : "/") + name;
    void* library = dlopen((folder + "/" + name + ".so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr) return nullptr;
    using Accessor = const BundleDeclaration* (*)();
    auto accessor = reinterpret_cast<Accessor>(dlsym(library, "kivBundleDeclaration"));
    dlclose(library);  // the runtime keeps it loaded
    return accessor != nullptr ? accessor() : nullptr;
}

void expectConsistentBundle(const std::string& name, const std::string& root) {
    appendResourcePath(toWString(root), L"kit bundles");
    IBundle* bundle = kiv_bundle_get(name.c_str());
    ASSERT_NE(bundle, nullptr) << name << ": the bundle does not load from " << root;
    const BundleDeclaration* declaration = loadedDeclaration(name, root);
    ASSERT_NE(declaration, nullptr) << name << ": the library is not the loaded one or has no "
                                    << "kivBundleDeclaration";

    const std::string folder = root + (root.empty() || root.back() == '/' ? "" : "/") + name;
    Record description;
    ASSERT_EQ(readXML(toWString(folder + "/bundle.xml"), false, false, description), RESULT_OK)
        << name << ": bundle.xml does not read";
    Consistency(*declaration, *bundle, description).run();
}

}  // namespace kiv::kit
