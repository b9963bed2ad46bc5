// The binding property view's comparison of a selection: exact numbers with NaN never equal,
// points, sizes and rectangles within Qt's relative tolerance, kinds that never compare, and
// the shared value of real rectangles in the rows' form.

#include <gtest/gtest.h>

#include <QPointF>
#include <QSizeF>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "kiv.pxlt/properties/commonvalues.h"
#include "kiv/data/variant.h"
#include "kx/object/classdefine.h"
#include "kx/object/dbobject.h"
#include "kx/value/objectref.h"
#include "kx/value/themecolor.h"
#include "kx/value/variable.h"
#include "libpxlent/entityclasses.h"
#include "pxlttesting.h"

namespace {

using kiv::pxlt::sameValue;
using kx::Variable;

// Compares values first in pairs and then across a selection of drawing objects. The table test
// gives sameValue two Variables of a known kind, with NaN among them. The fixture then makes real
// rectangles, and each call of its helper adds one object and one reader, so a test widens its
// selection step by step and asks again for the common value. commonValue gives the form shown in
// the rows, while commonVariable gives the drawing's own value, and the two differ in what they
// leave behind when the objects disagree.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Pair {
    const char* what;
    Variable first;
    Variable other;
    bool same;
};

TEST(CommonValues, CompareByKindWithTheSizeToleranceForGeometry) {
    // An int and a real of the same amount differ by kind, and two empty Variables are not equal
    // either. For geometry the tolerance is relative: 1e-13 on 10 is one part in 1e14 and passes,
    // 0.001 on 10 is one part in 1e4 and fails. Zero against zero still counts as equal.
    const Pair pairs[] = {
        {"equal ints", Variable(3LL), Variable(3LL), true},
        {"other ints", Variable(3LL), Variable(4LL), false},
        {"equal reals", Variable(1.5), Variable(1.5), true},
        {"NaN and NaN", Variable(kNaN), Variable(kNaN), false},
        {"int and real", Variable(1LL), Variable(1.0), false},
        {"texts", Variable(std::string("a")), Variable(std::string("a")), true},
        {"sizes within", Variable(QSizeF(10, 20)), Variable(QSizeF(10 + 1e-13, 20)), true},
        {"sizes outside", Variable(QSizeF(10, 20)), Variable(QSizeF(10.001, 20)), false},
        {"points within", Variable(QPointF(10, 20)), Variable(QPointF(10 + 1e-13, 20)), true},
        {"points outside", Variable(QPointF(10, 20)), Variable(QPointF(10.001, 20)), false},
        {"zero points", Variable(QPointF(0, 0)), Variable(QPointF(0, 0)), true},
        {"rects within", Variable(QRectF(1, 2, 3, 4)), Variable(QRectF(1, 2, 3 + 1e-13, 4)), true},
        {"rects outside", Variable(QRectF(1, 2, 3, 4)), Variable(QRectF(1, 2, 3, 4.5)), false},
        {"pens", Variable(kx::KxPen(QPen(Qt::red))), Variable(kx::KxPen(QPen(Qt::red))), true},
        {"other pens", Variable(kx::KxPen(QPen(Qt::red))), Variable(kx::KxPen(QPen(Qt::blue))),
         false},
        {"nothing", Variable(), Variable(), false},
    };
    for (const Pair& pair : pairs)
        EXPECT_EQ(sameValue(pair.first, pair.other), pair.same) << pair.what;
}

class CommonValuesOfObjects : public ::testing::Test {
protected:
    void SetUp() override {
        pxlttest::qtApplication();
        // The class must be registered before createObject can find it by the name "rectangle".
        kx::registerEntityClasses();
    }
    // Adds one rectangle to the selection. The object stays owned by the fixture, so the returned
    // pointer must not be deleted.
    kx::DbObject* rectangle(double width, const QColor& pen) {
        objects.emplace_back(kx::createObject("rectangle", nullptr));
        kx::DbObject* made = objects.back().get();
        // An ASSERT cannot stand in a function that returns a value, so the failure is noted here
        // and the null is handled by hand.
        EXPECT_NE(made, nullptr);
        if (made == nullptr) return nullptr;
        made->set("width", Variable(width));
        made->set("pen", Variable(kx::KxPen(QPen(pen))));
        readers.emplace_back(made);
        return made;
    }

    // Held by pointer, so the objects keep their addresses when the vector grows and the readers
    // made from them stay usable.
    std::vector<std::unique_ptr<kx::DbObject>> objects;
    // Declared after the objects and therefore destroyed before them.
    std::vector<kx::DbObjectReader> readers;
};

TEST_F(CommonValuesOfObjects, SharedValuesComeInTheRowForm) {
    rectangle(20, Qt::red);
    rectangle(20, Qt::red);
    kiv::data::Variant value;
    ASSERT_TRUE(kiv::pxlt::commonValue(readers, "width", value));
    double width = 0;
    ASSERT_TRUE(value.get(width));
    EXPECT_DOUBLE_EQ(width, 20);
    ASSERT_TRUE(kiv::pxlt::commonValue(readers, "pen", value));
    std::string text;
    ASSERT_TRUE(value.get(text));
    // 4278190335 is 0xFF0000FF, opaque red with red in the lowest byte. Just the colour in front
    // of the # is compared.
    EXPECT_EQ(text.rfind("4278190335#", 0), 0u) << text;

    rectangle(20, Qt::blue);
    // The 7 is a mark: without a common value the caller's variant has to keep what it held.
    kiv::data::Variant untouched(7);
    EXPECT_FALSE(kiv::pxlt::commonValue(readers, "pen", untouched));
    EXPECT_EQ(untouched.toInt32(), 7);
    Variable first;
    // Unlike commonValue, this leaves the first object's value behind when it answers false, here
    // the red pen.
    EXPECT_FALSE(kiv::pxlt::commonVariable(readers, "pen", first));
    kx::KxPen pen;
    ASSERT_TRUE(first.get(pen));
    EXPECT_EQ(pen.pen().color(), QColor(Qt::red));
}

TEST_F(CommonValuesOfObjects, OneDifferentObjectLeavesNoCommonValue) {
    rectangle(20, Qt::red);
    kiv::data::Variant value;
    // One object agrees with itself, so a single selection has a common value.
    EXPECT_TRUE(kiv::pxlt::commonValue(readers, "width", value));
    rectangle(20, Qt::red);
    // The odd one comes third, so a comparison that stopped after the first two would wrongly
    // succeed.
    rectangle(30, Qt::red);
    kiv::data::Variant untouched;
    EXPECT_FALSE(kiv::pxlt::commonValue(readers, "width", untouched));
    EXPECT_FALSE(untouched.isValueValid());
    readers.clear();
    Variable none;
    // An empty selection answers true, so the result alone does not tell that a value was found.
    EXPECT_TRUE(kiv::pxlt::commonVariable(readers, "width", none));
}

}  // namespace
