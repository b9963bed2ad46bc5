#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <utility>

#include "kx/base/lock.h"
#include "kx/edit/entitygrip.h"
#include "kx/edit/propertyeditor.h"
#include "kx/model/actionhistory.h"
#include "kx/model/model.h"
#include "kx/object/dbobject.h"
#include "kx/object/delegate.h"
#include "kx/object/eventslot.h"
#include "kx/source/datasource.h"
#include "kx/timer/animateframelistener.h"
#include "kx/value/curve.h"
#include "kx/value/parametertable.h"
#include "kx/value/theme.h"
#include "object_testsupport.h"

namespace {

template <class T>
constexpr bool neverCopied = !std::is_copy_constructible_v<T> && !std::is_copy_assignable_v<T>;

// Classes that own what a copy would share and then release twice.
static_assert(neverCopied<kx::DbObject>);
static_assert(neverCopied<kx::ObjectWeakRef>);
static_assert(neverCopied<kx::Model>);
static_assert(neverCopied<kx::Action>);
static_assert(neverCopied<kx::ActionHistory>);
static_assert(neverCopied<kx::PropertyEditor>);
static_assert(neverCopied<kx::IDataSource>);
static_assert(neverCopied<kx::IAnimateFrameListener>);
static_assert(neverCopied<kx::Theme>);
static_assert(neverCopied<kx::ThemeItem>);
static_assert(neverCopied<kx::EntityGrip>);
static_assert(neverCopied<kx::WaitEvent>);

TEST(CopyRules, CurvesCopyAndMoveTheirNodes) {
    const kx::Curve empty;
    const kx::Curve emptyCopy(empty);
    EXPECT_TRUE(emptyCopy.nodes.empty());

    kx::Curve curve{{{kx::Curve::MoveTo, 1, 2}, {kx::Curve::LineTo, 3, 4}}};
    kx::Curve copy(curve);
    curve.nodes[0].x = 9;
    ASSERT_EQ(copy.nodes.size(), 2u);
    EXPECT_EQ(copy.nodes[0].x, 1);
    EXPECT_EQ(copy.nodes[1].kind, kx::Curve::LineTo);

    kx::Curve& same = copy;
    copy = same;
    ASSERT_EQ(copy.nodes.size(), 2u);
    EXPECT_EQ(copy.nodes[1].y, 4);

    kx::Curve target;
    target = std::move(copy);
    EXPECT_EQ(target.nodes.size(), 2u);
    EXPECT_TRUE(copy.nodes.empty());  // NOLINT(bugprone-use-after-move): the rule under test
}

TEST(CopyRules, ParameterTableCopyOutlivesItsSource) {
    auto source = std::make_unique<kx::ParameterTable>(true);
    source->append("a", kx::ParameterTable::TypeInt, 3);
    source->setFullType("gauge@changed");
    const kx::ParameterTable copy(*source);
    source.reset();
    EXPECT_EQ(copy.fullType(), "gauge@changed");
    ASSERT_EQ(copy.count(), 1);
    EXPECT_EQ(copy.at(0).name, "a");
    EXPECT_TRUE(copy.isDelegate());
    EXPECT_FALSE(kx::ParameterTable().isDelegate());
}

TEST(CopyRules, CopiedDelegationsBothSeeTheObjectGo) {
    const kx::Delegate nothing;
    EXPECT_FALSE(nothing.object().isValid());
    EXPECT_TRUE(nothing.method().empty());

    auto* object = new objecttest::TestObject();
    auto source = std::make_unique<kx::Delegate>(object, "run");
    const kx::Delegate copy(*source);
    EXPECT_EQ(copy.object().object(), object);
    EXPECT_EQ(copy.method(), "run");
    delete object;
    EXPECT_FALSE(source->object().isValid());
    EXPECT_FALSE(copy.object().isValid());
    source.reset();
    EXPECT_FALSE(copy.object().isValid());
}

TEST(CopyRules, EventSlotCopiesOwnTheirConnections) {
    objecttest::TestObject target;
    kx::EventSlot original;
    original.connect("clicked", &target, "onClick");
    kx::EventSlot copy(original);
    EXPECT_TRUE(copy.hasConnection("clicked"));
    original.disconnect("clicked", &target);
    EXPECT_FALSE(original.hasConnection("clicked"));
    EXPECT_TRUE(copy.hasConnection("clicked")) << "the copy's connection is its own";

    kx::EventSlot moved(std::move(copy));
    EXPECT_TRUE(moved.hasConnection("clicked"));
    EXPECT_FALSE(copy.hasConnection("clicked"));  // NOLINT(bugprone-use-after-move)
    original = moved;
    moved = std::move(original);
    EXPECT_TRUE(moved.hasConnection("clicked"));
    EXPECT_FALSE(original.hasConnection("clicked"));  // NOLINT(bugprone-use-after-move)
}

}  // namespace
