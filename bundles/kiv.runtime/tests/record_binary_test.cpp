#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bytes_testkit.h"
#include "kiv/base/bytearray.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

using kiv::ByteArray;
using kiv::data::Record;
using kiv::data::Variant;
using Bytes = std::vector<unsigned char>;

namespace {

using kivtest::appendInt;
using kivtest::appendText;
using kivtest::arrayOf;
using kivtest::bytesOf;

void int32Value(Bytes& out, int v) {
    out.push_back(5);
    appendInt(out, static_cast<unsigned>(v));
}

Bytes encode(const Record& r) {
    ByteArray out;
    EXPECT_TRUE(r.write(out));
    return bytesOf(out);
}

// A record whose only content is one child, nested `depth` records deep.
Bytes nestedChildren(int depth) {
    Bytes b;
    for (int i = 0; i < depth; ++i) {
        appendText(b, "");
        appendInt(b, 0);
        appendInt(b, 0);
        appendInt(b, i + 1 < depth ? 1 : 0);
    }
    return b;
}

// A record holding a record value holding a record value ... `depth` records deep.
Bytes nestedValues(int depth) {
    Bytes b;
    for (int i = 0; i < depth; ++i) {
        appendText(b, "");
        if (i + 1 < depth) {
            appendInt(b, 1);
            appendText(b, "r");
            b.push_back(14);
        } else {
            appendInt(b, 0);
            appendInt(b, 0);
            appendInt(b, 0);
        }
    }
    for (int i = 1; i < depth; ++i) {
        appendInt(b, 0);
        appendInt(b, 0);
    }
    return b;
}

}  // namespace

TEST(RecordBinary, GoldenVectors) {
    EXPECT_EQ(encode(Record::nil()), (Bytes{1, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(encode(Record("a")), (Bytes{2, 0, 0, 0, 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    Record r("r");
    r.setValueByName("x", 7);
    EXPECT_EQ(encode(r), (Bytes{2, 0, 0, 0, 'r', 0, 1, 0, 0, 0, 2, 0, 0, 0, 'x',
                                0, 5, 7, 0, 0,   0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(RecordBinary, ArrayPropertyLayout) {
    Record r("r");
    std::vector<Variant>* v = r.getArrayByName("v", true);
    v->emplace_back(1);
    v->emplace_back(2);
    Bytes expected;
    appendText(expected, "r");
    appendInt(expected, 0);
    appendInt(expected, 1);
    appendText(expected, "v");
    appendInt(expected, 2);
    int32Value(expected, 1);
    int32Value(expected, 2);
    appendInt(expected, 0);
    EXPECT_EQ(encode(r), expected);

    Record back;
    ASSERT_TRUE(back.read(arrayOf(expected)));
    ASSERT_NE(back.const_getArrayByName("v"), nullptr);
    EXPECT_EQ(back("v", 1u).toInt32(), 2);
}

TEST(RecordBinary, NullRecordReadsAsKeywordOnly) {
    ByteArray in = arrayOf(encode(Record::nil()));
    Record r("old");
    r.setValueByName("x", 1);
    ASSERT_TRUE(r.read(in));
    EXPECT_EQ(r.keyword(), "");
    EXPECT_EQ(r.propertyCount(), 0u);

    in.setPosition(0);
    bool isNull = false;
    ASSERT_TRUE(r.read_c(in, isNull));
    EXPECT_TRUE(isNull);

    ByteArray plain = arrayOf(encode(Record("a")));
    ASSERT_TRUE(r.read_c(plain, isNull));
    EXPECT_FALSE(isNull);

    ByteArray cut = arrayOf(Bytes{1, 0, 0, 0, 0, 0xFF});
    isNull = true;
    EXPECT_FALSE(r.read_c(cut, isNull));
    EXPECT_TRUE(isNull);
    EXPECT_FALSE(Record::nil().read(arrayOf(encode(Record("a")))));
}

TEST(RecordBinary, RoundTripKeepsEverything) {
    Record src("root");
    src.setValueByName("i", -5)
        .setValueByName("d", 0.1)
        .setValueByName("s", std::string("\xe4\xb8\xad text"))
        .setValueByName("w", std::wstring(L"\u4e2d"))
        .setValueByName("u", 0xFFFFFFFFFFFFFFFFull)
        .setValueByName("b", true);
    Record inner("inner");
    inner.setValueByName("deep", 1.5f);
    src.setValueByName("rec", inner);
    src("list", 0, true) = Variant(std::string("one"));
    src.getArrayByName("list")->emplace_back(2.0);
    Record& child = src.push("child");
    child.push("grand").setValueByName("g", 'g');
    src.push("child");
    src.push("");

    ByteArray stored;
    ASSERT_GT(stored.write(src), 0u);
    stored.setPosition(0);
    Record back("overwritten");
    back.push("stale");
    back.setValueByName("stale", 1);
    ASSERT_EQ(stored.read(back), stored.getLength());
    EXPECT_TRUE(back.as(src));
    EXPECT_TRUE(Record::compare(back, src, true));
    EXPECT_EQ(back("d").toDouble(), 0.1);
    EXPECT_EQ(back("u").type(), kiv::type::TYPE_UINT64);
    EXPECT_EQ(back("w").toWString(), L"\u4e2d");
    EXPECT_EQ(back("list", 0u).toString(), "one");
    EXPECT_EQ(back("list", 1u).toDouble(), 2.0);
    EXPECT_EQ(back.at("child").at("grand")("g").toChar(), 'g');
    EXPECT_EQ(back.countForKeyword("child"), 2u);
    EXPECT_TRUE(back.at(0).parent().is(back));
    EXPECT_EQ(encode(back), encode(src));
}

TEST(RecordBinary, CutAtEveryOffsetFailsAndRestoresPosition) {
    Record src("root");
    src.setValueByName("n", 42).setValueByName("s", std::string("text"));
    src("arr", 0, true) = Variant(3);
    src.push("c").setValueByName("v", Record("inner"));
    Bytes full = encode(src);
    const Bytes prefix{9, 9, 9};
    for (size_t cut = 0; cut < full.size(); ++cut) {
        Bytes part = prefix;
        part.insert(part.end(), full.begin(), full.begin() + cut);
        ByteArray in = arrayOf(part);
        in.setPosition(static_cast<unsigned>(prefix.size()));
        Record r;
        ASSERT_EQ(in.read(r), 0u) << "cut at " << cut;
        ASSERT_EQ(in.getPosition(), prefix.size());
    }
}

TEST(RecordBinary, DuplicateNames) {
    Bytes single;
    appendText(single, "r");
    appendInt(single, 2);
    appendText(single, "x");
    int32Value(single, 1);
    appendText(single, "x");
    int32Value(single, 2);
    appendInt(single, 0);
    appendInt(single, 0);
    Record r;
    ASSERT_TRUE(r.read(arrayOf(single)));
    EXPECT_EQ(r("x").toInt32(), 1);
    EXPECT_EQ(r.propertyCount(), 1u);

    Bytes arrays;
    appendText(arrays, "r");
    appendInt(arrays, 0);
    appendInt(arrays, 2);
    for (int i = 0; i < 2; ++i) {
        appendText(arrays, "v");
        appendInt(arrays, 1);
        int32Value(arrays, i);
    }
    appendInt(arrays, 0);
    EXPECT_FALSE(r.read(arrayOf(arrays)));
}

TEST(RecordBinary, PropertiesInAnyOrderAreAllFoundByName) {
    // Writers keep name order; a peer need not.
    struct Case {
        std::vector<std::string> names;
        std::vector<std::string> expectedNames;  // the first value of a name counts
        std::vector<int> expectedValues;
    };
    const Case cases[] = {
        {{"a", "b", "c"}, {"a", "b", "c"}, {0, 1, 2}},
        {{"c", "b", "a"}, {"a", "b", "c"}, {2, 1, 0}},
        {{"b", "a", "c", "a"}, {"a", "b", "c"}, {1, 0, 2}},
        {{"m", "z", "a", "m", "z"}, {"a", "m", "z"}, {2, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.names));
        Bytes b;
        appendText(b, "r");
        appendInt(b, static_cast<unsigned>(c.names.size()));
        for (size_t i = 0; i < c.names.size(); ++i) {
            appendText(b, c.names[i]);
            int32Value(b, static_cast<int>(i));
        }
        appendInt(b, 0);
        appendInt(b, 0);
        Record r;
        ASSERT_TRUE(r.read(arrayOf(b)));
        std::vector<std::string> names;
        r.propertyNameArray(names);
        EXPECT_EQ(names, c.expectedNames);
        for (size_t i = 0; i < c.expectedNames.size(); ++i) {
            EXPECT_EQ(r(c.expectedNames[i]).toInt32(), c.expectedValues[i]) << c.expectedNames[i];
        }
    }
}

TEST(RecordBinary, UnreadableValueFailsTheRead) {
    Bytes b;
    appendText(b, "r");
    appendInt(b, 1);
    appendText(b, "x");
    b.push_back(23);
    appendInt(b, 0);
    appendInt(b, 0);
    Record r;
    EXPECT_FALSE(r.read(arrayOf(b)));
}

TEST(RecordBinary, HugeCountsFailWithoutReading) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    std::vector<Case> cases;
    {
        Bytes b;
        appendText(b, "p");
        appendInt(b, 0x7FFFFFFF);
        cases.push_back({"properties", b});
    }
    {
        Bytes b;
        appendText(b, "a");
        appendInt(b, 0);
        appendInt(b, 1);
        appendText(b, "v");
        appendInt(b, 0xFFFFFFFF);
        int32Value(b, 1);
        cases.push_back({"array values", b});
    }
    {
        Bytes b;
        appendText(b, "c");
        appendInt(b, 0);
        appendInt(b, 0);
        appendInt(b, 0xFFFFFFFF);
        cases.push_back({"children", b});
    }
    {
        Bytes b;
        appendInt(b, 0xFFFFFFF0);
        b.push_back('k');
        cases.push_back({"keyword", b});
    }
    for (const Case& c : cases) {
        Record r;
        ByteArray in = arrayOf(c.bytes);
        EXPECT_EQ(in.read(r), 0u) << c.what;
        EXPECT_EQ(in.getPosition(), 0u) << c.what;
        EXPECT_EQ(r.const_getArrayByName("v"), nullptr) << c.what;
    }
}

TEST(RecordBinary, NestingIsLimitedTo512Levels) {
    Record r;
    ASSERT_TRUE(r.read(arrayOf(nestedChildren(512))));
    int depth = 1;
    for (const Record* p = &r; p->count() > 0; p = &p->const_at(0)) ++depth;
    EXPECT_EQ(depth, 512);
    EXPECT_FALSE(r.read(arrayOf(nestedChildren(513))));
    EXPECT_FALSE(r.read(arrayOf(nestedChildren(100000))));

    EXPECT_TRUE(r.read(arrayOf(nestedValues(512))));
    EXPECT_FALSE(r.read(arrayOf(nestedValues(513))));
    EXPECT_FALSE(r.read(arrayOf(nestedValues(20000))));
    // The limit is per read: a refused read leaves nothing counted behind.
    EXPECT_TRUE(r.read(arrayOf(nestedChildren(512))));
}

TEST(RecordBinary, FailedWriteLeavesTheArrayAsItWas) {
    Record r("r");
    r.setValueByName("ok", 1);
    r("table", true) = Variant(kiv::type::TYPE_TABLE, true);
    ByteArray out;
    out.writeString(std::string("before"));
    Bytes before = bytesOf(out);
    EXPECT_EQ(out.write(r), 0u);
    EXPECT_EQ(bytesOf(out), before);
    EXPECT_EQ(out.getPosition(), before.size());
}
