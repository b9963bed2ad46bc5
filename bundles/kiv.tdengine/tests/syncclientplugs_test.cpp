// The synchronisation client's definition slot: what it takes, and what a removal by its name,
// by no name or by another one empties; getPlug answers it by its exact name.

#include <gtest/gtest.h>

#include "kiv.tdengine/sync/isyncclient.h"
#include "kivtest/plugcases.h"
#include "tdengine_testkit.h"

namespace {

using kiv::IComponent;

// The component a step hands over: none, a definition, or a component of another kind.
enum class Given { kNone, kDefinition, kOther };

class SyncClientPlugs : public tdtest::AdapterTest {
protected:
    // Makes a new component on each call, so a case that hands over a definition twice uses two
    // different ones. The frame writer stands for the wrong kind: a real component, but no
    // definition.
    IComponent* makeGiven(Given given) {
        switch (given) {
            case Given::kDefinition:
                return IComponent::cast(define({{"a", "double", "A1"}}));
            case Given::kOther:
                return make(kiv::dkmcommon::kFrameWriterClass);
            default:
                return nullptr;
        }
    }
};

// A removal naming the slot empties it whatever component comes along. One naming no slot goes by
// the kind of the component instead: a definition empties the slot even if it is not the one held,
// and a frame writer leaves it alone. A refused install keeps the definition already there.
TEST_F(SyncClientPlugs, TheDefinitionSlotTakesAndGivesUpByItsRules) {
    using G = Given;
    using A = kivtest::PlugAfter;
    const char* client = kiv::tdengine::kSyncClientClass;
    const kivtest::PlugStep in = kivtest::PlugStep::kInstall;
    const kivtest::PlugStep out = kivtest::PlugStep::kRemove;
    const kivtest::PlugCase<Given> cases[] = {
        {"a removal naming the slot", client, "define", G::kDefinition, out, "define", G::kOther,
         false, A::kEmpty},
        {"a removal naming no slot, no definition", client, "define", G::kDefinition, out, "",
         G::kOther, false, A::kHeld},
        {"a removal naming no slot, another definition", client, "define", G::kDefinition, out, "",
         G::kDefinition, false, A::kEmpty},
        {"a removal naming another slot", client, "define", G::kDefinition, out, "Other", G::kNone,
         false, A::kHeld},
        {"a new definition", client, "define", G::kDefinition, in, "define", G::kDefinition, true,
         A::kGiven},
        {"no definition", client, "define", G::kDefinition, in, "define", G::kOther, false,
         A::kHeld},
        {"nothing", client, "define", G::kDefinition, in, "define", G::kNone, false, A::kHeld},
        {"the name in another case", client, "define", G::kDefinition, in, "Define", G::kDefinition,
         false, A::kHeld},
    };
    for (const auto& c : cases) {
        // Each case runs on a client of its own, so the slot's state does not carry over from one
        // case to the next.
        kivtest::runPlugCase(c, make(c.classId), [this](Given given) { return makeGiven(given); });
    }
    IComponent* owner = make(client);
    IComponent* definition = makeGiven(Given::kDefinition);
    // Fatal on failure, since the lookups below mean nothing unless the definition is in the slot.
    // The name is matched by case here just as in an install, where "Define" is refused.
    ASSERT_TRUE(owner->installPlugToSlot("define", definition));
    EXPECT_EQ(owner->getPlug("define"), definition);
    EXPECT_EQ(owner->getPlug("DEFINE"), nullptr);
}

}  // namespace
