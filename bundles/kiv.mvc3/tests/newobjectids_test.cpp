#include "kiv.mvc3/data/newobjectids.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> drained(kiv::mvc3::NewObjectIds& ids) {
    std::vector<std::string> out;
    ids.drain([&out](const std::string& id) { out.push_back(id); });
    return out;
}

// Ids of every length come back in order, across the blocks' growth, a full-size block and one
// longer than it, and again after the blocks went back.
TEST(NewObjectIds, IdsComeBackInOrderWhateverTheirLengths) {
    std::vector<std::string> pushed = {"", "a", std::string(36, 'g')};
    for (int i = 0; i < 5000; ++i) pushed.push_back("id" + std::to_string(i));
    pushed.push_back(std::string(70 * 1024, 'x'));
    pushed.push_back("after");
    kiv::mvc3::NewObjectIds ids;
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(ids.empty());
        for (const std::string& id : pushed) ids.push(id);
        EXPECT_FALSE(ids.empty());
        EXPECT_EQ(drained(ids), pushed) << round;
    }
    ids.push("left");
    ids.clear();
    EXPECT_TRUE(ids.empty());
    EXPECT_TRUE(drained(ids).empty());
}

}  // namespace
