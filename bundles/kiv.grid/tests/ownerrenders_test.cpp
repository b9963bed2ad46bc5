// The renders the view-model core makes for cells: a shared render serves every row of a
// field, a render that is not shared belongs to one row and goes when that row is freed.

#include <gtest/gtest.h>

#include <string>

#include "kiv.grid/engine/recordtemplate.h"
#include "kiv.grid/engine/rowaxis.h"
#include "kiv.grid/engine/rowitem.h"
#include "kiv/component/componentruntimedata.h"
#include "kiv/component/componentweakref.h"
#include "kiv/data/recordref.h"
#include "viewtesting.h"

using kiv::RESULT_OK;

namespace {

class OwnerRenders : public gridtest::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        build([&](kiv::data::Record& definition) {
            kiv::IComponent* factory = dataModel->dbFactory();
            // The grid render is made per row.
            ASSERT_EQ(gridtest::callWith(factory, "registerRender", std::string("string"),
                                         std::wstring(L"own"), std::string("kiv.grid.GridRender")),
                      RESULT_OK);
            ASSERT_EQ(dataModel->addCellType("o", "string", L"own", L"", kiv::data::Record(), L"",
                                             L"", kiv::data::Record()),
                      RESULT_OK);
            kiv::IComponent* t = nullptr;
            ASSERT_EQ(viewModel->recordTemplate("t", t), RESULT_OK);
            ASSERT_EQ(gridtest::callWith(t, "setField", std::string("own"), 1, 0, 1, 1,
                                         std::string("o"), std::string(""), 0),
                      RESULT_OK);
            ASSERT_EQ(gridtest::callWith(t, "update"), RESULT_OK);
            fillDefinition(definition, 3, 300, 200, "kiv.grid.FixedLayout");
        });
        ASSERT_NE(grid(), nullptr);
        grid()->relayout();
    }
    kiv::grid::RowItem& row(int i) { return *grid()->rowAxis().topRow(i); }
    kiv::IComponent* render(const char* field, int i) {
        return core().renderFor(*row(i).rowTemplate->field(field), row(i));
    }
    // A hold on the component's life that does not keep it alive.
    static kiv::ComponentWeakRef* watch(kiv::IComponent* component) {
        kiv::ComponentWeakRef* ref = component->runtimeData().weakRef();
        ref->incRef();
        return ref;
    }
};

TEST_F(OwnerRenders, ARowsOwnRendersGoWithItAndSharedOnesStay) {
    kiv::IComponent* shared = render("name", 0);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(render("name", 1), shared);
    kiv::IComponent* first = render("own", 0);
    kiv::IComponent* second = render("own", 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(render("own", 0), first);

    kiv::ComponentWeakRef* sharedAlive = watch(shared);
    kiv::ComponentWeakRef* firstAlive = watch(first);
    kiv::ComponentWeakRef* secondAlive = watch(second);
    kiv::data::RecordRef definition;
    dataModel->definition(definition);
    definition.record().at("grids").at("g").remove(0u);
    ASSERT_TRUE(grid()->rowAxis().removeChild(nullptr, 0));
    EXPECT_FALSE(firstAlive->isValid());
    EXPECT_TRUE(secondAlive->isValid());
    EXPECT_TRUE(sharedAlive->isValid());
    // The row now first keeps its render.
    EXPECT_EQ(render("own", 0), second);
    for (kiv::ComponentWeakRef* ref : {sharedAlive, firstAlive, secondAlive}) ref->decRef();
}

}  // namespace
