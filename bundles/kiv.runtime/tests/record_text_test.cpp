/*
 * Pins down how a Record is read from text and written back as text, using exact strings and the
 * binary form as the two yardsticks. Text goes in through RecordTextParser where a test needs the
 * error, the line or the position reached, and through Record::loadFromString where success or
 * failure is enough. It comes out through writeToString, and the helpers near the top join these
 * steps so that a test can write, read and compare in one call. Tests build their own records and
 * parsers, so they can run in any order. The process locale is the exception: the last test
 * changes it and must put it back.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cfloat>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/data/recordtext.h"
#include "kiv/data/recordtextparser.h"
#include "kiv/data/variant.h"
#include "kiv/log/log.h"
#include "kivtest/boundedwait.h"
#include "kivtest/loglistener.h"
#include "record_testkit.h"
#include "tempdir.h"

using kiv::ByteArray;
using kiv::data::Record;
using kiv::data::RecordTextParser;
using kiv::data::Variant;
using namespace kiv::type;

// Handed to posix_spawnp further down, so that localedef runs with this process's own environment.
extern char** environ;

namespace {

// The binary form compares everything the text form carries: names, kinds, bits, order.
using kivtest::binaryOf;

// A failed write is recorded without stopping the test, because ASSERT macros cannot be used in a
// function that returns a value. The caller then compares whatever text was produced.
std::string textOf(const Record& r) {
    std::string out;
    EXPECT_TRUE(r.writeToString(out));
    return out;
}

// Returns the record it was given, so a load can sit inside a comparison. Tests reuse one record
// across calls because a load replaces the earlier content instead of adding to it.
Record& parsed(Record& r, const std::string& text) {
    EXPECT_TRUE(r.loadFromString(text)) << text;
    return r;
}

// The source text is attached to each check, so a failure shows what was written. The ASSERT
// leaves just this helper: a caller looping over values goes on to the next one.
void expectRoundTrip(const Record& src) {
    const std::string text = textOf(src);
    Record back;
    ASSERT_TRUE(back.loadFromString(text)) << text;
    EXPECT_EQ(binaryOf(back), binaryOf(src)) << text;
}

}  // namespace

TEST(RecordTextReader, SamplesFailWithTheirErrorAndLine) {
    struct Case {
        const char* text;
        const wchar_t* error;
        uint32_t line;
    };
    const Case cases[] = {
        {"", L"节点缺少 {", 1},
        {"cfg;", L"节点缺少 {", 1},
        {"cfg{ int32 a = 1;", L"大括号不匹配", 1},
        {"cfg{ child{ int32 a = 1}", L"大括号不匹配", 1},
        {"cfg{ int32 a = 1", L"值类型[a]属性值不能有符号", 1},
        {"cfg{ foo bar = 1 }", L"无效属性类型: foo", 1},
        {"cfg{ foo\nbar = 1 }", L"子节节点: foo 大括号不匹配 或 属性未赋值", 1},
        {"cfg{ int32 a }", L"属性[a]设置缺少 =", 1},
        {"cfg{ int32 a = }", L"值类型[a]属性值不能有符号", 1},
        {"cfg{ int32 a = x }", L"值类型[a]属性值格式错误", 1},
        {"cfg{ 'q' 5 }", L"子record设置缺少 {, 或自动类型属性缺失 =", 1},
        {"cfg{ = x }", L"尝试读取子节点失败", 1},
        {"cfg{ bytearray b = AAAA }", L"bytearray类型属性[b]值必须是一个base64编码字符串", 1},
        {"cfg{ table t = 1 }", L"btable类型属性[t]值必须是一个base64编码字符串", 1},
        {"cfg{ record r = inner }", L"属性[r]设置 record 缺少 {", 1},
        {"cfg{ record r }", L"属性[r]设置缺少 =", 1},
        {"cfg{ a = abc }", L"自动值类型[a]属性值格式错误", 1},
        {"cfg{ a = , }", L"自动值类型[a]属性值不能有符号", 1},
        {"cfg{\n int32 a = 1\n int32 b = x }", L"值类型[b]属性值格式错误", 3},
        {"cfg{ /* one\ntwo */ // three\n int32 b = x }", L"值类型[b]属性值格式错误", 3},
        {"cfg{ s = 'a\nb'\n int32 b = x }", L"值类型[b]属性值格式错误", 2},
        {"cfg{ int32 '\\'q' = x }", L"值类型['q]属性值格式错误", 1},
        {"cfg{\r\n int32 a = 1\r\n int32 b = x }", L"值类型[b]属性值格式错误", 3},
        {"cfg{ int32 a=1//x\n int32 b = x }", L"值类型[b]属性值格式错误", 2},
        {"cfg{ int32 a=1/*x\n*/ int32 b = x }", L"值类型[b]属性值格式错误", 2},
    };
    for (const Case& c : cases) {
        // A new parser for each case keeps the error and line of the case before from satisfying
        // the checks.
        RecordTextParser parser;
        std::size_t position = 0;
        Record r;
        EXPECT_FALSE(parser.parseRecord(std::string_view(c.text), position, r)) << c.text;
        EXPECT_EQ(parser.error(), c.error) << c.text;
        EXPECT_EQ(parser.line(), c.line) << c.text;
        // The same text must also fail through the record's own entry point, which reports no more
        // than false.
        EXPECT_FALSE(Record().loadFromString(c.text)) << c.text;
    }
}

// A NUL byte would cut a name or keyword in the binary form, so the text that holds one is
// refused wherever the name stands; inside a quoted value it is text like any other byte.
TEST(RecordTextReader, NulByteInANameFails) {
    using namespace std::string_literals;
    // The s suffix keeps the full length; as plain C strings these texts would end at the NUL and
    // test something else. The last one shows the harm at stake: cut at the NUL, its second name
    // would become `a` and overwrite the 6 with 2.
    const std::string refused[] = {
        "cfg{ int32 a\0b = 1 }"s,
        "cfg{ a\0b = 1 }"s,
        "cfg{ child\0{ } }"s,
        "cfg{ 'child\0'{ } }"s,
        "cfg{ record r = in\0ner{ } }"s,
        "c\0fg{ }"s,
        "cfg{ int32 a = 6; int32 a\0 = 2 }"s,
    };
    for (const std::string& text : refused) {
        RecordTextParser parser;
        std::size_t position = 0;
        Record r;
        EXPECT_FALSE(parser.parseRecord(std::string_view(text), position, r)) << text;
        EXPECT_EQ(parser.error(), L"名称含有空字符") << text;
    }
    Record r;
    ASSERT_TRUE(r.loadFromString("cfg{ string s = 'a\0b' }"s));
    std::string value;
    ASSERT_TRUE(r.getValueByName("s", value));
    // The expected value needs the s suffix too, since the result has three bytes and a plain
    // literal would compare as "a".
    EXPECT_EQ(value, "a\0b"s);
}

TEST(RecordTextReader, ErrorLogTextNamesSourceLineAndError) {
    RecordTextParser parser(L"/tmp/配置.rec");
    std::size_t position = 0;
    Record r;
    ASSERT_FALSE(parser.parseRecord(std::string_view("cfg{\n\n int32 a }"), position, r));
    EXPECT_EQ(parser.errorLogText(),
              L"read record error: [/tmp/配置.rec] line 3, 属性[a]设置缺少 =");
}

// The logged error names its source file from the source tree on, not the build machine's path.
TEST(RecordTextReader, TheLoggedErrorsOriginStartsAtTheSourceTree) {
    // The listener has to be connected before logError runs, since it can collect just the events
    // sent while it is attached.
    kivtest::LogListener listener(kiv::Log::instance());
    ASSERT_TRUE(listener.connectAll());
    RecordTextParser parser(L"/tmp/配置.rec");
    std::size_t position = 0;
    Record r;
    ASSERT_FALSE(parser.parseRecord(std::string_view("cfg{ int32 a }"), position, r));
    parser.logError();
    const std::wstring origin = L"[bundles/kiv.runtime/kiv/data/recordtextparser.cpp , ";
    // Counting the matches keeps the test from passing when nothing was logged, in which case the
    // loop would check nothing.
    int logged = 0;
    for (const auto& event : listener.events) {
        if (event.kind != "add" || event.channel != L"record") continue;
        ++logged;
        // Compares the prefix alone. What follows the comma is left open, so edits to the parser
        // source do not break the test.
        EXPECT_EQ(event.text.compare(0, origin.size(), origin), 0) << event.text;
    }
    EXPECT_EQ(logged, 1);
}

TEST(RecordTextReader, EquivalentSpellingsOfOneProperty) {
    // The comparison is by binary form, so the kind has to match as well as the value: int32 a =
    // "1" must still give an int32. In the escaped spellings the backslash simply drops out, so
    // '\1' reads as 1 and 'c\fg' as cfg, not as a control character or a form feed.
    Record expected("cfg");
    expected.setValueByName("a", 1);
    for (const char* text :
         {"cfg{ int32 a=1;}", "cfg { int32 a = 1 }", "cfg{int32 a:1}", "cfg{ int32 'a' = 1, }",
          "\"cfg\"{ int32 a = \"1\" }", "cfg{ /* x */ int32 a // y\n = 1 }", "cfg{ int32 a=1//x\n}",
          "cfg{ int32 a/**/=1 }", "cfg{\r\n\tint32 a = 1\r\n}",
          // Names and values read around comments or through escapes, one after another.
          "cfg{ int32 /**/a/**/=/**/1 }", "cfg{ int32 'a'/**/=/**/'1' }", "cfg{ int32 'a'='\\1' }",
          "'c\\fg'{ /**/ int32 /**/ a /**/ = /**/ 1 /**/ }"}) {
        Record r;
        EXPECT_EQ(binaryOf(parsed(r, text)), binaryOf(expected)) << text;
    }
}

// Names come sorted from the writer; any other order, a repeat or a name that is a prefix of
// the last reads as the same sets would make.
TEST(RecordTextReader, NamesInAnyOrderReadAsSetOneByOne) {
    // The third and fourth texts set a name twice, with the first value (9) placed so that it
    // survives if the later one is added beside it or ignored.
    const char* const texts[] = {
        "x{ int32 b=2 int32 a=1 int32 c=3 }",
        "x{ int32 c=3 int32 b=2 int32 a=1 }",
        "x{ int32 a=9 int32 b=2 int32 a=1 int32 c=3 }",
        "x{ int32 a=1 int32 c=9 int32 b=2 int32 c=3 }",
    };
    Record expected("x");
    expected.setValueByName("a", 1).setValueByName("b", 2).setValueByName("c", 3);
    for (const char* text : texts) {
        Record r;
        EXPECT_EQ(binaryOf(parsed(r, text)), binaryOf(expected)) << text;
    }
    // Here ab is set twice, first as a string and then without a type. The second setting replaces
    // the kind too, so ab ends as a wide string holding 5, while its neighbours abc and abcd,
    // which share the prefix, keep their own values.
    Record prefixes;
    parsed(prefixes, "x{ string abc='1' string ab='2' string abcd='3' string a='4' ab='5' }");
    std::vector<std::string> names;
    prefixes.propertyNameArray(names);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "ab", "abc", "abcd"}));
    EXPECT_EQ(prefixes("ab").type(), TYPE_WSTR);
    EXPECT_EQ(prefixes("ab").toWString(), L"5");
    EXPECT_EQ(prefixes("abcd").toString(), "3");
}

TEST(RecordTextReader, AutoTypedValues) {
    Record r;
    // Without a declared type the spelling picks the kind: whole numbers become int64, a decimal
    // point gives double, true and false give bool, and quoted text, even empty, gives a wide
    // string.
    parsed(r, "cfg{ x = 5 y = 2.5 z = true f = false w = 'hi' e = '' n = -7 }");
    EXPECT_EQ(r("x").type(), TYPE_INT64);
    EXPECT_EQ(r("x").toInt64(), 5);
    EXPECT_EQ(r("y").type(), TYPE_DOUBLE);
    EXPECT_EQ(r("y").toDouble(), 2.5);
    EXPECT_EQ(r("z").type(), TYPE_BOOL);
    EXPECT_TRUE(r("z").toBool());
    EXPECT_FALSE(r("f").toBool());
    EXPECT_EQ(r("w").type(), TYPE_WSTR);
    EXPECT_EQ(r("w").toWString(), L"hi");
    EXPECT_EQ(r("e").type(), TYPE_WSTR);
    EXPECT_EQ(r("n").toInt64(), -7);

    // A bool takes a word it does not know as false, whereas `int32 a = x` is an error. The
    // untyped `a` after it checks that a comment and a line end may stand between a name and its
    // `=`.
    parsed(r, "cfg{ bool b = yes a // comment\n= 1 }");
    EXPECT_EQ(r("b").type(), TYPE_BOOL);
    EXPECT_FALSE(r("b").toBool());
    EXPECT_EQ(r("a").toInt64(), 1);
}

TEST(RecordTextReader, DeclarationsGiveEmptyValuesOfTheirKind) {
    Record r;
    // Declarations may end in `;` or `,`. The wide string is assigned "" instead, to show that
    // this equals a bare declaration: both are written back as `wstring w;`.
    parsed(r, "cfg{ string s; int32 i, bytearray b; record r; table t; wstring w=\"\"; }");
    EXPECT_EQ(r("s").type(), TYPE_STR);
    EXPECT_EQ(r("s").toString(), "");
    EXPECT_EQ(r("i").type(), TYPE_INT32);
    EXPECT_EQ(r("i").toInt32(), 0);
    EXPECT_EQ(r("b").type(), TYPE_BYTEARRAY);
    EXPECT_EQ(r("r").type(), TYPE_RECORD);
    EXPECT_EQ(r("t").type(), TYPE_TABLE);
    EXPECT_EQ(r("w").type(), TYPE_WSTR);
    // Properties come out in name order, not in the order read. Empty strings and the empty table
    // shrink to declarations, while an empty byte array, a zero and an empty record keep their
    // `=`.
    EXPECT_EQ(textOf(r),
              "cfg{ bytearray b=\"\"; int32 i=0; record r=''{}; string s; table t; wstring w;}\n");
}

TEST(RecordTextReader, AssignedBlocksMergeAndPlainBlocksDoNot) {
    Record r;
    // With `=`, the second block goes into the existing child of that name, leaving one item with
    // both a and b. Without `=`, as in the next text, each block adds a child, so two items stand
    // side by side.
    parsed(r, "cfg{ item = { a = 1 } item = { b = 2 } }");
    ASSERT_EQ(r.count(), 1u);
    EXPECT_EQ(r.at(0).keyword(), "item");
    EXPECT_EQ(r.at(0).propertyCount(), 2u);

    // The last block shows that a leading colon belongs to the keyword, although a colon after a
    // property name acts as `=`.
    parsed(r, "cfg{ item { a = 1 } item { b = 2 } 'sp ace' { } :abc{ } }");
    ASSERT_EQ(r.count(), 4u);
    EXPECT_EQ(r.countForKeyword("item"), 2u);
    EXPECT_EQ(r.at(2).keyword(), "sp ace");
    EXPECT_EQ(r.at(3).keyword(), ":abc");
}

TEST(RecordTextReader, RecordValuedProperty) {
    Record r;
    parsed(r, "cfg{ record r = inner { int32 a = 1 child { } } record e = {} }");
    const Record* inner = r("r").toRecord();
    // An ASSERT is needed here because the following lines dereference the pointer.
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->keyword(), "inner");
    EXPECT_EQ((*inner)("a").toInt32(), 1);
    EXPECT_EQ(inner->count(), 1u);
    ASSERT_NE(r("e").toRecord(), nullptr);
    EXPECT_EQ(r("e").toRecord()->keyword(), "");
    // A record given as a property value is not a child, so the outer record still counts none.
    EXPECT_EQ(r.count(), 0u);
}

TEST(RecordTextReader, WordBeforeClosingBraceIsDroppedAndTheBraceCloses) {
    Record r;
    // The lone `a` inside c must not swallow the brace after it. If it did, c would stay open and
    // x would land there instead of in root.
    parsed(r, "root{ c{ a } int32 x=1 }");
    ASSERT_EQ(r.count(), 1u);
    EXPECT_EQ(r.at(0).propertyCount(), 0u);
    EXPECT_EQ(r("x").toInt32(), 1);
}

TEST(RecordTextReader, NestingDeeperThanTheLimitFails) {
    // Builds a text with exactly `depth` open levels. The outer `r{` is the first, so the loop
    // adds depth - 1 more: depth 3 with "c{" gives `r{c{c{}}}`.
    auto nested = [](int depth, const std::string& open) {
        std::string text = "r{";
        for (int i = 1; i < depth; ++i) text += open;
        text += std::string(depth, '}');
        return text;
    };
    Record r;
    EXPECT_TRUE(r.loadFromString(nested(RecordTextParser::kMaxDepth, "c{")));
    EXPECT_TRUE(r.loadFromString(nested(RecordTextParser::kMaxDepth, "record v = k {")));
    // One level past the limit checks the boundary itself; 200000 levels check that the parser
    // gives up at the limit instead of recursing as deep as the input asks. The three openings
    // cover plain children, assigned blocks and record values, which must count alike.
    for (int depth : {RecordTextParser::kMaxDepth + 1, 200000}) {
        for (const std::string open : {"c{", "a = {", "record v = k {"}) {
            RecordTextParser parser;
            std::size_t position = 0;
            EXPECT_FALSE(parser.parseRecord(nested(depth, open), position, r)) << open;
            EXPECT_EQ(parser.error(), L"节点嵌套超过 512 层");
        }
    }
}

TEST(RecordTextReader, EveryCutOfAValidTextFailsCleanly) {
    // The record mixes quotes, a backslash, an exponent, a quoted name, a child and a nested
    // record value, so that cuts fall inside many kinds of token.
    Record src("root");
    src.setValueByName("s", std::string("q\"uo'te\\"))
        .setValueByName("d", 1e-7)
        .setValueByName("a b", 4000000000u);
    src.push("child").setValueByName("x", true);
    Record inner("in ner");
    inner.push("deep");
    src.setValueByName("rec", inner);
    const std::string text = textOf(src) + "  // trailing\n";
    // One past the brace that closes root. Each cut below this lacks at least that brace and so
    // must fail; a longer cut would hold the complete record and be valid.
    const std::size_t end = text.find_last_of('}') + 1;
    for (std::size_t cut = 0; cut < end; ++cut) {
        RecordTextParser parser;
        std::size_t position = 0;
        Record r;
        // The view ends at the cut while the buffer goes on behind it, so a parser that looked for
        // a terminator would read on into the rest of the text. The position check below guards
        // the same boundary.
        EXPECT_FALSE(parser.parseRecord(std::string_view(text.data(), cut), position, r)) << cut;
        EXPECT_FALSE(parser.error().empty()) << cut;
        EXPECT_LE(position, cut);
    }
    Record whole;
    EXPECT_TRUE(whole.loadFromString(text));
}

TEST(RecordTextReader, DamagedTextsFailWithAnErrorOrRead) {
    Record src("root");
    src.setValueByName("s", std::string("text 'q'")).setValueByName("b", ByteArray(4));
    Record inner("inner");
    inner.setValueByName("x", 1.5);
    src.setValueByName("rec", inner);
    src.push("child").push("grand").setValueByName("n", 7);
    const std::string text = textOf(src);
    // The NUL in the middle is one of the replacements. The index is taken modulo sizeof minus 1,
    // which leaves out just the terminator at the end.
    const char replacements[] = "{}'\"/*:=;, \n\0x";
    // With a fixed seed the generator yields the same sequence in each run, so a failing round can
    // be repeated.
    std::mt19937 random(20240229);
    for (int round = 0; round < 3000; ++round) {
        std::string damaged = text;
        // One to three hits per round. About one in four erases up to eight bytes, and the others
        // overwrite a single byte.
        for (int hits = 1 + round % 3; hits > 0; --hits) {
            const std::size_t at = random() % damaged.size();
            if (random() % 4 == 0) {
                damaged.erase(at, 1 + random() % 8);
            } else {
                damaged[at] = replacements[random() % (sizeof replacements - 1)];
            }
            // Keeps the text non-empty, since the next hit takes a remainder by its size and a
            // remainder by zero is undefined.
            if (damaged.empty()) damaged = "x";
        }
        RecordTextParser parser;
        std::size_t position = 0;
        Record r;
        // Damage can leave a valid text, so either result is accepted. What must hold is that a
        // failure carries an error and that the position stays within the text.
        if (!parser.parseRecord(damaged, position, r)) {
            EXPECT_FALSE(parser.error().empty()) << damaged;
        }
        EXPECT_LE(position, damaged.size());
    }
}

TEST(RecordTextReader, ParseStopsAfterTheNode) {
    const std::string text = "a{ x = 1 } b{ y = 2 }";
    ByteArray source;
    source.create(reinterpret_cast<const unsigned char*>(text.data()),
                  static_cast<unsigned>(text.size()));
    RecordTextParser parser;
    int position = 0;
    Record first;
    ASSERT_TRUE(parser.parseRecord(source, position, first));
    // `a{ x = 1 }` is ten characters long, so the position is just past its brace. The next parse
    // starts from there and skips the space before b.
    EXPECT_EQ(position, 10);
    Record second;
    ASSERT_TRUE(RecordTextParser().parseRecord(source, position, second));
    EXPECT_EQ(second.keyword(), "b");
    EXPECT_EQ(position, static_cast<int>(text.size()));

    Record untouched("keep");
    position = 0;
    // An empty byte array counts as success and leaves the record alone, unlike an empty string
    // view, which fails for want of a `{`.
    EXPECT_TRUE(RecordTextParser().parseRecord(ByteArray(), position, untouched));
    EXPECT_EQ(untouched.keyword(), "keep");
}

// A value that does not read leaves the record's properties as they were; one that reads takes
// the name's place. An array property of the name stays either way.
TEST(RecordTextReader, AValueThatDoesNotReadLeavesThePropertiesAsTheyWere) {
    struct Case {
        const char* text;
        const char* read;  // the name that reads 5, null where the value does not read
    };
    // The names cover three starting points: a holds a value, arr holds an array, and n does not
    // exist. A failed read must not change the first two nor create the third.
    const Case cases[] = {
        {"x{ int32 a = zz }", nullptr},   {"x{ int32 n = zz }", nullptr},
        {"x{ int32 arr = zz }", nullptr}, {"x{ n = zz }", nullptr},
        {"x{ arr = zz }", nullptr},       {"x{ int32 a = 5 }", "a"},
        {"x{ int32 arr = 5 }", "arr"},    {"x{ n = 5 }", "n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The keyword equals the one in the texts, so after a failed read a difference in the
        // binary form can come from the properties alone.
        Record target("x");
        target.setValueByName("a", 7);
        target.getArrayByName("arr", true)->push_back(Variant(3));
        const std::string before = binaryOf(target);
        RecordTextParser parser;
        std::size_t position = 0;
        EXPECT_EQ(parser.parseRecord(std::string_view(c.text), position, target),
                  c.read != nullptr);
        if (c.read == nullptr) {
            EXPECT_EQ(binaryOf(target), before);
        } else {
            EXPECT_EQ(target(c.read).toInt64(), 5);
        }
        // Checked in both outcomes: after `int32 arr = 5` the name gives 5 as a value and still
        // has its one-element array.
        const std::vector<Variant>* array = target.const_getArrayByName("arr");
        ASSERT_NE(array, nullptr);
        EXPECT_EQ(array->size(), 1u);
    }
}

TEST(RecordTextReader, FailureKeepsWhatWasReadBefore) {
    Record r("old");
    r.setValueByName("stale", 1);
    // The load drops the old content first, so stale is gone even though the load fails.
    // Everything before the bad value of c stays, including the finished child.
    EXPECT_FALSE(r.loadFromString("cfg{ int32 a = 1 child { int32 b = 2 } int32 c = x }"));
    EXPECT_EQ(r.keyword(), "cfg");
    EXPECT_FALSE(r("stale").isValueValid());
    EXPECT_EQ(r("a").toInt32(), 1);
    EXPECT_EQ(r.at("child")("b").toInt32(), 2);
    // The nil record refuses even a valid text and keeps its empty keyword.
    EXPECT_FALSE(Record::nil().loadFromString("cfg{}"));
    EXPECT_EQ(Record::nil().keyword(), "");
}

TEST(RecordTextWriter, Layouts) {
    Record cfg("cfg");
    cfg.setValueByName("a", 1);
    // A record with simple properties and no children stays on one line, each property ending in
    // `;`. The child added next switches it to one property per line, where the line end separates
    // and `;` remains just on declarations without a value.
    EXPECT_EQ(textOf(cfg), "cfg{ int32 a=1;}\n");
    cfg.push("item").setValueByName("b", true);
    EXPECT_EQ(textOf(cfg), "cfg{\n\tint32 a=1\n\n\titem{ bool b=true;}\n}\n");
    EXPECT_EQ(textOf(cfg).size(), 40u);
    cfg.setValueByName("s", std::string());
    // A record property that holds no record is written as a bare declaration, unlike an empty
    // record, which is written with its braces.
    cfg.setValueByName("v", Variant(TYPE_RECORD, false));
    EXPECT_EQ(textOf(cfg),
              "cfg{\n\tint32 a=1\n\tstring s;\n\trecord v;\n\n\titem{ bool b=true;}\n}\n");

    Record nested("root");
    nested.push("mid").push("leaf");
    EXPECT_EQ(textOf(nested), "root{\n\tmid{\n\t\tleaf{}\n\t}\n}\n");

    Record s("cfg");
    s.setValueByName("s", std::string());
    EXPECT_EQ(textOf(s), "cfg{ string s;}\n");

    // writeToString adds to the string it is given, so callers can collect several records in one.
    // On failure it leaves the string as it was.
    std::string appended = "keep";
    EXPECT_TRUE(s.writeToString(appended));
    EXPECT_EQ(appended, "keep" + textOf(s));
    std::string untouched = "keep";
    EXPECT_FALSE(Record::nil().writeToString(untouched));
    EXPECT_EQ(untouched, "keep");
}

TEST(RecordTextWriter, RecordValueLayouts) {
    Record r;
    parsed(r, "cfg{ record r = inner { int32 a = 1 } }");
    // A filled record value forces the expanded layout. Its own content starts on a new line with
    // one space and does not follow the tabs around it.
    EXPECT_EQ(textOf(r), "cfg{\n\trecord r='inner' {\n int32 a=1;}\n}\n");

    // Properties after a record value continue in the expanded layout.
    r.setValueByName("z", 2);
    EXPECT_EQ(textOf(r), "cfg{\n\trecord r='inner' {\n int32 a=1;}\n\tint32 z=2\n}\n");

    Record e("cfg");
    e.setValueByName("r", Record("k"));
    // An empty record value does not force the expanded layout.
    EXPECT_EQ(textOf(e), "cfg{ record r='k'{};}\n");
    Record q("cfg");
    q.setValueByName("a b", Record("k=v"));
    // No `;` follows the braces here, and the round trip below confirms that the reader does not
    // need one.
    EXPECT_EQ(textOf(q), "cfg{ record 'a b'='k=v'{}}\n");
    expectRoundTrip(q);
}

TEST(RecordTextWriter, ValueTexts) {
    // Kept out of the table because the round trip there compares bits, and the text of a NaN need
    // not carry its sign and payload. It is checked with isnan at the end.
    const Variant nan = Variant(std::numeric_limits<double>::quiet_NaN());
    struct Case {
        Variant value;
        const char* line;
    };
    Variant enumValue;
    enumValue.setAsEumn(3);
    const unsigned char bytes[] = {0, 1, 2, 0xFF};
    ByteArray byteArray;
    byteArray.create(bytes, sizeof bytes);
    // Floating values use six decimals where that reads back exactly and another form where it
    // does not: 0.1234567 would shrink to 0.123457 and 1e-7 to 0.000000. The lowest int32 is
    // spelled as a subtraction because 2147483648 does not fit an int, so its negation would have
    // a wider type and another kind.
    const Case cases[] = {
        {Variant(static_cast<char>(-5)), " char v=-5;"},
        {Variant(static_cast<unsigned char>(200)), " byte v=200;"},
        {Variant(static_cast<unsigned short>(65535)), " uint16 v=65535;"},
        {Variant(static_cast<short>(-32768)), " int16 v=-32768;"},
        {Variant(4000000000u), " uint32 v=4000000000;"},
        {Variant(-2147483647 - 1), " int32 v=-2147483648;"},
        {Variant(18446744073709551615ull), " uint64 v=18446744073709551615;"},
        {Variant(9223372036854775808ull), " uint64 v=9223372036854775808;"},
        {Variant(std::numeric_limits<long long>::min()), " int64 v=-9223372036854775808;"},
        {Variant(true), " bool v=true;"},
        {Variant(2.5), " double v=2.500000;"},
        {Variant(0.1234567), " double v=0.1234567;"},
        {Variant(1e-7), " double v=1e-07;"},
        {Variant(-0.0), " double v=-0.000000;"},
        {Variant(std::numeric_limits<double>::infinity()), " double v=inf;"},
        {Variant(0.1f), " float v=0.100000;"},
        {Variant(1e-7f), " float v=1e-07;"},
        {Variant(std::string("a\"b'c\\d")), " string v=\"a\\\"b\\'c\\\\d\";"},
        {Variant(std::wstring(L"中文")), " wstring v=\"中文\";"},
        {Variant(std::wstring()), " wstring v;"},
        {Variant(byteArray), " bytearray v=\"AAEC/w==\";"},
        {enumValue, " enum v=3;"},
    };
    for (const Case& c : cases) {
        Record r("r");
        r.setValueByName("v", c.value);
        EXPECT_EQ(textOf(r), std::string("r{") + c.line + "}\n");
        expectRoundTrip(r);
    }
    Record withNan("r");
    withNan.setValueByName("v", nan);
    Record back;
    parsed(back, textOf(withNan));
    EXPECT_TRUE(std::isnan(back("v").toDouble()));
}

TEST(RecordTextWriter, FloatingValuesReadBackBitForBit) {
    // Covers the range ends, subnormals, a negative zero and values with no exact decimal form.
    // Among the floats, 16777217 lies just above 2^24 and is already rounded to 16777216 before it
    // is stored.
    const double doubles[] = {1e-7,
                              0.1,
                              1.0 / 3,
                              DBL_MIN,
                              DBL_TRUE_MIN,
                              DBL_MAX,
                              -DBL_MAX,
                              1e300,
                              -1e-300,
                              0.5,
                              123456789.123456789,
                              -0.0,
                              2.0 / 3e10,
                              1e22,
                              -std::numeric_limits<double>::infinity()};
    const float floats[] = {0.1f,    1.0f / 3, FLT_MIN, FLT_TRUE_MIN,
                            FLT_MAX, 1e-7f,    -0.0f,   16777217.0f};
    Record r("r");
    for (std::size_t i = 0; i < std::size(doubles); ++i) {
        // The prefixes d and f keep the two sets apart; with bare indexes the floats would
        // overwrite the first doubles.
        r.setValueByName("d" + std::to_string(i), doubles[i]);
    }
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        r.setValueByName("f" + std::to_string(i), floats[i]);
    }
    expectRoundTrip(r);
}

TEST(RecordTextWriter, SpecialNamesAndKeywordsReadBack) {
    // Holds separators, quotes, comment openings, white space, a type name and the empty name,
    // each of which would be misread if written without quotes or escapes.
    const std::string names[] = {"a b",   "a/b",   "a:b",        "a=b",   "a\\b", "it's",
                                 "\"q\"", "a,b",   "a;b",        "{x}",   "",     "//c",
                                 "/*c",   "tab\t", "line\nfeed", "int32", "中文"};
    for (const std::string& name : names) {
        Record root(name);
        root.setValueByName(name, 1);
        // The suffixes give four distinct properties per name, so each name is tried as property
        // name, record value keyword and child keyword within one record.
        root.setValueByName(name + "s", std::string("v"));
        root.setValueByName(name + "r", Record(name));
        Record filled(name);
        filled.setValueByName(name, 2.5);
        root.setValueByName(name + "f", filled);
        root.push(name).setValueByName(name, true);
        expectRoundTrip(root);
    }
}

TEST(RecordTextWriter, KindsWithoutTextFormAreLeftOut) {
    Record r("r");
    r.setValueByName("kept", 1);
    r.getArrayByName("list", true)->emplace_back(1);
    Record target("t");
    r.setValueByName("ref", kiv::data::RecordRef(target));
    // The array and the reference are skipped silently: the write still succeeds, so a caller gets
    // no sign that the text holds less than the record.
    EXPECT_EQ(textOf(r), "r{ int32 kept=1;}\n");
}

TEST(RecordTextWriter, EscapeRecordText) {
    std::string out = "stale";
    // The result says whether anything had to be escaped. The output is replaced, not extended,
    // and is filled in even when the answer is false.
    EXPECT_FALSE(kiv::data::escapeRecordText("plain text", out));
    EXPECT_EQ(out, "plain text");
    EXPECT_TRUE(kiv::data::escapeRecordText("a\"b'c\\", out));
    EXPECT_EQ(out, "a\\\"b\\'c\\\\");
}

namespace {

// Asks printf itself, since a locale can be accepted by name and still format 2.5 with a dot.
bool commaLocaleActive() {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.1f", 2.5);
    return std::strcmp(buffer, "2,5") == 0;
}

// Switches the process to a locale with a decimal comma: an installed one, or one compiled
// into `dir` with localedef. False when neither works.
bool enterCommaLocale(const kivtest::TempDir& dir) {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"}) {
        if (std::setlocale(LC_ALL, name) && commaLocaleActive()) return true;
    }
    // The directory carries the locale's name, because setlocale later looks for that name under
    // LOCPATH.
    const std::string out = dir.file("de_DE.UTF-8");
    const char* argv[] = {"localedef", "-i", "de_DE", "-f", "UTF-8", out.c_str(), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, "localedef", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
        return false;
    }
    // Waits for localedef to end but does not look at its exit status; the probe below decides
    // whether the locale is usable.
    if (!kivtest::waitForExitWithin(pid, std::chrono::minutes(2)).has_value()) return false;
    // Needed just while setlocale loads the locale, so it is removed right after.
    setenv("LOCPATH", dir.path().c_str(), 1);
    const bool ok = std::setlocale(LC_ALL, "de_DE.UTF-8") && commaLocaleActive();
    unsetenv("LOCPATH");
    return ok;
}

}  // namespace

TEST(RecordTextWriter, NumbersUseADotUnderACommaLocale) {
    kivtest::TempDir dir;
    // Copied into a string because setlocale returns storage that later calls may overwrite.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!enterCommaLocale(dir)) {
        // Restores even when skipping, as an attempt may have switched the locale and then failed
        // the probe.
        std::setlocale(LC_ALL, previous.c_str());
        GTEST_SKIP() << "no locale with a decimal comma can be installed here";
    }
    // All writing and reading happens between here and the restore, with results kept in locals.
    // The text covers a typed double, an untyped number and a float with an exponent; a reader
    // that followed the locale would stop at the dot and take 2.5 as 2.
    Record r("r");
    r.setValueByName("d", 2.5).setValueByName("e", 1e-7).setValueByName("f", 0.25f);
    const std::string text = textOf(r);
    Record back;
    const bool read = back.loadFromString("r{ double d = 2.5 x = 0.5 float f = 1.5e3 }");
    const double autoTyped = back("x").toDouble();
    const float typedFloat = back("f").toFloat();
    Record again;
    const bool readAgain = again.loadFromString(text);
    // The locale belongs to the whole process, so it is put back before the checks run and before
    // another test can start.
    std::setlocale(LC_ALL, previous.c_str());

    EXPECT_EQ(text, "r{ double d=2.500000; double e=1e-07; float f=0.250000;}\n");
    EXPECT_TRUE(read);
    EXPECT_EQ(autoTyped, 0.5);
    EXPECT_EQ(typedFloat, 1500.0f);
    EXPECT_TRUE(readAgain);
    EXPECT_EQ(binaryOf(again), binaryOf(r));
}
