/*
 * Drives ViewEntityMouseEvent, the mouse routing state of a view, against a real model, block and
 * view, and checks which signals come out and in which order. A test places boxes or frames in the
 * block and connects their signals to one recorder. Each step then hit-tests a point into an event
 * list and passes the list to the routing state, which sends the signals. The recorder turns every
 * slot call back into plain data that the tests compare. Time comes from a hand-driven tick
 * counter, so double clicks don't depend on the machine's speed.
 */
#include <QMatrix>
#include <QMouseEvent>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "entity_testsupport.h"
#include "kx/base/runmode.h"
#include "kx/model/blockref.h"
#include "kx/object/eventslot.h"
#include "kx/view/mouseevent.h"

using entitytest::Box;
using entitytest::Frame;
using kx::DbEntity;
using kx::DbObject;
using kx::EntityMouseEvent;
using kx::Variable;
using kx::ViewEntityMouseEvent;

namespace {

// recorderText() builds one slot from each entry, and classText() has to declare the same names,
// or connectAll() has nothing to join. The names hold no underscore, because onCommand() takes the
// text after the last one as the signal.
const char* const kSignals[] = {"mousepress", "mouserelease", "mousemove", "mousewheel",
                                "click",      "dbclick",      "enter",     "leave"};

// One signal as a slot received it.
struct Fired {
    // The sender's id, or empty if the first argument gave no object.
    std::string id;
    std::string signal;
    // The position in the entity's own coordinates. It stays (0, 0) for "leave", where onCommand()
    // doesn't read it.
    QPointF pos;
    // The position in the view's terms. It differs from pos once the entity has a base: (5, 5)
    // here is (-95, 5) in a frame based at (100, 0).
    QPointF viewPos;
    // The -1 here and in delta means that the signal brought no such argument, which keeps it
    // apart from a real 0.
    long long key = -1;
    long long delta = -1;
};

// The object whose slots the entities' mouse signals are connected to; it records every call.
class Recorder : public DbObject {
public:
    explicit Recorder(kx::ClassDefine* classDefine) : DbObject(classDefine, nullptr) {}

    std::vector<Fired> fired;
    // Runs after a signal was recorded.
    std::function<void(const Fired&)> then;

    // Joins each record as "id:signal", so one comparison covers sender, signal and order
    // together.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Fired& f : fired) out.push_back(f.id + ":" + f.signal);
        return out;
    }

protected:
    kx::RESULT onCommand(const std::string& name, const std::vector<Variable*>& args) override {
        Fired f;
        // "_on_b_mousepress" gives "mousepress". Without an underscore rfind() returns npos, npos
        // + 1 wraps to 0 and the whole name is kept.
        f.signal = name.substr(name.rfind('_') + 1);
        kx::DbObjectReader sender;
        if (!args.empty() && args[0]->get(sender)) f.id = sender.id();
        const std::string& s = f.signal;
        if (args.size() > 1 && s != "leave") args[1]->get(f.pos);
        if (args.size() > 2) args[2]->get(f.viewPos);
        // The wheel signal puts its delta before the key, so the key moves from the fourth
        // argument to the fifth. Reading args[3] as the key for all signals would record the delta
        // instead.
        if (s == "mousewheel" && args.size() > 4) {
            args[3]->get(f.delta);
            args[4]->get(f.key);
        } else if (args.size() > 3) {
            args[3]->get(f.key);
        }
        fired.push_back(f);
        // The callback gets a reference into the vector. If it raises another signal, the nested
        // push_back may move the records, so it must be done with the reference before that.
        if (then) then(fired.back());
        return kx::RES_SUCCESS;
    }
};

// The clock in ticks, moved on by the tests themselves. It is 32 bits wide and unsigned, so it
// wraps to 0 as the wrapping test needs.
uint32_t g_ticks = 0;
uint32_t testTicks() {
    return g_ticks;
}

std::string classText() {
    return R"d(r{ interface{ properties{
        id{ type="string"; access=15 }
        rect{ type="rect"; access=15 }
    }
    signals{ click{} dbclick{} mousepress{} mouserelease{} mousemove{} enter{} leave{}
             mousewheel{} } } })d";
}

// All slots name "b" as their sender, whatever entity is connected later. Which entity really sent
// a signal is therefore read from the first argument and not from the slot's name.
std::string recorderText() {
    std::string slotText;
    for (const char* signal : kSignals)
        slotText +=
            std::string(signal) + "{ code=\"x\"; sender=\"b\"; signal=\"" + signal + "\" }\n";
    return "r{ script{ signalslots{\n" + slotText + "} } }";
}

// Each frame gets the same 10 by 10 rectangle at its own origin, so a test places it with
// setBase() and not through the rectangle.
DbObject* makeFrame(kx::ClassDefine* classDefine, kx::IObjectContainer* container) {
    return new Frame(QRectF(0, 0, 10, 10), classDefine, container);
}

// A running drawing on a real model and view, its routing state and the slots' recorder.
class MouseRouting : public ::testing::Test {
protected:
    // recorder_ is built from recorderClass_, which works because members are initialised in the
    // order of their declaration below. Keep the class definitions ahead of the scene and the
    // recorder: they are then also destroyed after the objects made from them.
    MouseRouting()
        : boxClass_(classdeftest::makeClass("rt.box", "", classText(), entitytest::makeBox)),
          frameClass_(classdeftest::makeClass("rt.frame", "", classText(), makeFrame)),
          recorderClass_(classdeftest::makeClass("rt.recorder", "", recorderText())),
          recorder_(recorderClass_.get()) {
        entitytest::ensureGuiApplication();
        kx::setRunMode(true);
        block_ = new kx::BlockRef();
        scene_.model.attach(*block_);
        g_ticks = 100000;
        ViewEntityMouseEvent::setTickSource(&testTicks);
    }
    ~MouseRouting() override {
        // The tick source and the run mode are set outside this object, so they have to be put
        // back here or later tests in the same process would run with them.
        routing_.clear();
        ViewEntityMouseEvent::setTickSource(nullptr);
        kx::setRunMode(false);
    }

    void connectAll(DbEntity* entity, std::initializer_list<const char*> signalNames) {
        for (const char* signal : signalNames)
            EXPECT_TRUE(entity->connect(signal, &recorder_, std::string("_on_b_") + signal))
                << signal;
    }

    Box* box(const std::string& id, const QRectF& rect,
             std::initializer_list<const char*> signalNames) {
        // The rectangle and id are set before the box joins the block, so it is complete by the
        // time the model can see it. Later boxes lie above earlier ones where they overlap.
        auto* made = static_cast<Box*>(kx::createObject("rt.box", nullptr));
        made->rect = rect;
        made->setId(id);
        EXPECT_TRUE(block_->append(made, false));
        connectAll(made, signalNames);
        return made;
    }

    // The hit test the view makes for a kind, then the routing step.
    DbEntity* hit(const QPointF& at, unsigned kind) {
        // The list is refilled for each step, so entries of an earlier hit can't reach the routing
        // with a new position.
        events_.clear();
        return block_->hintTestForEvent(scene_.view, at, 0.5, events_, 0, kind);
    }
    bool press(const QPointF& at, long long key = 1) {
        DbEntity* entity = hit(at, EntityMouseEvent::Press);
        return routing_.onMousePress(&scene_.view, entity, at, events_, key);
    }
    bool move(const QPointF& at, long long key = 0) {
        // While a grab is on, no hit test is made: the routing gets a null entity and an empty
        // list and has to find the target from the grab. The list is cleared up front because
        // hit(), which would otherwise do it, is skipped then. release() and wheel() follow the
        // same pattern.
        DbEntity* entity = nullptr;
        events_.clear();
        if (!routing_.grabMouseEntity().isValid()) entity = hit(at, EntityMouseEvent::Move);
        return routing_.onMouseMove(&scene_.view, entity, at, events_, key);
    }
    // Takes no key, since the routing reports the one it kept from the press.
    bool release(const QPointF& at) {
        DbEntity* entity = nullptr;
        events_.clear();
        if (!routing_.grabMouseEntity().isValid()) entity = hit(at, EntityMouseEvent::Release);
        return routing_.onMouseRelease(&scene_.view, entity, at, events_);
    }
    bool wheel(const QPointF& at, long long key, int delta) {
        DbEntity* entity = nullptr;
        events_.clear();
        if (!routing_.grabMouseEntity().isValid()) entity = hit(at, EntityMouseEvent::Wheel);
        return routing_.onMouseWheel(&scene_.view, entity, at, events_, key, delta);
    }
    void clickAt(const QPointF& at) {
        press(at);
        release(at);
    }

    // The order of these members matters: destruction runs from the bottom up, so the routing
    // state and the recorder go before the scene, and the class definitions go last.
    std::unique_ptr<kx::ClassDefine> boxClass_;
    std::unique_ptr<kx::ClassDefine> frameClass_;
    std::unique_ptr<kx::ClassDefine> recorderClass_;
    entitytest::Scene scene_;
    // Attached to the scene's model in the constructor. The fixture never deletes it itself.
    kx::BlockRef* block_ = nullptr;
    Recorder recorder_;
    ViewEntityMouseEvent routing_;
    std::vector<EntityMouseEvent> events_;
};

using Names = std::vector<std::string>;

TEST_F(MouseRouting, PressAndReleaseOnOneEntityClickAfterTheStepCompletes) {
    box("a", QRectF(0, 0, 10, 10), {"mousepress", "mouserelease", "click"});
    EXPECT_TRUE(press(QPointF(2, 3), 2));
    EXPECT_TRUE(release(QPointF(4, 5)));
    EXPECT_EQ(recorder_.names(), (Names{"a:mousepress", "a:mouserelease", "a:click"}));
    const std::vector<Fired>& f = recorder_.fired;
    EXPECT_EQ(f[0].pos, QPointF(2, 3));
    EXPECT_EQ(f[0].key, 2);
    // A release carries the key of the press and moves the event's position.
    EXPECT_EQ(f[1].pos, QPointF(4, 5));
    EXPECT_EQ(f[1].key, 2);
    EXPECT_EQ(f[2].pos, QPointF(4, 5));
    EXPECT_EQ(f[2].viewPos, QPointF(4, 5));
    EXPECT_EQ(f[2].key, 2);
    // The queue is empty by the time the step returns, so the click was sent within the release
    // and isn't left for a later event.
    EXPECT_EQ(kx::pendingEntitySignalCount(), 0u);
}

TEST_F(MouseRouting, NothingHitSendsNothing) {
    box("a", QRectF(0, 0, 10, 10), {"mousepress", "mouserelease", "click"});
    EXPECT_FALSE(press(QPointF(50, 50)));
    EXPECT_FALSE(release(QPointF(50, 50)));
    // Pressed outside, released on the entity: no click.
    EXPECT_FALSE(press(QPointF(50, 50)));
    // The box has a mouserelease slot too, yet nothing is recorded: a release without a press on
    // the same entity sends neither signal.
    release(QPointF(5, 5));
    EXPECT_EQ(recorder_.names(), Names{});
}

// The limit is exclusive: 499 ticks make a double click and 500 don't. Only the click just before
// counts, so in a, b, a the last click finds b and stays single, although the two clicks on a are
// 700 ticks apart anyway.
TEST_F(MouseRouting, DoubleClickNeedsThePreviousClickOnTheSameEntityInTime) {
    box("a", QRectF(0, 0, 10, 10), {"click", "dbclick"});
    box("b", QRectF(20, 0, 10, 10), {"click", "dbclick"});
    const QPointF a(5, 5), b(25, 5);
    struct Case {
        const char* name;
        std::vector<std::pair<QPointF, uint32_t>> clicks;  // where, and ticks after the last
        int dbclicksOnA;
    };
    const Case cases[] = {
        {"499 ms apart", {{a, 0}, {a, 499}}, 1},
        {"500 ms apart", {{a, 0}, {a, 500}}, 0},
        {"third quick click", {{a, 0}, {a, 100}, {a, 100}}, 2},
        {"another entity in between", {{a, 0}, {b, 600}, {a, 100}}, 0},
        {"quick click on another entity", {{a, 0}, {b, 100}}, 0},
    };
    for (const Case& c : cases) {
        recorder_.fired.clear();
        // Clearing the state and jumping 10000 ticks keeps the first click of a case from pairing
        // with the last click of the case before.
        routing_.clear();
        g_ticks += 10000;
        for (const auto& click : c.clicks) {
            g_ticks += click.second;
            clickAt(click.first);
        }
        int clicks = 0, dbclicks = 0, dbclicksOnB = 0;
        for (const Fired& f : recorder_.fired) {
            if (f.signal == "click") ++clicks;
            // The conditional picks one of the two counters itself, not a copy, so the increment
            // lands in the right one.
            if (f.signal == "dbclick") ++(f.id == "a" ? dbclicks : dbclicksOnB);
        }
        EXPECT_EQ(clicks, static_cast<int>(c.clicks.size())) << c.name;
        EXPECT_EQ(dbclicks, c.dbclicksOnA) << c.name;
        EXPECT_EQ(dbclicksOnB, 0) << c.name;
    }
    // A double click follows its click.
    recorder_.fired.clear();
    // The state isn't cleared here. The last case ended with a click on b, so this click on a
    // stays single and only the next one doubles.
    clickAt(a);
    g_ticks += 10;
    clickAt(a);
    EXPECT_EQ(recorder_.names(), (Names{"a:click", "a:click", "a:dbclick"}));
}

TEST_F(MouseRouting, ClickTimingSurvivesTheTickCounterWrapping) {
    box("a", QRectF(0, 0, 10, 10), {"dbclick"});
    g_ticks = 0xFFFFFF00u;
    clickAt(QPointF(5, 5));
    // 0xFFFFFF00 + 0x1F0 wraps to 0xF0. The unsigned difference is still 0x1F0, or 496, which is
    // below 500; comparing the two values directly would put the second click before the first.
    g_ticks += 0x1F0;  // 496 ms later, past the wrap
    clickAt(QPointF(5, 5));
    EXPECT_EQ(recorder_.names(), Names{"a:dbclick"});
}

TEST_F(MouseRouting, MovesEnterMoveAndLeave) {
    box("a", QRectF(0, 0, 10, 10), {"enter", "mousemove", "leave"});
    box("b", QRectF(20, 0, 10, 10), {"enter", "mousemove", "leave"});
    // The first move onto an entity sends only enter, and mousemove starts with the second one.
    // Going from a to b sends leave to a before enter to b, again without a mousemove for that
    // step.
    move(QPointF(5, 5));
    move(QPointF(6, 5), 1);
    move(QPointF(25, 5), 4);
    move(QPointF(26, 6), 4);
    move(QPointF(50, 50));
    EXPECT_EQ(recorder_.names(),
              (Names{"a:enter", "a:mousemove", "a:leave", "b:enter", "b:mousemove", "b:leave"}));
    const std::vector<Fired>& f = recorder_.fired;
    EXPECT_EQ(f[1].pos, QPointF(6, 5));
    EXPECT_EQ(f[1].key, 1);
    EXPECT_EQ(f[4].pos, QPointF(26, 6));
    EXPECT_EQ(f[4].key, 4) << "the held buttons";
}

TEST_F(MouseRouting, WheelGivesThePreviousEntityOneLastTurn) {
    box("a", QRectF(0, 0, 10, 10), {"mousewheel"});
    box("b", QRectF(20, 0, 10, 10), {"mousewheel"});
    EXPECT_TRUE(wheel(QPointF(5, 5), 0x02000000, 120));
    EXPECT_TRUE(wheel(QPointF(6, 5), 0, -120));
    // Three turns give four signals. This one moves on to b, so a gets the delta of 240 first and
    // then b gets it as well.
    EXPECT_TRUE(wheel(QPointF(25, 5), 0, 240));
    EXPECT_EQ(recorder_.names(),
              (Names{"a:mousewheel", "a:mousewheel", "a:mousewheel", "b:mousewheel"}));
    const std::vector<Fired>& f = recorder_.fired;
    EXPECT_EQ(f[0].delta, 120);
    EXPECT_EQ(f[0].key, 0x02000000);
    EXPECT_EQ(f[1].delta, -120);
    EXPECT_EQ(f[1].pos, QPointF(6, 5));
    // The old entry keeps its own position for its last turn.
    EXPECT_EQ(f[2].pos, QPointF(5, 5));
    EXPECT_EQ(f[2].delta, 240);
    EXPECT_EQ(f[3].pos, QPointF(25, 5));
}

TEST_F(MouseRouting, MemberBeforeItsSetAndBothTakeTheClick) {
    auto* set = static_cast<kx::DbSet*>(kx::createObject("set", nullptr));
    set->setId("s");
    ASSERT_TRUE(block_->append(set, false));
    auto* member = static_cast<Box*>(kx::createObject("rt.box", nullptr));
    member->rect = QRectF(0, 0, 10, 10);
    member->setId("m");
    ASSERT_TRUE(set->append(member, false));
    connectAll(member, {"mousepress", "click"});
    // The hit is made by hand rather than through press(), so the list can be looked at before it
    // is routed. It runs from the inside out: the member at level 2, then the set at level 1. The
    // set has no slots connected, so only the member shows up in the records.
    DbEntity* hitEntity = hit(QPointF(5, 5), EntityMouseEvent::Press);
    ASSERT_EQ(events_.size(), 2u);
    EXPECT_EQ(events_[0].level(), 2);
    EXPECT_EQ(events_[1].level(), 1);
    routing_.onMousePress(&scene_.view, hitEntity, QPointF(5, 5), events_, 1);
    release(QPointF(5, 5));
    EXPECT_EQ(recorder_.names(), (Names{"m:mousepress", "m:click"}));
}

TEST_F(MouseRouting, GrabTakesMovesWithButtonsAndEndsAfterTheRelease) {
    auto* grabbed = static_cast<Frame*>(kx::createObject("rt.frame", nullptr));
    grabbed->setId("g");
    grabbed->setBase(QPointF(100, 0));
    ASSERT_TRUE(block_->append(grabbed, false));
    connectAll(grabbed, {"mousepress", "mousemove", "mouserelease", "click", "leave", "enter"});
    box("o", QRectF(0, 0, 10, 10), {"enter", "leave"});

    press(QPointF(105, 5));
    // The grab follows the press, so the routing already holds the pressed entity and its key for
    // the release to come.
    routing_.onGrabMouse(&scene_.view, grabbed);
    EXPECT_TRUE(routing_.grabMouseEntity().is(grabbed));
    // Buttons held: the grab entity takes the move, in its own coordinates, far outside it.
    move(QPointF(5, 5), 1);
    // No button: nothing is routed to it; what was entered is left.
    move(QPointF(5, 6), 0);
    // With a button held again, g is entered a second time. No mousemove appears in the records
    // because each held move here is the first since the press or since a leave.
    move(QPointF(300, 7), 1);
    // The release at x = 300 lies far outside the frame, but g still gets it, at 300 - 100 = 200,
    // and the click after it. The step returns false even though signals were sent.
    EXPECT_FALSE(release(QPointF(300, 7)));
    EXPECT_FALSE(routing_.grabMouseEntity().isValid());

    EXPECT_EQ(recorder_.names(), (Names{"g:mousepress", "g:enter", "g:leave", "g:enter",
                                        "g:mouserelease", "g:click"}));
    const std::vector<Fired>& f = recorder_.fired;
    EXPECT_EQ(f[1].pos, QPointF(-95, 5)) << "mapped through the frame";
    EXPECT_EQ(f[1].viewPos, QPointF(5, 5));
    EXPECT_EQ(f[4].pos, QPointF(200, 7));
    EXPECT_EQ(f[4].key, 1);

    // The grab ended: moves are hit-tested again.
    recorder_.fired.clear();
    // g was still entered when the grab ended, so the first ordinary move makes it leave before o
    // is entered.
    move(QPointF(5, 5));
    EXPECT_EQ(recorder_.names(), (Names{"g:leave", "o:enter"}));
}

TEST_F(MouseRouting, SignalsRaisedWhileSendingAreSentInTheirOwnRound) {
    box("a", QRectF(0, 0, 10, 10), {"mousepress"});
    box("n", QRectF(0, 0, 10, 10), {"mouserelease", "click"});
    box("b", QRectF(20, 0, 10, 10), {"enter"});
    ViewEntityMouseEvent nested;
    int depth = 0;
    recorder_.then = [&](const Fired& f) {
        // The depth guard keeps a nested release from starting another nested step.
        if (f.signal != "mouserelease" || depth > 0) return;
        // A slot that runs a nested event loop delivering mouse input to the view.
        ++depth;
        // The nested step needs its own list and its own routing state, since the outer release is
        // still working with events_ and routing_.
        std::vector<EntityMouseEvent> events;
        DbEntity* entity =
            block_->hintTestForEvent(scene_.view, QPointF(25, 5), 0.5, events, 0, 1024);
        nested.onMouseMove(&scene_.view, entity, QPointF(25, 5), events, 0);
        --depth;
    };
    clickAt(QPointF(5, 5));
    // The topmost entity ("n") takes press and release; the nested step's signal is sent inside
    // the slot, and the rest of the outer round follows.
    EXPECT_EQ(recorder_.names(), (Names{"n:mouserelease", "b:enter", "n:click"}));
    EXPECT_EQ(kx::pendingEntitySignalCount(), 0u);
    nested.clear();
}

TEST_F(MouseRouting, DeletedEntityLeavesItsStacksQuietly) {
    Box* a = box("a", QRectF(0, 0, 10, 10),
                 {"mousepress", "mouserelease", "click", "enter", "leave", "mousewheel"});
    move(QPointF(5, 5));
    press(QPointF(5, 5));
    // Erased while it is pressed and entered at once. The later steps must skip its entries, so
    // neither the release, the click nor the leave is sent.
    a->erase();
    EXPECT_FALSE(release(QPointF(5, 5)));
    EXPECT_FALSE(move(QPointF(6, 5)));
    EXPECT_FALSE(wheel(QPointF(6, 5), 0, 120));
    EXPECT_EQ(recorder_.names(), (Names{"a:enter", "a:mousepress"}));
}

TEST_F(MouseRouting, AnEntityMayEraseItselfInItsOwnSlot) {
    Box* a = box("a", QRectF(0, 0, 10, 10), {"mousepress", "mouserelease", "click"});
    // A second handler after the slot, so the sender's state is still read after it.
    struct Taking : kx::ISignalEventHandler {
        bool onSignalEvent(const std::string&, const std::vector<Variable*>&) override {
            return true;
        }
    } taking;
    a->ensureEventSlot().setSignalEventSlot(&taking);
    // Follows the box without relying on the raw pointer, which must not be used once the slot has
    // erased the box.
    kx::DbObjectReader watched(a);
    recorder_.then = [a](const Fired& f) {
        if (f.signal == "mousepress") a->erase();
    };
    EXPECT_TRUE(press(QPointF(5, 5)));
    EXPECT_FALSE(watched.isValid());
    EXPECT_FALSE(release(QPointF(5, 5)));
    EXPECT_EQ(recorder_.names(), (Names{"a:mousepress"}));
}

TEST_F(MouseRouting, ASlotMayCloseTheViewDuringAGrab) {
    auto* grabbed = static_cast<Frame*>(kx::createObject("rt.frame", nullptr));
    grabbed->setId("g");
    ASSERT_TRUE(block_->append(grabbed, false));
    connectAll(grabbed, {"mousepress", "mousemove", "enter", "mouserelease", "mousewheel"});
    const std::function<void(ViewEntityMouseEvent&)> steps[] = {
        [this](ViewEntityMouseEvent& r) {
            // During a grab the entity is null and the list empty, just as move(), release() and
            // wheel() pass them.
            r.onMouseMove(&scene_.view, nullptr, {5, 5}, events_, 1);
        },
        [this](ViewEntityMouseEvent& r) {
            r.onMouseRelease(&scene_.view, nullptr, {5, 5}, events_);
        },
        [this](ViewEntityMouseEvent& r) {
            r.onMouseWheel(&scene_.view, nullptr, {5, 5}, events_, 1, 120);
        },
    };
    for (const auto& step : steps) {
        // The routing state stands for the view that owns it.
        auto owned = std::make_unique<ViewEntityMouseEvent>();
        // The press below sends a signal too. The callback of the last round refers to that
        // round's owned, which is gone by now, so it has to be removed first.
        recorder_.then = nullptr;
        DbEntity* pressed = hit(QPointF(5, 5), EntityMouseEvent::Press);
        owned->onMousePress(&scene_.view, pressed, QPointF(5, 5), events_, 1);
        owned->onGrabMouse(&scene_.view, grabbed);
        // Drops the mousepress of the setup, so the count below covers only the step itself.
        recorder_.fired.clear();
        // Destroys the routing state while one of its own methods is still running. After the slot
        // returns, the step must not touch its members or send more signals, hence the single
        // record.
        recorder_.then = [&owned](const Fired&) { owned.reset(); };
        events_.clear();
        step(*owned);
        EXPECT_EQ(owned, nullptr);
        EXPECT_EQ(recorder_.fired.size(), 1u);
    }
    recorder_.then = nullptr;
}

TEST_F(MouseRouting, AFailingSendIsSkippedAndAGoneViewGetsNothing) {
    Box* a = box("a", QRectF(0, 0, 10, 10), {"mousepress"});
    struct Throwing : kx::ISignalEventHandler {
        bool onSignalEvent(const std::string&, const std::vector<Variable*>&) override {
            throw std::runtime_error("slot failed");
        }
    } throwing;
    a->ensureEventSlot().setSignalEventSlot(&throwing);
    press(QPointF(5, 5));
    // The second press shows that the exception neither left the first one nor blocked the next
    // send. Both are recorded because the recorder's slot runs before the throwing handler.
    press(QPointF(5, 5));
    EXPECT_EQ(recorder_.names(), (Names{"a:mousepress", "a:mousepress"}));
    // The handler is a local of this test, while the box lives on in the scene, so it is taken off
    // before it goes out of scope.
    a->ensureEventSlot().setSignalEventSlot(nullptr);

    // Signals queued for a view that no longer exists are dropped.
    auto gone = std::make_unique<kx::View>(scene_.model, nullptr);
    // Kept only as a stale address to hand to the routing; the test never reads through it.
    kx::View* stale = gone.get();
    gone.reset();
    recorder_.fired.clear();
    ViewEntityMouseEvent other;
    hit(QPointF(5, 5), EntityMouseEvent::Press);
    // The step still returns true, since that tells of the routing and not of the delivery.
    EXPECT_TRUE(other.onMousePress(stale, a, QPointF(5, 5), events_, 1));
    EXPECT_TRUE(recorder_.fired.empty());
    EXPECT_EQ(kx::pendingEntitySignalCount(), 0u);
}

TEST_F(MouseRouting, TheViewRoutesItsRunModeMouseEventsAndGrabs) {
    Box* a = box("a", QRectF(0, 0, 10, 10), {"mousepress", "mouserelease", "click", "enter"});
    kx::View& view = scene_.view;
    // The view's handlers take screen positions, so the world points are converted first; the
    // recorded positions are back in world terms.
    const QPointF inside = view.worldToScreen(QPointF(5, 5));
    const QPointF outside = view.worldToScreen(QPointF(300, 300));
    QMouseEvent down(QEvent::MouseButtonPress, inside, Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    // The held buttons are empty on a release, so the key of 1 on the click below can only come
    // from the press.
    QMouseEvent up(QEvent::MouseButtonRelease, inside, Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    EXPECT_TRUE(view.onMousePressEvent(&down));
    EXPECT_TRUE(view.onMouseReleaseEvent(&up));
    EXPECT_EQ(recorder_.names(), (Names{"a:mousepress", "a:mouserelease", "a:click"}));
    EXPECT_EQ(recorder_.fired[2].key, 1) << "the left button of the press";

    // The entity grabs the mouse through its model; a drag far outside still reaches it.
    recorder_.fired.clear();
    view.onMousePressEvent(&down);
    EXPECT_TRUE(a->grabMouse());
    EXPECT_TRUE(scene_.model.isGrabMouse(a));
    // A move names no button of its own; the held left button is what makes it a drag that goes to
    // the grab.
    QMouseEvent drag(QEvent::MouseMove, outside, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    view.onMouseMoveEvent(&drag);
    QMouseEvent upOutside(QEvent::MouseButtonRelease, outside, Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
    EXPECT_FALSE(view.onMouseReleaseEvent(&upOutside));
    EXPECT_FALSE(scene_.model.isGrabMouse(a));
    EXPECT_EQ(recorder_.names(), (Names{"a:mousepress", "a:enter", "a:mouserelease", "a:click"}));
    EXPECT_EQ(recorder_.fired[2].pos, QPointF(300, 300));
}

TEST(EntityMouseEventRecord, DefaultsAndHoverStatus) {
    const EntityMouseEvent none;
    EXPECT_FALSE(none.entity().isValid());
    EXPECT_EQ(none.eventType(), 0);
    EXPECT_EQ(none.level(), -1);
    EXPECT_EQ(none.key(), 0);
    EXPECT_FALSE(none.isDbClick());

    EntityMouseEvent event(nullptr, QPointF(1, 2), EntityMouseEvent::Wheel, 3, 120);
    EXPECT_EQ(event.delta(), 120);
    event.setStatus(EntityMouseEvent::StatusMoved, true);
    // A mask of several bits matches if one of them is set: only Moved is on here, yet Moved
    // together with Entered gives true.
    EXPECT_TRUE(event.status(EntityMouseEvent::StatusMoved | EntityMouseEvent::StatusEntered));
    EXPECT_FALSE(event.status(EntityMouseEvent::StatusEntered));
    event.setStatus(EntityMouseEvent::StatusMoved, false);
    EXPECT_EQ(event.statusWord(), 0);
}

}  // namespace
