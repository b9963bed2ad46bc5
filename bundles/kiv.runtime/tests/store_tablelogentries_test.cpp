#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "kiv/store/btablelogentries.h"
#include "kiv/store/btablelogfields.h"

namespace {

using Index = kiv::LogEntryIndex<int>;

std::map<std::string, int> contentOf(const Index& index) {
    std::map<std::string, int> out;
    index.forEach([&out](const Index::Item& item) {
        EXPECT_TRUE(out.emplace(item.first.text(), item.second).second) << item.first.text();
    });
    return out;
}

// Random inserts, overwrites, erases and clears against a map, over enough ids to grow the
// index several times and to fill it with erased slots.
TEST(LogEntryIndexTest, AgreesWithAMapThroughGrowthErasesAndClears) {
    std::mt19937 random(59);
    Index index;
    std::map<std::string, int> model;
    for (int step = 0; step < 60000; ++step) {
        // Ids too long to be kept in the item too: their characters live in a block of their own.
        const int n = static_cast<int>(random() % 5000);
        const std::string id =
            (n % 3 == 0 ? "an-object-whose-id-is-longer-than-an-item-keeps-" : "") +
            std::to_string(n);
        const unsigned action = random() % 100;
        if (action < 55) {
            auto [item, made] = index.tryEmplace(id, step);
            EXPECT_EQ(made, model.count(id) == 0) << id;
            model.emplace(id, step);
            EXPECT_EQ(item->second, model[id]);
        } else if (action < 65) {
            index[id] = -step;
            model[id] = -step;
        } else if (action < 99) {
            Index::Item* item = index.find(id);
            ASSERT_EQ(item != nullptr, model.count(id) == 1) << id;
            if (item != nullptr) {
                index.erase(item);
                model.erase(id);
            }
        } else if (step % 7 == 0) {
            index.clear();
            model.clear();
        }
        ASSERT_EQ(index.size(), model.size());
        if (step % 5000 == 0) {
            ASSERT_EQ(contentOf(index), model) << step;
        }
    }
    EXPECT_EQ(contentOf(index), model);
    for (const auto& [id, value] : model) {
        const Index::Item* item = static_cast<const Index&>(index).find(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(item->second, value);
    }
    EXPECT_EQ(index.find("never-added"), nullptr);
}

TEST(LogEntryIndexTest, ItemsStayInPlaceWhileOthersComeAndGo) {
    Index index;
    Index::Item* kept = index.tryEmplace("kept", 7).first;
    for (int i = 0; i < 10000; ++i) index.tryEmplace("x" + std::to_string(i), i);
    for (int i = 0; i < 10000; i += 2) index.erase(index.find("x" + std::to_string(i)));
    for (int i = 0; i < 3000; ++i) index.tryEmplace("y" + std::to_string(i), i);
    EXPECT_EQ(index.find("kept"), kept);
    EXPECT_EQ(kept->first.view(), "kept");
    EXPECT_EQ(kept->second, 7);
    EXPECT_EQ(index.size(), 1u + 5000u + 3000u);
}

// The blocks an index lets go serve the next ones: what the last held, erased or not, long ids
// too, must not show through.
TEST(LogEntryIndexTest, AnIndexAfterAnotherHoldsOnlyItsOwnItems) {
    for (int round = 0; round < 3; ++round) {
        std::map<std::string, int> model;
        {
            Index before;
            for (int i = 0; i < 3000; ++i) {
                before.tryEmplace(
                    "an-object-whose-id-is-longer-than-an-item-keeps-" + std::to_string(i), i);
            }
            for (int i = 0; i < 3000; i += 3) before.tryEmplace(std::to_string(i), i);
            for (int i = 0; i < 3000; i += 6) before.erase(before.find(std::to_string(i)));
            before.clear();
            for (int i = 0; i < 1500; ++i) before.tryEmplace("again" + std::to_string(i), i);
        }
        Index after;
        for (int i = 0; i < 2500; ++i) {
            const std::string id = "r" + std::to_string(round) + "-" + std::to_string(i);
            auto [item, made] = after.tryEmplace(id, -i);
            EXPECT_TRUE(made) << id;
            EXPECT_EQ(item->first.view(), id);
            model.emplace(id, -i);
        }
        EXPECT_EQ(after.size(), model.size());
        EXPECT_EQ(contentOf(after), model) << "round " << round;
        EXPECT_EQ(after.find("again7"), nullptr);
    }
}

// Items are not reset when an index is cleared or lets its blocks go: one handed out again
// holds the value it is given, not the fields of the entry that held it before.
TEST(LogEntryIndexTest, ItemsHandedOutAgainHoldOnlyTheValueGiven) {
    using Fields = kiv::LogEntryIndex<kiv::LogFieldSet>;
    kiv::LogFieldSet many;
    for (uint32_t number : {3u, 64u, 70u, 200u}) many.insert(number);
    for (const bool sameIndex : {true, false}) {
        SCOPED_TRACE(sameIndex ? "the index cleared" : "a new index after it");
        auto before = std::make_unique<Fields>();
        for (int i = 0; i < 3000; ++i) {
            before->tryEmplace(
                "an-object-whose-id-is-longer-than-an-item-keeps-" + std::to_string(i), many);
        }
        std::unique_ptr<Fields> after;
        if (sameIndex) {
            before->clear();
        } else {
            before.reset();
            after = std::make_unique<Fields>();
        }
        Fields& index = sameIndex ? *before : *after;
        for (int i = 0; i < 3000; ++i) {
            const std::string id = std::to_string(i);
            auto [item, made] = index.tryEmplace(id, kiv::LogFieldSet{});
            ASSERT_TRUE(made) << id;
            EXPECT_EQ(item->first.view(), id);
            EXPECT_TRUE(item->second.empty()) << id;
        }
        EXPECT_TRUE(index["one-more"].empty());
        EXPECT_EQ(index.size(), 3001u);
    }
}

TEST(LogEntryIndexTest, SwapExchangesTheWholeContent) {
    Index a;
    Index b;
    a["a1"] = 1;
    a["a2"] = 2;
    b["b1"] = 3;
    a.swap(b);
    EXPECT_EQ(contentOf(a), (std::map<std::string, int>{{"b1", 3}}));
    EXPECT_EQ(contentOf(b), (std::map<std::string, int>{{"a1", 1}, {"a2", 2}}));
    EXPECT_EQ(a.find("a1"), nullptr);
    ASSERT_NE(b.find("a2"), nullptr);
    // The empty id is an id like any other.
    a[""] = 9;
    EXPECT_EQ(a.find("")->second, 9);
}

TEST(LogFieldNamesTest, NumbersStayWithTheirNamesAcrossGrowthAndClear) {
    kiv::LogFieldNames names;
    std::vector<std::wstring> all;
    for (int i = 0; i < 300; ++i) all.push_back(L"字段" + std::to_wstring(i));
    all.push_back(L"");
    for (size_t i = 0; i < all.size(); ++i) {
        ASSERT_EQ(names.intern(all[i]), i);
        // Numbered again, a name keeps its number.
        ASSERT_EQ(names.intern(all[i / 2]), i / 2);
    }
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(names.find(all[i]), i);
        EXPECT_EQ(names.name(static_cast<uint32_t>(i)), all[i]);
    }
    EXPECT_EQ(names.find(L"字段300"), kiv::LogFieldNames::kNone);
    names.clear();
    EXPECT_EQ(names.find(all[0]), kiv::LogFieldNames::kNone);
    EXPECT_EQ(names.intern(all[5]), 0u);
    EXPECT_EQ(names.find(all[5]), 0u);
}

// Sets on both sides of the bit words' end are walked in ascending order, each number once,
// and a walk stops at the number the caller refuses.
TEST(LogFieldSetTest, WalksItsNumbersInOrderUntilRefused) {
    const std::vector<std::vector<uint32_t>> cases = {
        {}, {0}, {63}, {64}, {0, 1, 62, 63, 64, 65, 200}, {5, 130, 1000, 4000000000u},
    };
    for (const std::vector<uint32_t>& numbers : cases) {
        kiv::LogFieldSet set;
        // Inserted from the back and twice over, so the order is the set's own.
        for (auto at = numbers.rbegin(); at != numbers.rend(); ++at) set.insert(*at);
        for (uint32_t number : numbers) set.insert(number);
        std::vector<uint32_t> walked;
        EXPECT_TRUE(set.forEach([&](uint32_t number) {
            walked.push_back(number);
            return true;
        }));
        EXPECT_EQ(walked, numbers);
        EXPECT_EQ(set.numbers(), numbers);
        for (size_t stop = 0; stop < numbers.size(); ++stop) {
            walked.clear();
            EXPECT_FALSE(set.forEach([&](uint32_t number) {
                walked.push_back(number);
                return number != numbers[stop];
            }));
            EXPECT_EQ(walked, std::vector<uint32_t>(numbers.begin(), numbers.begin() + stop + 1));
        }
    }
}

}  // namespace
