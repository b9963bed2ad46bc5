// Business objects: weak handles on a component with calls by name.

#include <gtest/gtest.h>

#include "component_testkit.h"
#include "kiv/component/business.h"
#include "kiv/component/commanddispatch.h"
#include "kiv/component/componentweakref.h"
#include "kiv/component/procargs.h"
#include "kiv/component/variantio.h"

using kiv::BusinessObject;
using kiv::VariantIO;

namespace {

// "!l !l": adds both arguments to the widget's value.
kiv::RESULT addBoth(kiv::IComponent* c, void** args) {
    // Adds to the present value instead of replacing it: after 41 is stored, arguments 1 and 2
    // give 44.
    static_cast<kivtest::Widget*>(c)->value +=
        *static_cast<int*>(args[1]) + *static_cast<int*>(args[2]);
    return kiv::RESULT_OK;
}

// "!l !l !l": the three arguments as one number.
kiv::RESULT digits(kiv::IComponent* c, void** args) {
    // The argument count travels with the array, and the arguments themselves start at slot 1. The
    // weights 100, 10 and 1 make a swapped order visible: 1, 2, 3 must give 123.
    EXPECT_EQ(kiv::ProcArgs::countOf(args), 3);
    static_cast<kivtest::Widget*>(c)->value = 100 * *static_cast<int*>(args[1]) +
                                              10 * *static_cast<int*>(args[2]) +
                                              *static_cast<int*>(args[3]);
    return kiv::RESULT_OK;
}

class BusinessObjects : public ::testing::Test {
protected:
    // The procedures are registered on the class before the widget is created from it. The widget
    // is released in TearDown, while the classes are still alive.
    void SetUp() override {
        kiv::installCommandDispatch();
        classes_.widget->registerKpcCallBack("store", "!l", kivtest::Widget::setValue);
        classes_.widget->registerKpcCallBack("addBoth", "!l !l", addBoth);
        classes_.widget->registerKpcCallBack("digits", "!l !l !l", digits);
        widget = static_cast<kivtest::Widget*>(classes_.widget->create(nullptr));
    }
    void TearDown() override {
        if (widget) widget->release();
    }

    // Declared before the classes, so it is destroyed after them.
    kivtest::ServicesGuard guard_;
    kivtest::WidgetClasses classes_;
    kivtest::Widget* widget = nullptr;
};

TEST_F(BusinessObjects, CallsByNameReachTheComponentWithTheirArguments) {
    BusinessObject object(widget);
    ASSERT_TRUE(object.isValid());
    EXPECT_EQ(object.component(), widget);
    // A value other than zero, so that the reset has something to change.
    widget->value = 9;
    EXPECT_EQ(object.command("reset"), kiv::RESULT_OK);
    EXPECT_EQ(widget->value, 0);
    EXPECT_EQ(object.command("store", VariantIO(41)), kiv::RESULT_OK);
    EXPECT_EQ(widget->value, 41);
    // The procedure reads ints, so the short has to be converted on the way; the same goes for the
    // 3.0 in the call to "digits".
    EXPECT_EQ(object.command("addBoth", VariantIO(1), VariantIO(short(2))), kiv::RESULT_OK);
    EXPECT_EQ(widget->value, 44);
    EXPECT_EQ(object.command("digits", VariantIO(1), VariantIO(2), VariantIO(3.0)), kiv::RESULT_OK);
    EXPECT_EQ(widget->value, 123);
    VariantIO a(7), b(8);
    // The list form takes pointers to the values together with their number, and reaches the
    // procedure like the form with separate arguments.
    VariantIO* list[] = {&a, &b};
    widget->value = 0;
    EXPECT_EQ(object.command("addBoth", list, 2), kiv::RESULT_OK);
    EXPECT_EQ(widget->value, 15);
}

TEST_F(BusinessObjects, AnUnknownOrShortCallIsNotServedByTheComponent) {
    BusinessObject object(widget);
    EXPECT_FALSE(object.hasCommand("launch"));
    EXPECT_TRUE(object.hasCommand("reset"));
    // A living component without the procedure answers RESULT_NONE, whereas a handle without a
    // component answers RESULT_NO_SERVICE.
    EXPECT_EQ(object.command("launch"), kiv::RESULT_NONE);
    // Fewer arguments than the procedure's key: refused, the procedure never runs.
    widget->value = 5;
    EXPECT_NE(object.command("addBoth", VariantIO(1)), kiv::RESULT_OK);
    EXPECT_EQ(widget->value, 5);
}

TEST_F(BusinessObjects, EmptyAndReleasedHandlesAnswer18) {
    BusinessObject empty;
    EXPECT_FALSE(empty.isValid());
    EXPECT_EQ(empty.component(), nullptr);
    EXPECT_FALSE(empty.hasCommand("reset"));
    EXPECT_EQ(empty.command("reset"), kiv::RESULT_NO_SERVICE);
    EXPECT_EQ(BusinessObject(nullptr).command("reset", VariantIO(1)), kiv::RESULT_NO_SERVICE);

    // Two handles made from the component and one copied from a handle; all three must notice that
    // the component is gone.
    BusinessObject one(widget);
    BusinessObject two(widget);
    const BusinessObject copy(one);
    // The handles do not keep the component alive, so this release ends it. Clearing the pointer
    // keeps TearDown from releasing it again.
    widget->release();
    widget = nullptr;
    const BusinessObject* objects[] = {&one, &two, &copy};
    for (const BusinessObject* object : objects) {
        EXPECT_FALSE(object->isValid());
        EXPECT_EQ(object->component(), nullptr);
        EXPECT_FALSE(object->hasCommand("reset"));
    }
    EXPECT_EQ(one.command("reset"), kiv::RESULT_NO_SERVICE);
    EXPECT_EQ(two.command("store", VariantIO(1)), kiv::RESULT_NO_SERVICE);
    // The handles stay usable after their component went.
    one = two;
    // The cast selects assignment from a component pointer; null makes the handle empty.
    two = static_cast<const kiv::IComponent*>(nullptr);
    EXPECT_FALSE(one.isValid());
}

TEST_F(BusinessObjects, HandlesOfOneComponentShareOneCountedBlock) {
    kiv::ComponentWeakRef* ref = widget->runtimeData().weakRef();
    // Taken before any handle exists, so the checks below count only what the handles add.
    const int32_t own = ref->count();
    {
        BusinessObject one(widget);
        BusinessObject two(widget);
        BusinessObject three;
        three = one;
        three = one;  // the same block again: no further count
        EXPECT_EQ(ref->count(), own + 3);
        // Assigning the component itself leads to the block the handle already holds, so the count
        // stays at three above the start.
        three = static_cast<const kiv::IComponent*>(widget);
        EXPECT_EQ(ref->count(), own + 3);
        // Self-assignment must neither lose nor add a count.
        one = one;
        EXPECT_EQ(ref->count(), own + 3);
    }
    // Leaving the block destroyed three handles, and each gave back its one count.
    EXPECT_EQ(ref->count(), own);
}

TEST_F(BusinessObjects, TheSharedNilInstanceStaysEmpty) {
    // nil() hands out a reference to one shared object, so a stored component would show up for
    // every user of it. Both forms of assignment, from a handle and from a component pointer, must
    // therefore leave it empty.
    BusinessObject::nil() = BusinessObject(widget);
    BusinessObject::nil() = static_cast<const kiv::IComponent*>(widget);
    EXPECT_FALSE(BusinessObject::nil().isValid());
    EXPECT_EQ(BusinessObject::nil().command("reset"), kiv::RESULT_NO_SERVICE);
}

}  // namespace
