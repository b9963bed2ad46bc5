#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kiv/store/btablelogentryid.h"

namespace {

using kiv::LogEntryId;

const std::string kGuid = "0f8fad5b-d9cb-469f-a165-70867728950e";
const std::string kAtTheLimit(LogEntryId::kInline, 'a');
const std::string kJustOver(LogEntryId::kInline + 1, 'b');
const std::string kLong(300, 'c');

// Each row assigns its ids in turn to one LogEntryId, which must then read as the last of them:
// in place and in a block of its own, a long id's block reused by a shorter long one and
// dropped for a short one.
TEST(LogEntryIdTest, ReadsAsTheLastIdAssigned) {
    const struct {
        const char* name;
        std::vector<std::string> ids;
    } kCases[] = {
        {"empty", {""}},
        {"guid", {kGuid}},
        {"at the inline limit", {kAtTheLimit}},
        {"just over it", {kJustOver}},
        {"long", {kLong}},
        {"long, then a shorter long", {kLong, kJustOver}},
        {"shorter long, then a longer one", {kJustOver, kLong}},
        {"long, then a guid", {kLong, kGuid}},
        {"guid, then long, then empty", {kGuid, kLong, ""}},
        {"long, shorter long, longer again", {kLong, kJustOver, kLong + "d"}},
    };
    for (const auto& row : kCases) {
        LogEntryId id;
        for (const std::string& text : row.ids) id.assign(text);
        const std::string& last = row.ids.back();
        EXPECT_EQ(id.view(), last) << row.name;
        EXPECT_EQ(id.text(), last) << row.name;
        EXPECT_EQ(id.size(), last.size()) << row.name;
        EXPECT_EQ(id.empty(), last.empty()) << row.name;
        EXPECT_TRUE(id == last) << row.name;
        EXPECT_FALSE(id != last) << row.name;
    }
}

// Each row assigns a view of the id's own text: the characters are read before the block they
// lie in is freed or written over.
TEST(LogEntryIdTest, TakesAViewOfItsOwnText) {
    const struct {
        const char* name;
        std::string text;
        size_t at;
        size_t size;
    } kCases[] = {
        {"guid, whole", kGuid, 0, kGuid.size()},
        {"guid, its tail", kGuid, 5, kGuid.size() - 5},
        {"guid, its middle", kGuid, 9, 10},
        {"long, whole", kLong, 0, kLong.size()},
        {"long, its head as a short id", kLong + kGuid, 0, 12},
        {"long, its tail as a short id", kLong + kGuid, kLong.size(), kGuid.size()},
        {"long, its tail as a long id", kGuid + kLong, 3, kLong.size() + kGuid.size() - 3},
        {"long, a long middle", kGuid + kLong + kGuid, 20, LogEntryId::kInline + 1},
    };
    for (const auto& row : kCases) {
        LogEntryId id;
        id.assign(row.text);
        id.assign(id.view().substr(row.at, row.size));
        EXPECT_EQ(id.view(), row.text.substr(row.at, row.size)) << row.name;
    }
}

TEST(LogEntryIdTest, CopiesAndMovesKeepTheTextAndLeaveTheSourceUsable) {
    for (const std::string& text : {kGuid, kLong}) {
        LogEntryId original;
        original.assign(text);
        LogEntryId copy(original);
        EXPECT_EQ(copy.view(), text);
        EXPECT_EQ(original.view(), text);
        // The copy holds its own characters.
        original.assign("other");
        EXPECT_EQ(copy.view(), text);

        LogEntryId moved(std::move(copy));
        EXPECT_EQ(moved.view(), text);
        copy.assign(kGuid);  // a moved-from id takes a new one
        EXPECT_EQ(copy.view(), kGuid);

        LogEntryId assigned;
        assigned.assign(kLong);
        assigned = moved;
        EXPECT_EQ(assigned.view(), text);
        assigned = std::move(moved);
        EXPECT_EQ(assigned.view(), text);
        assigned.clear();
        EXPECT_TRUE(assigned.empty());
        EXPECT_EQ(assigned.view(), "");
    }
}

}  // namespace
