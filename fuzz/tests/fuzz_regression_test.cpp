// Replays every kept input (the seed corpus and the inputs that once failed) through the fuzz
// entries, so the ordinary test suite keeps those faults fixed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "entries/fuzzentries.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> inputsOf(const char* entry) {
    std::vector<fs::path> inputs;
    for (const char* kind : {"corpus", "regressions"}) {
        const fs::path folder = fs::path(KIV_FUZZ_SOURCE_DIR) / kind / entry;
        std::error_code error;
        for (const auto& file : fs::directory_iterator(folder, error)) {
            if (file.is_regular_file()) inputs.push_back(file.path());
        }
    }
    return inputs;
}

class FuzzRegression : public ::testing::TestWithParam<kivfuzz::FuzzEntry> {};

TEST_P(FuzzRegression, EveryKeptInputIsReadSafely) {
    const kivfuzz::FuzzEntry& entry = GetParam();
    for (const fs::path& input : inputsOf(entry.name)) {
        std::ifstream in(input, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        SCOPED_TRACE(input.string());
        EXPECT_EQ(entry.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
    }
    // Nothing at all is an input too.
    EXPECT_EQ(entry.run(nullptr, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Entries, FuzzRegression, ::testing::ValuesIn(kivfuzz::fuzzEntries()),
                         [](const ::testing::TestParamInfo<kivfuzz::FuzzEntry>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
