// kiv.grid3 loaded from the run tree: its description against its tables, its start without
// bundle, its classes by id (none pending) and the keys of the notifications.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "grid3testing.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/kit/declaration.h"
#include "kiv/kit/testing/consistency.h"

namespace {

using grid3test::Grid3Test;
using kiv::IComponent;

using grid3test::declarationOf;

// The test bundle declares its probes on the bundle's own rows: its tables match too.
TEST(Grid3BundleDescriptionTest, TheTestBundlesDescriptionMatchesItsTables) {
    // A plain TEST has no fixture to prepare anything, so this call comes before the check.
    grid3test::useBundles();
    kiv::kit::expectConsistentBundle("kiv.grid3test", KIV_TEST_BUNDLE_ROOT);
}

TEST(Grid3BundleEntryTest, StartWithoutBundleIsRefused) {
    // The names are joined without a separator, so KIV_BUNDLE_ROOT must end with a slash.
    const std::string library = std::string(KIV_BUNDLE_ROOT) + "kiv.grid3/kiv.grid3.so";
    // RTLD_NOW resolves the library's function symbols during the load, so an undefined one fails
    // here with a message from dlerror instead of at its first call. RTLD_LOCAL keeps its symbols
    // from serving libraries loaded later.
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    using Start = int (*)(void*);
    // dlsym gives an untyped address, so the compiler cannot check the signature: Start has to
    // agree with the exported function.
    auto start = reinterpret_cast<Start>(dlsym(handle, "startBundle"));
    ASSERT_NE(start, nullptr);
    // 0 is the refusal. The two other entry points are looked up but not called, as nothing has
    // been started.
    EXPECT_EQ(start(nullptr), 0);
    EXPECT_NE(dlsym(handle, "runBundle"), nullptr);
    EXPECT_NE(dlsym(handle, "stopBundle"), nullptr);
}

TEST_F(Grid3Test, TheFactoryTableHoldsFifteenClassesInOrder) {
    make("kiv.grid3.DBLabel");
    const kiv::kit::BundleDeclaration* d = declarationOf("kiv.grid3");
    ASSERT_NE(d, nullptr);
    // This has to stop the test on failure: the loop below runs to the size of classes and would
    // read past the end of order if there were more than fifteen.
    ASSERT_EQ(d->classes.size(), 15u);
    const char* order[] = {"DBImageWidget",
                           "RecordView",
                           "Sheet",
                           "DBObjectEditWidget",
                           "DBLabel",
                           "DBDateEdit",
                           "DBPlainTextEditWidget",
                           "RenderDevice",
                           "Grid",
                           "DBFieldBoard",
                           "DBDateTimeEdit",
                           "Print",
                           "MultiImageByBitRenderGroup",
                           "DBLineEdit",
                           "DBComboBox"};
    for (size_t i = 0; i < d->classes.size(); ++i) {
        // The position counts as well as the name, so a class moved within the table fails here
        // even when the set of ids is unchanged.
        EXPECT_EQ(d->classes[i].id, std::string("kiv.grid3.") + order[i]) << i;
    }
    EXPECT_EQ(d->factoryTable.size(), 16u);  // and the terminating null
    EXPECT_EQ(d->serviceTable.size(), 1u);   // no static services
}

// Each class is made by its id, and the procedure table is complete:
// 669 entries and the terminating null (the GUI interfaces served as they landed, each stub
// shared by the names that call it once, the DB view's five notices as class procedures of
// the grid and of the record view, and the two pop-up calls of the grid, the record view and
// the sheet, and the record view's folded and on-demand loads).
TEST_F(Grid3Test, EveryClassIsMadeByIdAndTheTableIsComplete) {
    const kiv::kit::BundleDeclaration* d = declarationOf("kiv.grid3");
    ASSERT_NE(d, nullptr);
    for (const kiv::kit::ClassEntry& entry : d->classes) {
        EXPECT_NE(entry.type, nullptr) << entry.id;
        // An entry can carry a type and still fail to produce an object, so each class is really
        // created and not just looked up.
        EXPECT_NE(make(entry.id.c_str()), nullptr) << entry.id;
    }
    EXPECT_EQ(d->stubTable.size(), 670u);
    EXPECT_EQ(d->stubTable.back(), nullptr);
}

TEST_F(Grid3Test, TheNotificationsEndTheDataBoundInterfaceWithTheirKeys) {
    make("kiv.grid3.DBLabel");
    const kiv::kit::BundleDeclaration* d = declarationOf("kiv.grid3");
    ASSERT_NE(d, nullptr);
    const kiv::kit::InterfaceEntry* label = nullptr;
    for (const kiv::kit::InterfaceEntry& entry : d->interfaces) {
        // The search does not stop at the first match. It leaves null when the interface is
        // absent, which the assertion catches before label is used.
        if (entry.id == "kiv.grid3.IDBLabel") label = &entry;
    }
    ASSERT_NE(label, nullptr);
    const std::pair<const char*, const char*> expected[] = {
        {"onDataViewCursorChange", "#B"}, {"onDataViewRedraw", ""},  {"onDataViewRegen", ""},
        {"onDataViewValid", ""},          {"onDataViewInvalid", ""}, {"retranslateMetaLabel", ""}};
    // The exact count guards the indexes below, and also means that the six notifications are the
    // whole procedure list of this interface. Their order is compared along with the names and
    // keys.
    ASSERT_EQ(label->procedures.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(label->procedures[i].name, expected[i].first);
        EXPECT_EQ(label->procedures[i].key, expected[i].second);
    }
}

// The stub of a procedure or property accessor of an interface, null when none.
kiv::KpcCallback stubOf(const kiv::kit::BundleDeclaration& d, const std::string& interfaceId,
                        const std::string& name) {
    // Within an interface the procedures are searched before the property accessors, and the first
    // match wins. A null answer can also mean that the name was found with a null stub, so callers
    // assert on the result before calling it.
    for (const kiv::kit::InterfaceEntry& entry : d.interfaces) {
        if (entry.id != interfaceId) continue;
        for (const kiv::kit::ProcedureEntry& p : entry.procedures) {
            if (p.name == name) return p.stub;
        }
        for (const kiv::kit::PropertyEntry& p : entry.properties) {
            if (p.get.name == name) return p.get.stub;
            if (p.set.name == name) return p.set.stub;
        }
    }
    return nullptr;
}

TEST_F(Grid3Test, TheStubsCheckClassCountElementsAndComponents) {
    IComponent* label = make("kiv.grid3.DBLabel");
    IComponent* image = make("kiv.grid3.DBImageWidget");
    const kiv::kit::BundleDeclaration* d = declarationOf("kiv.grid3");
    ASSERT_NE(d, nullptr);
    // One stub belongs to an interface of the bundle itself, the other to a general GUI interface
    // that the bundle serves. The second takes a component as its first argument, which the forged
    // and the missing parent need.
    kiv::KpcCallback setField = stubOf(*d, "kiv.grid3.IDBLabel", "setFieldName");
    kiv::KpcCallback withText = stubOf(*d, "kiv.gui.ILabel", "createWithText");
    ASSERT_NE(setField, nullptr);
    ASSERT_NE(withText, nullptr);

    std::wstring name = L"name";
    kiv::ProcArgs one;
    // An argument block holds addresses, not values, so name, text and the pointers pushed below
    // have to stay alive until the stubs have run.
    one.push(&name);
    kiv::ProcArgs none;
    kiv::ProcArgs null;
    // This block has one element, which is null, whereas none has no element at all. The stub has
    // to refuse both.
    null.push(nullptr);
    // A non-null pointer with no component behind it. The stub must recognise this without
    // following the pointer, or the test would crash instead of getting RESULT_NONE.
    IComponent* forged = reinterpret_cast<IComponent*>(static_cast<uintptr_t>(0x7ff0));
    std::wstring text = L"x";
    kiv::ProcArgs forgedParent;
    forgedParent.push(&forged);
    forgedParent.push(&text);
    IComponent* noParent = nullptr;
    kiv::ProcArgs plain;
    // A component goes in as the address of its pointer. The element itself is therefore not null,
    // it merely leads to a null component, and that counts as a valid call without a parent.
    plain.push(&noParent);
    plain.push(&text);

    struct Case {
        const char* what;
        kiv::KpcCallback stub;
        IComponent* component;
        void** args;
        kiv::RESULT result;
    };
    const Case cases[] = {
        {"the right class", setField, label, one.data(), kiv::RESULT_OK},
        {"another class", setField, image, one.data(), kiv::RESULT_NONE},
        {"no component", setField, nullptr, one.data(), kiv::RESULT_NONE},
        {"a short block", setField, label, none.data(), kiv::RESULT_NONE},
        {"a null element", setField, label, null.data(), kiv::RESULT_NONE},
        {"a null block", setField, label, nullptr, kiv::RESULT_NONE},
        {"a forged component", withText, label, forgedParent.data(), kiv::RESULT_NONE},
        {"no parent component", withText, label, plain.data(), kiv::RESULT_OK},
    };
    for (const Case& c : cases) {
        // The stubs are called directly with raw blocks. A refused call has to come back as
        // RESULT_NONE, with no exception or crash, for the loop to reach the next case.
        EXPECT_EQ(c.stub(c.component, c.args), c.result) << c.what;
    }
}

TEST_F(Grid3Test, TheImageWidgetStubAnswersWithoutEffect) {
    IComponent* image = make("kiv.grid3.DBImageWidget");
    EXPECT_TRUE(image->isReady());
    EXPECT_EQ(image->owner(), 0u);
    kiv::data::Record geometry;
    geometry.setValueByName("_left", 1).setValueByName("_top", 2);
    geometry.setValueByName("_width", 3).setValueByName("_height", 4);
    // The geometry is accepted but not kept: 1, 2, 3 and 4 go in, and the four values read back
    // below are 0.
    EXPECT_EQ(image->setProperty("Geometry", geometry, kiv::Order()), kiv::RESULT_OK);
    kiv::data::Record out;
    kiv::Order order;
    ASSERT_EQ(image->getProperty("Geometry", out, order), kiv::RESULT_OK);
    for (const char* key : {"_left", "_top", "_width", "_height"}) {
        // Starting from -1 tells a 0 that was really delivered from a variable left untouched.
        int value = -1;
        EXPECT_TRUE(out.getValueByName(key, value)) << key;
        EXPECT_EQ(value, 0) << key;
    }

    kiv::data::Record antialias;
    antialias.setValueByName("_antialias", true);
    EXPECT_EQ(image->setProperty("Antialias", antialias, kiv::Order()), kiv::RESULT_NONE);
    kiv::data::Record untouched;
    // The order is filled beforehand, so the check after the refused read shows that getProperty
    // did not write to it.
    kiv::Order kept("kept");
    EXPECT_EQ(image->getProperty("Antialias", untouched, kept), kiv::RESULT_NONE);
    EXPECT_EQ(kept.string(), "kept");
    EXPECT_EQ(image->setProperty("StyleSheet", kiv::data::Record(), kiv::Order()),
              kiv::RESULT_NONE);

    IComponent* db = make("kiv.grid3test.DBView");
    IComponent* view = make("kiv.grid3test.DataView");
    // The data view gets its DB view before it is plugged in, so a widget that registers would
    // have had somewhere to do so. The image widget accepts the plug and gives it back, yet the DB
    // view's entries stay empty.
    grid3test::call(view, "useDBView", db);
    EXPECT_TRUE(image->installPlugToSlot("DataView", view));
    EXPECT_EQ(image->getPlug("DataView"), view);
    EXPECT_TRUE(grid3test::entriesOf(db).empty());  // registers with no DB view
}

}  // namespace
