// The designers' shared application steps: views and document types registered from tables
// (a view without a class is placed only), actions found by id among those made in table
// order, the editor changes without a workbench, and the perspective steps given no
// perspective or resource.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv.pxl/applicationsteps.h"
#include "kiv.pxl/procedurecall.h"
#include "kiv.workbench/isharedregistry.h"
#include "kiv/component/componentinfo.h"
#include "pxltesting.h"

namespace {

using kiv::IComponent;
using Journal = std::vector<std::string>;

// Declared in this test, so the registering helper can depend only on the member names guid and
// classId, not on a shared row type. A null classId marks a row that is not registered.
struct ViewRow {
    const char* guid;
    const char* classId;
};

// The type is wide text, the editor a narrow class id; the journal shows both as narrow text.
struct TypeRow {
    const wchar_t* type;
    const char* editor;
};

struct PlacementRow {
    const char* guid;
    int first;
    int area;
};

// A row's position is its link to the made action: row i belongs to actions[i].
struct ActionRow {
    const char* id;
};

TEST(ApplicationStepsTest, RegistersTheRowsWithAClassAndEveryTypeInTableOrder) {
    pxltest::useBundles();
    pxltest::Owned registry(
        kiv::createComponent(std::string("kiv.pxltest.SharedRegistry"), nullptr));
    ASSERT_NE(registry, nullptr);
    // This is another view of the component that registry owns, so it must not be used after
    // registry is released.
    auto* typed = kiv::workbench::ISharedRegistry::cast(registry.get());
    ASSERT_NE(typed, nullptr);
    // V2 has no class, so the journal goes straight from V1 to V3.
    const ViewRow views[] = {{"V1", "kiv.a.View"}, {"V2", nullptr}, {"V3", "kiv.c.View"}};
    const TypeRow types[] = {{L"pxl", "kiv.a.Editor"}, {L"图", "kiv.b.Editor"}};
    kiv::pxl::registerViews(*typed, views, registry.get());
    kiv::pxl::registerDocumentTypes(*typed, types, registry.get());
    Journal journal;
    kiv::pxl::callProcedure(registry.get(), "journal", journal);
    EXPECT_EQ(journal, (Journal{"view V1 kiv.a.View", "view V3 kiv.c.View", "type pxl kiv.a.Editor",
                                "type 图 kiv.b.Editor"}));
}

TEST(ApplicationStepsTest, FindsTheActionMadeFromTheRowOfTheId) {
    // Stand-ins for the made actions: only their addresses are compared.
    int made[3] = {};
    IComponent* const actions[] = {reinterpret_cast<IComponent*>(&made[0]),
                                   reinterpret_cast<IComponent*>(&made[1]),
                                   reinterpret_cast<IComponent*>(&made[2])};
    const ActionRow rows[] = {{"application.open"}, {"application.save"}, {"application.quit"}};
    const struct {
        const char* id;
        IComponent* expected;
    } cases[] = {
        {"application.open", actions[0]},
        {"application.quit", actions[2]},
        {"application.sav", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kiv::pxl::actionById(rows, actions, c.id), c.expected) << c.id;
    }
}

TEST(ApplicationStepsTest, WithoutAWorkbenchNoEditorIsChanged) {
    // Both flags start as true, so the false results prove that the call wrote them.
    bool anyChanged = true;
    bool currentChanged = true;
    kiv::pxl::readEditorChanges(nullptr, anyChanged, currentChanged);
    EXPECT_FALSE(anyChanged);
    EXPECT_FALSE(currentChanged);
}

TEST(ApplicationStepsTest, PerspectiveStepsWithoutAPerspectiveDoNothing) {
    const PlacementRow placements[] = {{"V1", 1, 1}};
    // Nothing is returned to check; the step passes by coming back without using the null
    // perspective, even though there is a row to place.
    kiv::pxl::placeViews(nullptr, placements);
    EXPECT_EQ(kiv::pxl::perspectiveResource(nullptr), nullptr);
    EXPECT_EQ(kiv::pxl::createMenuDefine(nullptr), nullptr);
    EXPECT_EQ(kiv::pxl::createToolBarDefine(nullptr, "kiv.toolbar.project"), nullptr);
}

}  // namespace
