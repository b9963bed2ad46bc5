// The path animation: its frame table, its runs (with an injected clock), its properties,
// services, copies and interactive edits.

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "entity_testsupport.h"
#include "kx/base/runmode.h"
#include "kx/data/data.h"
#include "kx/edit/command.h"
#include "kx/edit/contextmenu.h"
#include "kx/entity/curve.h"
#include "kx/model/blockref.h"
#include "kx/object/classdefine.h"
#include "kx/object/eventslot.h"
#include "kx/timer/timerman.h"
#include "kx/value/variable.h"
#include "libpxlent/commands/commands.h"
#include "libpxlent/entities/animation.h"
#include "timer_testsupport.h"

namespace {

using kx::DbAnimation;
using kx::DbCurve;
using kx::Variable;

// This refers to the shared fake clock, so adding to it moves time both for the animation and for
// the timer manager.
std::atomic<uint32_t>& animationTick = timertest::fakeTick();
using timertest::processUntil;
using timertest::readFakeTick;

// Records every signal the animation sends (delivered in run mode).
struct SignalLog : kx::ISignalEventHandler {
    struct Call {
        std::string name;
        std::vector<long long> args;
    };
    std::vector<Call> calls;

    bool onSignalEvent(const std::string& signal, const std::vector<Variable*>& args) override {
        Call call{signal, {}};
        for (const Variable* arg : args) {
            // A null argument is recorded as -1, which keeps the argument positions intact in the
            // log.
            long long value = -1;
            if (arg) arg->get(value);
            call.args.push_back(value);
        }
        calls.push_back(call);
        return true;
    }
    int count(const std::string& name) const {
        int n = 0;
        for (const Call& call : calls) n += call.name == name;
        return n;
    }
    // Collects the arguments of each state change in the order sent. A pair holds the former and
    // the new state: {0, 2} is a start and {2, 0} the end of a run.
    std::vector<std::vector<long long>> stateChanges() const {
        std::vector<std::vector<long long>> out;
        for (const Call& call : calls)
            if (call.name == "animationStateChanged") out.push_back(call.args);
        return out;
    }
};

// Sets up a scene with a path from (0, 0) to (100, 0), two movable curves and one animation whose
// signals go to log_. A test usually calls configure, then the onInit command, which builds the
// frame table, and then start. After that it either advances the fake clock and lets the timer
// deliver frames, or calls onAnimateFrame with chosen tick values. The effect is read from the
// curves' first points and from the log.
class EntityAnimation : public ::testing::Test {
protected:
    void SetUp() override {
        entitytest::ensureGuiApplication();
        // The timer manager is created with the fake clock before anything asks for it. The
        // interval of 40 ms asserted below is the basis of the frame numbers in these tests.
        timers_.emplace(5000);
        DbAnimation::setTickSource(&readFakeTick);
        ASSERT_NE(kx::timerManager(), nullptr);
        ASSERT_EQ(kx::animateInterval(), 40u);
        // Signals are delivered in run mode, so without this the log would stay empty.
        kx::setRunMode(true);

        block_ = new kx::BlockRef();
        scene_.model.attach(*block_);
        path_ = addCurve("path1", {{0, 0}, {100, 0}});
        mover_ = addCurve("obj1", {{10, 10}, {20, 10}});
        other_ = addCurve("obj2", {{0, 50}, {0, 60}});
        anim_ = dynamic_cast<DbAnimation*>(kx::createObject("animation", nullptr));
        ASSERT_NE(anim_, nullptr);
        anim_->setId("anim1");
        block_->append(anim_, false);
        anim_->ensureEventSlot().setSignalEventSlot(&log_);
    }
    void TearDown() override {
        // The animation must stop pointing at log_ before the fixture goes away. The null check
        // covers a SetUp that ended at a failed assertion before the animation existed.
        if (anim_) anim_->ensureEventSlot().setSignalEventSlot(nullptr);
        kx::setRunMode(false);
        // The manager is destroyed before its clock is taken away, because its timer thread reads
        // that clock.
        kx::destroyTimerManager();
        kx::setTimerTickSource(nullptr);
        DbAnimation::setTickSource(nullptr);
    }

    DbCurve* addCurve(const std::string& id, std::initializer_list<QPointF> points) {
        auto* curve = dynamic_cast<DbCurve*>(kx::createObject("curve", nullptr));
        EXPECT_NE(curve, nullptr);
        // The expectation above does not stop the function, so a failed creation returns here
        // instead of dereferencing null.
        if (!curve) return nullptr;
        curve->importFrom(QPen(), QBrush(), entitytest::polyline(points));
        curve->setId(id);
        block_->append(curve, false);
        return curve;
    }

    // This sets the four inputs of a run but builds no frames; the table changes with the next
    // onInit command. Tests use the gap to see how a run copes with properties changed in between.
    void configure(const char* curve, const char* objects, long long duration,
                   long long frameCount) {
        EXPECT_EQ(anim_->set("curve", Variable(curve)), kx::RES_SUCCESS);
        EXPECT_EQ(anim_->set("objects", Variable(objects)), kx::RES_SUCCESS);
        EXPECT_EQ(anim_->set("duration", Variable(duration)), kx::RES_SUCCESS);
        EXPECT_EQ(anim_->set("frameCount", Variable(frameCount)), kx::RES_SUCCESS);
    }

    long long property(const char* name) const {
        Variable value;
        EXPECT_EQ(anim_->get(name, value), kx::RES_SUCCESS) << name;
        long long out = -1;
        value.get(out);
        return out;
    }

    // The first path element serves as the curve's position. mover_ starts at (10, 10), so an
    // offset of 50 along the path shows as x = 60.
    static QPointF start(const DbCurve* curve) {
        const QPainterPath::Element first = curve->path().elementAt(0);
        return QPointF(first.x, first.y);
    }

    std::optional<timertest::OwnTimerManager> timers_;
    entitytest::Scene scene_;
    kx::BlockRef* block_ = nullptr;
    DbCurve* path_ = nullptr;
    DbCurve* mover_ = nullptr;
    DbCurve* other_ = nullptr;
    DbAnimation* anim_ = nullptr;
    SignalLog log_;
};

TEST_F(EntityAnimation, ClassDefinitionDeclaresItsInterface) {
    const kx::ClassDefine* define = anim_->classDefine();
    ASSERT_NE(define, nullptr);
    const kx::Data& easing = define->enums().const_at("EasingCurveType");
    ASSERT_TRUE(easing.isValid());
    // The types are numbered from 0 to 44, so the last entry, at index 44, carries the value "44".
    ASSERT_EQ(easing.count(), 45);
    EXPECT_EQ(easing.const_at(44).getString("k", ""), "CosineCurve");
    EXPECT_EQ(easing.const_at(44).getString("v", ""), "44");
    for (const char* name : {"easingCurveType", "direction", "state", "curve", "objects",
                             "duration", "frameCount", "curveVisible", "mode"})
        EXPECT_TRUE(define->findPropertyDefine(name).isValid()) << name;
    EXPECT_EQ(define->findPropertyDefine("curve").access(), 143);
    EXPECT_EQ(define->findSignalType("animationStateChanged", false).count(), 2);
    for (const char* service : {"onInit", "start", "pause", "resume", "stop"})
        EXPECT_TRUE(define->findServiceDefine(service).isValid()) << service;
    EXPECT_EQ(define->color(), QColor(160, 160, 255));
}

TEST_F(EntityAnimation, FramesNeverComeCloserThanTheTimer) {
    // Fifty frames in 1000 ms would be 20 ms apart, below the timer's 40 ms. onInit cuts them to
    // 1000 / 40 = 25 and writes that number back to the property.
    configure("path1", "obj1", 1000, 50);
    ASSERT_EQ(anim_->command("onInit"), kx::RES_SUCCESS);
    ASSERT_TRUE(anim_->framesReady());
    EXPECT_EQ(property("frameCount"), 25);
    EXPECT_DOUBLE_EQ(anim_->frameInterval(), 40);
    const std::vector<QPointF>& frames = anim_->frameTable();
    ASSERT_EQ(frames.size(), 25u);
    entitytest::expectNear(frames.front(), QPointF(0, 0));
    // The frames include both ends of the path, so 25 frames leave 24 gaps. Frame 12 sits at 12 /
    // 24, the middle, which is x = 50.
    entitytest::expectNear(frames[12], QPointF(50, 0));
    entitytest::expectNear(frames.back(), QPointF(100, 0));
}

TEST_F(EntityAnimation, EasedProgressStaysOnThePath) {
    // Elastic and back easing overshoot, giving progress below 0 or above 1. Offsets have to be
    // held to the path's range from 0 to 100 all the same.
    for (long long type : {29LL, 34LL, 36LL, 39LL}) {  // InElastic, OutBack, OutInBack, InOutBounce
        SCOPED_TRACE(type);
        configure("path1", "obj1", 2000, 50);
        ASSERT_EQ(anim_->set("easingCurveType", Variable(type)), kx::RES_SUCCESS);
        anim_->command("onInit");
        ASSERT_TRUE(anim_->framesReady());
        for (const QPointF& offset : anim_->frameTable()) {
            EXPECT_GE(offset.x(), 0);
            EXPECT_LE(offset.x(), 100);
            EXPECT_DOUBLE_EQ(offset.y(), 0);
        }
    }
}

TEST_F(EntityAnimation, RunsToItsEndWithAnInjectedClock) {
    configure("path1", "obj1,obj2", 1000, 10);
    anim_->command("onInit");
    // 1000 ms divided by 10 frames gives 100 ms per frame. The positions still divide the path
    // into nine gaps, since the first frame lies at its start.
    ASSERT_DOUBLE_EQ(anim_->frameInterval(), 100);
    ASSERT_EQ(anim_->command("start"), kx::RES_SUCCESS);
    ASSERT_TRUE(anim_->working());
    EXPECT_EQ(property("state"), DbAnimation::Running);

    // Each step of 100 ms makes one frame due; the timer thread reads the same clock.
    std::vector<double> xs{start(mover_).x()};
    for (int step = 1; step <= 10 && anim_->working(); ++step) {
        const double before = start(mover_).x();
        animationTick += 100;
        // The frame arrives through the event loop after the timer has seen the new time, so the
        // test waits for it. The second condition is needed for the last step, which ends the run
        // without moving the curve.
        ASSERT_TRUE(processUntil([&] { return start(mover_).x() != before || !anim_->working(); }))
            << "step " << step;
        xs.push_back(start(mover_).x());
    }
    EXPECT_FALSE(anim_->working());
    EXPECT_EQ(property("state"), DbAnimation::Stopped);
    // The start position plus ten steps makes eleven entries. Step 9 reaches the path end at x =
    // 110, and step 10 finds the time used up and stops the run.
    ASSERT_EQ(xs.size(), 11u);
    for (size_t i = 1; i + 1 < xs.size(); ++i) EXPECT_NEAR(xs[i], 10 + 100.0 * i / 9, 1e-9);
    entitytest::expectNear(start(mover_), QPointF(110, 10));
    entitytest::expectNear(start(other_), QPointF(100, 50));
    // The path curve is not in the object list, so it must stay where it is while the others move
    // along it.
    entitytest::expectNear(start(path_), QPointF(0, 0));

    // Nine moves for ten frames: frame 0 is the starting position and sends no change.
    EXPECT_EQ(log_.count("animationChanged"), 9);
    const std::vector<std::vector<long long>> changes = log_.stateChanges();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0], (std::vector<long long>{0, 2}));
    EXPECT_EQ(changes[1], (std::vector<long long>{2, 0}));

    // Nothing arrives once the run is over.
    const size_t sent = log_.calls.size();
    // Five more frame intervals pass and events are processed, so a timer left registered after
    // the run would show up in the log.
    animationTick += 500;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(log_.calls.size(), sent);
}

TEST_F(EntityAnimation, SkippedFramesAndTheFinalStepEndOnThePathEnd) {
    configure("path1", "obj1", 1000, 10);
    anim_->command("onInit");
    // The start tick is noted, and the frames below are called directly with ticks counted from
    // it. The fake clock itself stands still, so the timer adds no frames of its own.
    const uint32_t t0 = animationTick;
    ASSERT_EQ(anim_->command("start"), kx::RES_SUCCESS);

    anim_->onAnimateFrame(t0 + 40);  // not yet due
    entitytest::expectNear(start(mover_), QPointF(10, 10));
    EXPECT_EQ(log_.count("animationChanged"), 0);

    // 250 / 100 gives frame 2, whose offset is 2 * 100 / 9. The object jumps there in one move and
    // a single change is sent.
    anim_->onAnimateFrame(t0 + 250);  // frame 2; frame 1 is skipped, not replayed
    entitytest::expectNear(start(mover_), QPointF(10 + 200.0 / 9, 10));
    EXPECT_EQ(log_.count("animationChanged"), 1);
    anim_->onAnimateFrame(t0 + 260);  // still frame 2
    EXPECT_EQ(log_.count("animationChanged"), 1);

    // The last step moves the objects by whatever remains of the path, then reports the state
    // change without a further animationChanged.
    anim_->onAnimateFrame(t0 + 5000);  // past the end: the rest in one step
    entitytest::expectNear(start(mover_), QPointF(110, 10));
    EXPECT_FALSE(anim_->working());
    EXPECT_EQ(log_.count("animationChanged"), 1);
    EXPECT_EQ(log_.stateChanges().back(), (std::vector<long long>{2, 0}));
}

TEST_F(EntityAnimation, TickWrapIsHarmless) {
    animationTick = 0xFFFFFFF0u;
    configure("path1", "obj1", 1000, 10);
    anim_->command("onInit");
    ASSERT_EQ(anim_->command("start"), kx::RES_SUCCESS);
    // The sum wraps around to 104. Unsigned subtraction of the start tick still gives 120 ms
    // elapsed, which is frame 1, at an offset of 100 / 9.
    anim_->onAnimateFrame(0xFFFFFFF0u + 120u);  // wrapped past zero
    entitytest::expectNear(start(mover_), QPointF(10 + 100.0 / 9, 10));
}

TEST_F(EntityAnimation, FrameCountWrittenAfterTheStartKeepsToTheTable) {
    configure("path1", "obj1", 1000, 10);
    anim_->command("onInit");
    const uint32_t t0 = animationTick;
    ASSERT_EQ(anim_->command("start"), kx::RES_SUCCESS);
    // The table still has ten frames at 100 ms. At 950 ms the run is at frame 9, the last one; an
    // interval worked out from the new count would be 1 ms and index far beyond the table.
    ASSERT_EQ(anim_->set("frameCount", Variable(1000LL)), kx::RES_SUCCESS);
    anim_->onAnimateFrame(t0 + 950);
    entitytest::expectNear(start(mover_), QPointF(110, 10));
    anim_->onAnimateFrame(t0 + 30000);
    entitytest::expectNear(start(mover_), QPointF(110, 10));
    EXPECT_FALSE(anim_->working());
    // The written value stays in the property until the next onInit, even though the run did not
    // use it.
    EXPECT_EQ(property("frameCount"), 1000);
}

TEST_F(EntityAnimation, RunPastAShorterReinitialisedTableStillEnds) {
    configure("path1", "obj1", 1000, 20);
    anim_->command("onInit");
    const uint32_t t0 = animationTick;
    ASSERT_EQ(anim_->command("start"), kx::RES_SUCCESS);
    // Twenty frames in 1000 ms are 50 ms apart, so 800 ms is frame 16.
    anim_->onAnimateFrame(t0 + 800);  // frame 16 of 20
    const QPointF reached = start(mover_);
    ASSERT_EQ(anim_->set("frameCount", Variable(5LL)), kx::RES_SUCCESS);
    // The new table has indexes 0 to 4 while the run stands at 16. The frames that follow must
    // neither read past the table nor move the object back, and the run still has to end.
    anim_->command("onInit");  // 5 frames now; the run stands past them
    ASSERT_TRUE(anim_->working());
    anim_->onAnimateFrame(t0 + 900);
    anim_->onAnimateFrame(t0 + 5000);
    EXPECT_FALSE(anim_->working());
    EXPECT_EQ(property("state"), DbAnimation::Stopped);
    entitytest::expectNear(start(mover_), reached);
}

TEST_F(EntityAnimation, OneFrameLiesAtThePathStart) {
    // With one frame there is no gap to divide the path by, so the general spacing over count
    // minus one does not apply. The frame is placed at the start of the path and the run moves
    // nothing.
    configure("path1", "obj1", 1000, 1);
    anim_->command("onInit");
    ASSERT_TRUE(anim_->framesReady());
    ASSERT_EQ(anim_->frameTable().size(), 1u);
    entitytest::expectNear(anim_->frameTable()[0], QPointF(0, 0));
    const uint32_t t0 = animationTick;
    ASSERT_EQ(anim_->command("start"), kx::RES_SUCCESS);
    anim_->onAnimateFrame(t0 + 2000);
    EXPECT_FALSE(anim_->working());
    entitytest::expectNear(start(mover_), QPointF(10, 10));
}

TEST_F(EntityAnimation, WithoutTimerTheFramesAreTheAskedOnes) {
    kx::destroyTimerManager();
    // Without a timer manager the interval is 0, which sets no lower limit. The 50 requested
    // frames stay, 20 ms apart.
    ASSERT_EQ(kx::animateInterval(), 0u);
    configure("path1", "obj1", 1000, 50);
    anim_->command("onInit");
    ASSERT_TRUE(anim_->framesReady());
    EXPECT_EQ(anim_->frameTable().size(), 50u);
    EXPECT_DOUBLE_EQ(anim_->frameInterval(), 20);
}

struct RefusedCase {
    const char* what;
    const char* curve;
    const char* objects;
    long long duration;
    long long frameCount;
    // Tells whether onInit is expected to build a table even though start is refused afterwards.
    bool framesBuilt;
};

TEST_F(EntityAnimation, StartIsRefusedWithoutUsableFrames) {
    // The table depends on the curve, duration and count, and on the object list not being empty;
    // the names are looked up later, so " obj1,nobody" gets a table but no start. A duration of 30
    // ms is shorter than one 40 ms interval and leaves no frame. In the last row the frames would
    // be 100 ms apart, so it is their number, not the timer, that rules them out.
    const RefusedCase cases[] = {
        {"no curve", "", "obj1", 1000, 10, false},
        {"no objects", "path1", "", 1000, 10, false},
        {"unknown curve", "nothing", "obj1", 1000, 10, false},
        {"curve without a path", "anim1", "obj1", 1000, 10, false},
        {"no object found (names are not trimmed)", "path1", " obj1,nobody", 1000, 10, true},
        {"zero duration", "path1", "obj1", 0, 10, false},
        {"negative duration", "path1", "obj1", -5, 10, false},
        {"zero frames", "path1", "obj1", 1000, 0, false},
        {"negative frames", "path1", "obj1", 1000, -3, false},
        {"timer leaves no frame", "path1", "obj1", 30, 10, false},
        {"too many frames", "path1", "obj1", 400000000000LL, 4000000000LL, false},
    };
    // The rows share one animation, so a failed onInit also has to drop the table of an earlier
    // row. The zero duration row follows one whose table was built and expects none.
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.what);
        log_.calls.clear();
        configure(c.curve, c.objects, c.duration, c.frameCount);
        anim_->command("onInit");
        EXPECT_EQ(anim_->framesReady(), c.framesBuilt);
        EXPECT_EQ(anim_->command("start"), kx::RES_ERROR);
        EXPECT_FALSE(anim_->working());
        EXPECT_EQ(property("state"), DbAnimation::Stopped);
        // A refused start must be silent: no state change is sent, not even one from stopped to
        // stopped.
        EXPECT_TRUE(log_.calls.empty());
    }
}

TEST_F(EntityAnimation, ObjectNamesAreSplitAtCommasAndUsedAsTheyStand) {
    // The doubled comma yields an empty name in the middle. It must not keep obj2, which comes
    // after it, from being moved.
    configure("path1", "obj1,,obj2", 1000, 10);
    anim_->command("onInit");
    const uint32_t t0 = animationTick;
    ASSERT_EQ(anim_->command("start"), kx::RES_SUCCESS);
    anim_->onAnimateFrame(t0 + 2000);
    entitytest::expectNear(start(mover_), QPointF(110, 10));
    entitytest::expectNear(start(other_), QPointF(100, 50));
}

TEST_F(EntityAnimation, HiddenCurveAndDeletedObjects) {
    ASSERT_EQ(anim_->set("curveVisible", Variable(false)), kx::RES_SUCCESS);
    configure("path1", "obj1,obj2", 1000, 10);
    // onInit applies curveVisible to the path curve, so the property is set before it runs.
    anim_->command("onInit");
    EXPECT_FALSE(path_->visible());

    const uint32_t t0 = animationTick;
    ASSERT_EQ(anim_->command("start"), kx::RES_SUCCESS);
    // The object is erased in the middle of a run. The next frame must cope with its absence and
    // still move the remaining one; the fixture's pointer is cleared because it may no longer be
    // used.
    other_->erase();
    other_ = nullptr;
    anim_->onAnimateFrame(t0 + 2000);
    entitytest::expectNear(start(mover_), QPointF(110, 10));
}

TEST_F(EntityAnimation, StopAndRestart) {
    EXPECT_EQ(anim_->command("stop"), kx::RES_SUCCESS);
    // Stopping an idle animation succeeds and still reports a change, from state 0 to state 0.
    EXPECT_EQ(log_.stateChanges(), (std::vector<std::vector<long long>>{{0, 0}}));

    configure("path1", "obj1", 1000, 10);
    anim_->command("onInit");
    const uint32_t t0 = animationTick;
    ASSERT_EQ(anim_->command("start"), kx::RES_SUCCESS);
    anim_->onAnimateFrame(t0 + 500);
    entitytest::expectNear(start(mover_), QPointF(10 + 500.0 / 9, 10));

    // A second start runs again from where the objects stand.
    animationTick = t0 + 600;
    ASSERT_EQ(anim_->command("start"), kx::RES_SUCCESS);
    // A restart reports running to running, with no stopped state in between.
    EXPECT_EQ(log_.stateChanges().back(), (std::vector<long long>{2, 2}));
    anim_->onAnimateFrame(t0 + 600 + 5000);
    // The first run had moved the curve by 500 / 9. The second adds the whole path length of 100
    // to that position instead of going back to the original one.
    entitytest::expectNear(start(mover_), QPointF(110 + 500.0 / 9, 10));
    EXPECT_FALSE(anim_->working());

    // A timer-driven stop of a run refused midway: state 0 once, no further frame.
    configure("path1", "obj1", 1000, 10);
    anim_->command("onInit");
    ASSERT_EQ(anim_->command("start"), kx::RES_SUCCESS);
    ASSERT_EQ(anim_->set("duration", Variable(0LL)), kx::RES_SUCCESS);
    // start checks the duration again even though the frame table is still there. Its refusal also
    // leaves the earlier run ended.
    EXPECT_EQ(anim_->command("start"), kx::RES_ERROR);
    EXPECT_FALSE(anim_->working());
}

TEST_F(EntityAnimation, PauseAndResumeAreNotSupported) {
    configure("path1", "obj1", 1000, 10);
    anim_->command("onInit");
    ASSERT_EQ(anim_->command("start"), kx::RES_SUCCESS);
    // Both commands are known but answer with an error, while an unknown name such as "fly" gets a
    // code of its own. None of them may disturb the run in progress.
    EXPECT_EQ(anim_->command("pause"), kx::RES_ERROR);
    EXPECT_EQ(property("state"), DbAnimation::Running);
    EXPECT_EQ(anim_->command("resume"), kx::RES_ERROR);
    EXPECT_EQ(anim_->command("fly"), kx::RES_UNDEFINE_COMMAND);
    EXPECT_TRUE(anim_->working());
}

TEST_F(EntityAnimation, PropertiesReadBackAndRefuseWrongKinds) {
    struct Row {
        const char* name;
        Variable value;
    };
    const Row rows[] = {
        {"easingCurveType", Variable(34LL)},
        {"direction", Variable(1LL)},
        {"state", Variable(1LL)},
        {"mode", Variable(2LL)},
        {"duration", Variable(1500LL)},
        {"frameCount", Variable(30LL)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(anim_->set(row.name, row.value), kx::RES_SUCCESS);
        long long expected = 0;
        row.value.get(expected);
        EXPECT_EQ(property(row.name), expected);
        // The value is also read in the form used for saving, which must still be a number equal
        // to the one written.
        Variable saved;
        ASSERT_EQ(anim_->get(row.name, saved, kx::PRR_SAVE), kx::RES_SUCCESS);
        long long stored = -1;
        EXPECT_TRUE(saved.get(stored));
        EXPECT_EQ(stored, expected);
        // A text is no number: refused, nothing changes.
        EXPECT_EQ(anim_->set(row.name, Variable("abc")), kx::RES_ERROR);
        EXPECT_EQ(property(row.name), expected);
    }
    ASSERT_EQ(anim_->set("curve", Variable("path1")), kx::RES_SUCCESS);
    // The curve property holds text, so a point is refused and the earlier name has to survive.
    EXPECT_EQ(anim_->set("curve", Variable(QPointF(1, 2))), kx::RES_ERROR);
    Variable curve;
    anim_->get("curve", curve);
    std::string text;
    EXPECT_TRUE(curve.get(text));
    EXPECT_EQ(text, "path1");
    EXPECT_NE(anim_->set("unknown", Variable(1LL)), kx::RES_SUCCESS);
    Variable none;
    EXPECT_NE(anim_->get("unknown", none), kx::RES_SUCCESS);
    // Only the low 32 bits of an enumeration are kept.
    ASSERT_EQ(anim_->set("direction", Variable((1LL << 32) + 1)), kx::RES_SUCCESS);
    // The value written is 4294967297; dropping everything above the low 32 bits leaves 1.
    EXPECT_EQ(property("direction"), 1);
}

TEST_F(EntityAnimation, CopiesStartStopped) {
    configure("path1", "obj1", 1000, 10);
    ASSERT_EQ(anim_->set("mode", Variable(1LL)), kx::RES_SUCCESS);
    anim_->command("onInit");
    ASSERT_EQ(anim_->command("start"), kx::RES_SUCCESS);
    // Visibility and base point are changed from their defaults so that the copy can be seen to
    // take them over.
    anim_->setVisible(false);
    ASSERT_EQ(anim_->set("base", Variable(QPointF(40, 30))), kx::RES_SUCCESS);

    // The copy takes the properties and the frame table but not the run or the container, so it
    // starts stopped and belongs to no block.
    DbAnimation copy(*anim_);
    EXPECT_FALSE(copy.working());
    EXPECT_FALSE(copy.visible());
    EXPECT_EQ(copy.rect().topLeft(), QPointF(40, 30));
    EXPECT_EQ(copy.container(), nullptr);
    Variable state;
    copy.get("state", state);
    long long value = -1;
    state.get(value);
    EXPECT_EQ(value, DbAnimation::Stopped);
    EXPECT_EQ(copy.frameTable(), anim_->frameTable());
    Variable mode;
    copy.get("mode", mode);
    mode.get(value);
    EXPECT_EQ(value, 1);

    // Assigning over a running animation ends its run first.
    std::unique_ptr<kx::DbObject> made(kx::createObject("animation", nullptr));
    auto* target = dynamic_cast<DbAnimation*>(made.get());
    ASSERT_NE(target, nullptr);
    *target = copy;
    // Assignment carries the frame table along, so the target is ready without an onInit of its
    // own.
    EXPECT_TRUE(target->framesReady());
    *anim_ = copy;
    EXPECT_FALSE(anim_->working());
    EXPECT_EQ(property("state"), DbAnimation::Stopped);
}

TEST_F(EntityAnimation, ContextMenuOffersEdit) {
    std::vector<QString> titles;
    // The hook takes the place of showing the menu, which would block the test. Returning null
    // stands for a menu closed without a choice.
    kx::ContextMenu::setExecHook([&titles](QMenu& menu, const QPoint&) -> QAction* {
        for (QAction* action : menu.actions())
            if (!action->isSeparator()) titles.push_back(action->text());
        return nullptr;
    });
    kx::ContextMenu menu(scene_.view, QPoint(1, 1));
    std::string chosen;
    EXPECT_FALSE(anim_->onContextMenu(scene_.view, menu, QPointF(1, 1), -1, chosen));
    // The hook refers to the local titles vector, so it is removed before that goes out of scope.
    kx::ContextMenu::setExecHook(nullptr);
    EXPECT_EQ(std::count(titles.begin(), titles.end(), QStringLiteral("编辑")), 1);
    EXPECT_GT(titles.size(), 1u);  // the entity's own entries follow
    EXPECT_TRUE(chosen.empty());
}

// Stand-in for the picking command: answers a fixed id and remembers what it was given.
std::string editSeen;
kx::CommandResult pickCurve(kx::Command& command) {
    // The value being edited arrives in the command's user data as "oldEntity", and the answer
    // goes back as "entity". The default text would reveal that no old value was passed.
    editSeen = command.userData().getString("oldEntity", "<none>");
    command.userData().setValue("entity", "obj2");
    return kx::CommandDone;
}
kx::CommandResult pickNothing(kx::Command&) {
    return kx::CommandFailed;
}

// Stands in for the library's picking commands and puts back whichever were registered.
class PickingCommandsReplaced {
public:
    PickingCommandsReplaced() {
        // unreg tells whether a command was registered under the name. The answers are kept in the
        // order of kNames, so the destructor can match them by index.
        for (const char* name : kNames) registered_.push_back(kx::Command::unreg(name));
        kx::Command::reg(kNames[0], &pickCurve);
        kx::Command::reg(kNames[1], &pickNothing);
    }
    // unreg gives back no function, so the originals are fetched from the library's own command
    // table by name. Working in the destructor also restores them when a test leaves early through
    // a failed assertion.
    ~PickingCommandsReplaced() {
        int count = 0;
        const kx::EntityCommand* table = kx::entityCommands(count);
        for (size_t i = 0; i < 2; ++i) {
            kx::Command::unreg(kNames[i]);
            // A name that was not registered beforehand stays unregistered, even if the table
            // contains it.
            if (!registered_[i]) continue;
            for (int c = 0; c < count; ++c)
                if (std::string(table[c].name) == kNames[i])
                    kx::Command::reg(table[c].name, table[c].function, table[c].label);
        }
    }

private:
    static constexpr const char* kNames[2] = {"selectAnimationCurve", "selectAnimationObjects"};
    std::vector<bool> registered_;
};

TEST_F(EntityAnimation, CurveIsEditedByPickingInTheView) {
    PickingCommandsReplaced commands;
    // The output starts with a recognisable text, so the check below shows that edit replaced it
    // with the picked id.
    Variable out(std::string("unchanged"));
    EXPECT_TRUE(anim_->edit(scene_.view, "curve", Variable("path1"), out));
    EXPECT_EQ(editSeen, "path1");
    std::string answer;
    EXPECT_TRUE(out.get(answer));
    EXPECT_EQ(answer, "obj2");

    Variable untouched(std::string("kept"));
    // The objects property runs the second command, which fails. edit then returns false and must
    // leave the output variable as it was.
    EXPECT_FALSE(anim_->edit(scene_.view, "objects", Variable("obj1"), untouched));
    EXPECT_TRUE(untouched.get(answer));
    EXPECT_EQ(answer, "kept");
}

}  // namespace
