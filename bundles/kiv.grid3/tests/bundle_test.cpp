// kiv.grid3 loaded from the run tree: its description against its tables, its start without
// bundle, its classes by id (the pending ones answer null) and the keys of the notifications.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "grid3testing.h"
#include "kiv/kit/declaration.h"
#include "kiv/kit/testing/consistency.h"

namespace {

using grid3test::Grid3Test;

// The bundle's declaration as its library hands it to the generator.
const kiv::kit::BundleDeclaration* declarationOf(const std::string& bundle) {
    const std::string path = std::string(KIV_BUNDLE_ROOT) + bundle + "/" + bundle + ".so";
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    using Get = const kiv::kit::BundleDeclaration* (*)();
    auto get = reinterpret_cast<Get>(dlsym(library, "kivBundleDeclaration"));
    return get != nullptr ? get() : nullptr;  // left loaded, as the runtime loads it too
}

TEST(Grid3BundleDescriptionTest, DescriptionMatchesTheTables) {
    grid3test::useBundles();
    kiv::kit::expectConsistentBundle("kiv.grid3");
}

TEST(Grid3BundleEntryTest, StartWithoutBundleIsRefused) {
    const std::string library = std::string(KIV_BUNDLE_ROOT) + "kiv.grid3/kiv.grid3.so";
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    using Start = int (*)(void*);
    auto start = reinterpret_cast<Start>(dlsym(handle, "startBundle"));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start(nullptr), 0);
    EXPECT_NE(dlsym(handle, "runBundle"), nullptr);
    EXPECT_NE(dlsym(handle, "stopBundle"), nullptr);
}

TEST_F(Grid3Test, TheFactoryTableHoldsFifteenClassesInOrder) {
    make("kiv.grid3.DBLabel");
    const kiv::kit::BundleDeclaration* d = declarationOf("kiv.grid3");
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->classes.size(), 15u);
    const char* order[] = {"DBImageWidget", "RecordView", "Sheet", "DBObjectEditWidget", "DBLabel",
                           "DBDateEdit", "DBPlainTextEditWidget", "RenderDevice", "Grid",
                           "DBFieldBoard", "DBDateTimeEdit", "Print", "MultiImageByBitRenderGroup",
                           "DBLineEdit", "DBComboBox"};
    for (size_t i = 0; i < d->classes.size(); ++i) {
        EXPECT_EQ(d->classes[i].id, std::string("kiv.grid3.") + order[i]) << i;
    }
    EXPECT_EQ(d->factoryTable.size(), 16u);  // and the terminating null
    EXPECT_EQ(d->serviceTable.size(), 1u);   // no static services
}

TEST_F(Grid3Test, PendingClassesAnswerNull) {
    for (const char* id : {"kiv.grid3.Grid", "kiv.grid3.RecordView", "kiv.grid3.Sheet",
                           "kiv.grid3.Print", "kiv.grid3.DBLineEdit", "kiv.grid3.RenderDevice"}) {
        EXPECT_EQ(kiv::createComponent(std::string(id), nullptr), nullptr) << id;
    }
    EXPECT_NE(make("kiv.grid3.DBLabel"), nullptr);
}

TEST_F(Grid3Test, TheNotificationsEndTheDataBoundInterfaceWithTheirKeys) {
    make("kiv.grid3.DBLabel");
    const kiv::kit::BundleDeclaration* d = declarationOf("kiv.grid3");
    ASSERT_NE(d, nullptr);
    const kiv::kit::InterfaceEntry* label = nullptr;
    for (const kiv::kit::InterfaceEntry& entry : d->interfaces) {
        if (entry.id == "kiv.grid3.IDBLabel") label = &entry;
    }
    ASSERT_NE(label, nullptr);
    const std::pair<const char*, const char*> expected[] = {
        {"onDataViewCursorChange", "#B"}, {"onDataViewRedraw", ""}, {"onDataViewRegen", ""},
        {"onDataViewValid", ""}, {"onDataViewInvalid", ""}, {"retranslateMetaLabel", ""}};
    ASSERT_EQ(label->procedures.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(label->procedures[i].name, expected[i].first);
        EXPECT_EQ(label->procedures[i].key, expected[i].second);
    }
}

}  // namespace
