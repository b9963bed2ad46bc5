// kiv.utility through the runtime: its description against its declaration, singletons and
// per-instance classes, procedure entries that refuse what is not theirs, and properties.

#include <gtest/gtest.h>

#include <string>

#include "kiv/base/datetime.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/order.h"
#include "utility_testsupport.h"

namespace {

using kiv::IComponent;
using kivtest::call;

// Classes for which every creation request is expected to return the same object.
constexpr const char* kSingletons[] = {
    "kiv.utility.DateUtil",      "kiv.utility.WindowGeometryUtil",
    "kiv.utility.UsbUtil",       "kiv.utility.ByteArrayUtil",
    "kiv.utility.CsvUtil",       "kiv.utility.CommonUtil",
    "kiv.utility.DirectoryUtil", "kiv.utility.CHtmlTemplate",
    "kiv.utility.ExcelUtil"};
// Classes whose components belong to the parent given at creation and end with their release.
constexpr const char* kPerInstance[] = {"kiv.utility.QDateTime", "kiv.utility.AbsoluteTimer",
                                        "kiv.utility.QTimer"};

class UtilityBundle : public utilitytest::UtilityBundleTest {};

// The second request passes a parent to show that it is ignored: the same pointer comes back and
// its parent stays null.
TEST_F(UtilityBundle, ASingletonAskedForTwiceIsOneParentlessComponentThatSurvivesRelease) {
    IComponent* parent = make("kiv.utility.QDateTime");
    for (const char* id : kSingletons) {
        IComponent* first = kiv::createComponent(id, nullptr);
        ASSERT_NE(first, nullptr) << id;
        EXPECT_EQ(kiv::createComponent(id, parent), first) << id;
        EXPECT_EQ(first->parent(), nullptr) << id;
        // Releasing must not destroy the shared object, so the pointer is still valid for the
        // checks that follow.
        first->release();
        EXPECT_EQ(component_exist(first), 1) << id;
        EXPECT_EQ(kiv::createComponent(id, nullptr), first) << id;
    }
}

TEST_F(UtilityBundle, SingletonsGoWhenTheBundleStops) {
    IComponent* dates = kiv::createComponent("kiv.utility.DateUtil", nullptr);
    IComponent* arrays = kiv::createComponent("kiv.utility.ByteArrayUtil", nullptr);
    ASSERT_NE(dates, nullptr);
    // After this the pointers may no longer be dereferenced; they serve only as values for the
    // existence check.
    kiv::BundleManager::instance().unloadAll();
    EXPECT_EQ(component_exist(dates), 0);
    EXPECT_EQ(component_exist(arrays), 0);
}

TEST_F(UtilityBundle, PerInstanceClassesMakeANewComponentUnderTheParentEachTime) {
    IComponent* parent = make("kiv.utility.QDateTime");
    for (const char* id : kPerInstance) {
        IComponent* a = kiv::createComponent(id, parent);
        IComponent* b = kiv::createComponent(id, parent);
        ASSERT_NE(a, nullptr) << id;
        EXPECT_NE(a, b) << id;
        EXPECT_EQ(a->parent(), parent) << id;
        // Here release does end the component, in contrast to the singletons. The second one is
        // released too, so nothing is left under the parent between rounds.
        a->release();
        EXPECT_EQ(component_exist(a), 0) << id;
        b->release();
    }
}

// The first call shows that the procedure works with proper arguments, so the two later refusals
// come from the wrong class and the missing argument.
TEST_F(UtilityBundle, AProcedureOnAnotherClassOrWithTooFewArgumentsAnswersZero) {
    IComponent* dates = make("kiv.utility.DateUtil");
    IComponent* arrays = make("kiv.utility.ByteArrayUtil");
    kiv::Date a(2024, 3, 1);
    kiv::Date b(2024, 2, 28);
    int days = 99;
    EXPECT_EQ(call(dates, "daysBetween", a, b, days), kiv::RESULT_OK);
    // 2024 is a leap year, so February 28 to March 1 is two days; the count is positive with the
    // later date passed first.
    EXPECT_EQ(days, 2);
    // The marker value is put back because the first call overwrote it. Still finding 99 at the
    // end proves that a refused call leaves its output alone.
    days = 99;
    EXPECT_EQ(call(arrays, "daysBetween", a, b, days), kiv::RESULT_NONE);
    EXPECT_EQ(call(dates, "daysBetween", a, b), kiv::RESULT_NONE);
    EXPECT_EQ(days, 99);
}

// The same property name, record and order go to every class, so the different answers depend on
// the class alone.
TEST_F(UtilityBundle, OnlyTheQtTimerHasProperties) {
    IComponent* timer = make("kiv.utility.QTimer");
    kiv::data::Record values;
    values.setValueByName("_interval", 250, true);
    kiv::Order order;
    for (const char* id : {"kiv.utility.DateUtil", "kiv.utility.QDateTime",
                           "kiv.utility.AbsoluteTimer", "kiv.utility.UsbUtil"}) {
        IComponent* other = make(id);
        EXPECT_EQ(other->setProperty("Interval", values, order), kiv::RESULT_NO_PROPERTY) << id;
        EXPECT_EQ(other->getProperty("Interval", values, order), kiv::RESULT_NO_PROPERTY) << id;
        EXPECT_FALSE(other->installPlugToSlot("x", timer)) << id;
    }
    // The timer accepts the very values the others refused, which shows that the record itself was
    // well formed.
    EXPECT_EQ(timer->setProperty("Interval", values, order), kiv::RESULT_OK);
}

}  // namespace
