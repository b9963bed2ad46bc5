/*
 * Drives the runtime data behind a component through real widgets: keyword lookup, parent links,
 * release with its cascade and observers, mask bits and handles. The fixture tests mostly build a
 * small tree with `make`, change it through the components' own methods and read it back with
 * `childAt` and `childCount`. Widgets report into the fixture's `trace`, so the count of destroyed
 * objects at the end shows a leak as too few and a double release as too many. Releasing a parent
 * takes its children along, so a test releases the roots and whatever it has detached. Tests that
 * replace process-wide services hold a guard that puts them back.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "component_testkit.h"
#include "kiv/component/component.h"
#include "kiv/component/componentweakref.h"
#include "kiv/component/componentwrapper.h"
#include "kiv/component/eventid.h"
#include "kiv/component/exception.h"

using kiv::ComponentRuntimeData;
using kiv::IComponent;
using kivtest::Widget;

namespace {

// A widget class of its own, created by hand under an optional parent.
class ComponentRuntimeDataTest : public ::testing::Test {
protected:
    // The result is a raw pointer: a widget given a parent goes with that parent, and one without
    // has to be released by the test.
    Widget* make(const std::string& keyword = "", IComponent* parent = nullptr) {
        auto* w = new Widget(&trace);
        w->runtimeData().create(classes.widget, w, nullptr, false);
        // The keyword is set while the widget has no parent, so no sibling can refuse it here; a
        // clash only shows in the `setParent` call below.
        EXPECT_TRUE(w->setKeyword(keyword));
        if (parent) {
            EXPECT_EQ(w->setParent(parent), kiv::RESULT_OK);
        }
        return w;
    }

    // Members are destroyed in reverse order, so `trace` goes before `classes`. A widget writes to
    // its trace when it dies, so it must be released before the test body ends.
    kivtest::WidgetClasses classes;
    Widget::Trace trace;
};

// Records what it was told, and whether the component was still whole at that time.
class Observer : public kiv::ComponentWrapper {
public:
    void onComponentRelease(IComponent* c) override {
        told.push_back(c);
        // The widget's destructor clears `alive` first, so true means that destruction had not
        // begun when the observer was told.
        wholeWhenTold = static_cast<Widget*>(c)->alive;
    }
    std::vector<IComponent*> told;
    bool wholeWhenTold = false;
};

}  // namespace

// Trailing digits are cut from the wish and counting restarts at 1. "Button12" gives the stem
// "Button"; 1 and 2 are taken, so "Button3" comes out. "Label7" becomes "Label1" although "Label7"
// itself is free. A wish of digits alone, or an empty one, has no stem and is refused.
TEST_F(ComponentRuntimeDataTest, RecommendsTheFirstFreeKeywordFromTheStem) {
    Widget* parent = make("form");
    make("Button1", parent);
    make("Button2", parent);
    const struct {
        const char* wanted;
        bool ok;
        const char* expected;
    } cases[] = {{"Button12", true, "Button3"},
                 {"Button", true, "Button3"},
                 {"Label7", true, "Label1"},
                 {"123", false, ""},
                 {"", false, ""}};
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(parent->runtimeData().recommendNewKeyword(c.wanted, out), c.ok) << c.wanted;
        // What `out` holds after a refusal is left open; callers have to go by the return value.
        if (c.ok) {
            EXPECT_EQ(out, c.expected) << c.wanted;
        }
    }
    parent->release();
    EXPECT_EQ(trace.destroyed, 3);
}

TEST_F(ComponentRuntimeDataTest, SetParentKeepsBothSidesInStep) {
    Widget* a = make("a");
    Widget* b = make("b");
    Widget* child = make("x", a);
    EXPECT_EQ(a->childAt("x"), child);
    // `make` attaches the child once, which is the first change counted; moving to `b` and then to
    // no parent brings the count to 3.
    EXPECT_EQ(trace.parentChanges, 1);

    // RESULT_NONE here means that nothing had to change, and the parent callback stays silent: a
    // call counted here would make the final number 4.
    EXPECT_EQ(child->setParent(a), kiv::RESULT_NONE);  // already there
    EXPECT_EQ(child->setParent(b), kiv::RESULT_OK);
    EXPECT_EQ(a->childAt("x"), nullptr);
    EXPECT_EQ(a->runtimeData().childCount(), 0);
    EXPECT_EQ(b->childAt("x"), child);

    EXPECT_EQ(child->setParent(nullptr), kiv::RESULT_OK);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(b->runtimeData().childCount(), 0);
    EXPECT_EQ(trace.parentChanges, 3);

    // The child was detached above, so neither parent owns it any more and it needs a release of
    // its own.
    a->release();
    b->release();
    child->release();
    EXPECT_EQ(trace.destroyed, 3);
}

TEST_F(ComponentRuntimeDataTest, KeywordClashUnderTheNewParentThrowsAndKeepsTheOldParent) {
    Widget* a = make("a");
    Widget* b = make("b");
    make("x", b);
    Widget* child = make("x", a);
    try {
        child->setParent(b);
        // FAIL returns from the test rather than throwing, so the handler below cannot swallow it.
        FAIL() << "no exception";
    } catch (const kiv::Exception& e) {
        EXPECT_EQ(e.type(), 4);
        EXPECT_NE(e.text().find(L"Incorrect component keyword!"), std::wstring::npos);
        // The `type` in the message is the interface name the class was registered with, not its
        // class name.
        EXPECT_NE(e.text().find(L"type=kiv.test.IWidget\n  ComponentKeyword=x"),
                  std::wstring::npos);
    }
    EXPECT_EQ(child->parent(), a);
    EXPECT_EQ(a->childAt("x"), child);
    a->release();
    b->release();
    // Four are a, b and the two children named "x". The refused child is still owned by `a`, so it
    // goes in that release.
    EXPECT_EQ(trace.destroyed, 4);
}

TEST_F(ComponentRuntimeDataTest, RenamingToASiblingsKeywordIsRefused) {
    Widget* parent = make("p");
    Widget* first = make("first", parent);
    Widget* second = make("second", parent);
    EXPECT_FALSE(second->setKeyword("first"));
    EXPECT_EQ(second->keyword(), "second");
    EXPECT_EQ(parent->childAt("second"), second);
    EXPECT_EQ(parent->childAt("first"), first);

    EXPECT_TRUE(second->setKeyword("third"));
    EXPECT_EQ(parent->childAt("second"), nullptr);
    EXPECT_EQ(parent->childAt("third"), second);
    // An empty keyword takes the child out of the lookup but not away from its parent, hence the
    // count of 2 just below.
    EXPECT_TRUE(second->setKeyword(""));
    EXPECT_EQ(parent->childAt("third"), nullptr);
    EXPECT_EQ(parent->runtimeData().childCount(), 2);
    parent->release();
    EXPECT_EQ(trace.destroyed, 3);
}

// The new keyword sorts just before, just after or far from the old one (whose entry may be
// where the new one goes), or the child had none.
TEST_F(ComponentRuntimeDataTest, RenamingFilesTheChildUnderItsNewKeywordOnly) {
    // The siblings "k" and "o" enclose "m". Renaming to "l" or "n" keeps the child between them,
    // while "a" and "z" carry it past one of them. The two cases that start from an empty keyword
    // have no old entry to remove.
    const struct {
        const char* from;
        const char* to;
    } cases[] = {{"m", "l"}, {"m", "n"}, {"m", "a"}, {"m", "z"}, {"", "m"}, {"", "a"}};
    for (const auto& c : cases) {
        Widget* parent = make("p");
        Widget* before = make("k", parent);
        Widget* child = make(c.from, parent);
        Widget* after = make("o", parent);
        EXPECT_TRUE(child->setKeyword(c.to)) << c.from << " -> " << c.to;
        EXPECT_EQ(parent->childAt(c.to), child) << c.from << " -> " << c.to;
        if (*c.from != '\0') {
            EXPECT_EQ(parent->childAt(c.from), nullptr) << c.from;
        }
        EXPECT_EQ(parent->childAt("k"), before);
        EXPECT_EQ(parent->childAt("o"), after);
        // The new keyword must also count as taken: a sibling asking for it is refused and stays
        // filed as "k".
        EXPECT_FALSE(before->setKeyword(c.to)) << c.to;
        EXPECT_EQ(parent->runtimeData().childCount(), 3);
        parent->release();
    }
    // The trace is shared by all six rounds, each with one parent and three children, so the total
    // is 24.
    EXPECT_EQ(trace.destroyed, 4 * 6);
}

// Many named children, half of them released and others named after them: each keyword
// answers its own child, a released one none.
TEST_F(ComponentRuntimeDataTest, NamedChildrenFiledAndDroppedInBulkAnswerByKeyword) {
    constexpr int kChildren = 200;
    Widget* parent = make("p");
    std::vector<Widget*> children;
    for (int i = 0; i < kChildren; ++i) children.push_back(make("c" + std::to_string(i), parent));
    // The even entries of `children` dangle from here on. The checks below compare only the odd
    // ones and expect null for the others.
    for (int i = 0; i < kChildren; i += 2) children[i]->release();
    std::vector<Widget*> later;
    for (int i = 0; i < kChildren; ++i) later.push_back(make("d" + std::to_string(i), parent));
    for (int i = 0; i < kChildren; ++i) {
        const std::string c = "c" + std::to_string(i);
        EXPECT_EQ(parent->childAt(c), i % 2 == 0 ? nullptr : children[i]) << c;
        EXPECT_EQ(parent->childAt("d" + std::to_string(i)), later[i]) << i;
    }
    // "c0" was freed when its child was released in the bulk step, so another child may take it
    // now.
    EXPECT_TRUE(later[0]->setKeyword("c0"));
    EXPECT_EQ(parent->childAt("c0"), later[0]);
    EXPECT_EQ(parent->childAt("d0"), nullptr);
    // 100 of the first batch are left and all 200 of the second, 300 together.
    EXPECT_EQ(parent->runtimeData().childCount(), kChildren + kChildren / 2);
    parent->release();
    EXPECT_EQ(trace.destroyed, 1 + 2 * kChildren);
}

// Renames, releases and new children in a fixed random order, against a plain map of what
// each keyword should answer: every filed keyword answers its child after each step, and a
// keyword let go answers none (entries taken out of a run of neighbours leave the rest found).
TEST_F(ComponentRuntimeDataTest, NamedChildrenAnswerByKeywordThroughRenamesAndReleases) {
    Widget* parent = make("p");
    std::map<std::string, Widget*> filed;
    std::vector<std::string> gone;
    // The seed is fixed and the standard prescribes this generator's sequence, so a failure
    // repeats at the same step.
    std::mt19937 random(7);
    // Only 300 names serve 3000 steps, so names are soon taken, let go and taken again.
    const auto keyword = [&] { return "k" + std::to_string(random() % 300); };
    for (int step = 0; step < 3000; ++step) {
        const std::string name = keyword();
        auto held = filed.find(name);
        if (held == filed.end()) {
            filed[name] = make(name, parent);
        } else if (random() % 2 == 0) {
            held->second->release();
            gone.push_back(name);
            filed.erase(held);
        } else {
            const std::string to = keyword();
            Widget* child = held->second;
            // Worked out before the rename. When `to` equals `name` it is false, because the name
            // is filed under this very child; the rename must still succeed, and the map then
            // stays as it is.
            const bool free = filed.count(to) == 0;
            EXPECT_EQ(child->setKeyword(to), free || to == name) << name << " -> " << to;
            if (free) {
                filed.erase(held);
                filed[to] = child;
                gone.push_back(name);
            }
        }
        // The full comparison runs at steps 0, 100, 200 and so on, to keep the test short; the
        // loop after this one checks the filed keywords once more at the end.
        if (step % 100 != 0) continue;
        for (const auto& [k, child] : filed) ASSERT_EQ(parent->childAt(k), child) << k;
        for (const std::string& k : gone) {
            // A name let go earlier may have been given to a newer child since, so only names not
            // filed at this moment must answer null.
            if (filed.count(k) == 0) {
                ASSERT_EQ(parent->childAt(k), nullptr) << k;
            }
        }
    }
    for (const auto& [k, child] : filed) EXPECT_EQ(parent->childAt(k), child) << k;
    EXPECT_EQ(parent->runtimeData().childCount(), static_cast<int>(filed.size()));
    parent->release();
}

TEST_F(ComponentRuntimeDataTest, ReleasingAParentReleasesEveryDescendantOnce) {
    Widget* root = make("root");
    Widget* mid = make("mid", root);
    make("leaf1", mid);
    make("leaf2", mid);
    make("", root);  // unnamed children are released too
    Widget* gone = make("gone", root);
    EXPECT_TRUE(root->removeChild("gone"));  // releases it
    EXPECT_EQ(trace.destroyed, 1);
    EXPECT_FALSE(root->removeChild("gone"));
    (void)gone;
    root->release();
    // The sixth is the child removed above; the root's release accounts for the other five, leaves
    // and unnamed child included.
    EXPECT_EQ(trace.destroyed, 6);
}

// A child whose release takes a sibling with it: the parent must not touch the freed sibling.
TEST_F(ComponentRuntimeDataTest, AChildReleasingASiblingDuringTheCascadeIsSafe) {
    struct Greedy : Widget {
        explicit Greedy(Widget::Trace* t) : Widget(t) {}
        // Runs in the middle of the root's cascade. The sibling leaves the parent's children while
        // the parent is still working through them.
        ~Greedy() override { sibling.release(); }
        kiv::Component sibling;
    };
    Widget* root = make("root");
    Widget* victim = make("victim", root);
    auto* greedy = new Greedy(&trace);
    greedy->runtimeData().create(classes.widget, greedy, nullptr, false);
    greedy->setParent(root);
    greedy->sibling = victim;
    make("other", root);
    root->release();
    // Root, victim, greedy and other, each counted once; a victim released a second time by the
    // cascade would be touched after it was freed.
    EXPECT_EQ(trace.destroyed, 4);
}

// A parent that lets its named children go in its own destructor, as a form's view does: none
// gone is found by its keyword, and one renamed meanwhile is filed under its new one.
TEST_F(ComponentRuntimeDataTest, ChildrenLetGoInTheirParentsDestructorAreFoundNoMore) {
    struct Seen {
        // Both flags start at the failing value, so a destructor that never ran its checks fails
        // the test too. They live outside the holder because they are read after it is gone.
        bool gone = true;
        bool renamed = false;
    };
    struct Holder : Widget {
        Holder(Widget::Trace* t, Seen* seen) : Widget(t), seen(seen) {}
        // This body runs before the base class destructors, so the runtime data inherited from the
        // base still answers lookups and renames here.
        ~Holder() override {
            // `kept` is not in `made`, so it is the one child left for the holder's own teardown.
            // The total is 300 made, `kept` and the holder: 302.
            for (auto it = made.rbegin(); it != made.rend(); ++it) (*it)->release();
            seen->gone = childAt("c0") != nullptr || childAt("c299") != nullptr;
            kept->setKeyword("renamed");
            seen->renamed = childAt("renamed") == kept;
        }
        Seen* seen;
        std::vector<IComponent*> made;
        IComponent* kept = nullptr;
    };
    Seen seen;
    auto* holder = new Holder(&trace, &seen);
    holder->runtimeData().create(classes.widget, holder, nullptr, false);
    for (int i = 0; i < 300; ++i) holder->made.push_back(make("c" + std::to_string(i), holder));
    holder->kept = make("kept", holder);
    holder->release();
    EXPECT_FALSE(seen.gone);
    EXPECT_TRUE(seen.renamed);
    // The renamed child went with its parent, once.
    EXPECT_EQ(trace.destroyed, 302);
}

TEST_F(ComponentRuntimeDataTest, SingletonsSurviveRelease) {
    // Made through the class rather than by hand, so the singleton flag given to its meta object
    // applies.
    auto* single = static_cast<Widget*>(classes.single->create(nullptr));
    single->release();
    EXPECT_TRUE(single->alive);
    EXPECT_EQ(single->setParent(nullptr), kiv::RESULT_NONE);
    delete single;  // only the runtime's end destroys a singleton
}

TEST_F(ComponentRuntimeDataTest, ObserversAreToldWhileTheComponentIsStillWhole) {
    Widget* w = make("w");
    Observer first;
    Observer second;
    first.connect(w);
    second.connect(w);
    second.connect(w);  // twice is once
    kiv::ComponentWeakRef* ref = w->runtimeData().weakRef();
    // The extra count keeps the reference object readable after the widget is gone; without it
    // `isValid` below could read freed memory.
    ref->incRef();
    w->release();
    ASSERT_EQ(first.told.size(), 1u);
    ASSERT_EQ(second.told.size(), 1u);
    // The widget is freed by now; its address is only compared, not followed.
    EXPECT_EQ(first.told[0], w);
    EXPECT_TRUE(first.wholeWhenTold);
    EXPECT_FALSE(ref->isValid());
    ref->decRef();
}

// An observer that destroys another observer of the same component during the release.
TEST_F(ComponentRuntimeDataTest, AnObserverDroppedDuringTheReleaseIsNotCalled) {
    struct Killer : kiv::ComponentWrapper {
        void onComponentRelease(IComponent* c) override {
            if (victim) {
                // Disconnecting has to come before the delete, since the component would otherwise
                // still list a freed observer.
                victim->disconnect(c);
                delete victim;
                victim = nullptr;
            }
        }
        Observer* victim = nullptr;
    };
    Widget* w = make("w");
    Killer a;
    Killer b;
    auto* observer = new Observer();
    a.victim = observer;
    b.victim = nullptr;
    a.connect(w);
    b.connect(w);
    // Connected last, so if observers are told in the order they connected, this one is still
    // waiting for its turn when `a` deletes it.
    observer->connect(w);
    w->release();  // ASan reports a call into the freed observer
    EXPECT_EQ(a.victim, nullptr);
}

TEST_F(ComponentRuntimeDataTest, ReleaseOnAnotherThreadTearsDownBeforeTheObjectGoes) {
    kivtest::ServicesGuard guard;
    // Static because the service lambdas below capture nothing; it is set to zero by hand so that
    // a repeated run in the same process starts afresh.
    static std::atomic<int> destroyedCalls{0};
    destroyedCalls = 0;
    kiv::componentServices().componentCreated = [](IComponent*) -> uint64_t { return 7; };
    kiv::componentServices().componentDestroyed = [](IComponent* c) {
        // Unregistered while the object is whole.
        if (static_cast<Widget*>(c)->alive) ++destroyedCalls;
    };
    auto* w = new Widget(&trace);
    // The last argument marks the component as managed, which the mask check below reads back. The
    // handle 7 comes from the replaced `componentCreated`.
    w->runtimeData().create(classes.widget, w, nullptr, true);
    EXPECT_EQ(w->handle(), 7u);
    EXPECT_TRUE(w->runtimeData().mask(ComponentRuntimeData::kManagedBit));
    Observer observer;
    observer.connect(w);
    kiv::ComponentWeakRef* ref = w->runtimeData().weakRef();
    ref->incRef();
    // Joining at once means the release has finished, and its writes are visible, before the
    // checks below run.
    std::thread([w] { w->release(); }).join();
    EXPECT_EQ(destroyedCalls, 1);
    EXPECT_TRUE(observer.wholeWhenTold);
    EXPECT_FALSE(ref->isValid());
    EXPECT_EQ(trace.destroyed, 1);
    ref->decRef();
}

TEST_F(ComponentRuntimeDataTest, QueuedRunLaterWorkIsHandedOverOnlyWhenFlagged) {
    kivtest::ServicesGuard guard;
    static std::vector<IComponent*> forgotten;
    forgotten.clear();
    kiv::componentServices().forgetRunLater = [](IComponent* c) { forgotten.push_back(c); };
    Widget* quiet = make("quiet");
    Widget* busy = make("busy");
    // Sets the flag without queueing any work: the release goes by the bit alone.
    busy->runtimeData().setMask(ComponentRuntimeData::kRunLaterBit, true);
    quiet->release();
    EXPECT_TRUE(forgotten.empty());
    busy->release();
    EXPECT_EQ(forgotten, std::vector<IComponent*>{busy});
}

TEST_F(ComponentRuntimeDataTest, MaskBitsSetOnTwoThreadsAreAllKept) {
    Widget* w = make("w");
    ComponentRuntimeData& data = w->runtimeData();
    // Each thread flips a bit of its own; none of the other thread's changes is lost.
    auto flip = [&data](int bit) {
        // The last round has i = 19999, which is odd and clears the bit, so the final set after
        // the loop is what the checks rely on. An update that overwrote the other thread's change
        // could leave that thread's bit clear.
        for (int i = 0; i < 20000; ++i) data.setMask(bit, i % 2 == 0);
        data.setMask(bit, true);
    };
    std::thread first(flip, ComponentRuntimeData::kRunLaterBit);
    std::thread second(flip, ComponentRuntimeData::kModuleReadyBit);
    first.join();
    second.join();
    EXPECT_TRUE(data.mask(ComponentRuntimeData::kRunLaterBit));
    EXPECT_TRUE(data.mask(ComponentRuntimeData::kModuleReadyBit));
    EXPECT_FALSE(data.mask(ComponentRuntimeData::kManagedBit));
    // Setting answers whether the bit was set before.
    EXPECT_FALSE(data.setMask(ComponentRuntimeData::kCreatedBit, true));
    EXPECT_TRUE(data.setMask(ComponentRuntimeData::kCreatedBit, true));
    EXPECT_TRUE(data.setMask(ComponentRuntimeData::kCreatedBit, false));
    EXPECT_FALSE(data.mask(ComponentRuntimeData::kCreatedBit));
    // Cleared again because no work was queued, and a release hands a flagged component to
    // `forgetRunLater`.
    data.setMask(ComponentRuntimeData::kRunLaterBit, false);
    w->release();
}

TEST_F(ComponentRuntimeDataTest, HandlesComeFromOneGrowingCounter) {
    Widget* a = make("a");
    Widget* b = make("b");
    EXPECT_GT(b->handle(), a->handle());
    // Taking a handle uses it up. The exact +1 holds only while nothing else in the process
    // creates a component in between.
    EXPECT_EQ(kiv::takeComponentHandle(), b->handle() + 1);
    a->release();
    b->release();
}

TEST_F(ComponentRuntimeDataTest, NotCreatedComponentsRefuseEverything) {
    // Lives on the stack and `create` is never called on its runtime data, so it is not released
    // either; it simply ends with the scope.
    Widget w(&trace);
    EXPECT_FALSE(w.runtimeData().isValid());
    EXPECT_FALSE(w.setKeyword("x"));
    EXPECT_EQ(w.setParent(nullptr), kiv::RESULT_NONE);
    kiv::ComponentWrapper observer;
    EXPECT_FALSE(w.runtimeData().connect(&observer));
    EXPECT_FALSE(w.metaObject().isValid());
    // A parent that is not created cannot take a child.
    Widget* child = make("c");
    EXPECT_EQ(child->setParent(&w), kiv::RESULT_NONE);
    EXPECT_EQ(child->parent(), nullptr);
    child->release();
}

TEST_F(ComponentRuntimeDataTest, WithoutASignalTableNothingIsConnectedOrSent) {
    kivtest::ServicesGuard guard;
    // With no way to create a slot table, connecting reports false and sending reports that nobody
    // listens, instead of failing on the null function.
    kiv::componentServices().createEventSlot = nullptr;
    Widget* w = make("w");
    Widget* listener = make("l");
    const kiv::EventId ping(kivtest::kPingSignal, "#l");
    EXPECT_FALSE(w->runtimeData().connectEventListener(ping, listener, "onPing", false));
    EXPECT_FALSE(w->runtimeData().isSignalConnected(ping));
    EXPECT_EQ(w->runtimeData().sendEvent(ping, nullptr), kiv::RESULT_NO_LISTENER);
    w->release();
    listener->release();
}

TEST(ComponentWeakRef, CountsFromManyThreadsStayExact) {
    // The creator holds the first count. Each thread raises the count before lowering it, so it
    // cannot reach zero while they run, and after 80000 pairs it must be back at 1.
    auto* ref = new kiv::ComponentWeakRef(nullptr);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([ref] {
            for (int i = 0; i < 10000; ++i) {
                ref->incRef();
                ref->decRef();
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(ref->count(), 1);
    ref->decRef();  // freed here; ASan reports a leak otherwise
}
