// The case-blind name table of the accessors: it answers exactly what a byte-wise comparison
// without regard to ASCII case answers, for every byte value at every place a word is read
// from, and keeps the first of two names that differ only in case.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv/base/textutils.h"
#include "kiv/kit/caseblindindex.h"
#include "kiv/kit/declaration.h"

namespace {

using kiv::kit::CaseBlindIndex;
using kiv::kit::PropertyEntry;

// One name per byte value, the byte at `at` of a name of `size` bytes; names equal without
// regard to case keep the first entry.
TEST(KitCaseBlindIndex, AnswersAsTheByteWiseComparisonForEveryByteAtEveryPlace) {
    std::vector<PropertyEntry> entries(256);
    const std::size_t sizes[] = {1, 2, 3, 4, 7, 8, 9, 15, 16, 17, 23, 24, 31};
    for (std::size_t size : sizes) {
        for (std::size_t at : {std::size_t{0}, size / 2, size - 1}) {
            std::vector<std::string> names(256, std::string(size, 'q'));
            for (int byte = 0; byte < 256; ++byte) names[byte][at] = static_cast<char>(byte);
            // The entry the first equal name brought, by the byte-wise comparison.
            std::vector<const PropertyEntry*> expected(256, nullptr);
            for (int byte = 0; byte < 256; ++byte) {
                for (int first = 0; first <= byte && expected[byte] == nullptr; ++first) {
                    if (kiv::equalsIgnoringCase(names[first], names[byte])) {
                        expected[byte] = &entries[first];
                    }
                }
            }
            CaseBlindIndex index;
            std::size_t kept = 0;
            for (int byte = 0; byte < 256; ++byte) {
                const bool first = expected[byte] == &entries[byte];
                EXPECT_EQ(index.add(names[byte], &entries[byte]), first)
                    << size << " " << at << " " << byte;
                kept += first ? 1 : 0;
            }
            EXPECT_EQ(index.size(), kept);
            for (int byte = 0; byte < 256; ++byte) {
                EXPECT_EQ(index.find(names[byte]), expected[byte])
                    << size << " " << at << " " << byte;
                std::string upper = names[byte];
                kiv::toUpper(upper);
                EXPECT_EQ(index.find(upper), expected[byte]) << size << " " << at << " " << byte;
                std::string lower = names[byte];
                kiv::toLower(lower);
                EXPECT_EQ(index.find(lower), expected[byte]) << size << " " << at << " " << byte;
            }
            EXPECT_EQ(index.find(std::string(size + 1, 'q')), nullptr);
            EXPECT_EQ(index.find(std::string(size - 1, 'q')), nullptr);
        }
    }
}

TEST(KitCaseBlindIndex, FindsEveryNameOfALargeTableInAnyCaseAndNothingElse) {
    std::vector<PropertyEntry> entries(600);
    std::vector<std::string> names;
    for (int i = 0; i < 600; ++i)
        names.push_back("Prop" + std::to_string(i * 7919 % 1000) + "Name");
    CaseBlindIndex index;
    for (int i = 0; i < 600; ++i) ASSERT_TRUE(index.add(names[i], &entries[i])) << names[i];
    EXPECT_FALSE(index.add("PROP0NAME", &entries[1]));
    for (int i = 0; i < 600; ++i) {
        std::string upper = names[i];
        kiv::toUpper(upper);
        EXPECT_EQ(index.find(upper), &entries[i]) << upper;
        std::string lower = names[i];
        kiv::toLower(lower);
        EXPECT_EQ(index.find(lower), &entries[i]) << lower;
        EXPECT_EQ(index.find(names[i] + "s"), nullptr) << names[i];
        EXPECT_EQ(index.find(names[i].substr(1)), nullptr) << names[i];
    }
    EXPECT_EQ(index.find(""), nullptr);
    CaseBlindIndex empty;
    EXPECT_EQ(empty.find("Prop0Name"), nullptr);
}

}  // namespace
