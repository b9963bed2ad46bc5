#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "kiv/data/record.h"
#include "kiv/store/bmatch.h"
#include "kiv/store/custommetadefinescope.h"
#include "kiv/store/metahitcache.h"
#include "kiv/store/tablemetamanager.h"
#include "kivtest/runname.h"
#include "store_tablekit.h"

using kiv::BCustomMetaDefine;
using kiv::BCustomMetaDefineScope;
using kiv::BMatch;
using kiv::BMetaDefine;
using kiv::getMetaManager;
using kiv::data::Record;
namespace type = kiv::type;

namespace {

// A scope record: value type Speed, metas A (x int32, y string) and B (x double).
void fillScope(Record& root, const wchar_t* scopeId) {
    root.setValueByName("scopeid", std::wstring(scopeId));
    Record& speed = root.push("metametas").push("m");
    speed.setValueByName("name", std::wstring(L"Speed"));
    speed.setValueByName("valuetype", std::string("double"));
    Record& metas = root.push("metas");
    Record& a = metas.push("meta");
    a.setValueByName("name", std::wstring(L"A"));
    kivtest::appendFields(a, {{L"x", L"int32"}, {L"y", L"string"}});
    Record& b = metas.push("meta");
    b.setValueByName("name", std::wstring(L"B"));
    kivtest::appendFields(b, {{L"x", L"double"}});
    metas.push("other").setValueByName("name", std::wstring(L"ignored"));
}

// A feature record holding one meta A of these fields.
void fillFeature(Record& root, const kivtest::FieldList& fields) {
    Record& meta = root.push("metas").push("meta");
    meta.setValueByName("name", std::wstring(L"A"));
    kivtest::appendFields(meta, fields);
}

}  // namespace

TEST(CustomScope, RegisteredDefinitionsAreReachableUntilTheLastHandleGoes) {
    auto& manager = getMetaManager();
    {
        BCustomMetaDefineScope scope;
        Record record("metadefine");
        fillScope(record, L"cs1");
        ASSERT_TRUE(scope.load(record));
        EXPECT_TRUE(scope.isRegistered());
        EXPECT_EQ(scope.metaDefineCount(), 2);
        EXPECT_EQ(manager.getMetaMetaDefine(L"cs1.Speed").storageType(), type::TYPE_DOUBLE);
        EXPECT_EQ(manager.getMetaDefine(L"cs1.A").count(), 2);
        EXPECT_FALSE(manager.getMetaDefine(L"cs1.C").isValid());
        BCustomMetaDefineScope copy(scope);
        {
            // A second load of the same id shares the registered object and reads nothing.
            BCustomMetaDefineScope again;
            Record other("metadefine");
            other.setValueByName("scopeid", std::wstring(L"cs1"));
            EXPECT_TRUE(again.load(other));
            EXPECT_EQ(again.object(), scope.object());
        }
        scope = BCustomMetaDefineScope();
        EXPECT_TRUE(manager.getMetaDefine(L"cs1.A").isValid());
    }
    EXPECT_FALSE(manager.getMetaMetaDefine(L"cs1.Speed").isValid());
    EXPECT_FALSE(manager.getMetaDefine(L"cs1.A").isValid());
}

TEST(CustomScope, SetIdSharesOnlyRegisteredScopes) {
    BCustomMetaDefineScope first, second, third;
    first.setId(L"cs2");
    second.setId(L"cs2");
    EXPECT_NE(first.object(), second.object());
    first.registerScope();
    EXPECT_TRUE(first.isRegistered());
    third.setId(L"cs2");
    EXPECT_EQ(third.object(), first.object());
    // The second object of that id cannot take the registered one's place.
    second.registerScope();
    EXPECT_FALSE(second.isRegistered());
}

TEST(CustomScope, LoadRefusesOtherRecordsAndLeavesNothingOnABadChild) {
    BCustomMetaDefineScope scope;
    Record good("metadefine");
    fillScope(good, L"cs3");
    Record wrong("metadefines");
    wrong.setValueByName("scopeid", std::wstring(L"cs3"));
    EXPECT_FALSE(scope.load(wrong));
    Record bad("metadefine");
    fillScope(bad, L"cs3");
    kivtest::appendFields(bad.at("metas").at(0), {{L"z", L"NoSuchType"}});
    EXPECT_FALSE(scope.load(bad));
    EXPECT_EQ(scope.object(), nullptr);
    EXPECT_FALSE(getMetaManager().getMetaDefine(L"cs3.B").isValid());
    EXPECT_TRUE(scope.load(good));
}

TEST(CustomScope, MetaRecordsCopyKnownDefinitionsAndNeedFields) {
    BCustomMetaDefineScope scope;
    scope.setId(L"cs4");
    Record base("meta");
    base.setValueByName("name", std::wstring(L"Base"));
    kivtest::appendFields(base, {{L"a", L"int32"}});
    ASSERT_TRUE(scope.create(base).isValid());
    scope.registerScope();
    Record derived("meta");
    derived.setValueByName("name", std::wstring(L"cs4.Base"));
    kivtest::appendFields(derived, {{L"b", L"wstring"}});
    const BCustomMetaDefine& copy = scope.create(derived);
    ASSERT_TRUE(copy.isValid());
    EXPECT_EQ(copy.id(), L"");
    EXPECT_EQ(copy.getMetaDefine().count(), 2);
    Record empty("meta");
    empty.setValueByName("name", std::wstring(L"Empty"));
    EXPECT_FALSE(scope.create(empty).isValid());
    EXPECT_FALSE(scope.getMetaDefine(L"Empty").isValid());
    // Reloading a value type keeps its name as its id.
    Record level("m");
    level.setValueByName("name", std::wstring(L"Level"));
    level.setValueByName("valuetype", std::string("int32"));
    EXPECT_TRUE(scope.setMetaMetaDefine(level));
    level.setValueByName("valuetype", std::string("int64"));
    EXPECT_TRUE(scope.setMetaMetaDefine(level));
    EXPECT_EQ(scope.getMetaMetaDefine(L"Level").name(), L"Level");
    EXPECT_EQ(scope.getMetaMetaDefine(L"Level").storageType(), type::TYPE_INT64);
}

TEST(CustomScope, MatchKeepsTheFittingCandidates) {
    BCustomMetaDefineScope scope;
    Record record("metadefine");
    fillScope(record, L"cs5");
    ASSERT_TRUE(scope.load(record));
    BMatch match(scope);
    ASSERT_EQ(match.count(), 2);
    EXPECT_EQ(match.at(1).id(), scope.getMetaDefine(L"B").id());
    EXPECT_FALSE(match.at(2).isValid());
    EXPECT_TRUE(match.addField(L"x", type::TYPE_INT32));
    EXPECT_EQ(match.count(), 2);
    EXPECT_TRUE(match.addField(L"y", type::TYPE_WSTR));
    EXPECT_EQ(match.matchedField(), (std::vector<std::wstring>{L"x", L"y"}));
    EXPECT_EQ(&match.result(), &scope.getMetaDefine(L"A"));
    // One candidate left with a match: nothing narrows further.
    EXPECT_FALSE(match.addField(L"x", type::TYPE_INT32));
}

TEST(CustomScope, MatchNeverDropsTheLastCandidate) {
    BCustomMetaDefineScope scope;
    Record record("metadefine");
    fillScope(record, L"cs6");
    ASSERT_TRUE(scope.load(record));
    BMatch match(scope);
    match.clear();
    match.addMetaDefine(scope.getMetaDefine(L"B"));
    EXPECT_TRUE(match.addField(L"y", type::TYPE_STR));
    EXPECT_EQ(match.count(), 1);
    EXPECT_TRUE(match.matchedField().empty());
    EXPECT_FALSE(match.addMetaDefine(BMetaDefine::nil()));
    // The fewest fields beyond the matched ones wins, the earliest on ties.
    match.addMetaDefine(scope.getMetaDefine(L"A"));
    EXPECT_EQ(&match.result(), &scope.getMetaDefine(L"B"));
    EXPECT_EQ(match.count(), 1);
}

TEST(CustomScope, HandlesOfOneScopeOnManyThreads) {
    BCustomMetaDefineScope scope;
    Record record("metadefine");
    fillScope(record, L"cs7");
    ASSERT_TRUE(scope.load(record));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 200; ++i) {
                BCustomMetaDefineScope handle;
                handle.setId(L"cs7");
                BCustomMetaDefineScope copy(handle);
                EXPECT_TRUE(getMetaManager().getMetaDefine(L"cs7.A").isValid());
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_TRUE(scope.isRegistered());
    EXPECT_EQ(getMetaManager().getMetaDefine(L"cs7.B").count(), 1);
}

TEST(CustomScope, DefinitionsLoadedUnderAScopeIdReplaceItsRememberedAnswers) {
    const std::wstring id = kivtest::wideNameOfThisRun("csShadow");
    BCustomMetaDefineScope scope;
    scope.setId(id);
    scope.registerScope();
    Record meta("meta");
    meta.setValueByName("name", std::wstring(L"p.q.meta.A"));
    kivtest::appendFields(meta, {{L"x", L"int32"}});
    ASSERT_TRUE(scope.create(meta).isValid());
    EXPECT_EQ(getMetaManager().getMetaDefine(id + L".p.q.meta.A").count(), 1);

    Record feature("root");
    fillFeature(feature, {{L"x", L"int32"}, {L"y", L"double"}});
    ASSERT_TRUE(getMetaManager().loadFromRecord(id + L".p.q", feature));
    EXPECT_EQ(getMetaManager().getMetaDefine(id + L".p.q.meta.A").count(), 2);
}

TEST(CustomScope, DefinitionsLoadedOutsideEveryScopeKeepRememberedAnswers) {
    Record definition("root");
    fillFeature(definition, {{L"x", L"int32"}});
    const std::wstring feature = kivtest::wideNameOfThisRun("csPlain") + L".p.q";
    const uint64_t before = kiv::MetaHitGeneration::current();
    ASSERT_TRUE(getMetaManager().loadFromRecord(feature, definition));
    EXPECT_EQ(getMetaManager().getMetaDefine(feature + L".meta.A").count(), 1);
    EXPECT_EQ(kiv::MetaHitGeneration::current(), before);
}

// Definitions made in a registered scope and loaded from records while other threads look
// them up: every one made is found whole.
TEST(CustomScope, DefinitionsMadeWhileOtherThreadsLookThemUp) {
    BCustomMetaDefineScope scope;
    scope.setId(L"csRace");
    scope.registerScope();
    constexpr int kMade = 300;
    std::atomic<int> made{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 3; ++t) {
        readers.emplace_back([&made] {
            while (made.load() < kMade) {
                const int last = made.load() - 1;
                if (last < 0) continue;
                const std::wstring id = L"csRace.M" + std::to_wstring(last);
                EXPECT_EQ(getMetaManager().getMetaDefine(id).count(), 1) << id;
                getMetaManager().getMetaMetaDefine(L"csRace.T" + std::to_wstring(last));
            }
        });
    }
    for (int i = 0; i < kMade; ++i) {
        Record meta("meta");
        meta.setValueByName("name", L"M" + std::to_wstring(i));
        kivtest::appendFields(meta, {{L"x", L"int32"}});
        ASSERT_TRUE(scope.create(meta).isValid());
        Record valueType("m");
        valueType.setValueByName("name", L"T" + std::to_wstring(i));
        valueType.setValueByName("valuetype", std::string("double"));
        ASSERT_TRUE(scope.setMetaMetaDefine(valueType));
        if (i % 10 == 0) {
            Record feature("root");
            fillFeature(feature, {{L"x", L"int32"}});
            getMetaManager().loadFromRecord(L"csRaceFeature" + std::to_wstring(i) + L".p.q",
                                            feature);
        }
        made.store(i + 1);
    }
    for (std::thread& reader : readers) reader.join();
    EXPECT_EQ(scope.metaDefineCount(), kMade);
}
