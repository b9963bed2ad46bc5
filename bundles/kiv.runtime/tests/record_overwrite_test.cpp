#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "kiv/data/record.h"
#include "kiv/data/recordoverwrite.h"
#include "kiv/data/recordref.h"
#include "kiv/data/variant.h"

namespace {

using kiv::data::Record;
using kiv::data::RecordRef;
using kiv::data::Variant;

// "root" {n} with "a" {n, x} holding "a1" {n}, and "b" {n}; the values from `base` on.
void fill(Record& root, int base) {
    root.setValueByName("n", base);
    Record& a = root.push("a");
    a.setValueByName("n", base + 1);
    a.setValueByName("x", base + 0.5);
    a.push("a1").setValueByName("n", base + 2);
    root.push("b").setValueByName("n", base + 3);
}

TEST(RecordOverwrite, TheSameShapeTakesTheSourceValuesInPlace) {
    Record into("root");
    fill(into, 0);
    Record source("root");
    fill(source, 10);
    source.at("a").setValueByName("x", Variant());
    const Record* child = &into.at("a").at("a1");
    const std::uint64_t stamp = into.at("a").propertyStamp();

    ASSERT_TRUE(kiv::data::overwriteSameShape(into, source));
    EXPECT_EQ(into.getValueByName("n").toInt32(), 10);
    EXPECT_EQ(into.at("a").getValueByName("n").toInt32(), 11);
    EXPECT_EQ(into.at("a").getValueByName("x").type(), kiv::type::TYPE_UNKNOW);
    EXPECT_EQ(into.at("b").getValueByName("n").toInt32(), 13);
    EXPECT_EQ(&into.at("a").at("a1"), child);
    EXPECT_EQ(into.at("a").propertyStamp(), stamp);
    EXPECT_EQ(into.at("a").at("a1").getValueByName("n").toInt32(), 12);
    // The source's own records are untouched and shared with nothing.
    into.at("b").setValueByName("n", 99);
    EXPECT_EQ(source.at("b").getValueByName("n").toInt32(), 13);
}

// Each case changes the source (or `into`) so that the trees differ in shape or hold a value
// that a write in place could not copy without a heap block: nothing is written.
TEST(RecordOverwrite, AnythingButTheSameShapeOfSlotValuesLeavesTheRecordAsItWas) {
    struct Case {
        const char* name;
        std::function<void(Record& into, Record& source)> change;
    };
    const Case cases[] = {
        {"a keyword", [](Record&, Record& s) { s.at("b").setKeyword("c"); }},
        {"the top keyword", [](Record&, Record& s) { s.setKeyword("other"); }},
        {"a child more", [](Record&, Record& s) { s.at("a").push("a2"); }},
        {"a child less", [](Record&, Record& s) { s.at("a").remove(0u); }},
        {"a property more", [](Record&, Record& s) { s.at("b").setValueByName("m", 1); }},
        {"a property less", [](Record&, Record& s) { s.at("a").removeProperty("x"); }},
        {"a property renamed",
         [](Record&, Record& s) {
             s.at("a").removeProperty("x");
             s.at("a").setValueByName("y", 1.5);
         }},
        {"a text in the source",
         [](Record&, Record& s) { s.at("a").setValueByName("x", std::string("t")); }},
        {"a text in the record", [](Record& i, Record&) { i.setValueByName("n", L"t"); }},
        {"a record value",
         [](Record&, Record& s) { s.at("b").setValueByName("n", Record("held")); }},
        {"an emptied property store in the source",
         [](Record& i, Record& s) {
             i.push("e");
             s.push("e").setValueByName("p", 1).removeProperty("p");
         }},
        {"a child list made once in the record",
         [](Record& i, Record&) {
             i.at("b").push("x");
             i.at("b").remove(0u);
         }},
        {"an array property",
         [](Record&, Record& s) { s.at("b").getArrayByName("list", true)->emplace_back(1); }},
    };
    for (const Case& c : cases) {
        Record into("root");
        fill(into, 0);
        Record source("root");
        fill(source, 10);
        c.change(into, source);
        Record before("root");
        before.copyFrom(into);
        EXPECT_FALSE(kiv::data::overwriteSameShape(into, source)) << c.name;
        EXPECT_TRUE(Record::compare(into, before)) << c.name;
    }
}

// A handle on the record or on one below it must read nil once another record is shown in its
// place, so it keeps the record from being written over.
TEST(RecordOverwrite, AHandleOnAnyPartOfTheRecordKeepsItUnwritten) {
    for (const std::string path : {"", "a", "a/a1", "b"}) {
        Record into("root");
        fill(into, 0);
        Record source("root");
        fill(source, 10);
        RecordRef held(path.empty() ? into : into.atPath(path));
        EXPECT_FALSE(kiv::data::overwriteSameShape(into, source)) << path;
        EXPECT_EQ(into.at("b").getValueByName("n").toInt32(), 3) << path;
    }
    // Once the handle is gone the record is free to take the values.
    Record into("root");
    fill(into, 0);
    Record source("root");
    fill(source, 10);
    { RecordRef gone(into.at("a")); }
    EXPECT_TRUE(kiv::data::overwriteSameShape(into, source));
}

TEST(RecordOverwrite, ItselfOrTheNilRecordIsNoSource) {
    Record into("root");
    fill(into, 0);
    EXPECT_FALSE(kiv::data::overwriteSameShape(into, into));
    EXPECT_FALSE(kiv::data::overwriteSameShape(Record::nil(), into));
    EXPECT_FALSE(kiv::data::overwriteSameShape(into, Record::nil()));
    EXPECT_EQ(into.getValueByName("n").toInt32(), 0);
}

}  // namespace
