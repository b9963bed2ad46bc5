// The store's id index: rows found by id, GUID texts held packed, other ids compared as text.

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kiv/base/sysutils.h"
#include "kiv/store/btable.h"
#include "kiv/store/objectidindex.h"
#include "kiv/store/objectidpack.h"

using kiv::BTable;
using kiv::ObjectEntry;
using kiv::ObjectIdIndex;

namespace {

const char* const kIndexedGuid = "0f8fad5b-d9cb-469f-a165-70867728950e";

// Ids that differ from kIndexedGuid in one respect each: no two may be taken for one another.
std::vector<std::string> nearGuids() {
    std::string upper = kIndexedGuid;
    upper[0] = 'F';
    std::string moved = kIndexedGuid;
    moved[8] = 'a';
    moved[9] = '-';
    std::string badDigit = kIndexedGuid;
    badDigit[35] = 'g';
    std::string zero = kIndexedGuid;
    zero[20] = '\0';
    std::string other = kIndexedGuid;
    other[35] = 'f';
    std::vector<std::string> ids = {kIndexedGuid,
                                    upper,
                                    moved,
                                    badDigit,
                                    zero,
                                    other,
                                    std::string(kIndexedGuid).substr(0, 35),
                                    std::string(kIndexedGuid) + "0",
                                    "",
                                    "00000000-0000-0000-0000-000000000000",
                                    "00000000000000000000000000000000----"};
    // In each group of digits, the characters beside the digits' ranges and a digit's or a
    // letter's code with the high bit set.
    for (const size_t at :
         {size_t(0), size_t(10), size_t(15), size_t(20), size_t(26), size_t(34)}) {
        for (const char near : {'/', ':', '`', 'g', '\xB0', '\xE1'}) {
            std::string id = kIndexedGuid;
            id[at] = near;
            ids.push_back(id);
        }
    }
    return ids;
}

// Appends kIndexedGuid with every digit set to each of the sixteen values in turn.
void appendEveryDigit(std::vector<std::string>& ids) {
    for (size_t at = 0; at < 36; ++at) {
        if (at == 8 || at == 13 || at == 18 || at == 23) continue;
        for (const char digit : std::string("0123456789abcdef")) {
            std::string id = kIndexedGuid;
            id[at] = digit;
            ids.push_back(id);
        }
    }
}

// GUID texts whose key's home is the last slot of every table of up to 2^bits slots.
std::vector<std::string> guidsHomedLast(size_t count, unsigned bits) {
    const uint32_t low = (uint32_t(1) << bits) - 1;
    std::vector<std::string> ids;
    for (uint32_t n = 0; ids.size() < count; ++n) {
        char text[40];
        std::snprintf(text, sizeof text, "%08x-0000-4000-8000-00000000abcd", n);
        if ((ObjectIdIndex::keyOf(text).tag & low) == low) ids.push_back(text);
    }
    return ids;
}

// Removes the row from the index, the objects and the model of rows by id, as a store does.
void removeRow(int row, ObjectIdIndex& index, std::vector<ObjectEntry>& objects,
               std::unordered_map<std::string, int>& model) {
    const std::string gone = objects[static_cast<size_t>(row)].id;
    index.erase(gone, row, objects);
    // The store closes no gap after its last row: that row's packed bytes stay behind it.
    if (static_cast<size_t>(row) + 1 < objects.size()) index.closeGap(row);
    objects.erase(objects.begin() + row);
    model.erase(gone);
    for (auto& entry : model) {
        if (entry.second > row) --entry.second;
    }
}

}  // namespace

// Both ways of packing a GUID text accept the same texts, and each packs two texts alike only
// when they are equal.
TEST(ObjectIdIndexTest, GuidTextsPackAlikeOnlyWhenEqualEitherWay) {
    std::vector<std::string> ids = nearGuids();
    std::string upper = kIndexedGuid;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    ids.push_back(upper);
    ids.push_back("{" + std::string(kIndexedGuid) + "}");
    ids.push_back("{" + std::string(kIndexedGuid).substr(0, 35));
    ids.push_back(std::string(kIndexedGuid).substr(1) + "}");
    ids.push_back("0f8fad5bd-9cb-469f-a165-70867728950e");
    ids.push_back("0f8fad5b-d9cb4-69f-a165-70867728950e");
    ids.push_back("0f8fad5b-d9cb-469fa-165-70867728950e");
    ids.push_back("0f8fad5b-d9cb-469f-a1657-0867728950e");
    ids.push_back("ffffffff-ffff-ffff-ffff-ffffffffffff");
    for (int i = 0; i < 50; ++i) ids.push_back(kiv::generateGuid());
    appendEveryDigit(ids);
    using Pack = bool (*)(const std::string&, uint64_t&, uint64_t&);
    std::vector<std::pair<const char*, Pack>> ways = {{"words", kiv::detail::packGuidByWords}};
#ifdef KIV_OBJECTID_PACK_SSE2
    ways.emplace_back("sse2", kiv::detail::packGuidBySse2);
#endif
    const std::set<std::string> distinct(ids.begin(), ids.end());
    for (const auto& way : ways) {
        std::set<std::pair<uint64_t, uint64_t>> packed;
        size_t accepted = 0;
        for (const std::string& id : distinct) {
            // A GUID text: 8-4-4-4-12 lowercase hex digits.
            bool guid = id.size() == 36;
            for (size_t i = 0; guid && i < id.size(); ++i) {
                const char c = id[i];
                const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
                guid = dash ? c == '-' : (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
            }
            uint64_t high = 7;
            uint64_t low = 9;
            ASSERT_EQ(way.second(id, high, low), guid) << way.first << " " << id;
            if (!guid) {
                EXPECT_EQ(high, 7u) << way.first << " " << id;
                EXPECT_EQ(low, 9u) << way.first << " " << id;
                continue;
            }
            ++accepted;
            EXPECT_TRUE(packed.insert({high, low}).second) << way.first << " " << id;
        }
        EXPECT_GT(accepted, 500u) << way.first;
    }
}

// Each way's packed bytes turn back into the text they were packed from.
TEST(ObjectIdIndexTest, PackedGuidsUnpackToTheirTextsEitherWay) {
    std::vector<std::string> ids = {kIndexedGuid, "00000000-0000-0000-0000-000000000000",
                                    "ffffffff-ffff-ffff-ffff-ffffffffffff"};
    for (int i = 0; i < 200; ++i) ids.push_back(kiv::generateGuid());
    // The last four digits among them are mixed into the dashes' halves.
    appendEveryDigit(ids);
    using Pack = bool (*)(const std::string&, uint64_t&, uint64_t&);
    using Unpack = void (*)(uint64_t, uint64_t, char*);
    struct Way {
        const char* name;
        Pack pack;
        Unpack unpack;
    };
    std::vector<Way> ways = {
        {"words", kiv::detail::packGuidByWords, kiv::detail::unpackGuidByWords}};
#ifdef KIV_OBJECTID_PACK_SSE2
    ways.push_back({"sse2", kiv::detail::packGuidBySse2, kiv::detail::unpackGuidBySse2});
#endif
    for (const Way& way : ways) {
        for (const std::string& id : ids) {
            uint64_t high = 0;
            uint64_t low = 0;
            ASSERT_TRUE(way.pack(id, high, low)) << way.name << " " << id;
            char text[36];
            way.unpack(high, low, text);
            EXPECT_EQ(std::string(text, sizeof text), id) << way.name;
        }
    }
    // The index's own way.
    ObjectIdIndex::Key key = ObjectIdIndex::keyOf(kIndexedGuid);
    char text[36];
    ObjectIdIndex::textOf(key.packed, text);
    EXPECT_EQ(std::string(text, sizeof text), kIndexedGuid);
}

TEST(ObjectIdIndexTest, NearGuidTextsAreDistinctIdsInTheTable) {
    const std::vector<std::string> ids = nearGuids();
    BTable table;
    ASSERT_TRUE(table.create(kiv::BTABLE_BASE));
    ASSERT_TRUE(table.createByIdArray(ids));
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(table.objectIndex(ids[i]), static_cast<int>(i)) << i;
    }
    // Each removal takes exactly its own id out and moves the later rows down.
    for (size_t i = 0; i < ids.size(); ++i) {
        ASSERT_TRUE(table.remove(0, false));
        EXPECT_EQ(table.objectIndex(ids[i]), -1) << i;
        for (size_t k = i + 1; k < ids.size(); ++k) {
            EXPECT_EQ(table.objectIndex(ids[k]), static_cast<int>(k - i - 1)) << i << " " << k;
        }
    }
}

TEST(ObjectIdIndexTest, RenamedAndReorderedObjectsAreFoundAtTheirNewRows) {
    BTable table;
    ASSERT_TRUE(table.create(kiv::BTABLE_BASE));
    std::vector<std::string> ids;
    for (int i = 0; i < 40; ++i)
        ids.push_back(i % 2 == 0 ? kiv::generateGuid() : "t" + std::to_string(i));
    ASSERT_TRUE(table.createByIdArray(ids));
    ASSERT_TRUE(table.updateObjectId({{ids[0], "renamed"}, {ids[1], ids[0]}}));
    EXPECT_EQ(table.objectIndex("renamed"), 0);
    EXPECT_EQ(table.objectIndex(ids[0]), 1);
    EXPECT_EQ(table.objectIndex(ids[1]), -1);
    std::vector<int> order;
    for (int i = 39; i >= 0; --i) order.push_back(i);
    ASSERT_TRUE(table.logReorder(order));
    EXPECT_EQ(table.objectIndex("renamed"), 39);
    for (int i = 2; i < 40; ++i) EXPECT_EQ(table.objectIndex(ids[static_cast<size_t>(i)]), 39 - i);
}

// Against std::unordered_map: random inserts, assigns, erases and removals with the rows moving
// down, over few enough slots that runs wrap around the table's end.
TEST(ObjectIdIndexTest, RandomOperationsMatchAPlainMap) {
    std::mt19937 random(11);
    std::vector<std::string> pool;
    for (int i = 0; i < 24; ++i) pool.push_back(kiv::generateGuid());
    for (int i = 0; i < 24; ++i) pool.push_back("id" + std::to_string(i));
    ObjectIdIndex index;
    std::unordered_map<std::string, int> model;
    std::vector<ObjectEntry> objects;
    for (int step = 0; step < 20000; ++step) {
        const std::string& id = pool[random() % pool.size()];
        switch (random() % 4) {
            case 0:
            case 1: {
                // An append: the id goes to a new last row when it is new.
                if (model.count(id) != 0) {
                    EXPECT_FALSE(index.insert(id, static_cast<int>(objects.size()), objects));
                    break;
                }
                objects.push_back(ObjectEntry{id, 0});
                ASSERT_TRUE(index.insert(id, static_cast<int>(objects.size()) - 1, objects));
                model[id] = static_cast<int>(objects.size()) - 1;
                break;
            }
            case 2: {
                // A removal of a random row.
                if (objects.empty()) break;
                removeRow(static_cast<int>(random() % objects.size()), index, objects, model);
                break;
            }
            default: {
                // An erase at a row the id is not at leaves it.
                auto found = model.find(id);
                if (found == model.end()) break;
                index.erase(id, found->second + 1, objects);
                break;
            }
        }
        ASSERT_EQ(index.size(), model.size()) << step;
        for (const std::string& probe : pool) {
            auto found = model.find(probe);
            ASSERT_EQ(index.find(probe, objects), found == model.end() ? -1 : found->second)
                << "step " << step;
        }
    }
}

// Rows of new GUIDs wait for their slots until a look-up or change needs them, in runs short and
// long, between ids of other texts, removals and copies: every look-up answers as a plain map.
TEST(ObjectIdIndexTest, NewRowsLeftToBePlacedMatchAPlainMap) {
    std::mt19937 random(5);
    ObjectIdIndex index;
    std::unordered_map<std::string, int> model;
    std::vector<ObjectEntry> objects;
    const auto append = [&](const std::string& id) {
        objects.push_back(ObjectEntry{id, 0});
        const int row = static_cast<int>(objects.size()) - 1;
        index.insertNew(ObjectIdIndex::keyOf(id), objects.back().id, row, objects);
        model[id] = row;
    };
    const auto expectAll = [&](const ObjectIdIndex& which, int step) {
        ASSERT_EQ(which.size(), model.size()) << step;
        for (const auto& entry : model) {
            ASSERT_EQ(which.find(entry.first, objects), entry.second) << "step " << step;
        }
        EXPECT_EQ(which.find(kiv::generateGuid(), objects), -1) << step;
    };
    for (int step = 0; step < 400; ++step) {
        switch (random() % 6) {
            case 0:
            case 1: {
                // A run of appends, some shorter than a look-up places one by one, some longer.
                const size_t run = 1 + random() % 150;
                for (size_t i = 0; i < run; ++i) append(kiv::generateGuid());
                break;
            }
            case 2: {
                const std::string id = "id" + std::to_string(random() % 40);
                if (model.count(id) == 0) append(id);
                break;
            }
            case 3: {
                if (objects.empty()) break;
                removeRow(static_cast<int>(random() % objects.size()), index, objects, model);
                break;
            }
            case 4: {
                if (objects.empty()) break;
                const size_t row = random() % objects.size();
                index.made(static_cast<int>(row));  // as a store's read of the row's id tells it
                ASSERT_EQ(index.find(objects[row].id, objects), static_cast<int>(row)) << step;
                break;
            }
            default: {
                const ObjectIdIndex copy(index);
                expectAll(copy, step);
                break;
            }
        }
        if (step % 50 == 49) expectAll(index, step);
    }
    expectAll(index, -1);
}

TEST(ObjectIdIndexTest, RebuildKeepsTheFirstRowOfARepeatedId) {
    std::vector<ObjectEntry> objects = {
        {"", 0}, {kIndexedGuid, 0}, {"", 0}, {kIndexedGuid, 0}, {"x", 0}};
    ObjectIdIndex index;
    index.rebuild(objects);
    EXPECT_EQ(index.find("", objects), 0);
    EXPECT_EQ(index.find(kIndexedGuid, objects), 1);
    EXPECT_EQ(index.find("x", objects), 4);
    EXPECT_EQ(index.size(), 3u);
    index.assign(kIndexedGuid, 3, objects);
    EXPECT_EQ(index.find(kIndexedGuid, objects), 3);
    index.clear();
    EXPECT_EQ(index.find("x", objects), -1);
}

TEST(ObjectIdIndexTest, RowsAddedTogetherAreFoundAsIfAddedOneByOne) {
    // Counts around the rows the bulk insert looks ahead, after rows indexed one by one.
    for (const size_t count :
         {size_t(0), size_t(1), size_t(7), size_t(8), size_t(9), size_t(500)}) {
        std::vector<ObjectEntry> objects = {{"kept", 0}, {"", 0}};
        for (size_t i = 0; i < count; ++i) {
            objects.push_back({i % 3 == 0 ? "t" + std::to_string(i) : kiv::generateGuid(), 0});
        }
        objects.push_back({"", 0});  // an empty id again keeps the first row
        ObjectIdIndex index;
        ASSERT_TRUE(index.insert("kept", 0, objects));
        ASSERT_TRUE(index.insert("", 1, objects));
        ASSERT_TRUE(index.insertRows(objects, 2)) << count;
        EXPECT_EQ(index.size(), count + 2) << count;
        for (size_t row = 0; row + 1 < objects.size(); ++row) {
            EXPECT_EQ(index.find(objects[row].id, objects), static_cast<int>(row)) << count;
        }
        EXPECT_EQ(index.find("missing", objects), -1) << count;
    }
}

TEST(ObjectIdIndexTest, RowsAddedTogetherRefuseARepeatedIdNearOrFar) {
    for (const size_t distance : {size_t(1), size_t(8), size_t(9), size_t(300)}) {
        for (const bool guid : {true, false}) {
            std::vector<ObjectEntry> objects;
            for (size_t i = 0; i < 400; ++i) objects.push_back({"o" + std::to_string(i), 0});
            const std::string repeated = guid ? std::string(kIndexedGuid) : "twice";
            objects[50].id = repeated;
            objects[50 + distance].id = repeated;
            ObjectIdIndex index;
            EXPECT_FALSE(index.insertRows(objects, 0)) << distance << " " << guid;
        }
    }
}

// Rows appended one at a time into an index that grows while their slots are still to be
// filled are all found; after a run that repeated an id, the next run starts afresh.
TEST(ObjectIdIndexTest, RowsAppendedOneByOneGrowTheIndexAndStartAfreshAfterARepeat) {
    std::vector<ObjectEntry> objects;
    ObjectIdIndex index;
    for (size_t i = 0; i < 1000; ++i) {
        objects.push_back({i % 2 == 0 ? kiv::generateGuid() : "o" + std::to_string(i), 0});
        index.noteRow(objects.back().id, static_cast<int>(i));
    }
    ASSERT_TRUE(index.placeNoted(objects));
    EXPECT_EQ(index.size(), objects.size());
    for (size_t row = 0; row < objects.size(); ++row) {
        EXPECT_EQ(index.find(objects[row].id, objects), static_cast<int>(row)) << row;
    }

    objects.push_back({objects[3].id, 0});
    index.noteRow(objects.back().id, static_cast<int>(objects.size() - 1));
    EXPECT_FALSE(index.placeNoted(objects));
    EXPECT_EQ(index.find(objects[3].id, objects), 3);
    objects.push_back({"fresh", 0});
    index.noteRow(objects.back().id, static_cast<int>(objects.size() - 1));
    EXPECT_TRUE(index.placeNoted(objects));
    EXPECT_EQ(index.find("fresh", objects), static_cast<int>(objects.size() - 1));
}

// Rows noted one by one and placed together, after rows indexed one by one: every row is found
// in tables of one block of slots and of many (where probes run on into the next block, and
// past the last slot for the ids whose home is the last slot), an empty id keeps its first row,
// and a repeated non-empty id near or far, GUID or not, or one already indexed, is refused.
TEST(ObjectIdIndexTest, NotedRowsPlacedTogetherAreFoundAndARepeatIsRefused) {
    struct Case {
        size_t count;
        std::string repeated;  // the id given to rows 5 and 5 + distance; "" for none
        size_t distance;
        bool unique;
    };
    const std::vector<Case> cases = {
        {0, "", 0, true},
        {1, "", 0, true},
        {300, "", 0, true},
        {20000, "", 0, true},
        {300, kIndexedGuid, 1, false},
        {20000, kIndexedGuid, 15000, false},
        {300, "twice", 200, false},
        {20000, "twice", 1, false},
        {300, "kept", 0, false},  // row 5 repeats the id indexed before
    };
    // A table holds at least twice its ids' slots, a power of two: fewer than four times them.
    constexpr unsigned kBits = 17;
    const std::vector<std::string> last = guidsHomedLast(3, kBits);
    for (const Case& c : cases) {
        std::vector<ObjectEntry> objects = {{"kept", 0}, {"", 0}};
        for (size_t i = 0; i < c.count; ++i) {
            objects.push_back({i % 3 == 0 ? "t" + std::to_string(i) : kiv::generateGuid(), 0});
            // Three ids homed in the last slot: one of them runs on into slot 0.
            if (i == c.count / 2) {
                for (const std::string& id : last) objects.push_back({id, 0});
            }
        }
        if (c.count == 0) {
            for (const std::string& id : last) objects.push_back({id, 0});
        }
        objects.push_back({"", 0});
        ASSERT_LT(4 * objects.size(), size_t(1) << kBits);
        if (!c.repeated.empty()) {
            objects[5].id = c.repeated;
            if (c.distance != 0) objects[5 + c.distance].id = c.repeated;
        }
        ObjectIdIndex index;
        ASSERT_TRUE(index.insert("kept", 0, objects));
        ASSERT_TRUE(index.insert("", 1, objects));
        index.reserve(objects.size());
        for (size_t row = 2; row < objects.size(); ++row) {
            index.noteRow(objects[row].id, static_cast<int>(row));
        }
        const std::string label = std::to_string(c.count) + " " + c.repeated;
        ASSERT_EQ(index.placeNoted(objects), c.unique) << label;
        if (!c.unique) {
            EXPECT_EQ(index.find(c.repeated, objects), c.repeated == "kept" ? 0 : 5) << label;
            continue;
        }
        EXPECT_EQ(index.size(), objects.size() - 1) << label;
        for (size_t row = 0; row + 1 < objects.size(); ++row) {
            ASSERT_EQ(index.find(objects[row].id, objects), static_cast<int>(row))
                << label << " row " << row;
        }
        EXPECT_EQ(index.find("missing", objects), -1) << label;
        EXPECT_EQ(index.find(kIndexedGuid, objects), -1) << label;
        // The index goes on as one filled one by one: a row erased and one added.
        index.erase("kept", 0, objects);
        EXPECT_EQ(index.find("kept", objects), -1) << label;
        objects.push_back({"late", 0});
        EXPECT_TRUE(index.insert("late", static_cast<int>(objects.size() - 1), objects));
        EXPECT_EQ(index.find("late", objects), static_cast<int>(objects.size() - 1)) << label;
    }
}

// GUID rows noted into an empty index and left to be placed: a look-up answers the row a reader
// made without taking another row for it (nor a row told for an earlier content), and every
// change or copy made before any look-up sees every row.
TEST(ObjectIdIndexTest, GuidRowsLeftToBePlacedAreFoundByLookUpsChangesAndCopies) {
    struct Case {
        const char* name;
        // Changes the index and its objects; the ids of the objects left are then looked up.
        std::function<void(ObjectIdIndex&, std::vector<ObjectEntry>&)> change;
    };
    const std::vector<Case> cases = {
        {"nothing", [](ObjectIdIndex&, std::vector<ObjectEntry>&) {}},
        {"a made row, a stale row and another id",
         [](ObjectIdIndex& index, std::vector<ObjectEntry>& objects) {
             index.made(3);
             index.made(static_cast<int>(objects.size()) + 10);
             EXPECT_EQ(index.find(objects[3].id, objects), 3);
             EXPECT_EQ(index.find(objects[4].id, objects), 4);
             EXPECT_EQ(index.find(kiv::generateGuid(), objects), -1);
         }},
        {"an id absent",
         [](ObjectIdIndex& index, std::vector<ObjectEntry>& objects) {
             index.made(0);
             EXPECT_EQ(index.find(kiv::generateGuid(), objects), -1);
         }},
        {"the size",
         [](ObjectIdIndex& index, std::vector<ObjectEntry>& objects) {
             EXPECT_EQ(index.size(), objects.size());
         }},
        {"an insert",
         [](ObjectIdIndex& index, std::vector<ObjectEntry>& objects) {
             EXPECT_FALSE(index.insert(objects[2].id, static_cast<int>(objects.size()), objects));
             objects.push_back({kiv::generateGuid(), 0});
             EXPECT_TRUE(
                 index.insert(objects.back().id, static_cast<int>(objects.size()) - 1, objects));
         }},
        {"a removal",
         [](ObjectIdIndex& index, std::vector<ObjectEntry>& objects) {
             index.erase(objects[1].id, 1, objects);
             index.closeGap(1);
             objects.erase(objects.begin() + 1);
         }},
        {"a row noted",
         [](ObjectIdIndex& index, std::vector<ObjectEntry>& objects) {
             objects.push_back({kiv::generateGuid(), 0});
             index.noteRow(objects.back().id, static_cast<int>(objects.size()) - 1);
             EXPECT_TRUE(index.placeNoted(objects));
         }},
        {"a copy",
         [](ObjectIdIndex& index, std::vector<ObjectEntry>& objects) {
             const ObjectIdIndex copy(index);
             for (size_t row = 0; row < objects.size(); ++row) {
                 EXPECT_EQ(copy.find(objects[row].id, objects), static_cast<int>(row)) << row;
             }
         }},
    };
    for (const Case& c : cases) {
        for (const size_t count : {size_t(5), size_t(20000)}) {
            std::vector<ObjectEntry> objects;
            ObjectIdIndex index;
            index.reserve(count);
            for (size_t i = 0; i < count; ++i) {
                objects.push_back({kiv::generateGuid(), 0});
                const std::string& id = objects.back().id;
                ASSERT_TRUE(index.noteGuidRow(id.data(), id.size(), static_cast<int>(i)));
            }
            ASSERT_TRUE(index.placeNotedWhenNeeded(objects)) << c.name;
            c.change(index, objects);
            EXPECT_EQ(index.size(), objects.size()) << c.name << " " << count;
            for (size_t row = 0; row < objects.size(); ++row) {
                EXPECT_EQ(index.find(objects[row].id, objects), static_cast<int>(row))
                    << c.name << " " << count << " " << row;
            }
        }
    }
}

// Rows left to be placed refuse a GUID twice at once, in a table large enough that many ids
// share bits of their hash; rows of any other id are placed at once, as placeNoted places them.
TEST(ObjectIdIndexTest, RowsLeftToBePlacedRefuseARepeatAtOnce) {
    struct Case {
        size_t count;
        size_t first;  // the row whose id the second row takes; count for none
        size_t second;
        bool text;  // row 0 holds an id that is no GUID
    };
    const std::vector<Case> cases = {
        {2, 0, 1, false},         {40000, 40000, 0, false}, {40000, 11, 12, false},
        {40000, 0, 39999, false}, {40000, 40000, 0, true},  {40000, 3, 30000, true},
    };
    for (const Case& c : cases) {
        std::vector<ObjectEntry> objects;
        ObjectIdIndex index;
        for (size_t i = 0; i < c.count; ++i) {
            objects.push_back({c.text && i == 0 ? "text" : kiv::generateGuid(), 0});
        }
        const bool repeated = c.first < c.count;
        if (repeated) objects[c.second].id = objects[c.first].id;
        for (size_t i = 0; i < c.count; ++i) index.noteRow(objects[i].id, static_cast<int>(i));
        EXPECT_EQ(index.placeNotedWhenNeeded(objects), !repeated) << c.count << " " << c.second;
        // An id twice keeps its first row.
        for (size_t row = 0; row < objects.size(); ++row) {
            const size_t found = repeated && row == c.second ? c.first : row;
            ASSERT_EQ(index.find(objects[row].id, objects), static_cast<int>(found)) << row;
        }
    }
}

// An index emptied by removals from the end (the store closes no gap for its last row) and then
// given a read of fewer GUID rows: an id of a removed row made before is not answered.
TEST(ObjectIdIndexTest, RowsLeftToBePlacedAfterRemovalsAnswerNoRemovedRow) {
    std::vector<ObjectEntry> objects;
    ObjectIdIndex index;
    for (int i = 0; i < 10; ++i) {
        objects.push_back({kiv::generateGuid(), 0});
        ASSERT_TRUE(index.insert(objects.back().id, i, objects));
    }
    const std::string removed = objects[7].id;
    index.made(7);
    while (!objects.empty()) {
        index.erase(objects.back().id, static_cast<int>(objects.size()) - 1, objects);
        objects.pop_back();
    }
    ASSERT_EQ(index.size(), 0u);
    for (int i = 0; i < 3; ++i) {
        objects.push_back({kiv::generateGuid(), 0});
        const std::string& id = objects.back().id;
        ASSERT_TRUE(index.noteGuidRow(id.data(), id.size(), i));
    }
    ASSERT_TRUE(index.placeNotedWhenNeeded(objects));
    EXPECT_EQ(index.find(removed, objects), -1);
    EXPECT_EQ(index.size(), 3u);
    EXPECT_EQ(index.find(removed, objects), -1);
}

// `count` new GUID rows read into the empty index, their slots left to be placed.
void leaveGuidRowsToBePlaced(ObjectIdIndex& index, std::vector<ObjectEntry>& objects, int count) {
    for (int i = 0; i < count; ++i) {
        objects.push_back({kiv::generateGuid(), 0});
        const std::string& id = objects.back().id;
        ASSERT_TRUE(index.noteGuidRow(id.data(), id.size(), i));
    }
    ASSERT_TRUE(index.placeNotedWhenNeeded(objects));
}

// Rows left to be placed, then a reserve, a rebuild, a move of two ids or a clear and new rows:
// every row is found, and the made rows answer no stale row.
TEST(ObjectIdIndexTest, RowsLeftToBePlacedHoldThroughReserveRebuildMoveAndClear) {
    for (int which = 0; which < 4; ++which) {
        std::vector<ObjectEntry> objects;
        ObjectIdIndex index;
        leaveGuidRowsToBePlaced(index, objects, 3000);
        if (::testing::Test::HasFatalFailure()) return;
        if (which == 0) index.reserve(100000);
        if (which == 1) index.rebuild(objects);
        if (which == 2) {
            // Two rows swap their ids, as a move does.
            index.erase(objects[5].id, 5, objects);
            index.erase(objects[6].id, 6, objects);
            std::swap(objects[5].id, objects[6].id);
            ASSERT_TRUE(index.insert(objects[5].id, 5, objects));
            ASSERT_TRUE(index.insert(objects[6].id, 6, objects));
        }
        if (which == 3) {
            index.clear();
            objects.resize(2);
            for (int i = 0; i < 2; ++i) ASSERT_TRUE(index.insert(objects[i].id, i, objects));
        }
        index.made(5);
        index.made(6);
        for (size_t row = 0; row < objects.size(); ++row) {
            ASSERT_EQ(index.find(objects[row].id, objects), static_cast<int>(row)) << which;
        }
        EXPECT_EQ(index.size(), objects.size()) << which;
    }
}

// Readers that make ids, look them up, ask the size and copy the index together, before any
// slot is placed (for the thread checker).
TEST(ObjectIdIndexTest, RowsLeftToBePlacedServeReadersSizesAndCopiesTogether) {
    for (int round = 0; round < 20; ++round) {
        std::vector<ObjectEntry> objects;
        ObjectIdIndex index;
        leaveGuidRowsToBePlaced(index, objects, 5000);
        if (::testing::Test::HasFatalFailure()) return;
        std::atomic<int> wrong{0};
        std::atomic<int> waiting{4};
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&, t] {
                waiting.fetch_sub(1);
                while (waiting.load() != 0) {
                }
                for (int k = 0; k < 200; ++k) {
                    const int row = (k * 37 + t * 1000) % 5000;
                    index.made(row);
                    if (index.find(objects[row].id, objects) != row) ++wrong;
                    if (t == 3 && k % 50 == 0) {
                        const ObjectIdIndex copy(index);
                        if (copy.find(objects[row].id, objects) != row) ++wrong;
                    }
                    if (t == 2 && index.size() != objects.size()) ++wrong;
                }
            });
        }
        for (std::thread& thread : threads) thread.join();
        EXPECT_EQ(wrong.load(), 0) << round;
    }
}

// A GUID that packs to zero bytes, as a row of another id holds, is not that row's id while an
// appended row waits for its slot.
TEST(ObjectIdIndexTest, AGuidOfZeroBytesIsNotARowOfAnotherId) {
    const std::string zero = "00000000-0000-0000-0000-00000000dddd";
    const ObjectIdIndex::Key key = ObjectIdIndex::keyOf(zero);
    ASSERT_TRUE((key.tag & 1u) != 0 && key.packed == ObjectIdIndex::Packed{});
    ObjectIdIndex index;
    std::vector<ObjectEntry> objects = {{"a", 0}};
    ASSERT_TRUE(index.insert("a", 0, objects));
    objects.push_back(ObjectEntry{kiv::generateGuid(), 0});
    index.insertNew(ObjectIdIndex::keyOf(objects.back().id), objects.back().id, 1, objects);
    EXPECT_EQ(index.find(zero, objects), -1);
    EXPECT_EQ(index.find(objects[1].id, objects), 1);
}
