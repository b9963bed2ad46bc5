// The generator run on the test bundle: a feature events file left by an earlier run for a
// bundle that defines no such events is removed; a hand-written feature definition file of the
// same name stays.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "kivtest/childprocess.h"
#include "kivtest/tempdir.h"

namespace {

TEST(KitGenerator, RemovesTheFeatureEventsItWroteOnceTheBundleDefinesNoneButNotAHandWrittenFile) {
    // The generator loads a sanitized library under the sanitizers: its leaks do not matter.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string before = asan != nullptr ? asan : "";
    setenv("ASAN_OPTIONS", (before + ":detect_leaks=0").c_str(), 1);
    struct Case {
        const char* what;
        const char* content;
        bool stays;
    };
    for (const Case& c :
         {Case{"written by the generator",
               "<featuredefine><notifies><a><b key..kiv_string=\"\"/></a>"
               "</notifies></featuredefine>",
               false},
          Case{"hand-written", "<featuredefines><features/></featuredefines>", true}}) {
        kivtest::TempDir root;
        const std::string folder = root.file("kiv.testkit");
        const std::string file = root.file("featuredefines/kiv.testkit.feature.xml");
        std::filesystem::create_directories(folder);
        std::filesystem::create_directories(root.file("featuredefines"));
        std::ofstream(file) << c.content;
        kivtest::ChildProcess generator(KIV_BUNDLE_GENERATOR, root.path(),
                                        {KIV_TESTKIT_LIBRARY, folder});
        ASSERT_TRUE(generator.started()) << c.what;
        ASSERT_TRUE(generator.endsWithin(std::chrono::minutes(2))) << c.what;
        EXPECT_EQ(generator.exitCode(), 0) << c.what;
        EXPECT_TRUE(std::filesystem::exists(folder + "/bundle.xml")) << c.what;
        EXPECT_EQ(std::filesystem::exists(file), c.stays) << c.what;
    }
    setenv("ASAN_OPTIONS", before.c_str(), 1);
}

}  // namespace
