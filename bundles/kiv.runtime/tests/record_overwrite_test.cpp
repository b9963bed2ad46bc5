#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/data/array.h"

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

// A change of `into` and the source, both filled first (from 0 and from 10).
struct Case {
    const char* name;
    std::function<void(Record& into, Record& source)> change;
};

void fillBoth(Record& into, Record& source, const std::function<void(Record&, Record&)>& change) {
    fill(into, 0);
    fill(source, 10);
    change(into, source);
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

// Each case changes the source (or `into`) so that the trees differ in shape, a record value
// included, or hold a value that is neither copied in place nor aside: nothing is written.
TEST(RecordOverwrite, AnythingButTheSameShapeLeavesTheRecordAsItWas) {
    Record target("target");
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
        {"a record value where a number was",
         [](Record&, Record& s) { s.at("b").setValueByName("n", Record("held")); }},
        {"a number where a record value was",
         [](Record& i, Record&) { i.at("b").setValueByName("n", Record("held")); }},
        {"a record value of another keyword",
         [](Record& i, Record& s) {
             i.setValueByName("r", Record("held"));
             s.setValueByName("r", Record("other"));
         }},
        {"a record value whose nested record has a child more",
         [](Record& i, Record& s) {
             Record held("held");
             held.push("c").setValueByName("n", 1);
             i.setValueByName("r", held);
             held.at("c").push("d");
             s.setValueByName("r", held);
         }},
        {"a record value whose nested record has a property more",
         [](Record& i, Record& s) {
             Record held("held");
             held.push("c").setValueByName("n", 1);
             i.setValueByName("r", held);
             held.at("c").setValueByName("m", 2);
             s.setValueByName("r", held);
         }},
        {"a record value holding a text where a record value was",
         [](Record& i, Record& s) {
             Record held("held");
             held.setValueByName("v", Record("deeper"));
             i.setValueByName("r", held);
             held.setValueByName("v", L"t");
             s.setValueByName("r", held);
         }},
        {"a handle value",
         [&target](Record& i, Record& s) {
             i.setValueByName("ref", RecordRef(target));
             s.setValueByName("ref", RecordRef(target));
         }},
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
        Record source("root");
        fillBoth(into, source, c.change);
        Record before("root");
        before.copyFrom(into);
        EXPECT_FALSE(kiv::data::overwriteSameShape(into, source)) << c.name;
        EXPECT_TRUE(Record::compare(into, before)) << c.name;
    }
}

// Texts, bytes and lists on either side, and record values of one shape, are written too: the
// record then equals the source and keeps its own records (its record values' included); what
// it took is its own as a copy's is (lists and wide texts share their counted blocks), so
// writing it again leaves the source as it was.
TEST(RecordOverwrite, TextsListsAndRecordValuesOfOneShapeAreWrittenInPlace) {
    // A record value "held" {t} with "c" {n, "deeper" a record value}.
    auto held = [](const wchar_t* text, int n) {
        Record value("held");
        value.setValueByName("t", text);
        Record& inner = value.push("c");
        inner.setValueByName("n", n);
        inner.setValueByName("deeper", Record("d"));
        return Variant(value);
    };
    const Case cases[] = {
        {"a text where a number was",
         [](Record&, Record& s) { s.at("a").setValueByName("x", std::string("t")); }},
        {"a number where a wide text was", [](Record& i, Record&) { i.setValueByName("n", L"t"); }},
        {"wide texts on both sides",
         [](Record& i, Record& s) {
             i.at("a").at("a1").setValueByName("w", L"旧");
             s.at("a").at("a1").setValueByName("w", L"新的文本");
         }},
        {"a number where a text was",
         [](Record& i, Record&) { i.at("b").setValueByName("n", std::string("text")); }},
        {"bytes",
         [](Record& i, Record& s) {
             kiv::ByteArray bytes;
             bytes.create(reinterpret_cast<const unsigned char*>("ab"), 2);
             i.setValueByName("bytes", bytes);
             bytes.create(reinterpret_cast<const unsigned char*>("xyz"), 3);
             s.setValueByName("bytes", bytes);
         }},
        {"a list",
         [](Record& i, Record& s) {
             i.at("a").setValueByName("list", kiv::Array(std::vector<int>{1, 2}));
             s.at("a").setValueByName("list", kiv::Array(std::vector<std::wstring>{L"a", L"温"}));
         }},
        {"a record value of one shape",
         [&](Record& i, Record& s) {
             i.at("b").setValueByName("r", held(L"old", 1));
             s.at("b").setValueByName("r", held(L"new", 2));
         }},
    };
    for (const Case& c : cases) {
        Record into("root");
        Record source("root");
        fillBoth(into, source, c.change);
        Record sourceBefore("root");
        sourceBefore.copyFrom(source);
        const Record* child = &into.at("a").at("a1");
        const Variant& maybeHeld = into.at("b").getValueByName("r");
        const Record* heldBefore =
            maybeHeld.type() == kiv::type::TYPE_RECORD ? maybeHeld.const_value().record : nullptr;

        ASSERT_TRUE(kiv::data::overwriteSameShape(into, source)) << c.name;
        EXPECT_TRUE(Record::compare(into, source)) << c.name;
        EXPECT_EQ(&into.at("a").at("a1"), child) << c.name;
        if (heldBefore != nullptr) {
            EXPECT_EQ(into.at("b").getValueByName("r").const_value().record, heldBefore) << c.name;
        }
        // Written again, the record leaves the source as it was.
        Record again("root");
        fill(again, 20);
        c.change(again, again);
        ASSERT_TRUE(kiv::data::overwriteSameShape(into, again)) << c.name;
        EXPECT_TRUE(Record::compare(source, sourceBefore)) << c.name;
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
    // A record value counts as a record of the record.
    Record withValue("root");
    fill(withValue, 0);
    withValue.at("b").setValueByName("r", Record("held"));
    Record sourceWithValue("root");
    fill(sourceWithValue, 10);
    sourceWithValue.at("b").setValueByName("r", Record("held"));
    {
        RecordRef held(*withValue.at("b").getValueByName("r").const_value().record);
        EXPECT_FALSE(kiv::data::overwriteSameShape(withValue, sourceWithValue));
        EXPECT_EQ(withValue.getValueByName("n").toInt32(), 0);
    }
    EXPECT_TRUE(kiv::data::overwriteSameShape(withValue, sourceWithValue));
    // Once the handle is gone the record is free to take the values.
    Record into("root");
    fill(into, 0);
    Record source("root");
    fill(source, 10);
    { RecordRef gone(into.at("a")); }
    EXPECT_TRUE(kiv::data::overwriteSameShape(into, source));
}

// A record value holding the nil record has no shape to write over, nor to write: against an
// empty record of the nil record's keyword, either way round, nothing is written, and the copy
// a record view's load then makes holds a record value as valid as the source's.
TEST(RecordOverwrite, ANilRecordValueIsNoShapeToWriteOver) {
    auto validIn = [](const Record& record) {
        const Record* held = record.getValueByName("r").toRecord();
        return held != nullptr && held->isValid();
    };
    for (const bool nilInto : {true, false}) {
        Record into("root");
        Record source("root");
        const Record empty(Record::nil().keyword());
        into.setValueByName("r", nilInto ? Record::nil() : empty);
        source.setValueByName("r", nilInto ? empty : Record::nil());
        ASSERT_EQ(validIn(source), nilInto);
        const bool written = kiv::data::overwriteSameShape(into, source);
        EXPECT_FALSE(written) << "nil in the record: " << nilInto;
        if (!written) into.copyFrom(source);
        EXPECT_EQ(validIn(into), validIn(source)) << "nil in the record: " << nilInto;
    }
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
