// kiv.mvc3 through the runtime: its description against its declaration, procedure positions,
// the adapters' refusal of components of another class, and the plug entry points.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <fstream>
#include <string>
#include <vector>

#include "kiv/bundle/definelookup.h"
#include "kiv/kit/declaration.h"
#include "mvc3_testsupport.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;

// Fixture that looks at the bundle from outside: declaration() hands out the bundle's tables, and
// nameAt() turns a position in the stub table into the name the interfaces declare for it. Tests
// use the two together to hold the tables against the declaration.
class Mvc3Bundle : public mvc3test::Mvc3BundleTest {
protected:
    // The bundle's declaration as its library hands it to the generator.
    const kiv::kit::BundleDeclaration* declaration() {
        make("kiv.mvc3.DataSet");  // the runtime loads the library
        const std::string path = std::string(KIV_BUNDLE_ROOT) + "kiv.mvc3/kiv.mvc3.so";
        // RTLD_NOLOAD yields a handle only when the library is already in the process, so the
        // declaration read here belongs to the copy the runtime loaded through make() above, not
        // to a second load.
        void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        EXPECT_NE(library, nullptr) << path;
        if (library == nullptr) return nullptr;
        using Get = const kiv::kit::BundleDeclaration* (*)();
        auto get = reinterpret_cast<Get>(dlsym(library, "kivBundleDeclaration"));
        // The handle counts as a reference of its own and this gives back just that one. The
        // pointer found by dlsym stays usable because the runtime still keeps the library loaded.
        dlclose(library);
        return get != nullptr ? get() : nullptr;
    }

    // The name of the procedure or accessor at the stub position, empty when none.
    static std::string nameAt(const kiv::kit::BundleDeclaration& d, int position) {
        // The first match ends the search. A position nobody declares gives an empty name, so a
        // caller sees a failed comparison and not a crash.
        for (const kiv::kit::InterfaceEntry& entry : d.interfaces) {
            for (const kiv::kit::ProcedureEntry& p : entry.procedures) {
                if (p.position == position) return p.name;
            }
            for (const kiv::kit::PropertyEntry& p : entry.properties) {
                if (p.get.position == position) return p.get.name;
                if (p.set.position == position) return p.set.name;
            }
        }
        return std::string();
    }
};

TEST_F(Mvc3Bundle, TheTablesHaveTheirFixedSizesAndPositions) {
    const kiv::kit::BundleDeclaration* d = declaration();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->factoryTable.size(), 22u);  // 21 classes and the terminating null
    EXPECT_EQ(d->stubTable.size(), 351u);    // 350 adapters and the terminating null
    EXPECT_EQ(d->serviceTable.size(), 1u);
    // Positions count from zero: the 350 adapters take 0 to 349, so 349 is the last one before the
    // null at 350. The others are samples in between.
    const std::pair<int, const char*> fixed[] = {
        {0, "getFieldName"},        {27, "getAutoSort"},      {108, "getConfigureURL"},
        {112, "loadConfigure"},     {129, "reloadConfigure"}, {252, "getName"},
        {263, "suspendEvents"},     {288, "setInt32"},        {327, "getByteArray"},
        {347, "getParentObjectId"}, {349, "setTreeInfo"},
    };
    for (const auto& [position, name] : fixed) {
        EXPECT_EQ(nameAt(*d, position), name) << "position " << position;
    }
    const kiv::kit::ClassEntry* table = d->findClass("kiv.mvc3.DataTable");
    const kiv::kit::ClassEntry* dbView = d->findClass("kiv.mvc3.DBView");
    ASSERT_NE(table, nullptr);
    ASSERT_NE(dbView, nullptr);
    EXPECT_EQ(table->factoryPosition, 19);
    EXPECT_EQ(dbView->factoryPosition, 3);
}

TEST_F(Mvc3Bundle, AnAdapterCalledWithAComponentOfAnotherClassAnswersZero) {
    const kiv::kit::BundleDeclaration* d = declaration();
    ASSERT_NE(d, nullptr);
    kiv::IComponent* dataSet = make("kiv.mvc3.DataSet");
    std::wstring name;
    // One argument array serves both adapters. Its first slot holds the address 1, which is no
    // object, so the call that succeeds below must not reach through it; the second points to the
    // string.
    void* args[] = {reinterpret_cast<void*>(1), &name};
    EXPECT_EQ(d->stubTable[252](dataSet, args), RESULT_NONE) << "a data table's getName";
    kiv::IComponent* table = make("kiv.mvc3.DataTable");
    EXPECT_EQ(d->stubTable[108](table, args), RESULT_NONE) << "a data set's getConfigureURL";
    // The same position that refused the data table accepts the data set, so the refusals above
    // come from the component's class and not from the arguments.
    EXPECT_EQ(d->stubTable[108](dataSet, args), RESULT_OK);
}

TEST_F(Mvc3Bundle, SlotsAreFoundInAnyCaseAndPluggedByTheirExactName) {
    kiv::IComponent* dataSet = make("kiv.mvc3.DataSet");
    kiv::IComponent* table = make("kiv.mvc3.DataTable");
    std::vector<kiv::IComponent*> plugs;
    EXPECT_TRUE(table->getPlugs("dataset", plugs));
    EXPECT_FALSE(table->installPlugToSlot("dataset", dataSet));
    EXPECT_TRUE(table->installPlugToSlot("DataSet", dataSet));
    // Clearing first keeps the comparison below independent of what the earlier lookup left in the
    // list.
    plugs.clear();
    table->getPlugs("DATASET", plugs);
    EXPECT_EQ(plugs, std::vector<kiv::IComponent*>({dataSet}));
    EXPECT_FALSE(table->getPlugs("Other", plugs));
    kiv::IComponent* relation = make("kiv.mvc3.ParentChildRelation");
    EXPECT_FALSE(relation->installPlugToSlot("parentdatatable", table));
    EXPECT_FALSE(relation->installPlugToSlot("ParentDataTable", dataSet)) << "not a data table";
    // The exact name alone is not enough: the data set was refused under this same name, and the
    // data table is taken.
    EXPECT_TRUE(relation->installPlugToSlot("ParentDataTable", table));
    plugs.clear();
    EXPECT_TRUE(relation->getPlugs("parentDataTable", plugs));
    EXPECT_EQ(plugs, std::vector<kiv::IComponent*>({table}));
}

TEST_F(Mvc3Bundle, TheActionIconsAreShippedImages) {
    // The component is not used; creating it gets the bundle loaded before its icon resources are
    // looked up.
    make("kiv.mvc3.DataSet");
    for (const char* name : {"kiv.mvc3.icon.query", "kiv.mvc3.icon.save", "kiv.mvc3.icon.cancel"}) {
        std::wstring path;
        ASSERT_TRUE(kiv::getResourceDefine(name, path)) << name;
        // Each wide character is cut to one char, which keeps the path intact as long as it is
        // ASCII.
        std::ifstream file(std::string(path.begin(), path.end()), std::ios::binary);
        char signature[4] = {};
        file.read(signature, 4);
        // A PNG file starts with one non-text byte followed by the letters PNG, hence the offset
        // of 1. If the file cannot be opened the buffer stays zero and the comparison fails.
        EXPECT_EQ(std::string(signature + 1, 3), "PNG") << name;
    }
}

}  // namespace
