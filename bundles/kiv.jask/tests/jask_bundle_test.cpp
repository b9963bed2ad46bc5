// The bundle as the runtime loads it: its tables against its description, the singletons and
// plain classes, and the procedures that refuse a component without their interface.

#include <gtest/gtest.h>

#include "jasktesting.h"
#include "kiv.jask/ijask.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procedurecall.h"

namespace {

// Compares addresses: two requests for the reader must give one object, two requests for a
// solution manager must give two.
TEST(JaskBundle, TheManifestReaderIsOneObjectAndSolutionManagersAreMany) {
    jasktest::useBundles();
    kiv::IComponent* first = kiv::createComponent(std::string("kiv.jask.JaskUtil"), nullptr);
    kiv::IComponent* second = kiv::createComponent(std::string("kiv.jask.JaskUtil"), nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    // The managers are objects of this test's own and are held by Owned; the shared reader stays a
    // plain pointer.
    jasktest::Owned managerA(
        kiv::createComponent(std::string("kiv.jask.KSolutionManager"), nullptr));
    jasktest::Owned managerB(
        kiv::createComponent(std::string("kiv.jask.KSolutionManager"), nullptr));
    ASSERT_NE(managerA.get(), nullptr);
    ASSERT_NE(managerB.get(), nullptr);
    EXPECT_NE(managerA.get(), managerB.get());
    EXPECT_TRUE(kiv::jask::JaskUtil(first).isValid());
    // A handle put on a component without the interface must report itself invalid.
    EXPECT_FALSE(kiv::jask::JaskUtil(managerA.get()).isValid());
}

// The manager has no aliasPath, so the call must answer RESULT_NONE. The folder is filled
// beforehand to make a write to the output visible.
TEST(JaskBundle, AProcedureOnAClassWithoutItsInterfaceAnswersZero) {
    jasktest::useBundles();
    jasktest::Owned manager(
        kiv::createComponent(std::string("kiv.jask.KSolutionManager"), nullptr));
    ASSERT_NE(manager.get(), nullptr);
    std::wstring alias = L"template";
    std::wstring folder = L"untouched";
    EXPECT_EQ(kiv::callProcedure(manager.get(), "aliasPath", alias, folder), kiv::RESULT_NONE);
    EXPECT_EQ(folder, L"untouched");
}

}  // namespace
