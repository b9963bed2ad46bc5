/*
 * Exercises the component containers: what they accept, how they order their members and what
 * happens when a member is released while containers still hold it. The fixture makes widgets that
 * report into one shared trace. Releasing a widget takes it out of the containers that hold it and
 * tells the handler of each one that has a handler. Containers do not own their members, so every
 * test releases its own widgets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "component_testkit.h"
#include "kiv/component/componentcontainer.h"

using kiv::IComponent;
using kiv::IComponentContainer;
using kivtest::Widget;

namespace {

// Remembers which container told it about which member.
class Handler : public kiv::IComponentContainerEventHandler {
public:
    void onContainerComponentRelease(IComponentContainer* container, IComponent* c) override {
        // Stores the pair, because one handler serves several containers and the test counts the
        // calls for each.
        calls.emplace_back(container, c);
    }
    std::vector<std::pair<IComponentContainer*, IComponent*>> calls;
};

class ComponentContainerTest : public ::testing::Test {
protected:
    Widget* make() {
        auto* w = new Widget(&trace);
        // This step makes the widget a component that containers accept; one that is merely
        // constructed is refused. Nothing deletes the widget directly, as release destroys it.
        w->runtimeData().create(classes.widget, w, nullptr, false);
        return w;
    }
    std::vector<IComponent*> members(kiv::ComponentArray& array) {
        std::vector<IComponent*> out;
        array.components(out);
        // Each listing also checks the way back from member to position, so a list and an index
        // that drift apart fail here.
        for (int i = 0; i < array.count(); ++i) EXPECT_EQ(array.getIndex(out[i]), i);
        return out;
    }

    kivtest::WidgetClasses classes;
    Widget::Trace trace;
};

}  // namespace

TEST_F(ComponentContainerTest, ATypedContainerAcceptsOnlyItsKind) {
    Widget* w = make();
    Widget notCreated(&trace);
    kiv::ComponentSet widgets(nullptr, kivtest::kWidgetInterface);
    kiv::ComponentSet others(nullptr, "kiv.gui.IWidget");
    // Without an interface name the set takes any created component, but still neither null nor
    // one that was never created.
    kiv::ComponentSet any;
    EXPECT_TRUE(widgets.add(w));
    EXPECT_FALSE(widgets.add(w));  // already a member
    EXPECT_FALSE(others.add(w));
    EXPECT_TRUE(any.add(w));
    EXPECT_FALSE(any.add(nullptr));
    EXPECT_FALSE(any.add(&notCreated));
    w->release();
}

TEST_F(ComponentContainerTest, AReleasedMemberLeavesEveryContainerAndEachHandlerIsToldOnce) {
    // Declared before the containers, so it is destroyed after them and their pointer to it stays
    // good.
    Handler handler;
    kiv::ComponentSet set(&handler);
    kiv::ComponentMap map(&handler);
    kiv::ComponentMapW wide(&handler);
    kiv::ComponentArray array(&handler);
    Widget* a = make();
    Widget* b = make();
    ASSERT_TRUE(set.add(a));
    ASSERT_TRUE(map.add("a", a));
    EXPECT_FALSE(map.add("a", b));  // keyword in use
    ASSERT_TRUE(map.add("", b));    // an empty keyword is a keyword
    ASSERT_TRUE(wide.add(L"甲", a));
    ASSERT_TRUE(array.add(a));
    ASSERT_TRUE(array.add(b));

    a->release();
    // The widget a sat in four containers, which makes four calls; b is still held by two of them
    // and adds none.
    EXPECT_EQ(handler.calls.size(), 4u);
    for (IComponentContainer* c : std::vector<IComponentContainer*>{&set, &map, &wide, &array}) {
        EXPECT_FALSE(c->has(a));
        EXPECT_EQ(std::count(handler.calls.begin(), handler.calls.end(),
                             std::make_pair(c, (IComponent*)a)),
                  1);
    }
    EXPECT_EQ(map.at(""), b);
    EXPECT_EQ(wide.at(L"甲"), nullptr);
    // b moved from position 1 to 0 when a left.
    EXPECT_EQ(array.getIndex(b), 0);

    // remove and clear never call the handler.
    handler.calls.clear();
    EXPECT_TRUE(map.remove(std::string("")));
    EXPECT_FALSE(map.remove(b));
    EXPECT_TRUE(array.remove(b));
    // b joins a set whose handler is listening and is cleared out again, so its release must not
    // reach that handler.
    set.add(b);
    set.clear();
    b->release();
    EXPECT_TRUE(handler.calls.empty());
}

TEST_F(ComponentContainerTest, AnArrayKeepsPositionsInStep) {
    Widget* a = make();
    Widget* b = make();
    Widget* c = make();
    Widget* d = make();
    Widget* e = make();
    kiv::ComponentArray array;
    array.add(a);
    array.add(b);
    array.add(c);
    ASSERT_TRUE(array.insert(d, 1));
    EXPECT_EQ(members(array), (std::vector<IComponent*>{a, d, b, c}));
    // Position 9 lies beyond the four members, so the widget goes to the end instead of being
    // refused.
    ASSERT_TRUE(array.insert(e, 9));
    EXPECT_EQ(members(array), (std::vector<IComponent*>{a, d, b, c, e}));
    b->release();
    EXPECT_EQ(members(array), (std::vector<IComponent*>{a, d, c, e}));
    EXPECT_TRUE(array.remove(0));
    // Three members are left after the removal, with valid positions 0 to 2.
    EXPECT_FALSE(array.remove(4));
    EXPECT_EQ(members(array), (std::vector<IComponent*>{d, c, e}));
    EXPECT_EQ(array.at(3), nullptr);
    EXPECT_EQ(array.at(-1), nullptr);

    // The a put in beforehand shows the difference between the two listings: components replaces
    // what the vector held, while const_components appends to it.
    std::vector<IComponent*> replaced{a};
    array.components(replaced);
    EXPECT_EQ(replaced, (std::vector<IComponent*>{d, c, e}));
    std::vector<const IComponent*> appended{a};
    array.const_components(appended);
    EXPECT_EQ(appended, (std::vector<const IComponent*>{a, d, c, e}));
    for (Widget* w : {a, c, d, e}) w->release();
}

TEST_F(ComponentContainerTest, AMapListsMembersInKeywordOrder) {
    Widget* x = make();
    Widget* y = make();
    kiv::ComponentMap map;
    map.add("zeta", x);
    map.add("alpha", y);
    std::vector<const IComponent*> out;
    map.const_components(out);
    // y was added last but comes first, as "alpha" sorts before "zeta".
    EXPECT_EQ(out, (std::vector<const IComponent*>{y, x}));
    std::string keyword;
    EXPECT_TRUE(map.getKeyword(x, keyword));
    EXPECT_EQ(keyword, "zeta");
    x->release();
    y->release();
}

TEST_F(ComponentContainerTest, AContainerGoneBeforeItsMembersIsNotTold) {
    Widget* w = make();
    {
        kiv::ComponentSet set;
        set.add(w);
    }
    w->release();  // ASan reports a call into the destroyed set
    EXPECT_EQ(trace.destroyed, 1);
}

// A handler that destroys another container holding the same member, during the release.
TEST_F(ComponentContainerTest, AHandlerMayDestroyAnotherContainerOfTheSameMember) {
    // The handler runs while the release is still going through the containers of the widget, and
    // it destroys one of them. The release must cope with that container vanishing and must not
    // touch it afterwards.
    struct Owner : kiv::IComponentContainerEventHandler {
        void onContainerComponentRelease(IComponentContainer*, IComponent*) override {
            delete other;
            other = nullptr;
        }
        kiv::ComponentSet* other = nullptr;
    };
    Owner owner;
    kiv::ComponentSet first(&owner);
    owner.other = new kiv::ComponentSet();
    Widget* w = make();
    first.add(w);
    owner.other->add(w);
    w->release();
    EXPECT_EQ(owner.other, nullptr);
    EXPECT_EQ(first.count(), 0);
}
