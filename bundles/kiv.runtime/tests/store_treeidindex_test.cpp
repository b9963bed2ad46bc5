#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "kiv/store/btreeidindex.h"

using kiv::BTree;
using kiv::BTreeIdIndex;

namespace {

// Handles are only compared, never used.
BTree* handle(uintptr_t n) {
    return reinterpret_cast<BTree*>(n * 16 + 16);
}

// Every id of the pool answers what a plain map answers.
void expectSame(const BTreeIdIndex& index, const std::unordered_map<std::string, BTree*>& model,
                const std::vector<std::string>& pool) {
    ASSERT_EQ(index.size(), model.size());
    for (const std::string& id : pool) {
        auto it = model.find(id);
        ASSERT_EQ(index.find(id), it != model.end() ? it->second : nullptr) << id;
    }
}

// Short ids, ids of 7 to 18 bytes (those of 8 to 16 hashed and compared as two words), long ids
// (held outside the slot) and the empty id.
std::vector<std::string> idPool(int count) {
    std::vector<std::string> pool{""};
    for (int i = 1; i < count; ++i) {
        if (i % 4 == 0) {
            pool.push_back("a rather long node id number " + std::to_string(i));
        } else if (i % 4 == 2) {
            pool.push_back(std::string(i % 11 + 1, 'm') + "node" + std::to_string(i));
        } else {
            pool.push_back("n" + std::to_string(i));
        }
    }
    return pool;
}

TEST(TreeIdIndexTest, AgreesWithAMapThroughSetsErasesAndGrowth) {
    // Few live ids keep the table at its first size, so runs of neighbours often wrap around
    // its end and get holes; more live ids make it grow.
    const std::vector<std::string> pool = idPool(300);
    for (const size_t live : {7u, 12u, 60u, 300u}) {
        SCOPED_TRACE(live);
        BTreeIdIndex index;
        std::unordered_map<std::string, BTree*> model;
        uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 8) % 1000u;
        };
        for (int step = 0; step < 20000; ++step) {
            const std::string& id = pool[next() % pool.size()];
            if (model.size() >= live || next() % 3 == 0) {
                const std::string gone =
                    model.count(id) != 0 || model.empty() ? id : model.begin()->first;
                index.erase(gone);
                model.erase(gone);
            } else {
                const uintptr_t value = next();
                index.set(id, handle(value));
                model[id] = handle(value);
            }
            if (step % (live < 20 ? 25 : 500) == 0) expectSame(index, model, pool);
        }
        expectSame(index, model, pool);
        // Emptied one by one, then reused.
        for (const std::string& id : pool) {
            index.erase(id);
            model.erase(id);
            if (model.size() % 10 == 0) expectSame(index, model, pool);
        }
        expectSame(index, model, pool);
        index.set(pool.back(), handle(1));
        EXPECT_EQ(index.find(pool.back()), handle(1));
        EXPECT_EQ(index.size(), 1u);
        // Room made at once keeps what is there.
        index.reserve(5000);
        EXPECT_EQ(index.find(pool.back()), handle(1));
        EXPECT_EQ(index.set(pool.back(), handle(2)), handle(1)) << "set answers the handle before";
        EXPECT_EQ(index.size(), 1u);
    }
}

TEST(TreeIdIndexTest, ClearEmptiesAndAbsentIdsChangeNothing) {
    BTreeIdIndex index;
    EXPECT_EQ(index.find("x"), nullptr);
    index.erase("x");
    index.set("x", handle(1));
    index.set("x", handle(2));
    index.erase("y");
    EXPECT_EQ(index.size(), 1u);
    EXPECT_EQ(index.find("x"), handle(2));
    index.clear();
    EXPECT_EQ(index.find("x"), nullptr);
    EXPECT_EQ(index.size(), 0u);
    index.set("x", handle(3));
    EXPECT_EQ(index.find("x"), handle(3));
}

// Staged entries, committed in a few or in many (sorted by their slot), end as the same entries
// set one by one would; a repeated id or an id held by another handle makes the commit false.
TEST(TreeIdIndexTest, StagedEntriesCommitAsSetsInTheirOrder) {
    struct Case {
        const char* name;
        int held;    // ids set before staging, pool[0..held)
        int staged;  // ids staged after, pool[from..from + staged)
        int from;
        bool repeat;  // each staged id staged twice, the second with another handle
        bool fresh;   // what the commit answers
    };
    const std::vector<Case> cases = {
        {"few into empty", 0, 40, 0, false, true},
        {"many into empty", 0, 3000, 0, false, true},
        {"many after held, disjoint", 500, 2500, 500, false, true},
        {"many over held ids", 500, 2500, 100, false, false},
        {"few repeated", 0, 50, 0, true, false},
        {"many repeated", 0, 2000, 0, true, false},
    };
    const std::vector<std::string> pool = idPool(3000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BTreeIdIndex index;
        std::unordered_map<std::string, BTree*> model;
        for (int i = 0; i < c.held; ++i) {
            index.set(pool[i], handle(i + 1));
            model[pool[i]] = handle(i + 1);
        }
        for (int i = c.from; i < c.from + c.staged; ++i) {
            const std::string& id = pool[static_cast<size_t>(i) % pool.size()];
            index.stage(id, handle(10000 + i));
            model[id] = handle(10000 + i);
            if (c.repeat) {
                index.stage(id, handle(20000 + i));
                model[id] = handle(20000 + i);
            }
        }
        EXPECT_TRUE(index.hasStaged());
        EXPECT_EQ(index.size(), static_cast<size_t>(c.held)) << "staged entries wait";
        EXPECT_EQ(index.commitStaged(), c.fresh);
        EXPECT_FALSE(index.hasStaged());
        expectSame(index, model, pool);
        // Erased ids free their bytes and the index keeps working past a compaction.
        for (int i = 0; i < 2500; ++i) {
            index.erase(pool[i]);
            model.erase(pool[i]);
        }
        expectSame(index, model, pool);
    }
}

TEST(TreeIdIndexTest, SetsAndErasesCommitWhatWasStagedFirst) {
    BTreeIdIndex index;
    index.stage("a", handle(1));
    index.stage("b", handle(2));
    EXPECT_EQ(index.find("a"), nullptr);
    // The later set wins over the earlier staged entry.
    EXPECT_EQ(index.set("a", handle(3)), handle(1));
    EXPECT_FALSE(index.hasStaged());
    EXPECT_EQ(index.find("a"), handle(3));
    EXPECT_EQ(index.find("b"), handle(2));
    index.stage("c", handle(4));
    index.erase("c");
    EXPECT_EQ(index.find("c"), nullptr);
    EXPECT_EQ(index.size(), 2u);
    // A clear drops what was staged; the same handle again is no conflict.
    index.stage("d", handle(5));
    index.clear();
    EXPECT_TRUE(index.commitStaged());
    EXPECT_EQ(index.find("d"), nullptr);
    index.set("e", handle(6));
    index.stage("e", handle(6));
    EXPECT_TRUE(index.commitStaged());
    EXPECT_EQ(index.size(), 1u);
}

// A repeated id met by any commit, also one a set() or erase() makes first, is told once by
// takeRepeated(); a clear forgets it.
TEST(TreeIdIndexTest, ARepeatedIdIsToldOnceByTakeRepeated) {
    enum class Then { Set, Erase, Commit, Clear };
    struct Case {
        const char* name;
        bool held;   // "a" set before staging
        bool twice;  // "a" staged again with another handle
        Then then;
        bool told;
    };
    const std::vector<Case> cases = {
        {"staged twice, then a set", false, true, Then::Set, true},
        {"staged twice, then an erase", false, true, Then::Erase, true},
        {"staged over a held id, then a set", true, false, Then::Set, true},
        {"staged over a held id, then a commit", true, false, Then::Commit, true},
        {"staged once, then a set", false, false, Then::Set, false},
        {"staged twice, then a clear", false, true, Then::Clear, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BTreeIdIndex index;
        if (c.held) index.set("a", handle(1));
        index.stage("a", handle(2));
        if (c.twice) index.stage("a", handle(3));
        switch (c.then) {
            case Then::Set:
                index.set("b", handle(4));
                break;
            case Then::Erase:
                index.erase("z");
                break;
            case Then::Commit:
                EXPECT_FALSE(index.commitStaged());
                break;
            case Then::Clear:
                index.clear();
                break;
        }
        EXPECT_FALSE(index.hasStaged());
        EXPECT_EQ(index.takeRepeated(), c.told);
        EXPECT_FALSE(index.takeRepeated()) << "told once";
    }
}

}  // namespace
