// Object ids read from a table's binary form: GUID texts are held packed until first asked for,
// and every reader and change sees the ids the form holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/base/sysutils.h"
#include "kiv/store/baseprovider.h"
#include "kiv/store/btable.h"
#include "kiv/store/iprovider.h"
#include "kiv/store/tableobjectimpl.h"
#include "store_tablekit.h"
#include "tableform_testkit.h"

using kiv::BTable;
using kiv::ByteArray;
using kivtest::arrayOf;
using kivtest::Bytes;
using kivtest::formOf;

namespace {

// GUID texts, with ids of other forms between them: text, a GUID in capitals, one a character
// short and one with a brace.
std::vector<std::string> mixedIds() {
    std::vector<std::string> ids;
    for (int i = 0; i < 40; ++i) ids.push_back(kiv::generateGuid());
    ids[3] = "t3";
    ids[10] = "0F8FAD5B-D9CB-469F-A165-70867728950E";
    ids[17] = "0f8fad5b-d9cb-469f-a165-70867728950";
    ids[25] = "{0f8fad5b-d9cb-469f-a165-7086772895}";
    return ids;
}

bool withField(BTable& table) {
    return table.create(kiv::BTABLE_BASE) && kivtest::addStoreField(table, L"n", "int32");
}

// A table of the ids, n = the row number.
void makeSource(BTable& table, const std::vector<std::string>& ids) {
    ASSERT_TRUE(withField(table));
    ASSERT_TRUE(table.createByIdArray(ids));
    for (int i = 0; i < table.count(); ++i) ASSERT_TRUE(table.setValue(i, L"n", i));
}

// `table` read from the form of `source`, no id asked for yet.
void readBack(const BTable& source, BTable& table) {
    ASSERT_TRUE(withField(table));
    ByteArray in = arrayOf(formOf(source));
    ASSERT_TRUE(table.read(in, false));
}

size_t packedIds(const BTable& table) {
    const kiv::BaseProvider* store = kiv::BaseProvider::of(table.data()->store());
    return store != nullptr ? store->packedIds() : 0;
}

// The table holds exactly these ids in this order, each found at its row, with n following it.
void expectIds(const BTable& table, const std::vector<std::string>& ids,
               const std::vector<int>& numbers, const std::string& step) {
    ASSERT_EQ(table.count(), static_cast<int>(ids.size())) << step;
    std::vector<std::string> listed;
    table.getIdArray(listed);
    EXPECT_EQ(listed, ids) << step;
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(table.objectId(static_cast<int>(i)), ids[i]) << step << " " << i;
        EXPECT_EQ(table.objectIndex(ids[i]), static_cast<int>(i)) << step << " " << i;
        int n = -1;
        EXPECT_TRUE(table.getValue(static_cast<int>(i), L"n", n)) << step << " " << i;
        EXPECT_EQ(n, numbers[i]) << step << " " << i;
    }
}

// The characters of the id `over` in the form made those of `id` (ids of one length).
void writeIdOver(Bytes& form, const std::string& id, const std::string& over) {
    const Bytes with(id.begin(), id.end());
    const Bytes replaced(over.begin(), over.end());
    auto at = std::search(form.begin(), form.end(), replaced.begin(), replaced.end());
    ASSERT_NE(at, form.end());
    std::copy(with.begin(), with.end(), at);
}

std::vector<int> upTo(size_t n) {
    std::vector<int> numbers;
    for (size_t i = 0; i < n; ++i) numbers.push_back(static_cast<int>(i));
    return numbers;
}

}  // namespace

TEST(ReadIdsTest, GuidIdsAreHeldPackedAndWriteTheSameForm) {
    const std::vector<std::string> ids = mixedIds();
    BTable source;
    makeSource(source, ids);
    BTable table;
    readBack(source, table);
    EXPECT_EQ(packedIds(table), ids.size() - 4);
    // Written, listed and found without a string made for any packed id.
    EXPECT_EQ(formOf(table), formOf(source));
    std::vector<std::string> listed;
    table.getIdArray(listed);
    EXPECT_EQ(listed, ids);
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(table.objectIndex(ids[i]), static_cast<int>(i)) << i;
    }
    EXPECT_EQ(table.objectIndex(kiv::generateGuid()), -1);
    EXPECT_EQ(packedIds(table), ids.size() - 4);
    // An id asked for is made once and stays where it is.
    const std::string& first = table.objectId(0);
    EXPECT_EQ(first, ids[0]);
    EXPECT_EQ(packedIds(table), ids.size() - 5);
    EXPECT_EQ(&table.objectId(0), &first);
    expectIds(table, ids, upTo(ids.size()), "read");
    EXPECT_EQ(packedIds(table), 0u);
    EXPECT_EQ(&table.objectId(0), &first);
    EXPECT_EQ(formOf(table), formOf(source));
}

TEST(ReadIdsTest, ChangesAfterAReadKeepEveryIdFoundAtItsRow) {
    struct Case {
        const char* name;
        // Changes the table read and the ids and numbers it should then hold.
        std::function<void(BTable&, std::vector<std::string>&, std::vector<int>&)> change;
    };
    const std::string fresh = kiv::generateGuid();
    const std::vector<Case> cases = {
        {"remove the first",
         [](BTable& t, std::vector<std::string>& ids, std::vector<int>& n) {
             ASSERT_TRUE(t.remove(0, false));
             ids.erase(ids.begin());
             n.erase(n.begin());
         }},
        {"remove a middle one, then the last",
         [](BTable& t, std::vector<std::string>& ids, std::vector<int>& n) {
             ASSERT_TRUE(t.remove(20, false));
             ASSERT_TRUE(t.remove(t.count() - 1, false));
             ids.erase(ids.begin() + 20);
             ids.pop_back();
             n.erase(n.begin() + 20);
             n.pop_back();
         }},
        {"append new ids",
         [&fresh](BTable& t, std::vector<std::string>& ids, std::vector<int>& n) {
             ASSERT_EQ(t.appendObjectById(ids[5]), 5);
             const int row = t.appendObjectById(fresh);
             ASSERT_EQ(row, static_cast<int>(ids.size()));
             ASSERT_TRUE(t.setValue(row, L"n", 99));
             const int made = t.append();
             ASSERT_TRUE(t.setValue(made, L"n", 100));
             ids.push_back(fresh);
             ids.push_back(t.objectId(made));
             n.push_back(99);
             n.push_back(100);
         }},
        {"set an id at its row",
         [&fresh](BTable& t, std::vector<std::string>& ids, std::vector<int>&) {
             kiv::IProvider& store = *t.data()->store();
             ASSERT_TRUE(store.setObjectIdAndInformation(7, fresh, 0));
             ASSERT_TRUE(store.setObjectIdAndInformation(8, ids[8], 5));
             EXPECT_EQ(t.objectIndex(ids[7]), -1);
             ids[7] = fresh;
         }},
        {"rename",
         [&fresh](BTable& t, std::vector<std::string>& ids, std::vector<int>&) {
             ASSERT_TRUE(t.updateObjectId({{ids[1], fresh}, {ids[2], "two"}}));
             ids[1] = fresh;
             ids[2] = "two";
         }},
        {"reorder",
         [](BTable& t, std::vector<std::string>& ids, std::vector<int>& n) {
             std::vector<int> order;
             for (int i = t.count(); i-- > 0;) order.push_back(i);
             ASSERT_TRUE(t.logReorder(order));
             std::reverse(ids.begin(), ids.end());
             std::reverse(n.begin(), n.end());
         }},
        {"clear the index",
         [](BTable& t, std::vector<std::string>&, std::vector<int>&) {
             kiv::IProvider& store = *t.data()->store();
             store.clearObjectIndex();
             // The ids stay; the index is rebuilt as a reorder rebuilds it.
             std::vector<int> order;
             for (int i = 0; i < t.count(); ++i) order.push_back(i);
             ASSERT_TRUE(t.logReorder(order));
         }},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> stored = mixedIds();
        BTable source;
        makeSource(source, stored);
        BTable table;
        readBack(source, table);
        std::vector<std::string> ids = stored;
        std::vector<int> numbers = upTo(ids.size());
        c.change(table, ids, numbers);
        if (::testing::Test::HasFatalFailure()) return;
        // Copies before the ids are asked for, then the table itself, and its form read again.
        BTable copy;
        ASSERT_TRUE(copy.copyFrom(table)) << c.name;
        BTable some;
        ASSERT_TRUE(some.copyFrom(table, std::vector<std::string>{ids[4], ids[0]})) << c.name;
        expectIds(some, {ids[4], ids[0]}, {numbers[4], numbers[0]}, c.name + std::string(" some"));
        expectIds(copy, ids, numbers, c.name + std::string(" copy"));
        BTable again;
        readBack(table, again);
        expectIds(table, ids, numbers, c.name);
        expectIds(again, ids, numbers, c.name + std::string(" again"));
    }
}

TEST(ReadIdsTest, AFormWithAGuidTwiceIsRefused) {
    std::vector<std::string> ids = mixedIds();
    BTable source;
    makeSource(source, ids);
    Bytes form = formOf(source);
    writeIdOver(form, ids[0], ids[1]);
    if (::testing::Test::HasFatalFailure()) return;
    BTable table;
    makeSource(table, {"kept"});
    ByteArray in = arrayOf(form);
    EXPECT_FALSE(table.read(in, false));
    expectIds(table, {"kept"}, {0}, "refused");
}

// An id's count word that does not fit the bytes left refuses the form, the table as it was.
TEST(ReadIdsTest, AnIdCountBeyondTheDataIsRefused) {
    const std::vector<std::string> ids = mixedIds();
    BTable source;
    makeSource(source, ids);
    const Bytes form = formOf(source);
    const Bytes last(ids.back().begin(), ids.back().end());
    const auto text = std::search(form.begin(), form.end(), last.begin(), last.end());
    ASSERT_NE(text, form.end());
    const auto count = static_cast<size_t>(text - form.begin()) - 4;
    for (const uint32_t bad : {0u, 0xFFFFFFFFu, static_cast<uint32_t>(form.size())}) {
        Bytes broken = form;
        std::memcpy(broken.data() + count, &bad, 4);
        BTable table;
        makeSource(table, {"kept"});
        ByteArray in = arrayOf(broken);
        EXPECT_FALSE(table.read(in, false)) << bad;
        expectIds(table, {"kept"}, {0}, "refused " + std::to_string(bad));
    }
}

// The peeks without an id read the cells of a table just read and make no id's string.
TEST(ReadIdsTest, PeeksWithoutTheIdLeaveIdsPacked) {
    const std::vector<std::string> ids = mixedIds();
    BTable source;
    makeSource(source, ids);
    BTable table;
    readBack(source, table);
    const kiv::IProvider& store = *table.data()->store();
    const kiv::FieldHandle handle = store.fieldHandle(L"n");
    ASSERT_TRUE(handle.isResolved());
    for (int row = 0; row < table.count(); ++row) {
        kiv::data::Variant::Value value{};
        uint8_t status = 0;
        ASSERT_TRUE(store.peekCellValue(row, handle, value, status)) << row;
        EXPECT_EQ(value.i32, row);
        value = {};
        ASSERT_NE(store.peekFieldValue(row, L"n", value, status, nullptr), nullptr) << row;
        EXPECT_EQ(value.i32, row);
        EXPECT_EQ(status & 1, 1);
    }
    kiv::data::Variant::Value value{};
    uint8_t status = 0;
    EXPECT_EQ(store.peekFieldValue(table.count(), L"n", value, status, nullptr), nullptr);
    EXPECT_FALSE(store.peekCellValue(-1, handle, value, status));
    EXPECT_EQ(packedIds(table), ids.size() - 4);
}

// Objects are read only from a position inside the bytes, whatever the block holds past them.
TEST(ReadIdsTest, ObjectsAreNotReadFromPastTheEnd) {
    ByteArray in;
    for (int i = 0; i < 4; ++i) ASSERT_EQ(in.write(0u), 4u);
    ASSERT_NE(in.writeString(std::string("abc")), 0u);
    ASSERT_EQ(in.write(7u), 4u);
    ASSERT_TRUE(in.resize(8));
    ASSERT_TRUE(in.setPosition(16));
    kiv::BaseProvider store;
    EXPECT_FALSE(store.readObjects(in, 1));
    EXPECT_EQ(store.count(), 0);
}

// A form of GUID and other ids cut short anywhere refuses every read, the table as it was.
TEST(ReadIdsTest, TruncationAtEveryOffsetFailsAndKeepsTheTable) {
    BTable source;
    makeSource(source, mixedIds());
    const Bytes form = formOf(source);
    BTable table;
    makeSource(table, {"kept"});
    const Bytes before = formOf(table);
    for (size_t cut = 0; cut < form.size(); ++cut) {
        const Bytes part(form.begin(), form.begin() + static_cast<std::ptrdiff_t>(cut));
        ByteArray forRead = arrayOf(part);
        EXPECT_FALSE(table.read(forRead, false)) << cut;
        ByteArray forReload = arrayOf(part);
        EXPECT_FALSE(table.readData(forReload, false)) << cut;
        ByteArray forAppend = arrayOf(part);
        EXPECT_FALSE(table.appendData(forAppend, false)) << cut;
    }
    EXPECT_EQ(formOf(table), before);
    expectIds(table, {"kept"}, {0}, "cut");
}

TEST(ReadIdsTest, ReadersOnSeveralThreadsSeeOneStringPerId) {
    // Thousands of ids, mostly GUIDs, read again into a fresh table each round; the readers
    // start together and walk the same rows in the same order, so they meet on every id.
    std::vector<std::string> ids;
    for (int i = 0; i < 4000; ++i) {
        ids.push_back(i % 97 == 5 ? "t" + std::to_string(i) : kiv::generateGuid());
    }
    BTable source;
    makeSource(source, ids);
    constexpr size_t kReaders = 4;
    for (int round = 0; round < 12; ++round) {
        BTable table;
        readBack(source, table);
        const kiv::IProvider& store = *table.data()->store();
        std::vector<std::vector<const std::string*>> seen(kReaders);
        std::vector<int> withId(kReaders, 0);
        std::atomic<size_t> waiting{kReaders};
        std::vector<std::thread> readers;
        for (size_t r = 0; r < kReaders; ++r) {
            readers.emplace_back([&, r] {
                const int n = table.count();
                seen[r].resize(static_cast<size_t>(n));
                waiting.fetch_sub(1);
                while (waiting.load() != 0) {
                }
                for (int row = 0; row < n; ++row) {
                    seen[r][static_cast<size_t>(row)] = &table.objectId(row);
                    // Read while other readers make the id's string in the same state byte.
                    withId[r] += store.hasObjectId(row) ? 1 : 0;
                }
            });
        }
        for (std::thread& reader : readers) reader.join();
        for (size_t r = 0; r < kReaders; ++r) {
            ASSERT_EQ(withId[r], static_cast<int>(ids.size())) << round << " " << r;
        }
        for (size_t row = 0; row < ids.size(); ++row) {
            for (const auto& reader : seen) {
                ASSERT_EQ(reader[row], seen[0][row]) << round << " " << row;
                ASSERT_EQ(*reader[row], ids[row]) << round << " " << row;
            }
        }
        EXPECT_EQ(packedIds(table), 0u) << round;
    }
}

// A form of GUIDs alone leaves its id index to be made at the first look-up: a GUID twice, near
// or far, in a table large enough that many ids share bits of their hash, is still refused by
// the read, the table as it was; without one, readers on several threads looking up together
// each find every id at its row (the ids just made, then the others), and an id the table
// lacks nowhere.
TEST(ReadIdsTest, AFormOfGuidsAloneIsRefusedWithAnIdTwiceAndFoundByIdWithout) {
    struct Case {
        size_t count;
        size_t first;  // the row whose id the second row takes; count for none
        size_t second;
    };
    const std::vector<Case> cases = {
        {1, 1, 0},     {2, 0, 1},         {30000, 30000, 0},
        {30000, 7, 8}, {30000, 7, 29000}, {30000, 29998, 29999},
    };
    for (const Case& c : cases) {
        std::vector<std::string> ids;
        for (size_t i = 0; i < c.count; ++i) ids.push_back(kiv::generateGuid());
        BTable source;
        makeSource(source, ids);
        Bytes form = formOf(source);
        const bool repeated = c.first < c.count;
        if (repeated) {
            writeIdOver(form, ids[c.first], ids[c.second]);
            if (::testing::Test::HasFatalFailure()) return;
        }
        BTable table;
        makeSource(table, {"kept"});
        ByteArray in = arrayOf(form);
        ASSERT_EQ(table.read(in, false), !repeated) << c.count << " " << c.second;
        if (repeated) {
            expectIds(table, {"kept"}, {0}, "refused");
            continue;
        }
        constexpr size_t kReaders = 4;
        std::vector<int> wrong(kReaders, 0);
        std::atomic<size_t> waiting{kReaders};
        std::vector<std::thread> readers;
        for (size_t r = 0; r < kReaders; ++r) {
            readers.emplace_back([&, r] {
                waiting.fetch_sub(1);
                while (waiting.load() != 0) {
                }
                // Each reader makes an id of its own and looks it up, then looks up the rest.
                const int own = static_cast<int>(r * c.count / kReaders);
                if (table.objectIndex(table.objectId(own)) != own) ++wrong[r];
                if (table.objectIndex(kiv::generateGuid()) != -1) ++wrong[r];
                for (size_t row = 0; row < ids.size(); row += 1 + r) {
                    if (table.objectIndex(ids[row]) != static_cast<int>(row)) ++wrong[r];
                }
            });
        }
        for (std::thread& reader : readers) reader.join();
        for (size_t r = 0; r < kReaders; ++r) EXPECT_EQ(wrong[r], 0) << c.count << " " << r;
        expectIds(table, ids, upTo(ids.size()), "read " + std::to_string(c.count));
    }
}

// Ids made by the removals of the last rows of a read, then a row appended: a removed id is no
// row's, and added back by id it is a new row.
TEST(ReadIdsTest, RemovedLastIdsAreGoneAfterAnAppend) {
    std::vector<std::string> ids;
    for (int i = 0; i < 3; ++i) ids.push_back(kiv::generateGuid());
    BTable source;
    makeSource(source, ids);
    for (const bool lookUpFirst : {true, false}) {
        BTable table;
        readBack(source, table);
        ASSERT_TRUE(table.remove(2, false));
        ASSERT_TRUE(table.remove(1, false));
        ASSERT_EQ(table.append(), 1);
        if (lookUpFirst) {
            EXPECT_EQ(table.objectIndex(ids[2]), -1);
            EXPECT_EQ(table.objectIndex(ids[1]), -1);
            EXPECT_EQ(table.objectIndex(ids[0]), 0);
        }
        EXPECT_EQ(table.appendObjectById(ids[2]), 2) << lookUpFirst;
        EXPECT_EQ(table.count(), 3) << lookUpFirst;
        EXPECT_EQ(table.objectIndex(ids[2]), 2) << lookUpFirst;
    }
}
