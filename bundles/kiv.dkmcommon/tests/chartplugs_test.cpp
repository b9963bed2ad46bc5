// The plug slots of the frame writer and the chart views: what each slot takes, what a removal
// by the slot's name, by no name or by another one empties, and the names getPlug answers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chartdoubles_testkit.h"
#include "kiv.dkmcommon/ichartview.h"
#include "kiv.dkmcommon/iframewriter.h"

namespace {

using kiv::IComponent;
namespace dc = kiv::dkmcommon;
namespace dt = kiv::dkmcommontest;

// The component a step hands over: none or a new one of a kind.
enum class Given { kNone, kDefinition, kChart, kClient };
// What the slot holds after the step.
enum class After { kHeld, kGiven, kEmpty };
enum class Step { kInstall, kRemove };

struct Case {
    const char* what;
    const char* classId;
    const char* slot;
    Given fitting;  // what the slot is plugged with before the step
    Step step;
    const char* name;
    Given given;
    bool accepted;  // what the install answers
    After after;
};

class ChartPlugsTest : public chartstest::ChartViewTest {
protected:
    IComponent* makeGiven(Given given) {
        switch (given) {
            case Given::kDefinition:
                return IComponent::cast(define({{"a", "double"}}));
            case Given::kChart:
                return make(dt::kChartClass);
            case Given::kClient:
                return make(dt::kSyncClientClass);
            default:
                return nullptr;
        }
    }
    std::vector<IComponent*> plugsOf(IComponent* owner, const char* slot) {
        std::vector<IComponent*> out;
        EXPECT_TRUE(owner->getPlugs(slot, out)) << slot;
        return out;
    }
};

TEST_F(ChartPlugsTest, SlotsTakeAndGiveUpTheirPlugsByTheirRules) {
    using G = Given;
    using A = After;
    const char* writer = dc::kFrameWriterClass;
    const char* simple = dc::kSimpleChartViewClass;
    const char* sync = dc::kSyncChartViewClass;
    const Step in = Step::kInstall;
    const Step out = Step::kRemove;
    const Case cases[] = {
        {"writer: a removal naming the slot", writer, "define", G::kDefinition, out, "define",
         G::kChart, false, A::kEmpty},
        {"writer: a removal naming no slot", writer, "define", G::kDefinition, out, "", G::kChart,
         false, A::kEmpty},
        {"writer: a removal naming another slot", writer, "define", G::kDefinition, out, "Other",
         G::kNone, false, A::kHeld},
        {"writer: a new definition", writer, "define", G::kDefinition, in, "define", G::kDefinition,
         true, A::kGiven},
        {"writer: no definition", writer, "define", G::kDefinition, in, "define", G::kChart, false,
         A::kHeld},
        {"writer: nothing", writer, "define", G::kDefinition, in, "define", G::kNone, false,
         A::kHeld},
        {"writer: the name in another case", writer, "define", G::kDefinition, in, "DEFINE",
         G::kDefinition, false, A::kHeld},

        {"simple: chart, a removal naming the slot", simple, "Chart", G::kChart, out, "Chart",
         G::kDefinition, false, A::kEmpty},
        {"simple: chart, a removal naming no slot", simple, "Chart", G::kChart, out, "",
         G::kDefinition, false, A::kEmpty},
        {"simple: chart, nothing plugged empties", simple, "Chart", G::kChart, in, "Chart",
         G::kNone, true, A::kEmpty},
        {"simple: chart, no chart plugged empties", simple, "Chart", G::kChart, in, "Chart",
         G::kDefinition, true, A::kEmpty},
        {"simple: chart, a new chart", simple, "Chart", G::kChart, in, "Chart", G::kChart, true,
         A::kGiven},
        {"simple: define, a removal naming the slot", simple, "define", G::kDefinition, out,
         "define", G::kChart, false, A::kEmpty},
        {"simple: define, no name and no definition", simple, "define", G::kDefinition, out, "",
         G::kChart, false, A::kHeld},
        {"simple: define, no name and another definition", simple, "define", G::kDefinition, out,
         "", G::kDefinition, false, A::kEmpty},
        {"simple: define, nothing", simple, "define", G::kDefinition, in, "define", G::kNone, false,
         A::kHeld},
        {"simple: define, no definition", simple, "define", G::kDefinition, in, "define", G::kChart,
         false, A::kHeld},

        {"sync: chart, a removal naming the slot", sync, "Chart", G::kChart, out, "Chart",
         G::kClient, false, A::kEmpty},
        {"sync: chart, nothing plugged empties", sync, "Chart", G::kChart, in, "Chart", G::kNone,
         true, A::kEmpty},
        {"sync: client, a removal naming no slot", sync, "client", G::kClient, out, "",
         G::kDefinition, false, A::kEmpty},
        {"sync: client, a removal naming the slot", sync, "client", G::kClient, out, "client",
         G::kDefinition, false, A::kEmpty},
        {"sync: client, nothing plugged empties", sync, "client", G::kClient, in, "client",
         G::kNone, true, A::kEmpty},
        {"sync: client, no client plugged empties", sync, "client", G::kClient, in, "client",
         G::kChart, true, A::kEmpty},
        {"sync: define, no name and no definition", sync, "define", G::kDefinition, out, "",
         G::kClient, false, A::kHeld},
        {"sync: define, a removal naming the slot", sync, "define", G::kDefinition, out, "define",
         G::kClient, false, A::kEmpty},
        {"sync: define, nothing", sync, "define", G::kDefinition, in, "define", G::kNone, false,
         A::kHeld},
        {"sync: an unknown slot", sync, "define", G::kDefinition, in, "Other", G::kDefinition,
         false, A::kHeld},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IComponent* owner = make(c.classId);
        ASSERT_NE(owner, nullptr);
        IComponent* held = makeGiven(c.fitting);
        ASSERT_TRUE(owner->installPlugToSlot(c.slot, held));
        ASSERT_EQ(plugsOf(owner, c.slot), std::vector<IComponent*>{held});

        IComponent* given = makeGiven(c.given);
        if (c.step == Step::kInstall) {
            EXPECT_EQ(owner->installPlugToSlot(c.name, given), c.accepted);
        } else {
            owner->uninstallPlugFromSlot(c.name, given);
        }
        IComponent* expected = c.after == After::kHeld    ? held
                               : c.after == After::kGiven ? given
                                                          : nullptr;
        EXPECT_EQ(plugsOf(owner, c.slot), std::vector<IComponent*>{expected});
    }
}

TEST_F(ChartPlugsTest, GetPlugAnswersItsOwnNames) {
    struct Name {
        const char* classId;
        const char* slot;  // plugged with a definition
        const char* asked;
        bool answers;
    };
    const Name names[] = {
        {dc::kFrameWriterClass, "define", "define", true},
        {dc::kFrameWriterClass, "define", "Define", false},
        {dc::kSimpleChartViewClass, "define", "dataDefine", true},
        {dc::kSimpleChartViewClass, "define", "define", false},
        {dc::kSyncChartViewClass, "define", "dataDefine", true},
        {dc::kSyncChartViewClass, "define", "define", false},
    };
    for (const Name& n : names) {
        SCOPED_TRACE(std::string(n.classId) + " " + n.asked);
        IComponent* owner = make(n.classId);
        IComponent* definition = makeGiven(Given::kDefinition);
        ASSERT_TRUE(owner->installPlugToSlot(n.slot, definition));
        EXPECT_EQ(owner->getPlug(n.asked), n.answers ? definition : nullptr);
    }
}

}  // namespace
