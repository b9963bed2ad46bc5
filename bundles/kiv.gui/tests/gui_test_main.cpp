// The GUI tests' main: the bundles come from the build's folders, every test shares the one Qt
// application that kiv.gui makes, and the bundles' stop at the end tears it down. Started with
// "--scenario <name>" it runs that scenario alone in this fresh process instead.

#include <gtest/gtest.h>

#include <string>

#include "guitestsupport.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--scenario") return guitest::runScenario(argv[2]);
    ::testing::InitGoogleTest(&argc, argv);
    guitest::loadBundles();
    const int result = RUN_ALL_TESTS();
    guitest::unloadBundles();
    return result;
}
