// The bundle's procedure table as the runtime holds it: 201 entries in interface groups; every
// entry refuses a component of another interface and a short argument block without touching
// the arguments, and answers through the component's operation otherwise.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "kiv/capi/kiv_c.h"
#include "kiv/component/ibundle.h"
#include "kiv/component/procargs.h"
#include "kiv/kit/declaration.h"
#include "viewtesting.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;

// The interface groups in table order: their first entry and a class that has them.
struct Group {
    // Compared as text with the id in the bundle's declaration, so it must match the declared
    // spelling exactly.
    const char* interface;
    // Position of the group's first entry. A group runs up to the next group's first entry, and
    // the last one runs to the end of the table.
    int first;
    const char* holder;
};

// The rows must stay in ascending order of their first entry, because groupOf keeps the last row
// that still fits. A class may hold two groups: GaugePanel stands for positions 0 to 93,
// PxlScrollArea for 114 to 123.
const Group kGroups[] = {
    {"kiv.gui.IWidget", 0, "kiv.dkmview1.GaugePanel"},
    {"kiv.dkmview1.IDkmGaugePanel", 64, "kiv.dkmview1.GaugePanel"},
    {"kiv.dkmview1.IDkmVLinearMeter", 94, "kiv.dkmview1.VLinearMeter"},
    {"kiv.gui.IFocusWidget", 114, "kiv.dkmview1.PxlScrollArea"},
    {"kiv.dkmview1.IPxlScrollArea", 116, "kiv.dkmview1.PxlScrollArea"},
    {"kiv.dkmview1.IPxlDataSource", 124, "kiv.dkmview1.PxlDataSource"},
    {"kiv.dkmview1.IPXLWidget", 129, "kiv.dkmview1.PXLWidget"},
    {"kiv.dkmview1.IDkmGaugeWatch", 160, "kiv.dkmview1.GaugeWatch"},
    {"kiv.dkmview1.IPXLScene", 186, "kiv.dkmview1.PXLScene"},
    {"kiv.dkmview1.IAlarmSource", 199, "kiv.dkmview1.AlarmSource"},
};
// Changes together with kGroups: a new entry in the middle of the table shifts every later group's
// first position and the literal positions used in the last test.
constexpr int kEntries = 201;

// Gets the declaration from the library instance already in the process. RTLD_NOLOAD never loads a
// second one, so the answer is null when the bundle is not loaded, and the caller asserts on that.
const kiv::kit::BundleDeclaration* declaration() {
    const std::string library = std::string(KIV_BUNDLE_ROOT) + "kiv.dkmview1/kiv.dkmview1.so";
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) return nullptr;
    using Accessor = const kiv::kit::BundleDeclaration* (*)();
    auto accessor = reinterpret_cast<Accessor>(dlsym(handle, "kivBundleDeclaration"));
    // Gives back only the reference taken by dlopen above. The library was resident before that
    // call, so the accessor can still be called afterwards.
    dlclose(handle);
    return accessor != nullptr ? accessor() : nullptr;
}

// The group an entry belongs to.
const Group& groupOf(int position) {
    // Starting at the first group means the result is never null, even for a position that no row
    // covers.
    const Group* found = &kGroups[0];
    for (const Group& group : kGroups) {
        // No early exit: a later match replaces an earlier one. For position 113 the rows starting
        // at 0, 64 and 94 fit and 94 wins; for 114 the IFocusWidget row takes over.
        if (group.first <= position) found = &group;
    }
    return *found;
}

class CallTableTest : public viewtest::ViewBundleTest {};

TEST_F(CallTableTest, EveryEntryRefusesOtherInterfacesAndShortBlocksAndAnswersItsOwn) {
    kiv::IBundle* bundle = kiv_bundle_get("kiv.dkmview1");
    ASSERT_NE(bundle, nullptr);
    const auto* table = static_cast<const kiv::KpcCallback*>(bundle->contextFunctions());
    // The table carries no length; a null entry ends it. The count is asserted before any entry is
    // called by position.
    int count = 0;
    while (table[count] != nullptr) ++count;
    ASSERT_EQ(count, kEntries);

    const kiv::kit::BundleDeclaration* declared = declaration();
    ASSERT_NE(declared, nullptr);
    // Each position with the interface that declares it and its parameter count.
    std::map<int, std::pair<std::string, int>> entries;
    for (const kiv::kit::InterfaceEntry& entry : declared->interfaces) {
        // Files a procedure under its table position. Property getters and setters go through it
        // as well as plain procedures, and those without a stub or with a negative position are
        // left out.
        auto note = [&](const kiv::kit::ProcedureEntry& procedure) {
            if (procedure.stub != nullptr && procedure.position >= 0) {
                entries[procedure.position] = {entry.id, procedure.signature.arity};
            }
        };
        for (const kiv::kit::PropertyEntry& property : entry.properties) {
            note(property.get);
            note(property.set);
        }
        for (const kiv::kit::ProcedureEntry& procedure : entry.procedures) note(procedure);
    }
    // The map is keyed by position, so two declarations claiming the same position would collapse
    // into one and leave fewer than 201.
    ASSERT_EQ(entries.size(), static_cast<size_t>(kEntries));

    std::map<std::string, kiv::IComponent*> holders;
    for (const Group& group : kGroups) {
        // One instance per class is enough, also where a class holds two groups.
        if (holders.count(group.holder) == 0) holders[group.holder] = make(group.holder);
    }
    kiv::IComponent* stranger = make("kiv.dkmview1.PxlDataSource");
    kiv::IComponent* widgetStranger = make("kiv.dkmview1.GaugeWatch");

    // Every argument cell points at the same guard bytes, which no refusal may change.
    alignas(16) unsigned char guard[256];
    std::memset(guard, 0xab, sizeof guard);
    unsigned char pristine[sizeof guard];
    std::memcpy(pristine, guard, sizeof guard);
    void* block[16];
    for (void*& cell : block) cell = guard;
    for (const auto& [position, entry] : entries) {
        const Group& group = groupOf(position);
        EXPECT_EQ(entry.first, group.interface) << position;
        const int arity = entry.second;
        // The block has 16 cells and the first holds the count, so at most 15 arguments fit.
        ASSERT_LT(arity, 16) << position;
        block[0] = kiv::ProcArgs::countSlot(arity);
        // A data source answers no widget interface, a gauge watch none but IWidget and its own.
        const std::string id = group.interface;
        kiv::IComponent* wrong = id == "kiv.gui.IWidget" || id == "kiv.dkmview1.IDkmGaugeWatch"
                                     ? stranger
                                     : widgetStranger;
        // The argument count is correct here, so the refusal can only come from the component's
        // interface.
        EXPECT_EQ(table[position](wrong, block), RESULT_NONE) << position;
        // An entry without parameters has no shorter block to refuse.
        if (arity > 0) {
            block[0] = kiv::ProcArgs::countSlot(arity - 1);
            // Now the component is the right one and the count is one too small, which tests the
            // count check alone.
            EXPECT_EQ(table[position](holders[group.holder], block), RESULT_NONE) << position;
        }
        // Compared after each entry, so that a stray write is reported with the position that made
        // it.
        EXPECT_EQ(std::memcmp(guard, pristine, sizeof guard), 0) << position;
    }
}

TEST_F(CallTableTest, EntriesAnswerThroughTheirComponentsOperations) {
    kiv::IBundle* bundle = kiv_bundle_get("kiv.dkmview1");
    ASSERT_NE(bundle, nullptr);
    const auto* table = static_cast<const kiv::KpcCallback*>(bundle->contextFunctions());
    kiv::IComponent* panel = make("kiv.dkmview1.GaugePanel");
    kiv::IComponent* watch = make("kiv.dkmview1.GaugeWatch");
    kiv::IComponent* meter = make("kiv.dkmview1.VLinearMeter");

    double low = 10;
    double high = 20;
    int major = 4;
    int minor = 2;
    void* scale[] = {kiv::ProcArgs::countSlot(4), &low, &high, &major, &minor};
    // The same block goes to two entries of equal parameters. Position 65 lies in the panel's
    // group, which starts at 64, and 161 in the watch's, which starts at 160, so only the second
    // accepts a watch.
    EXPECT_EQ(table[65](watch, scale), RESULT_NONE);  // the panel's setMeterScale
    EXPECT_EQ(table[161](watch, scale), RESULT_OK);   // the watch's
    double readLow = 0;
    double readHigh = 0;
    int readMajor = 0;
    int readMinor = 0;
    void* read[] = {kiv::ProcArgs::countSlot(4), &readLow, &readHigh, &readMajor, &readMinor};
    ASSERT_EQ(table[160](watch, read), RESULT_OK);
    EXPECT_EQ(readLow, 10);
    EXPECT_EQ(readMinor, 2);

    std::string id = "gauge-1";
    void* setId[] = {kiv::ProcArgs::countSlot(1), &id};
    // Positions 0 and 1 belong to the IWidget group, so one pair of entries has to serve three
    // different classes.
    for (kiv::IComponent* gauge : {panel, watch, meter}) {
        ASSERT_EQ(table[1](gauge, setId), RESULT_OK);
        std::string shown;
        void* getId[] = {kiv::ProcArgs::countSlot(1), &shown};
        EXPECT_EQ(table[0](gauge, getId), RESULT_OK);
        EXPECT_EQ(shown, "gauge-1");
    }
    long long value = 5;
    long long out = 0;
    void* reserved[] = {kiv::ProcArgs::countSlot(1), &value};
    void* reservedPair[] = {kiv::ProcArgs::countSlot(2), &value, &out};
    EXPECT_EQ(table[109](meter, reserved), RESULT_OK);
    EXPECT_EQ(table[113](meter, reservedPair), RESULT_OK);
    // The input is 5 and the output began at 0, so an entry that copied its input across would
    // show here.
    EXPECT_EQ(out, 0);
}

}  // namespace
