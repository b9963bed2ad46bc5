// Alarm evaluation: limit tests with dead bands, delays counted down by hand, switch edges,
// deviations, change rates, the active table and a stop in the middle of a delay.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kiv.dkmkernel/dictionary/dictionary.h"
#include "kiv.dkmkernel/dictionary/variabledefine.h"
#include "kiv.dkmkernel/dictionary/warningmanager.h"
#include "kiv.dkmkernel/dictionary/warningprocess.h"
#include "kiv.dkmkernel/frame/frameobject.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv/base/datetime.h"
#include "kiv/data/record.h"

namespace {

namespace k = kiv::dkmkernel;
using kiv::data::Variant;

// Turns the manager's reports into short texts that a test can compare as a list, in the order
// they arrived. The manager calls it from evaluate, from countDown and, once started, from its
// delay thread. Time stamp and value are left out of the text, so these tests say nothing about
// them.
class RecordingListener : public k::WarningListener {
public:
    void postAlarmRaised(int variable, int limit, int64_t, int code, const Variant&) override {
        note("raise", variable, limit, code);
    }
    void postAlarmCleared(int variable, int limit, int64_t, int code, const Variant&) override {
        note("clear", variable, limit, code);
    }
    // Empties the list while handing it over, so each call answers just what was reported since
    // the one before. Tests with several phases rely on this to check one phase at a time.
    std::vector<std::string> take() {
        std::lock_guard<std::mutex> hold(mutex_);
        std::vector<std::string> out;
        out.swap(events_);
        return out;
    }

private:
    // Variable 0, limit 2 and code 7 become "raise 0/2 7". For alarms without several limits the
    // middle number is 0.
    void note(const char* kind, int variable, int limit, int code) {
        std::lock_guard<std::mutex> hold(mutex_);
        events_.push_back(std::string(kind) + " " + std::to_string(variable) + "/" +
                          std::to_string(limit) + " " + std::to_string(code));
    }
    // Guards events_, since the delay thread may add a report while the test takes the list.
    std::mutex mutex_;
    std::vector<std::string> events_;
};

// A fixed moment keeps the frames independent of the clock; tests that need time to pass add
// milliseconds to it.
const kiv::DateTime kStart(2026, 3, 1, 8, 0, 0, 0);

// The reports of a new process of the definition over frames carrying the values at index 0.
template <class Field, class T>
std::vector<std::string> reportsFor(const k::VariableDefine& d, const std::vector<T>& values) {
    // Declared before the manager so that it is destroyed after it; the manager keeps a plain
    // pointer to the listener.
    RecordingListener listener;
    k::WarningManager manager(nullptr);
    manager.setListener(&listener);
    // The process gets the manager's address to report through and is then handed to that same
    // manager, which owns it from here on.
    manager.addProcess(
        std::unique_ptr<k::IVariableWarningProcess>(k::createWarningProcess(d, &manager)));
    for (const T& x : values) {
        // Every frame has the same time stamp, which is fine for thresholds and switch edges. A
        // change rate needs time between frames and is tested through value() with an offset
        // instead.
        k::FrameObject frame(kStart.value(), 1);
        frame.setField(0, std::make_unique<Field>(0, x));
        manager.evaluate(frame);
    }
    return listener.take();
}

// Holds one manager with its listener for the tests that work in phases. The usual order is
// define, then a setting such as setLimit, then add, then frames through value; the settings must
// be complete before add, because the process is created from the definition there.
class WarningTest : public ::testing::Test {
protected:
    WarningTest() { manager_.setListener(&listener_); }

    // Variable 0 as a double with an alarm of the kind.
    static void define(k::VariableDefine& d, int kind) {
        d.fullName = "v";
        // Must match the index at which evaluate places the field, otherwise the process would
        // look at a field the frame does not have.
        d.index = 0;
        d.typeCode = k::kIoDouble;
        d.valueKind = k::kValueDouble;
        d.warningEnabled = true;
        d.warning.kind = kind;
    }
    static void setLimit(k::VariableDefine& d, int index, double enter, double leave, int code,
                         int delay = 0) {
        // Takes the two thresholds ready made, with the dead band already worked in: a high limit
        // of 80 with a band of 5 is passed as enter 85 and leave 75. The delay is switched on just
        // for values above 0, the same rule the parser follows.
        k::LimitSetting& limit = d.warning.limits[static_cast<std::size_t>(index)];
        limit.present = true;
        limit.enter = enter;
        limit.leave = leave;
        limit.code = code;
        limit.delay = delay;
        limit.delayOn = delay > 0;
    }
    void add(const k::VariableDefine& d) {
        manager_.addProcess(
            std::unique_ptr<k::IVariableWarningProcess>(k::createWarningProcess(d, &manager_)));
    }
    // Evaluates one frame with `field` at index 0; answers the alarm code left in the field.
    int evaluate(std::unique_ptr<k::IFrameVariableObject> field, int64_t atMs = 0) {
        k::FrameObject frame(kStart.add(atMs).value(), 1);
        frame.setField(0, std::move(field));
        manager_.evaluate(frame);
        // Read after the evaluation, because the manager writes the code into the frame's own
        // field. The result is 0 when the variable has no active alarm.
        return frame.field(0)->alarmCode;
    }
    int value(double x, int64_t atMs = 0) {
        return evaluate(std::make_unique<k::DoubleFieldObject>(0, x), atMs);
    }
    int flag(bool b) { return evaluate(std::make_unique<k::BoolFieldObject>(0, b)); }

    // Must stay above manager_: members are destroyed in reverse order, so the listener outlives
    // the manager that points to it.
    RecordingListener listener_;
    k::WarningManager manager_{nullptr};
};

TEST_F(WarningTest, LimitsRaiseAndClearAcrossTheirDeadBands) {
    struct Case {
        const char* name;
        int limit;
        double enter;
        double leave;
        std::vector<double> values;
        std::vector<std::string> events;
    };
    // In the first row 84 is still below 85, 85 raises because the threshold itself counts, 80
    // lies in the dead band and changes nothing, and 74.9 falls below 75 and clears. In the
    // second, both thresholds are 10, yet a repeated 10 neither clears nor raises again; 10.1
    // clears. In the third, the first nan must not raise and the last must not clear the alarm
    // raised by 90.
    const Case cases[] = {
        {"high 80, dead band 5",
         k::kHigh,
         85,
         75,
         {84, 85, 80, 74.9},
         {"raise 0/2 7", "clear 0/2 7"}},
        {"low 10 without dead band",
         k::kLow,
         10,
         10,
         {10, 10, 10.1},
         {"raise 0/1 7", "clear 0/1 7"}},
        {"not a number changes nothing",
         k::kHigh,
         85,
         75,
         {std::nan(""), 90, std::nan("")},
         {"raise 0/2 7"}},
    };
    for (const Case& c : cases) {
        k::VariableDefine d;
        define(d, k::kAlarmLimit);
        setLimit(d, c.limit, c.enter, c.leave, 7);
        // A new manager and process for each row, so no row inherits an alarm from the one before.
        EXPECT_EQ(reportsFor<k::DoubleFieldObject>(d, c.values), c.events) << c.name;
    }
}

TEST_F(WarningTest, ADelayRunsOnInTheDeadBandAndIsCancelledByAClear) {
    k::VariableDefine d;
    define(d, k::kAlarmLimit);
    setLimit(d, k::kHigh, 85, 75, 7, 1000);
    add(d);
    // 90 is beyond 85 and starts the delay of 1000 ms; nothing is reported until it has run down.
    value(90);
    manager_.countDown(500);
    value(70);  // clear condition within the delay: cancelled, nothing reported
    // Enough to finish the delay if it were still waiting, so the silence that follows proves that
    // 70 cancelled it and did not merely postpone it.
    manager_.countDown(1000);
    EXPECT_TRUE(listener_.take().empty());
    EXPECT_EQ(manager_.pendingDelays(), 0u);

    value(90);
    manager_.countDown(500);
    value(80);  // in the dead band: the delay runs on
    // 500 + 400 = 900 of the 1000 ms have passed, so still no report. The next 100 reach the end
    // exactly, and that is when the alarm is raised.
    manager_.countDown(400);
    EXPECT_TRUE(listener_.take().empty());
    manager_.countDown(100);
    EXPECT_EQ(listener_.take(), std::vector<std::string>{"raise 0/2 7"});
    EXPECT_EQ(value(70), 0);  // a delayed alarm clears at once
    EXPECT_EQ(listener_.take(), std::vector<std::string>{"clear 0/2 7"});
}

TEST_F(WarningTest, SwitchesReactToTheirKind) {
    struct Case {
        int kind;
        std::vector<bool> values;
        std::vector<std::string> events;
    };
    // The plain kinds look at the value alone, the edge kinds at the change. A first value of true
    // is no off-to-on edge, since nothing came before it, and for on-to-off the leading false is
    // none either: there the raise comes with the third value and the clear with the fourth. A
    // repeated true adds no second raise.
    const Case cases[] = {
        {k::kSwitchOff, {true, false, true}, {"raise 0/0 4", "clear 0/0 4"}},
        {k::kSwitchOn, {true, true, false}, {"raise 0/0 4", "clear 0/0 4"}},
        {k::kSwitchOffToOn, {true}, {}},
        {k::kSwitchOffToOn, {false, true, true, false}, {"raise 0/0 4", "clear 0/0 4"}},
        {k::kSwitchOnToOff, {false, true, false, true}, {"raise 0/0 4", "clear 0/0 4"}},
    };
    for (const Case& c : cases) {
        k::VariableDefine d;
        define(d, k::kAlarmSwitched);
        // Replaces the double that define() set, so that the definition agrees with the bool
        // fields in the frames.
        d.typeCode = k::kIoBool;
        d.valueKind = k::kValueBool;
        d.warning.switchKind = c.kind;
        d.warning.switchCode = 4;
        EXPECT_EQ(reportsFor<k::BoolFieldObject>(d, c.values), c.events) << "kind " << c.kind;
    }
}

TEST_F(WarningTest, DeviationComparesTheDistanceFromTheTarget) {
    struct Case {
        bool hasTarget;
        double target;
        std::vector<double> values;
        std::vector<std::string> events;
    };
    // Without a target the distance is taken from 0, so 12 and -12 both lie beyond 10. With a
    // target of 100, 95 is 5 away and stays quiet, while 112 and 88 are each 12 away, one above
    // and one below, and both raise.
    const Case cases[] = {
        {false, 0, {12, 0, -12}, {"raise 0/0 5", "clear 0/0 5", "raise 0/0 5"}},
        {true, 100, {95, 112, 100, 88}, {"raise 0/0 5", "clear 0/0 5", "raise 0/0 5"}},
    };
    for (const Case& c : cases) {
        k::VariableDefine d;
        define(d, k::kAlarmDeviation);
        // Just the first of the two deviations is set, which is why the reports carry limit 0.
        // Equal thresholds mean there is no dead band.
        d.warning.deviations[0].present = true;
        d.warning.deviations[0].enter = 10;
        d.warning.deviations[0].leave = 10;
        d.warning.deviations[0].code = 5;
        d.warning.hasTargetValue = c.hasTarget;
        d.warning.targetValue = c.target;
        EXPECT_EQ(reportsFor<k::DoubleFieldObject>(d, c.values), c.events) << "target " << c.target;
    }
}

TEST_F(WarningTest, ChangeRateIsThePerSecondChangeBetweenFrames) {
    k::VariableDefine d;
    define(d, k::kAlarmChangeRate);
    d.warning.hasChangeRate = true;
    d.warning.changeRate = 3;
    d.warning.changeRateCode = 9;
    add(d);
    // The first frame has no predecessor and so cannot raise. The second gives (5 - 0) / 1 s = 5,
    // above the permitted 3, and raises; the third gives (6 - 5) / 1 s = 1 and clears.
    value(0, 0);
    value(5, 1000);  // 5 per second
    value(6, 2000);  // 1 per second
    EXPECT_EQ(listener_.take(), (std::vector<std::string>{"raise 0/0 9", "clear 0/0 9"}));
}

TEST_F(WarningTest, ClearingHighHighKeepsHigh) {
    k::VariableDefine d;
    define(d, k::kAlarmLimit);
    setLimit(d, k::kHigh, 85, 85, 2);
    setLimit(d, k::kHighHigh, 95, 95, 3);
    add(d);
    // 90 passes 85 but not 95. With 96 both limits are active, the table lists both codes, and the
    // field shows the code of the higher one.
    EXPECT_EQ(value(90), 2);
    EXPECT_EQ(value(96), 3);
    EXPECT_EQ(manager_.activeAlarms(), (std::vector<std::pair<int, int>>{{0, 2}, {0, 3}}));
    value(90);  // high-high clears, high stays
    EXPECT_EQ(listener_.take(),
              (std::vector<std::string>{"raise 0/2 2", "raise 0/3 3", "clear 0/3 3"}));
    EXPECT_EQ(manager_.activeAlarms(), (std::vector<std::pair<int, int>>{{0, 2}}));
    // No new event happens in this frame, yet the field still has to show the alarm. The code
    // comes from what is active, not from what was just raised.
    EXPECT_EQ(value(90), 2);  // the frame carries the code still active
}

TEST_F(WarningTest, AStopDropsDelaysAndTheirMachinesStartOverAfterwards) {
    k::VariableDefine d;
    define(d, k::kAlarmLimit);
    setLimit(d, k::kHigh, 85, 75, 7, 300);
    add(d);
    manager_.start();
    // Starts a delay of 300 ms that is still waiting when the manager is stopped; the stop has to
    // drop it without a report.
    value(90);
    manager_.stop();
    EXPECT_EQ(manager_.pendingDelays(), 0u);
    manager_.start();
    manager_.stop();  // the thread is not needed: the countdown is driven by hand
    // The same value must be able to start a new delay. If the stop had emptied the list of delays
    // but left the machine in its delayed state, the alarm could wait for an expiry that never
    // comes.
    value(90);
    EXPECT_EQ(manager_.pendingDelays(), 1u);
    manager_.countDown(300);
    EXPECT_EQ(listener_.take(), std::vector<std::string>{"raise 0/2 7"});
    value(70);
    EXPECT_EQ(listener_.take(), std::vector<std::string>{"clear 0/2 7"});
}

TEST_F(WarningTest, TheDelayThreadRaisesOnItsOwn) {
    k::VariableDefine d;
    define(d, k::kAlarmLimit);
    setLimit(d, k::kHigh, 85, 75, 7, 100);
    add(d);
    manager_.start();
    value(90);
    // Waits at most 200 times 10 ms, about 2 s, for a delay of 100 ms, and ends as soon as no
    // delay is pending. If the thread never fires, the test fails at the comparison below instead
    // of hanging.
    for (int i = 0; i < 200 && manager_.pendingDelays() != 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    manager_.stop();
    EXPECT_EQ(listener_.take(), std::vector<std::string>{"raise 0/2 7"});
}

TEST(WarningFaults, LookupsAnswerTheDefinitionOfACode) {
    k::WarningManager manager(nullptr);
    k::CVariableDefineMap dictionary;
    kiv::data::Record info;
    int64_t attribute = 0;
    EXPECT_FALSE(dictionary.warningInfo(7, info));  // no store bound
    dictionary.setWarningStore(&manager);
    // Having a store is not enough: an unknown code is answered with false, the same as no store
    // at all.
    EXPECT_FALSE(dictionary.warningInfo(7, info));  // an empty table knows no code
    EXPECT_FALSE(manager.getWarningAttribute(7, attribute));

    // The attribute lies above the 32-bit range, so a lookup that narrows it anywhere on the way
    // would be noticed. The third call uses code 7 again and must replace the text, the style and
    // the attribute together.
    manager.defineFault({7, L"E-07", "red", L"温度过高", int64_t{1} << 40});
    manager.defineFault({8, L"E-08", "", L"", -1});
    manager.defineFault({7, L"E-07b", "amber", L"温度过高!", (int64_t{1} << 40) + 1});  // replaces
    ASSERT_TRUE(dictionary.warningInfo(7, info));
    int code = 0;
    std::wstring errorCode;
    std::string style;
    std::wstring description;
    EXPECT_TRUE(info.getValueByName("code", code));
    EXPECT_TRUE(info.getValueByName("errorcode", errorCode));
    EXPECT_TRUE(info.getValueByName("style", style));
    EXPECT_TRUE(info.getValueByName("desc", description));
    EXPECT_EQ(code, 7);
    EXPECT_EQ(errorCode, L"E-07b");
    EXPECT_EQ(style, "amber");
    EXPECT_EQ(description, L"温度过高!");
    ASSERT_TRUE(dictionary.warningAttribute(7, attribute));
    EXPECT_EQ(attribute, (int64_t{1} << 40) + 1);  // all 64 bits
    // -1 is a valid stored attribute, so callers must judge success by the return value and not by
    // the number they get.
    ASSERT_TRUE(manager.getWarningAttribute(8, attribute));
    EXPECT_EQ(attribute, -1);
    EXPECT_FALSE(manager.getWarningAttribute(9, attribute));

    // The same code that was found above must be unknown once the table is cleared.
    manager.clearFaults();
    EXPECT_FALSE(manager.getWarningInfo(7, info));
}

}  // namespace
