// The dictionary data source on its own: loading "*.tdic" files, the subscription set and the
// values it hands to the graphics library.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "dictionaryfixtures.h"
#include "kiv.pxl/source/pxldatasource.h"
#include "kiv/data/record.h"
#include "kivtest/tempdir.h"
#include "kx/source/datasourcemanager.h"
#include "kx/value/variable.h"
#include "setdatajournal.h"

namespace {

using kiv::data::Record;
using kiv::pxl::PxlDataSource;
using pxltest::dictionary;
using pxltest::field;

struct LoadCase {
    const char* what;
    std::string text;
    bool loads;
};

TEST(PxlDataSource, LoadsOnlyCompleteDictionaries) {
    const std::string real = field("r", "type=2 minValue=0.0 maxValue=1.0");
    const LoadCase cases[] = {
        {"valid", dictionary("plant", {real, field("b", "type=3")}), true},
        {"bool without range", dictionary("plant", {field("b", "type=3")}), true},
        {"int without maxValue", dictionary("plant", {field("i", "type=1 minValue=0.0")}), false},
        {"unknown type", dictionary("plant", {field("x", "type=9")}), false},
        {"field without type", dictionary("plant", {field("x", "label=\"X\"")}), false},
        {"root without name", "dictionary{ " + real + "}", false},
        {"not a data tree", "dictionary{ name=\"plant\" ", false},
    };
    kivtest::TempDir folder;
    for (const LoadCase& c : cases) {
        pxltest::writeFile(folder.file("d.tdic"), c.text);
        PxlDataSource source(nullptr);
        EXPECT_EQ(source.load(folder.wfile("d.tdic")), c.loads) << c.what;
        if (c.loads) {
            EXPECT_EQ(source.name(), "plant") << c.what;
        }
    }
    PxlDataSource missing(nullptr);
    EXPECT_FALSE(missing.load(folder.wfile("none.tdic")));
}

TEST(PxlDataSource, KeepsEachSubscribedNameOnce) {
    PxlDataSource source(nullptr);
    source.subscribe({"b", "a", "b"});
    source.unsubscribe({"never"});
    EXPECT_EQ(source.subscribed(), (std::set<std::string>{"a", "b"}));
    source.unsubscribe({"a"});
    EXPECT_EQ(source.subscribed(), (std::set<std::string>{"b"}));
}

class AppliedValues : public ::testing::Test {
protected:
    void SetUp() override {
        pxltest::writeFile(folder.file("d.tdic"),
                           dictionary("applied", {field("r", "type=2 minValue=0.0 maxValue=9.0"),
                                                  field("i", "type=1 minValue=0.0 maxValue=9.0"),
                                                  field("b", "type=3"), field("s", "type=4"),
                                                  field("t", "type=15")}));
        ASSERT_TRUE(source.load(folder.wfile("d.tdic")));
        ASSERT_TRUE(kx::registerDataSource("applied", &source));
    }
    void TearDown() override { kx::unregisterDataSource(&source); }

    static void values(long long time, Record& record) {
        record.setKeyword("applied");
        record.setValueByName("datetime", time, true);
        auto child = [&](const char* name, const char* type) -> Record& {
            return record.push(name).setValueByName("type", std::string(type), true);
        };
        child("r", "real").setValueByName("value", 2.5, true);
        child("i", "int").setValueByName("value", 42LL, true);
        child("b", "bool").setValueByName("value", true, true);
        child("s", "string").setValueByName("value", std::string("t7"), true);
        child("t", "time").setValueByName("value", 5LL, true);
    }

    kivtest::TempDir folder;
    pxltest::RecordingOwner owner;
    PxlDataSource source{&owner};
};

TEST_F(AppliedValues, SubscribedVariablesReachTheLibraryWithTheRecordsTime) {
    pxltest::SetDataJournal journal;
    source.subscribe({"r", "i", "b", "s", "t"});
    Record record;
    values(20261218010203000LL, record);
    source.applyValues(record, false);

    ASSERT_EQ(journal.entries().size(), 5u);
    double real = 0;
    EXPECT_TRUE(journal.last("r").value.get(real));
    EXPECT_EQ(real, 2.5);
    EXPECT_EQ(journal.last("r").source, "applied");
    EXPECT_EQ(journal.last("r").time, 20261218010203000LL);
    long long integer = 0;
    EXPECT_TRUE(journal.last("i").value.get(integer));
    EXPECT_EQ(integer, 42);
    bool flag = false;
    EXPECT_TRUE(journal.last("b").value.get(flag));
    EXPECT_TRUE(flag);
    std::string text;
    EXPECT_TRUE(journal.last("s").value.get(text));
    EXPECT_EQ(text, "t7");
    EXPECT_EQ(static_cast<long long>(journal.last("t").value.type()), 0)
        << "a time value is handed on empty";
    EXPECT_TRUE(owner.notified().empty());
}

TEST_F(AppliedValues, UnsubscribedVariablesStayOutButTheNotificationGoes) {
    Record record;
    values(1, record);
    pxltest::SetDataJournal journal;
    source.applyValues(record, true);
    EXPECT_TRUE(journal.entries().empty());
    ASSERT_EQ(owner.notified().size(), 1u);
    EXPECT_EQ(owner.notified()[0]->keyword(), "applied");
    EXPECT_EQ(owner.notified()[0]->count(), 5u);
}

// Meant for ThreadSanitizer: the graphics library's subscriptions race with values applied on
// another thread (to an unregistered source, so the library's registry is only read).
TEST(PxlDataSource, SubscriptionsRaceWithAppliedValues) {
    PxlDataSource source(nullptr);
    Record record("unregistered");
    record.push("r")
        .setValueByName("type", std::string("real"), true)
        .setValueByName("value", 1.0, true);
    std::atomic<bool> done{false};
    std::thread applier([&] {
        while (!done) source.applyValues(record, false);
    });
    for (int i = 0; i < 2000; ++i) {
        source.subscribe({"r", "s"});
        source.unsubscribe({"s"});
    }
    done = true;
    applier.join();
    EXPECT_EQ(source.subscribed(), (std::set<std::string>{"r"}));
}

}  // namespace
