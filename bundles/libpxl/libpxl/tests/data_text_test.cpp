#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "base_testsupport.h"
#include "data_test_support.h"
#include "kivtest/tempdir.h"
#include "kx/base/encoding.h"
#include "kx/data/data.h"
#include "log_testsupport.h"

using basetest::LogCatcher;
using kx::Data;
using kx::DataVar;

namespace {

using datatest::sameBits;

using basetest::readFile;

bool endsWith(const std::wstring& text, const std::wstring& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string written(const Data& node) {
    std::string out;
    EXPECT_TRUE(node.writeToString(out));
    return out;
}

}  // namespace

TEST(DataTextWriter, LayoutOfLeafAndNestedNodes) {
    Data view("view");
    Data font("font");
    font.setValue("bold", false).setValue("family", 3);
    view.setValue("font", font);
    view.setValue("grid", true).setValue("scale", 0.75).setValue("size", 10);
    view.setCode("script", "\n\treturn 1\r\n");
    view.push("layer").setValue("id", 1).setValue("visible", true);
    view.push("layer");
    EXPECT_EQ(written(view),
              "view{\n"
              "\tfont=font{ bold=false; family=3;}\n"
              "\tgrid=true\n"
              "\tscale=0.75\n"
              "\tscript=<?return 1?>\n"
              "\tsize=10\n"
              "\n"
              "\tlayer{ id=1; visible=true;}\n"
              "\tlayer{}\n"
              "}\n");

    Data emptied("k");
    emptied.setValue("gone", 1);
    emptied.removeProperty("gone");
    EXPECT_EQ(written(emptied), "k{}\n");

    std::string out = "kept ";
    EXPECT_TRUE(Data("a").writeToString(out));
    EXPECT_EQ(out, "kept a{}\n");
    EXPECT_FALSE(Data::none().writeToString(out));
}

TEST(DataTextWriter, ValuesThatAreNotWritten) {
    Data node("n");
    node.setValue("nan", std::nan(""));
    node.setValue("inf", std::numeric_limits<double>::infinity());
    node.setCode("emptyCode", "");
    node("none", true);
    Data target("t");
    node.setValue("address", kx::DataRef(target));
    node.setValue("kept", 1);
    // An unwritten code value still makes the node multi-line.
    EXPECT_EQ(written(node), "n{\n\tkept=1\n}\n");
}

TEST(DataTextWriter, UnsafeNamesAreQuotedAndEscaped) {
    Data node("root node");
    node.setValue("my name", 1);
    node.setValue("it's \"q\" \\", 2);
    node.setValue("brace{;}", 3);
    node.setValue("", 4);
    node.setValue("plain_Name-1.x@[0]#$", 5);
    node.setValue("\xE4\xB8\xAD\xE6\x96\x87", 6);
    node.push(":style").setValue("a", 1);
    Data sub("sub tree");
    sub.setValue("x", 1);
    node.setValue("data", sub);

    const std::string text = written(node);
    EXPECT_NE(text.find("'my name'=1"), std::string::npos) << text;
    EXPECT_NE(text.find("plain_Name-1.x@[0]#$=5"), std::string::npos) << text;
    EXPECT_NE(text.find("\xE4\xB8\xAD\xE6\x96\x87=6"), std::string::npos) << text;
    EXPECT_NE(text.find("''=4"), std::string::npos) << text;

    Data back;
    ASSERT_TRUE(back.readFromString(text)) << text;
    EXPECT_TRUE(back.as(node)) << text;
}

TEST(DataTextWriter, CodeAndStringsSurviveTheirDelimiters) {
    Data node("n");
    node.setCode("code", "if a ?> b then x = '?\\>' end ?");
    node.setCode("tricky", "a?\\\\>b?");
    node.setValue("string", "say \"hi\" it's \\ done\nsecond line");
    node.setValue("empty", "");
    Data back;
    ASSERT_TRUE(back.readFromString(written(node))) << written(node);
    EXPECT_EQ(back.getValue("code").type(), kx::DT_CODE);
    EXPECT_EQ(back.getString("code", ""), "if a ?> b then x = '?\\>' end ?");
    EXPECT_EQ(back.getString("tricky", ""), "a?\\\\>b?");
    EXPECT_EQ(back.getString("string", ""), "say \"hi\" it's \\ done\nsecond line");
    EXPECT_EQ(back.getValue("empty").type(), kx::DT_STRING);
}

TEST(DataTextWriter, RealsReadBackExactlyAndStayReal) {
    const double values[] = {0.1,       1e-05,      1e+20,
                             -2.5e-300, 123456.789, 1.0 / 3,
                             0.75,      -1e10,      std::numeric_limits<double>::max(),
                             5e-324};
    Data node("n");
    for (size_t i = 0; i < std::size(values); ++i)
        node.setValue("r" + std::to_string(i), values[i]);
    Data back;
    ASSERT_TRUE(back.readFromString(written(node))) << written(node);
    for (size_t i = 0; i < std::size(values); ++i) {
        const DataVar& v = back.getValue("r" + std::to_string(i));
        EXPECT_EQ(v.type(), kx::DT_REAL) << values[i];
        EXPECT_TRUE(sameBits(v.toReal(), values[i])) << values[i];
    }

    Data integral("n");
    integral.setValue("whole", 3.0);
    EXPECT_EQ(written(integral), "n{ whole=3;}\n");
}

TEST(DataTextWriter, RefusesTreesDeeperThanTheReaderTakes) {
    Data root("d");
    Data* node = &root;
    for (int depth = 1; depth < 512; ++depth) node = &node->push("d");
    std::string text;
    ASSERT_TRUE(root.writeToString(text));
    Data back;
    EXPECT_TRUE(back.readFromString(text));

    node->push("d");
    std::string tooDeep = "before";
    EXPECT_FALSE(root.writeToString(tooDeep));
    EXPECT_EQ(tooDeep, "before");
}

TEST(DataTextReader, ValueWordsAreTypedBySpelling) {
    struct Case {
        const char* word;
        kx::DataType type;
        double number;
    } cases[] = {
        {"12", kx::DT_INT, 12},        {"-5", kx::DT_INT, -5},
        {"#10", kx::DT_INT, 16},       {"#FF0000", kx::DT_INT, 16711680},
        {"12px", kx::DT_INT, 12},      {"1.5", kx::DT_REAL, 1.5},
        {".5", kx::DT_REAL, 0.5},      {"1.2.3", kx::DT_REAL, 1.2},
        {"1e-05", kx::DT_REAL, 1e-05}, {"2E+3", kx::DT_REAL, 2000},
        {"true", kx::DT_BOOL, 1},      {"false", kx::DT_BOOL, 0},
        {"'12'", kx::DT_STRING, 12},   {"\"1.5\"", kx::DT_STRING, 1.5},
    };
    for (const Case& c : cases) {
        Data node;
        const std::string text = std::string("n{ v=") + c.word + " }";
        ASSERT_TRUE(node.readFromString(text)) << text;
        EXPECT_EQ(node.getValue("v").type(), c.type) << c.word;
        EXPECT_EQ(node.getValue("v").toReal(), c.number) << c.word;
    }
    Data node;
    ASSERT_TRUE(node.readFromString("n{ v=1?2 }"));  // '?' drops out of a value word
    EXPECT_EQ(node.getInt("v", 0), 12);
}

TEST(DataTextReader, GrammarVariants) {
    Data node;
    ASSERT_TRUE(node.readFromString("a{ b=1 } c{ }"));
    EXPECT_EQ(node.keyword(), "a");
    EXPECT_EQ(node.getInt("b", 0), 1);

    ASSERT_TRUE(node.readFromString(
        "root // comment\n{ name: 5; x=1, x=2\n y=3 /* block */ child\n{ z=\"q\" } :style{ s=1 }"
        " =eq{} 'quoted name'{ } font=f{ bold=true; inner{} } code=<?a\n?b?> }"));
    EXPECT_EQ(node.keyword(), "root");
    EXPECT_EQ(node.getInt("name", 0), 5);
    EXPECT_EQ(node.getInt("x", 0), 2);
    EXPECT_EQ(node.getInt("y", 0), 3);
    EXPECT_EQ(node.at("child").getString("z", ""), "q");
    EXPECT_EQ(node.at(":style").getInt("s", 0), 1);
    EXPECT_TRUE(node.at("=eq").isValid());
    EXPECT_TRUE(node.at("quoted name").isValid());
    const DataVar& font = node.getValue("font");
    ASSERT_EQ(font.type(), kx::DT_DATA);
    EXPECT_EQ(static_cast<Data&>(font).keyword(), "f");
    EXPECT_TRUE(static_cast<Data&>(font).at("inner").isValid());
    EXPECT_EQ(node.getString("code", ""), "a\n?b");
    EXPECT_TRUE(datatest::treeIsConsistent(node));

    ASSERT_TRUE(node.readFromString(""));
    EXPECT_EQ(node.count(), 0);
    EXPECT_EQ(node.propertyCount(), 0);
}

TEST(DataTextReader, SyntaxErrorsAreReportedWithLine) {
    struct Case {
        const char* text;
        int line;
        const char* error;
    } cases[] = {
        {"a{ b=1 ", 1, "大括号不匹配"},
        {"  \n ", 2, "节点缺少 {"},
        {"a b{}", 1, "节点缺少 {"},
        {"r{ 'q' x }", 1, "子Data设置缺少 {, 或自动类型属性缺失 ="},
        {"r{ x }", 1, "子Data设置缺少 {, 或自动类型属性缺失 ="},
        {"r{ int x = 5 }", 1, "不支持类型声明: int"},
        {"r{ = 5 }", 1, "尝试读取子节点失败"},
        {"r{ x = abc }", 1, "无效属性类型: "},
        {"r{ x = x.y }", 1, "无效属性类型: "},
        {"r{ x = ; }", 1, "无效属性类型: "},
        {"r{ x = }", 1, "无效属性类型: "},
        {"r{ c = <?never closed }", 1, "无效属性类型: "},
        {"r{ s = 'never closed }", 1, "无效属性类型: "},
        {"r{ f = font{ a b } }", 1, "无效属性类型: "},
        {"r{ c{ int x=1 } }", 1, "不支持类型声明: int"},
        {"r{\n a=1\n b=x.y\n}", 3, "无效属性类型: "},
        {"r{ s=\"l1\nl2\"\n c=<?a\nb?>\n bad=abc }", 3, "无效属性类型: "},
        {"r{ /* x\n y */ // z\n bad=abc }", 3, "无效属性类型: "},
    };
    for (const Case& c : cases) {
        LogCatcher log;
        Data node("keep");
        EXPECT_FALSE(node.readFromString(c.text)) << c.text;
        ASSERT_EQ(log.lines().size(), 1u) << c.text;
        const std::wstring expected =
            L"read Data error: [] line " + std::to_wstring(c.line) + L", " + kx::toWString(c.error);
        EXPECT_TRUE(endsWith(log.lines()[0].text, expected)) << c.text;
        EXPECT_EQ(log.lines()[0].text.rfind(L"[", 0), 0u) << c.text;  // carries its origin
        EXPECT_EQ(log.lines()[0].category, L"Data");
        EXPECT_EQ(log.lines()[0].level, 3);
        EXPECT_TRUE(datatest::treeIsConsistent(node)) << c.text;
    }
}

TEST(DataTextReader, KeepsWhatWasReadBeforeAFailure) {
    LogCatcher log;
    Data node;
    EXPECT_FALSE(node.readFromString("r{ a=1 first{ b=2 } c=bad }"));
    EXPECT_EQ(node.keyword(), "r");
    EXPECT_EQ(node.getInt("a", 0), 1);
    EXPECT_EQ(node.at("first").getInt("b", 0), 2);
    EXPECT_FALSE(node.getValue("c").isValid());
}

TEST(DataTextReader, NestingBeyondTheLimitFailsCleanly) {
    const auto nested = [](int depth, const char* open) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += open;
        text += std::string(depth, '}');
        return text;
    };
    Data node;
    EXPECT_TRUE(node.readFromString(nested(512, "{")));
    LogCatcher log;
    EXPECT_FALSE(node.readFromString(nested(513, "{")));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(endsWith(log.lines()[0].text, kx::toWString("创建子Data失败")));
    EXPECT_FALSE(node.readFromString("r{ v=" + nested(600, "a{") + " }"));
    EXPECT_FALSE(node.readFromString(nested(100000, "{")));  // no stack exhaustion
}

TEST(DataTextFile, SaveIsAtomicAndLoadReadsItBack) {
    kivtest::TempDir dir;
    const std::wstring path = dir.wfile("tree.txt");
    Data tree("cfg");
    tree.setValue("name", "\xE4\xB8\xAD\xE6\x96\x87");
    tree.push("view").setValue("zoom", 1.5);
    ASSERT_TRUE(tree.save(path));
    EXPECT_EQ(readFile(dir.file("tree.txt")), written(tree));

    tree.setValue("name", "second");
    ASSERT_TRUE(tree.save(path));
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 1);  // no temporary file left beside it

    Data back("old");
    back.push("stale");
    ASSERT_TRUE(back.load(path));
    EXPECT_TRUE(back.as(tree));

    EXPECT_FALSE(tree.save(L""));
    EXPECT_FALSE(tree.save(dir.wfile("missing/folder/x.txt")));
    EXPECT_FALSE(tree.save(L":nosuchalias/x.txt"));
}

TEST(DataTextFile, LoadFailures) {
    kivtest::TempDir dir;
    LogCatcher log;
    Data node("n");
    node.setValue("kept", 1);
    EXPECT_FALSE(node.load(dir.wfile("absent.txt")));
    EXPECT_EQ(node.propertyCount(), 0);  // cleared first
    { std::ofstream(dir.file("empty.txt")); }
    EXPECT_FALSE(node.load(dir.wfile("empty.txt")));
    EXPECT_TRUE(log.lines().empty());  // failures before parsing are not logged

    { std::ofstream(dir.file("bad.txt")) << "r{\n x=oops\n}"; }
    EXPECT_FALSE(node.load(dir.wfile("bad.txt")));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(endsWith(log.lines()[0].text, L"read Data error: [" + dir.wfile("bad.txt") +
                                                  L"] line 2, " + kx::toWString("无效属性类型: ")));
}
