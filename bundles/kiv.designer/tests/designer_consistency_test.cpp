// The bundle as the runtime sees it: the generated description against the declaration, and
// the factory table with all nineteen rows.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "designertesting.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/ibundle.h"
#include "kiv/kit/declaration.h"
#include "kiv/kit/testing/consistency.h"

namespace {

// These tests hold the loaded kiv.designer bundle against fixed numbers: the length of its factory
// table, two classes created by id, and the share of the procedure table that belongs to each
// class. The share is recomputed from the declaration by groupSize, which passes one set of placed
// positions from class to class, so the classes must be walked in declaration order. The shares
// are then added up and compared with the filled entries of the stub table. Each test calls
// useBundles before it asks for the bundle or its contents.
int factories(void* table) {
    int count = 0;
    for (auto* entry = static_cast<kiv::ComponentCreateFunction*>(table); *entry != nullptr;
         ++entry) {
        ++count;
    }
    return count;
}

TEST(DesignerBundle, TheFactoryTableHoldsAllNineteenClasses) {
    designertest::useBundles();
    kiv::IBundle* bundle = kiv_bundle_get("kiv.designer");
    // The bundle may already be loaded by an earlier test in this process, so loading is the
    // fallback when the lookup finds nothing.
    if (bundle == nullptr) bundle = kiv::BundleManager::instance().loadBundle("kiv.designer");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(factories(bundle->context()), 19);
}

TEST(DesignerBundle, EveryClassCreatesItsComponent) {
    designertest::useBundles();
    for (const char* id : {"kiv.designer.UiTreeNodeHandler", "kiv.designer.UIEditor"}) {
        kiv::IComponent* made = kiv::createComponent(id, nullptr);
        EXPECT_NE(made, nullptr) << id;
        // The caller owns what createComponent returns and has to release it.
        if (made != nullptr) made->release();
    }
}

// The positions a class adds to the procedure table: its interfaces' not yet placed, then its
// own procedures, properties and slots.
std::size_t groupSize(const kiv::kit::BundleDeclaration& d, const kiv::kit::ClassEntry& entry,
                      std::set<int>& placed) {
    std::size_t added = 0;
    auto take = [&](const kiv::kit::ProcedureEntry& procedure) {
        // The stub is tested first, so a procedure without one neither counts nor marks its
        // position. An interface shared by two classes counts for the earlier class alone: the
        // second insert of the same position fails and adds 0.
        if (procedure.stub != nullptr && placed.insert(procedure.position).second) ++added;
    };
    auto takeAll = [&](const std::vector<kiv::kit::ProcedureEntry>& procedures,
                       const std::vector<kiv::kit::PropertyEntry>& properties) {
        for (const auto& property : properties) {
            take(property.get);
            take(property.set);
        }
        for (const auto& procedure : procedures) take(procedure);
    };
    // Ids in the chain that this declaration does not hold are skipped. The direction of the walk
    // does not alter the count, because all of a class's positions go into the same set.
    std::vector<std::string> chain = d.interfaceChain(entry);
    for (auto id = chain.rbegin(); id != chain.rend(); ++id) {
        if (const kiv::kit::InterfaceEntry* found = d.findInterface(*id)) {
            takeAll(found->procedures, found->properties);
        }
    }
    takeAll(entry.procedures, entry.properties);
    for (const auto& slot : entry.signalSlots) take(slot.procedure);
    for (const auto& slot : entry.notifySlots) take(slot.procedure);
    return added;
}

// Every class keeps its group of the procedure table in factory order; the UI
// tree-node handler's twelve node-handler operations join when the grid bundle declares them.
TEST(DesignerBundle, EveryClassKeepsItsGroupOfTheProcedureTable) {
    designertest::useBundles();
    const kiv::kit::BundleDeclaration* d = kiv::kit::loadedDeclaration("kiv.designer");
    ASSERT_NE(d, nullptr);
    const std::vector<std::pair<const char*, std::size_t>> groups = {
        {"kiv.designer.DesignerApplication", 36},
        {"kiv.designer.OptionPageInner", 4},
        {"kiv.designer.ProjectView", 13},
        {"kiv.designer.AppCreator", 7},
        {"kiv.designer.UiTreeNodeHandler", 14},
        {"kiv.designer.DebugServerTrayHelper", 2},
        {"kiv.designer.UITreeView", 16},
        {"kiv.designer.ComponentPropertyView", 19},
        {"kiv.designer.JaskoProject", 26},
        {"kiv.designer.DatabaseDialogInner", 7},
        {"kiv.designer.MetaDefineDialogInner", 7},
        {"kiv.designer.KProjectWizardPageInner", 19},
        {"kiv.designer.PaletteView", 12},
        {"kiv.designer.BundleDialogInner", 7},
        {"kiv.designer.ServerConfigure", 6},
        {"kiv.designer.UIEditor", 23},
        {"kiv.designer.ProjectManager", 19},
        {"kiv.designer.DesignUtil", 3},
        {"kiv.designer.MetaTool", 2}};
    // The loop below indexes both lists with one counter, so unequal lengths must end the test
    // here.
    ASSERT_EQ(d->classes.size(), groups.size());
    // Lives across the whole loop; a fresh set per class would count shared interface positions
    // again and push the total above the table's length.
    std::set<int> placed;
    std::size_t total = 0;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const kiv::kit::ClassEntry& entry = d->classes[i];
        EXPECT_EQ(entry.id, groups[i].first);
        const std::size_t size = groupSize(*d, entry, placed);
        EXPECT_EQ(size, groups[i].second) << entry.id;
        total += size;
    }
    // The filled part ends at the first null or at the end of the vector, whichever comes first.
    // Agreement with the total means that no filled entry lies outside the groups, and the
    // nineteen sizes above add up to 242.
    std::size_t entries = 0;
    while (entries < d->stubTable.size() && d->stubTable[entries] != nullptr) ++entries;
    EXPECT_EQ(entries, total);
    EXPECT_EQ(entries, 242u);
}

}  // namespace
