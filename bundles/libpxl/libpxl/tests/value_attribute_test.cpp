/*
 * Checks the attribute classes, members that hold their data in a separate value object. Plain
 * assignment copies the data, while set and get with true make a Variable and an attribute share
 * one value object, counted by reference. The tests tell the two apart by value object addresses,
 * reference counts and changes made on one side afterwards.
 */
#include <gtest/gtest.h>

#include "kx/data/data.h"
#include "kx/value/attributes.h"
#include "kx/value/variable.h"
#include "value_testsupport.h"

namespace {

TEST(AttributeTest, NumbersReadAndWriteLikePlainMembers) {
    kx::AttrReal real;
    real = 2.5;
    EXPECT_EQ(static_cast<double>(real), 2.5);
    kx::AttrInt number;
    number = -3;
    EXPECT_EQ(static_cast<long long>(number), -3);
    const kx::AttrInt& constant = number;
    constant.value() = 4;  // modifiable through a const attribute
    EXPECT_EQ(static_cast<long long>(number), 4);
}

TEST(AttributeTest, ColourAssignmentKeepsTheValueObject) {
    kx::AttrColor color(255, 255, 255, 255);
    EXPECT_EQ(static_cast<const QColor&>(color), QColor(Qt::white));
    // Remembers the address of the value object. Finding the same one after the assignment means
    // that a Variable sharing it would see the new colour.
    const kx::IValue* held = color.IAttribute::value();
    color = QColor(Qt::red);
    EXPECT_EQ(color->red(), 255);
    EXPECT_EQ(color->green(), 0);
    EXPECT_EQ(color.IAttribute::value(), held);
    EXPECT_TRUE(color.color().name().empty());
}

// v shares the pen's value object, so copying blue into v changes the member as well. When the
// member is deleted, the reference held by v keeps the value alive and get still gives blue.
TEST(AttributeTest, SharedVariableWritesTheMemberAndOutlivesIt) {
    auto* pen = new kx::AttrPen(QPen(Qt::red));
    kx::Variable v;
    ASSERT_TRUE(v.set(pen, true));
    kx::KxPen blue;
    blue.setPen(QPen(QBrush(Qt::blue), 3));
    ASSERT_TRUE(v.copy(kx::Variable(blue)));
    EXPECT_EQ(static_cast<const QPen&>(*pen).color(), QColor(Qt::blue));
    EXPECT_EQ((*pen)->widthF(), 3);
    delete pen;
    kx::KxPen back;
    ASSERT_TRUE(v.get(back));
    EXPECT_EQ(back, blue);
}

TEST(AttributeTest, ResetSharesOnlyNewValuesOfItsOwnClass) {
    kx::AttrInt attr(1);
    kx::Variable same;
    same.set(&attr, true);
    // The qualified call reaches the value object; value() on the attribute itself gives the
    // number.
    const unsigned before = attr.IAttribute::value()->refCount();
    EXPECT_TRUE(same.get(&attr, true));  // already held: nothing changes
    EXPECT_EQ(attr.IAttribute::value()->refCount(), before);

    kx::Variable other(7LL);
    // The attribute now holds the value object of other, so that one counts 2. Its former object
    // is left to same alone and counts 1.
    ASSERT_TRUE(other.get(&attr, true));
    EXPECT_EQ(other.value()->refCount(), 2u);
    EXPECT_EQ(static_cast<long long>(attr), 7);
    EXPECT_EQ(same.value()->refCount(), 1u);  // the attribute let go of its old value
}

TEST(AttributeTest, AssignmentCopiesThePayload) {
    kx::AttrPointArray source;
    source.value() = {{1, 2}, {3, 4}};
    kx::AttrPointArray target;
    target = source;
    source.value()[0] = QPointF(9, 9);
    EXPECT_EQ(target.value(), std::vector<QPointF>({{1, 2}, {3, 4}}));
    EXPECT_NE(target.IAttribute::value(), source.IAttribute::value());

    // Both sharing one vector: assignment is a no-op, not a self-copy.
    kx::Variable v;
    // set shares the vector of source with v, and get passes the same one on to target. The
    // assignment below then has one vector on both sides and must not empty it.
    v.set(&source, true);
    v.get(&target, true);
    target = source;
    EXPECT_EQ(target.value().size(), 2u);
}

// AttrData takes a copy, so setting a to 2 in the tree later does not reach it. AttrDataRef points
// at the tree itself, which is(tree) checks by identity and not by content.
TEST(AttributeTest, DataAttributesCopyAndReference) {
    kx::Data tree("t");
    tree.setValue("a", 1LL);
    kx::AttrData data(tree);
    tree.setValue("a", 2LL);
    EXPECT_EQ(data.data().getInt("a", 0), 1);
    EXPECT_EQ(data->keyword(), "t");
    kx::AttrData copy;
    copy = data;
    EXPECT_EQ(copy.data().getInt("a", 0), 1);
    EXPECT_NE(&copy.data(), &data.data());

    kx::AttrDataRef ref(tree);
    EXPECT_TRUE(ref.dataref().data().is(tree));
    kx::AttrDataRef empty;
    EXPECT_FALSE(empty.dataref().data().isValid());
    empty = ref.dataref();
    EXPECT_TRUE(empty.dataref().data().is(tree));
}

TEST(AttributeTest, BrushAttributeBindsItsObject) {
    valuetest::BoxEntity entity(QRectF(0, 0, 10, 10));
    kx::AttrBrush brush(QBrush(Qt::red), &entity);
    EXPECT_TRUE(brush.brush().object().is(&entity));
    EXPECT_EQ(brush.brush().kxcolor().color(), QColor(Qt::red));

    kx::KxBrush named;
    named.setBrush(QBrush(Qt::green), kx::KxColor("accent", QColor(Qt::green)));
    brush = named;
    EXPECT_EQ(brush.brush().kxcolor().name(), "accent");
    EXPECT_TRUE(brush.brush().object().is(&entity));  // assignment keeps the binding
    // After set with a bare QBrush the colour is found in the brush alone: kxcolor has lost its
    // name and is invalid, unlike after construction, where it held red.
    brush.set(QBrush(Qt::blue));
    EXPECT_TRUE(brush.brush().kxcolor().name().empty());
    EXPECT_FALSE(brush.brush().kxcolor().color().isValid());
    EXPECT_EQ(static_cast<const QBrush&>(brush).color(), QColor(Qt::blue));
}

}  // namespace
