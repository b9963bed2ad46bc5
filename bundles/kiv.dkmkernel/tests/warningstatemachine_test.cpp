// The alarm state machine: event sequences against the states taken and the transitions
// reported to the process, and events of one machine from two threads.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "kiv.dkmkernel/dictionary/variabledefine.h"
#include "kiv.dkmkernel/dictionary/warningprocess.h"
#include "kiv.dkmkernel/dictionary/warningstatemachine.h"

namespace {

using kiv::data::Variant;
using kiv::dkmkernel::IDelayVariableWarningProcess;
using kiv::dkmkernel::WarningStateMachine;

// A process that records the transitions its machines report, as "<limit>:<transition>".
class RecordingProcess : public IDelayVariableWarningProcess {
public:
    // Passes no manager, since this class overrides notify and keeps the transitions itself. The
    // variable is named v with index 0, and the argument decides how many machines, and so limits,
    // the process has.
    explicit RecordingProcess(int machines)
        : IDelayVariableWarningProcess(nullptr, "v", 0, machines) {}
    // Does nothing because these tests fire events at the machines directly and never need a
    // frame.
    void evaluate(kiv::dkmkernel::FrameObject&) override {}
    void notify(int limit, int transition, unsigned int code, const Variant& value) override {
        // Counts the callers that are inside at this moment. A count above 1 means two transitions
        // were reported at once, which the machine must prevent; the vector and the plain members
        // here have no lock and depend on that.
        inside_.fetch_add(1);
        overlapped_ |= inside_.load() > 1;
        notified.push_back(std::to_string(limit) + ":" + std::to_string(transition));
        lastCode = code;
        lastValue = value.toDouble();
        inside_.fetch_sub(1);
    }

    std::vector<std::string> notified;
    unsigned int lastCode = 0;
    double lastValue = 0;
    bool overlapped() const { return overlapped_; }

private:
    std::atomic<int> inside_{0};
    bool overlapped_ = false;
};

TEST(WarningStateMachine, EventSequencesTakeTheirTransitions) {
    struct Case {
        std::vector<int> events;
        int state;
        std::vector<std::string> notified;
    };
    // The events follow the transitions: 1 starts a delay, 2 lets it expire, 3 raises at once, 4
    // cancels a delay and 5 clears an alarm. The states are 0 for normal, 1 for delayed and 2 for
    // alarm. An event that does not fit the state is dropped without a report: in 1, 3, 2 the
    // direct raise is ignored during the delay and the expiry then leads to state 2. The numbers
    // 0, 6 and -1 belong to no transition and are dropped too.
    const Case cases[] = {
        {{1, 2, 5}, 0, {"0:1", "0:2", "0:5"}},
        {{3, 5}, 0, {"0:3", "0:5"}},
        {{1, 4}, 0, {"0:1", "0:4"}},
        {{2}, 0, {}},             // a delay expiring after it was cancelled
        {{1, 5}, 1, {"0:1"}},     // a delay is cancelled with 4, not 5
        {{3, 1, 3}, 2, {"0:3"}},  // no second raise while in alarm
        {{4, 5}, 0, {}},
        {{1, 3, 2}, 2, {"0:1", "0:2"}},
        {{3, 5, 3}, 2, {"0:3", "0:5", "0:3"}},
        {{0, 6, -1}, 0, {}},
    };
    for (const Case& c : cases) {
        // A new process per row, so each sequence begins in the normal state.
        RecordingProcess process(1);
        WarningStateMachine& machine = *process.machine(0);
        for (int event : c.events) machine.fire(event, 7, Variant(1.5));
        std::string sequence;
        for (int event : c.events) sequence += std::to_string(event) + " ";
        EXPECT_EQ(machine.state(), c.state) << sequence;
        EXPECT_EQ(process.notified, c.notified) << sequence;
    }
}

TEST(WarningStateMachine, CodeAndValuePassThroughToTheProcess) {
    RecordingProcess process(4);
    ASSERT_EQ(process.machineCount(), 4);
    // The arguments are limit, event, code and value. Limit 2 goes straight to alarm, and the
    // report must name that limit with the code and value unchanged.
    process.fire(2, 3, 1001, Variant(98.25));
    EXPECT_EQ(process.notified, (std::vector<std::string>{"2:3"}));
    EXPECT_EQ(process.lastCode, 1001u);
    EXPECT_EQ(process.lastValue, 98.25);
    EXPECT_EQ(process.machine(2)->state(), kiv::dkmkernel::kStateAlarm);
    // The machines of one process are independent; a neighbour stays normal while limit 2 is in
    // alarm.
    EXPECT_EQ(process.machine(1)->state(), kiv::dkmkernel::kStateNormal);
    // With four machines the limits run from 0 to 3, so 4 is the first index out of range. It is
    // ignored, and the list of reports keeps its single entry.
    process.fire(4, 3, 1, Variant(0.0));  // no such limit
    EXPECT_EQ(process.machine(4), nullptr);
    EXPECT_EQ(process.notified.size(), 1u);
}

TEST(WarningStateMachine, TransitionsAreNamedAndLeadIntoTheirStates) {
    RecordingProcess process(1);
    const WarningStateMachine& machine = *process.machine(0);
    const wchar_t* names[] = {L"正常态-延迟报警态", L"延迟报警态-报警态", L"正常态-报警态",
                              L"延迟报警态-正常态", L"报警态-正常态"};
    const int targets[] = {1, 2, 2, 0, 0};
    // Transition ids start at 1, the two arrays at 0, hence id - 1.
    for (int id = 1; id <= 5; ++id) {
        const auto& transition = machine.transition(id);
        EXPECT_EQ(transition.id, id);
        EXPECT_EQ(transition.name, names[id - 1]);
        EXPECT_EQ(transition.to.id(), targets[id - 1]);
        bool listed = false;
        // Compares addresses, so the state must list this very transition object and not an equal
        // copy of it.
        for (const auto* incoming : transition.to.incoming()) listed |= incoming == &transition;
        EXPECT_TRUE(listed) << id;
    }
}

// Raises and clears from two threads: every transition is reported whole, one at a time, and
// the reports alternate raise, clear.
TEST(WarningStateMachine, EventsOfOneMachineAreSerialised) {
    RecordingProcess process(1);
    WarningStateMachine& machine = *process.machine(0);
    constexpr int kRounds = 2000;
    std::thread raiser([&] {
        // Many of these events arrive in a state they do not fit and are dropped, so the number of
        // reports differs from run to run. What holds in each run is the order: a raise is
        // possible only from normal and a clear only from alarm.
        for (int i = 0; i < kRounds; ++i) machine.fire(3, 1, Variant(1.0));
    });
    std::thread clearer([&] {
        for (int i = 0; i < kRounds; ++i) machine.fire(5, 1, Variant(0.0));
    });
    raiser.join();
    clearer.join();
    EXPECT_FALSE(process.overlapped());
    for (std::size_t i = 0; i < process.notified.size(); ++i) {
        // The machine starts out normal, so even positions must be raises and odd ones clears.
        ASSERT_EQ(process.notified[i], i % 2 == 0 ? "0:3" : "0:5") << i;
    }
}

// The dictionary's processes by alarm kind, with their machines and copied values.
TEST(WarningProcesses, OneProcessPerEnabledKindWithItsMachines) {
    kiv::dkmkernel::VariableDefine define;
    define.fullName = "g.v";
    define.index = 4;
    define.warningEnabled = true;
    define.warning.limits[kiv::dkmkernel::kHigh].present = true;
    define.warning.limits[kiv::dkmkernel::kHigh].enter = 102;
    struct Case {
        int kind;
        int machines;
    };
    // One machine for each of the four limits, one for each of the two deviations, and a single
    // one for change rates and for switches. Kind 0 gets no process at all, so the result has to
    // be checked for null.
    for (const Case c : {Case{1, 4}, Case{2, 2}, Case{3, 1}, Case{4, 1}, Case{0, 0}}) {
        define.warning.kind = c.kind;
        std::unique_ptr<kiv::dkmkernel::IVariableWarningProcess> process(
            kiv::dkmkernel::createWarningProcess(define, nullptr));
        if (c.machines == 0) {
            EXPECT_EQ(process, nullptr);
            continue;
        }
        ASSERT_NE(process, nullptr) << c.kind;
        EXPECT_EQ(process->machineCount(), c.machines) << c.kind;
        EXPECT_EQ(process->variableIndex(), 4);
        EXPECT_EQ(process->fullName(), "g.v");
        for (int i = 0; i < c.machines; ++i) {
            EXPECT_EQ(process->machine(i)->limitIndex(), i);
            EXPECT_EQ(process->machine(i)->state(), kiv::dkmkernel::kStateNormal);
        }
    }
    define.warning.kind = 1;
    std::unique_ptr<kiv::dkmkernel::IVariableWarningProcess> scope(
        kiv::dkmkernel::createWarningProcess(define, nullptr));
    // The cast also proves which class kind 1 leads to; the threshold is then read from the
    // process itself, where it must have arrived from the definition.
    auto* limits = dynamic_cast<kiv::dkmkernel::ScopeWarningProcess*>(scope.get());
    ASSERT_NE(limits, nullptr);
    EXPECT_EQ(limits->limits[kiv::dkmkernel::kHigh].enter, 102.0);
    // The kind is still 1, so the missing process is due to the flag alone.
    define.warningEnabled = false;
    EXPECT_EQ(kiv::dkmkernel::createWarningProcess(define, nullptr), nullptr);
}

}  // namespace
