// What the data-grid views remember between the grid's calls: the cell a name was last found
// at (CellMap::named) and the render and editor casts of the components the grid hands them
// (TargetCasts). Neither may answer from memory that no longer holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "kiv.grid/renderbase.h"
#include "kiv.mvc/celldef.h"
#include "kiv.mvc/view/targetcasts.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/metaobject.h"

namespace {

using kiv::mvc::CellDef;
using kiv::mvc::CellMap;

CellDef cellBound(const char* binding) {
    CellDef cell;
    cell.binding = binding;
    return cell;
}

// The binding of the cell `named` answers, "-" for none.
std::string bindingOf(const CellMap& cells, const std::string& name) {
    const CellDef* found = cells.named(name);
    return found != nullptr ? found->binding : "-";
}

TEST(MvcCellMap, NamedAnswersEveryCellInAnyOrderAndNoneForAnUnknownName) {
    CellMap cells{{"body0", cellBound("@a")},
                  {"body1", cellBound("@b")},
                  {"body10", cellBound("@c")},
                  {"body2", cellBound("@d")}};
    // In name order (the remembered cell's neighbour), backwards, repeated, unknown between.
    const std::vector<std::pair<const char*, const char*>> asked = {
        {"body0", "@a"}, {"body1", "@b"}, {"body10", "@c"}, {"body2", "@d"}, {"body2", "@d"},
        {"body0", "@a"}, {"body", "-"},   {"body0", "@a"},  {"body3", "-"},  {"body1", "@b"},
        {"body2", "@d"}, {"body1", "@b"}, {"", "-"},        {"body10", "@c"}};
    for (const auto& [name, binding] : asked) EXPECT_EQ(bindingOf(cells, name), binding) << name;
}

TEST(MvcCellMap, NamedSeesCellsChangedClearedAddedOrCopiedAfterItsLastAnswer) {
    CellMap cells{{"body0", cellBound("@a")}, {"body1", cellBound("@b")}};
    ASSERT_EQ(bindingOf(cells, "body0"), "@a");
    cells["body0"].binding = "@changed";
    EXPECT_EQ(bindingOf(cells, "body0"), "@changed");
    // A cell added between the remembered one and its old neighbour.
    cells["body00"] = cellBound("@between");
    EXPECT_EQ(bindingOf(cells, "body00"), "@between");
    EXPECT_EQ(bindingOf(cells, "body1"), "@b");
    // Cleared while it remembers a cell, then built again.
    cells.clear();
    EXPECT_EQ(bindingOf(cells, "body1"), "-");
    EXPECT_EQ(bindingOf(cells, "body0"), "-");
    cells["body1"] = cellBound("@new");
    EXPECT_EQ(bindingOf(cells, "body1"), "@new");
    // A copy answers from its own cells; the original's memory does not reach into it.
    CellMap copy(cells);
    copy["body1"].binding = "@copy";
    EXPECT_EQ(bindingOf(copy, "body1"), "@copy");
    EXPECT_EQ(bindingOf(cells, "body1"), "@new");
    CellMap assigned;
    ASSERT_EQ(bindingOf(assigned, "body1"), "-");
    assigned = copy;
    copy.clear();
    EXPECT_EQ(bindingOf(assigned, "body1"), "@copy");
}

// A render and a component that is none, both of the test's own, so that one can be made where
// the other lay.
class PlacedRender : public kiv::grid::RenderBase<kiv::grid::IRender> {
public:
    explicit PlacedRender(kiv::MetaObject* meta) {
        runtimeData().create(meta, this, nullptr, true);
    }
    ~PlacedRender() override { runtimeData().release(); }
};

class PlacedPlain : public kiv::PassiveComponent {
public:
    explicit PlacedPlain(kiv::MetaObject* meta) { runtimeData().create(meta, this, nullptr, true); }
    ~PlacedPlain() override { runtimeData().release(); }
};

// The components' class; its last reference destroys it.
class MvcTargetCasts : public ::testing::Test {
protected:
    MvcTargetCasts() { meta_->incRef(); }
    ~MvcTargetCasts() override { meta_->decRef(); }

    kiv::MetaObject* meta_ =
        new kiv::MetaObject(nullptr, "kiv.mvctest.Placed", "kiv.mvctest.IPlaced", nullptr, false);
};

TEST_F(MvcTargetCasts, AComponentMadeWhereAReleasedRenderLayIsNotTakenForIt) {
    alignas(std::max(alignof(PlacedRender), alignof(PlacedPlain))) unsigned char
        room[std::max(sizeof(PlacedRender), sizeof(PlacedPlain))];
    kiv::mvc::TargetCasts casts;
    auto* render = new (room) PlacedRender(meta_);
    kiv::IComponent* first = render;
    ASSERT_EQ(casts.render(first), static_cast<kiv::grid::IRender*>(render));
    EXPECT_EQ(casts.editor(first), nullptr);
    render->~PlacedRender();
    auto* plain = new (room) PlacedPlain(meta_);
    kiv::IComponent* second = plain;
    ASSERT_EQ(second, first);
    EXPECT_EQ(casts.render(second), nullptr);
    plain->~PlacedPlain();
    // And the other way round: a render again at the same place is a render.
    render = new (room) PlacedRender(meta_);
    EXPECT_EQ(casts.render(render), static_cast<kiv::grid::IRender*>(render));
    render->~PlacedRender();
}

TEST_F(MvcTargetCasts, MoreComponentsThanItKeepsAndNullAllCastRight) {
    std::vector<std::unique_ptr<PlacedRender>> renders;
    std::vector<std::unique_ptr<PlacedPlain>> plains;
    for (int i = 0; i < 4; ++i) {
        renders.push_back(std::make_unique<PlacedRender>(meta_));
        plains.push_back(std::make_unique<PlacedPlain>(meta_));
    }
    kiv::mvc::TargetCasts casts;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(casts.render(renders[i].get()),
                      static_cast<kiv::grid::IRender*>(renders[i].get()))
                << round << " " << i;
            EXPECT_EQ(casts.render(plains[i].get()), nullptr) << round << " " << i;
            EXPECT_EQ(casts.editor(renders[i].get()), nullptr) << round << " " << i;
        }
    }
    EXPECT_EQ(casts.render(nullptr), nullptr);
    EXPECT_EQ(casts.editor(nullptr), nullptr);
}

}  // namespace
