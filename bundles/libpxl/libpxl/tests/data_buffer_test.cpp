#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data_test_support.h"
#include "kx/data/data.h"

using kx::Data;
using kx::DataVar;

namespace {

using datatest::sameBits;

std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

std::string encoded(const Data& node) {
    std::string out;
    EXPECT_TRUE(node.writeToBuffer(out));
    return out;
}

// The bytes of one value, written as property "v" of a node with an empty keyword.
std::string valueBytes(const DataVar& value) {
    Data node;
    node.setValue("v", value);
    const std::string all = encoded(node);
    // table: two names ("" and "v"); body: keyword 0, one property named 1, ..., no children
    const std::string prefix = bytes({2, 0, 0, 0, 1, 0, 'v', 0, 1, 1});
    EXPECT_EQ(all.substr(0, prefix.size()), prefix);
    EXPECT_EQ(all.back(), 0);
    return all.substr(prefix.size(), all.size() - prefix.size() - 1);
}

Data* sampleTree() {
    Data* tree = new Data("drawing");
    tree->setValue("version", 3).setValue("scale", 0.1).setValue("visible", true);
    tree->setValue("title", "\xE4\xB8\xAD\xE6\x96\x87 title").setCode("script", "return 1");
    tree->setValue("big", 5000000000LL).setValue("negative", -40000).setValue("zero", 0.0);
    Data font("font");
    font.setValue("size", 12);
    tree->setValue("font", font);
    Data& content = tree->push("content");
    for (int i = 0; i < 5; ++i) {
        Data& item = content.push(i % 2 ? "line" : "rect");
        item.setValue("id", i).setValue("x", i * 1.25).setValue("name", "item" + std::to_string(i));
    }
    tree->push("empty");
    return tree;
}

}  // namespace

TEST(DataBuffer, GoldenBytesOfASingleNode) {
    EXPECT_EQ(encoded(Data("a")), bytes({1, 0, 1, 0, 'a', 0, 0, 0}));
}

TEST(DataBuffer, GoldenBytesOfEachValueKind) {
    std::string longText(300, 'x');
    Data emptySubtree;
    struct Case {
        DataVar value;
        std::string expected;
    } cases[] = {
        {DataVar(0LL), bytes({14})},
        {DataVar(100LL), bytes({15, 100})},
        {DataVar(-1LL), bytes({15, 0xFF})},
        {DataVar(300LL), bytes({16, 0x2C, 0x01})},
        {DataVar(40000LL), bytes({18, 0x40, 0x9C, 0, 0})},
        {DataVar(-40000LL), bytes({17, 0xC0, 0x63, 0xFF, 0xFF})},
        {DataVar(5000000000LL), bytes({19, 0x00, 0xF2, 0x05, 0x2A, 0x01, 0, 0, 0})},
        {DataVar(true), bytes({1})},
        {DataVar(false), bytes({2})},
        {DataVar(0.0), bytes({3})},
        {DataVar(-0.0), bytes({3})},
        {DataVar(0.5), bytes({5, 0, 0, 0, 0x3F})},
        {DataVar(-65535.0), bytes({5, 0, 0xFF, 0x7F, 0xC7})},
        {DataVar(65535.5), bytes({4, 0, 0, 0, 0, 0xF0, 0xFF, 0xEF, 0x40})},
        {DataVar(65536.0), bytes({4, 0, 0, 0, 0, 0, 0, 0xF0, 0x40})},
        {DataVar(70000.25), bytes({4, 0, 0, 0, 0, 0x04, 0x17, 0xF1, 0x40})},
        // 0.1 is not exact in single precision: eight bytes keep it.
        {DataVar(0.1), bytes({4, 0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0x3F})},
        {DataVar(""), bytes({6})},
        {DataVar("abc"), bytes({7, 3, 'a', 'b', 'c'})},
        {DataVar(longText), bytes({8, 0x2C, 0x01}) + longText},
        {DataVar("", true), bytes({10})},
        {DataVar("x", true), bytes({11, 1, 'x'})},
        {DataVar(), bytes({0})},
        {DataVar(emptySubtree), bytes({21, 0, 0, 0})},
        {DataVar(kx::DataRef()), bytes({20})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(valueBytes(c.value), c.expected) << "type " << c.value.type();
    }
}

TEST(DataBuffer, CountsUseTheShortestVarint) {
    struct Case {
        int children;
        std::string countBytes;
    } cases[] = {
        {63, bytes({0x3F})}, {64, bytes({0x40, 0x40})}, {16384, bytes({0x80, 0, 0x40, 0})}};
    for (const Case& c : cases) {
        Data node;
        for (int i = 0; i < c.children; ++i) node.push("");
        const std::string all = encoded(node);
        // table of one empty name, keyword 0, no properties, the count, then 3 bytes a child
        EXPECT_EQ(all.substr(6, c.countBytes.size()), c.countBytes) << c.children;
        EXPECT_EQ(all.size(), 6 + c.countBytes.size() + 3u * c.children);

        Data back;
        int pos = 0;
        ASSERT_TRUE(back.readFromBuffer(all, pos));
        EXPECT_EQ(back.count(), c.children);
        EXPECT_EQ(pos, static_cast<int>(all.size()));
    }
}

TEST(DataBuffer, RoundTripKeepsEveryValueExactly) {
    std::unique_ptr<Data, void (*)(Data*)> tree(sampleTree(), &Data::release);
    tree->setValue("nan", std::nan(""));
    tree->setValue("withZero", std::string("a\0b", 3));
    Data back("stale");
    back.push("old");
    int pos = 0;
    const std::string buffer = encoded(*tree);
    ASSERT_TRUE(back.readFromBuffer(buffer, pos));
    EXPECT_EQ(pos, static_cast<int>(buffer.size()));
    EXPECT_EQ(back.keyword(), "drawing");
    EXPECT_TRUE(sameBits(back.getReal("scale", 0), 0.1));
    EXPECT_TRUE(std::isnan(back.getReal("nan", 0)));
    EXPECT_EQ(back.getString("withZero", ""), std::string("a\0b", 3));
    back.removeProperty("nan");
    tree->removeProperty("nan");
    EXPECT_TRUE(back.as(*tree));
    EXPECT_TRUE(datatest::treeIsConsistent(back));
}

TEST(DataBuffer, TextAndBufferFormsCarryTheSameTree) {
    std::unique_ptr<Data, void (*)(Data*)> tree(sampleTree(), &Data::release);
    std::string text;
    ASSERT_TRUE(tree->writeToString(text));
    Data fromText;
    ASSERT_TRUE(fromText.readFromString(text));

    Data fromBuffer;
    int pos = 0;
    ASSERT_TRUE(fromBuffer.readFromBuffer(encoded(fromText), pos));
    EXPECT_TRUE(fromBuffer.as(fromText));
    EXPECT_TRUE(fromBuffer.as(*tree));

    std::string textAgain;
    ASSERT_TRUE(fromBuffer.writeToString(textAgain));
    EXPECT_EQ(textAgain, text);
}

TEST(DataBuffer, SeveralTreesInOneBuffer) {
    Data first("first");
    first.setValue("n", 1);
    Data second("second");
    second.push("child");
    std::string buffer;
    ASSERT_TRUE(first.writeToBuffer(buffer));
    ASSERT_TRUE(second.writeToBuffer(buffer));

    int pos = 0;
    Data a, b, c;
    ASSERT_TRUE(a.readFromBuffer(buffer, pos));
    ASSERT_TRUE(b.readFromBuffer(buffer, pos));
    EXPECT_TRUE(a.as(first));
    EXPECT_TRUE(b.as(second));
    EXPECT_EQ(pos, static_cast<int>(buffer.size()));
    c.setKeyword("named");
    EXPECT_TRUE(c.readFromBuffer(buffer, pos));  // nothing left: an empty node
    EXPECT_EQ(c.keyword(), "");
    pos = static_cast<int>(buffer.size()) + 1;
    EXPECT_FALSE(c.readFromBuffer(buffer, pos));
    pos = -1;
    EXPECT_FALSE(c.readFromBuffer(buffer, pos));
}

TEST(DataBuffer, AddressReadsBackAsOwnedCopy) {
    Data target("target");
    target.setValue("x", 7);
    Data node("n");
    node.setValue("ref", kx::DataRef(target));
    Data back;
    int pos = 0;
    ASSERT_TRUE(back.readFromBuffer(encoded(node), pos));
    const DataVar& ref = back.getValue("ref");
    ASSERT_EQ(ref.type(), kx::DT_DATA);
    EXPECT_TRUE(static_cast<Data&>(ref).as(target));
}

TEST(DataBuffer, DuplicateNameInOneNodeKeepsFirstValue) {
    // table ["n", "p"]; root n with two properties both named p: int 1 then int 2
    const std::string buffer = bytes({2, 0, 1, 0, 'n', 1, 0, 'p', 0, 2, 1, 15, 1, 1, 15, 2, 0});
    Data node;
    int pos = 0;
    ASSERT_TRUE(node.readFromBuffer(buffer, pos));
    EXPECT_EQ(node.getInt("p", 0), 1);
}

TEST(DataBuffer, WriterRefusesWhatTheFormCannotHold) {
    const std::string untouched = "prefix";

    Data manyNames("k00000");
    char name[16];
    for (int i = 1; i <= 65535; ++i) {
        std::snprintf(name, sizeof(name), "k%05d", i);  // in keyword order: cheap to append
        manyNames.push(name);
    }
    std::string out = untouched;
    EXPECT_FALSE(manyNames.writeToBuffer(out));
    EXPECT_EQ(out, untouched);
    manyNames.pop();
    EXPECT_TRUE(manyNames.writeToBuffer(out));  // 65535 names fit

    Data longName(std::string(65536, 'n'));
    out = untouched;
    EXPECT_FALSE(longName.writeToBuffer(out));
    EXPECT_EQ(out, untouched);

    Data deep("d");
    Data* node = &deep;
    for (int i = 1; i < 513; ++i) node = &node->push("d");
    EXPECT_FALSE(deep.writeToBuffer(out));
    node->removeFromParent();
    out.clear();
    ASSERT_TRUE(deep.writeToBuffer(out));
    Data back;
    int pos = 0;
    EXPECT_TRUE(back.readFromBuffer(out, pos));

    // An address that leads back to its own node would never end.
    Data loop("loop");
    loop.setValue("self", kx::DataRef(loop));
    out = untouched;
    EXPECT_FALSE(loop.writeToBuffer(out));
    EXPECT_EQ(out, untouched);
}

TEST(DataBuffer, CraftedBuffersFailCleanly) {
    struct Case {
        const char* what;
        std::string buffer;
    } cases[] = {
        {"tag above 21", bytes({1, 0, 1, 0, 'a', 0, 1, 0, 22, 0})},
        {"name index outside the table", bytes({1, 0, 1, 0, 'a', 1, 0, 0})},
        {"varint of four bytes cut short", bytes({1, 0, 1, 0, 'a', 0x80, 0})},
        {"invalid varint", bytes({1, 0, 1, 0, 'a', 0xC0, 0, 0})},
        {"table entry past the end", bytes({1, 0, 9, 0, 'a'})},
        {"many table entries announced", bytes({0xFF, 0xFF, 0xFF, 0xFF})},
        {"huge property count", bytes({1, 0, 0, 0, 0, 0xBF, 0xFF, 0xFF, 0xFF})},
        {"huge child count", bytes({1, 0, 0, 0, 0, 0, 0xBF, 0xFF, 0xFF, 0xFF})},
        {"string length past the end", bytes({1, 0, 0, 0, 0, 1, 0, 9, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"real cut short", bytes({1, 0, 0, 0, 0, 1, 0, 4, 0, 0})},
        {"missing child count", bytes({1, 0, 1, 0, 'a', 0, 0})},
        {"missing table", bytes({5, 0})},
    };
    for (const Case& c : cases) {
        Data node("before");
        int pos = 0;
        EXPECT_FALSE(node.readFromBuffer(c.buffer, pos)) << c.what;
        EXPECT_LE(pos, static_cast<int>(c.buffer.size())) << c.what;
        EXPECT_TRUE(datatest::treeIsConsistent(node)) << c.what;
    }
}

TEST(DataBuffer, NestingBeyondTheLimitFailsCleanly) {
    // Each level: keyword 0, no properties, one child; 600 levels deep.
    std::string buffer = bytes({1, 0, 0, 0});
    for (int i = 0; i < 600; ++i) buffer += bytes({0, 0, 1});
    buffer += bytes({0, 0, 0});
    Data node;
    int pos = 0;
    EXPECT_FALSE(node.readFromBuffer(buffer, pos));
    EXPECT_TRUE(datatest::treeIsConsistent(node));

    // The same depth reached through subtree values.
    std::string values = bytes({1, 0, 0, 0});
    for (int i = 0; i < 600; ++i) values += bytes({0, 1, 0, 21});
    pos = 0;
    EXPECT_FALSE(node.readFromBuffer(values, pos));
}
