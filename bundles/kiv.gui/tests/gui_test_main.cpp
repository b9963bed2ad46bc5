// The GUI tests' main: the bundles come from the build's folders, every test shares the one Qt
// application that kiv.gui makes, and the bundles' stop at the end tears it down. Started with
// "--scenario <name>" it runs that scenario alone in this fresh process instead.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <string>

#include "guitestsupport.h"

namespace {

// Widgets a test let go are deleted before the next test starts, so a later modal dialog does
// not take a window of an earlier test, deleted while it runs, as its parent.
class DeferredDeletesAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--scenario") return guitest::runScenario(argv[2]);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new DeferredDeletesAfterEachTest);
    guitest::loadBundles();
    const int result = RUN_ALL_TESTS();
    guitest::unloadBundles();
    return result;
}
