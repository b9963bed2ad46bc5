// Plug slots as a component holds them: what the owner hears, in order, when plugs go in and out
// by name, are refused, or are released while plugged.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "guitestsupport.h"

namespace {

using guitest::call;
using guitest::Made;

// Every test gets a fresh owner and three unnamed probes. The owner writes a line to its journal
// for each plug event, "+slot:name" going in and "-slot:name" going out, and the tests compare
// that list as a whole, so a missing, extra or misplaced event fails them.
class GuiPlugSlots : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(owner_.get(), nullptr); }

    // Names the probe before it is plugged, because the journal lines carry this name. The pointer
    // is borrowed: the Made passed in keeps the component.
    kiv::IComponent* probe(Made& made, const char* name) {
        std::string text = name;
        EXPECT_EQ(call(made.get(), "setName", {&text}), kiv::RESULT_OK);
        return made.get();
    }
    std::vector<std::string> journal() {
        std::vector<std::string> out;
        call(owner_.get(), "journal", {&out});
        return out;
    }
    // A slot name the owner doesn't know fails the expectation here, so an empty result means an
    // empty slot.
    std::vector<kiv::IComponent*> plugs(const char* slot) {
        std::vector<kiv::IComponent*> out;
        EXPECT_TRUE(owner_->getPlugs(slot, out)) << slot;
        return out;
    }

    Made owner_{"kiv.guitest.Owner"};
    Made a_{"kiv.guitest.Probe"};
    Made b_{"kiv.guitest.Probe"};
    Made c_{"kiv.guitest.Probe"};
};

TEST_F(GuiPlugSlots, ASingleSlotTellsTheRemovalBeforeTheInstallation) {
    EXPECT_TRUE(owner_->installPlugToSlot("single", probe(a_, "A")));
    EXPECT_TRUE(owner_->installPlugToSlot("single", probe(b_, "B")));
    EXPECT_EQ(owner_->getPlug("single"), b_.get());
    Made other("kiv.guitest.Other");
    // Not a probe: the slot ends empty, the answer is still true.
    EXPECT_TRUE(owner_->installPlugToSlot("single", other.get()));
    EXPECT_EQ(owner_->getPlug("single"), nullptr);
    EXPECT_FALSE(owner_->installPlugToSlot("Single", probe(c_, "C")));  // names match exactly
    // Neither the component that is not a probe nor the refused "Single" leaves a line: B's
    // removal is the last thing heard.
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"+single:A", "-single:A", "+single:B", "-single:B"}));
}

TEST_F(GuiPlugSlots, AMultipleSlotKeepsPlugOrderAndClosesGaps) {
    for (auto* plug : {probe(a_, "A"), probe(b_, "B"), probe(c_, "C")}) {
        EXPECT_TRUE(owner_->installPlugToSlot("many", plug));
    }
    EXPECT_FALSE(owner_->installPlugToSlot("many", a_.get()));  // once only
    owner_->uninstallPlugFromSlot("many", b_.get());
    // The lookup takes "MANY" for "many", while the installation above refused "Single" for
    // "single". The whole name still has to match, as "manyx" shows.
    EXPECT_EQ(plugs("MANY"), (std::vector<kiv::IComponent*>{a_.get(), c_.get()}));
    std::vector<kiv::IComponent*> none;
    EXPECT_FALSE(owner_->getPlugs("manyx", none));
    EXPECT_EQ(journal(), (std::vector<std::string>{"+many:A", "+many:B", "+many:C", "-many:B"}));
}

TEST_F(GuiPlugSlots, AReleasedPlugLeavesEverySlotItIsIn) {
    owner_->installPlugToSlot("many", probe(a_, "A"));
    owner_->installPlugToSlot("many", probe(b_, "B"));
    // B now sits in two slots at once, so one release has to clear both.
    owner_->installPlugToSlot("single", b_.get());
    b_.release();
    EXPECT_EQ(plugs("many"), (std::vector<kiv::IComponent*>{a_.get()}));
    EXPECT_EQ(owner_->getPlug("single"), nullptr);
    const std::vector<std::string> heard = journal();
    // Three installations and two removals make five lines. The order in which the two slots let
    // go is left open, so the removals are counted from index 3 on rather than compared as a list.
    ASSERT_EQ(heard.size(), 5u);
    EXPECT_EQ(std::count(heard.begin() + 3, heard.end(), "-many:B"), 1);
    EXPECT_EQ(std::count(heard.begin() + 3, heard.end(), "-single:B"), 1);
}

TEST_F(GuiPlugSlots, FeatureSlotsTakeOnlyComponentsWithTheFeature) {
    Made action("kiv.guitest.CheckableAction");
    Made second("kiv.guitest.CheckableAction");
    EXPECT_TRUE(owner_->installPlugToSlot("feature", action.get()));
    EXPECT_EQ(owner_->getPlug("feature"), action.get());
    EXPECT_TRUE(owner_->installPlugToSlot("feature", probe(a_, "A")));  // no feature: empties
    EXPECT_EQ(owner_->getPlug("feature"), nullptr);

    EXPECT_TRUE(owner_->installPlugToSlot("features", action.get()));
    EXPECT_TRUE(owner_->installPlugToSlot("features", second.get()));
    EXPECT_FALSE(owner_->installPlugToSlot("features", action.get()));
    // A multiple slot answers false to a component without the feature and keeps its plugs,
    // whereas the single slot above answered true and was emptied.
    EXPECT_FALSE(owner_->installPlugToSlot("features", a_.get()));
    action.release();
    EXPECT_EQ(plugs("Features"), (std::vector<kiv::IComponent*>{second.get()}));
    const std::string actionClass = "kiv.guitest.CheckableAction";
    // These two components were never given a name, and their lines carry the class id instead.
    // The last line is the release of action; second stays plugged.
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"+feature:" + actionClass, "-feature:" + actionClass,
                                        "+features:" + actionClass, "+features:" + actionClass,
                                        "-features:" + actionClass}));
}

TEST_F(GuiPlugSlots, AnEmptyNameUninstallsFromEverySlot) {
    owner_->installPlugToSlot("single", probe(a_, "A"));
    owner_->installPlugToSlot("many", a_.get());
    owner_->installPlugToSlot("many", probe(b_, "B"));
    // The empty slot name stands for every slot, but just for the given plug: B stays in "many"
    // until the null plug below empties that slot.
    owner_->uninstallPlugFromSlot("", a_.get());
    EXPECT_EQ(owner_->getPlug("single"), nullptr);
    EXPECT_EQ(plugs("many"), (std::vector<kiv::IComponent*>{b_.get()}));
    owner_->uninstallPlugFromSlot("many", nullptr);  // null empties the slot
    EXPECT_TRUE(plugs("many").empty());
    EXPECT_EQ(journal(), (std::vector<std::string>{"+single:A", "+many:A", "+many:B", "-single:A",
                                                   "-many:A", "-many:B"}));
}

}  // namespace
