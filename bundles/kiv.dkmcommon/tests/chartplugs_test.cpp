// The plug slots of the frame writer and the chart views: what each slot takes, what a removal
// by the slot's name, by no name or by another one empties, and the names getPlug answers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chartdoubles_testkit.h"
#include "kiv.dkmcommon/ichartview.h"
#include "kiv.dkmcommon/iframewriter.h"
#include "kivtest/plugcases.h"

namespace {

using kiv::IComponent;
namespace dc = kiv::dkmcommon;
namespace dt = kiv::dkmcommontest;

// The component a step hands over: none or a new one of a kind.
enum class Given { kNone, kDefinition, kChart, kClient };

// Adds to the chart view fixture a way to turn a table's Given value into a real component, so
// that the case tables can stay plain data.
class ChartPlugsTest : public chartstest::ChartViewTest {
protected:
    // Each call makes a new component. A row that gives a definition twice therefore works with
    // two different objects, which is what lets it tell the plugged one from another one.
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
};

// Definition slots are strict and the others lenient. A definition slot refuses a component that
// is no definition and keeps what it holds, while the chart and client slots accept it and end up
// empty.
TEST_F(ChartPlugsTest, SlotsTakeAndGiveUpTheirPlugsByTheirRules) {
    using G = Given;
    using A = kivtest::PlugAfter;
    const char* writer = dc::kFrameWriterClass;
    const char* simple = dc::kSimpleChartViewClass;
    const char* sync = dc::kSyncChartViewClass;
    const kivtest::PlugStep in = kivtest::PlugStep::kInstall;
    const kivtest::PlugStep out = kivtest::PlugStep::kRemove;
    // A row reads: description, class, slot, component plugged beforehand, step, name used in the
    // step, component handed over, expected answer, and what the slot holds afterwards. The answer
    // is false in every removal row, even where the slot is emptied, so for removals the last
    // column tells the outcome. A removal without a name empties a definition slot when a
    // definition is handed over, even a different one, but leaves it held when a chart or client
    // is. Chart and client slots are emptied by it whatever is handed over.
    const kivtest::PlugCase<Given> cases[] = {
        {"writer: a removal naming the slot", writer, "define", G::kDefinition, out, "define",
         G::kChart, false, A::kEmpty},
        {"writer: a removal naming no slot, no definition", writer, "define", G::kDefinition, out,
         "", G::kChart, false, A::kHeld},
        {"writer: a removal naming no slot, another definition", writer, "define", G::kDefinition,
         out, "", G::kDefinition, false, A::kEmpty},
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
    // A new owner is made for each row, so no plug is carried over from the row before.
    for (const auto& c : cases) {
        kivtest::runPlugCase(c, make(c.classId), [this](Given given) { return makeGiven(given); });
    }
}

// The name for asking can differ from the name for plugging: the chart views take a definition in
// "define" but answer it as "dataDefine". The frame writer uses "define" for both, and the case of
// the letters counts.
TEST_F(ChartPlugsTest, GetPlugAnswersItsOwnNames) {
    struct Name {
        const char* classId;
        const char* slot;  // plugged with a definition
        const char* asked;
        bool answers;
    };
    // The false rows matter as much as the true ones: they pin down that the views answer nothing
    // to "define", although that is the slot just filled.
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
        // The plug has to succeed first. Otherwise an empty slot would also give nullptr, and the
        // rows that expect no answer would pass without testing the name.
        ASSERT_TRUE(owner->installPlugToSlot(n.slot, definition));
        // Compares pointers, so an answered name must give back the very component that was
        // plugged, not an equal one.
        EXPECT_EQ(owner->getPlug(n.asked), n.answers ? definition : nullptr);
    }
}

}  // namespace
