// The data dictionary: loading variable definitions from small records (client mode unless a
// test needs devices), the aggregated error text, pens, signature, groups, thresholds of the
// alarm definitions and the queries the data definitions answer from.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "dictionarytexts.h"
#include "kerneltesting.h"
#include "kiv.dkmkernel/dictionary/deviceconfig.h"
#include "kiv.dkmkernel/dictionary/dictionary.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/log/log.h"
#include "kiv/runtime/logcomponent.h"
#include "kivtest/loglistener.h"
#include "kivtest/tempdir.h"

namespace {

using kiv::data::Record;
using kiv::dkmkernel::CVariableDefineMap;
using kiv::dkmkernel::VariableDefine;

// The record lives only until the end of the statement that dereferences the result. Tests that
// query definitions after `load(*parsed(text), ...)` therefore rely on the dictionary holding a
// record of its own.
std::unique_ptr<Record> parsed(const std::string& text) {
    auto record = std::make_unique<Record>();
    // ASSERT_TRUE cannot stand in a function that returns a value, so a text that does not parse
    // is reported here and the record is returned all the same; the load that follows then runs on
    // whatever was read.
    EXPECT_TRUE(record->loadFromString(text)) << text;
    return record;
}

// The text of the last record on a channel, without its origin prefix.
std::wstring lastText(const kivtest::LogListener& listener, const std::wstring& channel) {
    // Stays empty when the channel has logged nothing. The loop runs to the end on purpose: a load
    // can log several texts, and the last one is the complete report.
    std::wstring text;
    for (const auto& event : listener.events) {
        if (event.kind == "add" && event.channel == channel) text = event.text;
    }
    // A text is cut only if it begins with "[" and holds "] " further on, so "[unit , place]
    // message" gives "message" and an unprefixed text is returned whole.
    const std::size_t end = text.find(L"] ");
    return text.compare(0, 1, L"[") == 0 && end != std::wstring::npos ? text.substr(end + 2) : text;
}

// The listener is declared before the dictionary, so it is built first and destroyed last, and it
// is connected before a test body runs. Its events pile up over all loads of one test, which is
// why the tests look at the last text or filter by channel.
class DictionaryTest : public ::testing::Test {
protected:
    DictionaryTest() : listener_(kiv::Log::instance()) { listener_.connectAll(); }

    bool loadClient(const std::string& text) {
        return dictionary_.load(*parsed(text), CVariableDefineMap::kClientMode);
    }

    kivtest::LogListener listener_;
    CVariableDefineMap dictionary_;
};

// Every fault of every definition in one text, after the missing dictionary name.
TEST_F(DictionaryTest, AllFaultsAreReportedInOneText) {
    // One fault per rule: no dictionary name, no variable name, an unknown type text, a record
    // type of 3, a raw range from 4 to 4 that has no width to scale over, an unknown access text,
    // and alarm kind 1 on a discrete variable. The second 温度 sits in the group 锅炉, so its full
    // name differs from the first and it is not a duplicate.
    EXPECT_FALSE(loadClient(R"(dict{
        variabledefine{ '变量名'='温度' '变量类型'='内存实数' }
        variabledefine{ '变量类型'='内存整数' }
        variabledefine{ '变量名'='开关' '变量类型'='开关量' }
        variabledefine{ '变量名'='计数' '变量类型'='内存整数' '记录类型'=3 }
        variabledefine{ '变量名'='压力' '变量类型'='I/O实数' '读写属性'='可读'
                        '最小值'=0 '最大值'=10 '最小原始值'=4 '最大原始值'=4 }
        '锅炉'{ variabledefine{ '变量名'='温度' '变量类型'='内存离散'
                                warning{ '报警类别'=1 } } }
    })"));
    // A failed load is told by this flag and the return value, not by an empty dictionary: the
    // definition looked up at the end of this test is still there.
    EXPECT_FALSE(dictionary_.isLoaded());
    EXPECT_EQ(lastText(listener_, L"Dictionary"),
              L"数据词典名称为空\n"
              L"变量名为空。\n\n"
              L"变量:开关类型定义：开关量错误。\n"
              L"变量:计数记录类型错误，只能为0或1。\n"
              L"变量:压力最大原始值最小原始值相等。\n变量：压力读写属性：可读定义错误。\n\n"
              L"变量:温度 报警类别与数据类型不匹配。\n\n");
    // Definitions parsed so far stay.
    EXPECT_NE(dictionary_.find("温度"), nullptr);
}

TEST_F(DictionaryTest, TheOriginPrefixNamesTheSourceUnit) {
    EXPECT_FALSE(loadClient("dict{ variabledefine{ '变量类型'='内存实数' } }"));
    std::wstring text;
    for (const auto& event : listener_.events) {
        if (event.kind == "add" && event.channel == L"Dictionary") text = event.text;
    }
    // rfind with position 0 can match only at the start, which makes this a test for a prefix. The
    // rest of the origin varies and is left out of the comparison.
    EXPECT_EQ(text.rfind(L"[bundles/kiv.dkmkernel/kiv.dkmkernel/Dictionary , ", 0), 0u) << text;
}

TEST_F(DictionaryTest, TypesPensAndTheSignature) {
    // One memory variable with a range and one I/O variable without, so that the defaults of the
    // pens and of the access mode show beside the values that were given.
    ASSERT_TRUE(loadClient(R"(dict{ '名称'='锅炉房'
        variabledefine{ '变量名'='温度' '变量类型'='内存实数' '最小值'=-20 '最大值'=120.6 }
        variabledefine{ '变量名'='开关' '变量类型'='I/O离散' '读写属性'='读写' }
    })"));
    std::string signature;
    EXPECT_TRUE(dictionary_.signature(signature));
    // The hashed text joins each variable's name and its type code in order of definition: 温度 with
    // 2, then 开关 with 4. A change of a name, a type or the order therefore changes the signature.
    EXPECT_EQ(signature, "015f7d5f1e4298698ab5a962549a6f3c");  // MD5 of UTF-16 "温度2开关4"
    EXPECT_EQ(dictionary_.name(), L"锅炉房");

    const VariableDefine* temperature = dictionary_.find("温度");
    ASSERT_NE(temperature, nullptr);
    EXPECT_EQ(temperature->typeCode, 2);
    EXPECT_EQ(temperature->valueKind, 2);
    EXPECT_EQ(temperature->typeName, L"double");
    // No access text was given for this memory variable, and the code is 0; 读写 on the other
    // variable gives 2.
    EXPECT_EQ(temperature->access, 0);
    const VariableDefine* flag = dictionary_.find("开关");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->typeCode, 4);
    EXPECT_EQ(flag->access, 2);

    const Record& pens = dictionary_.penRecords();
    ASSERT_EQ(pens.count(), 2u);
    std::string range;
    std::string color;
    EXPECT_TRUE(pens.const_at(0u).getValueByName("range", range));
    // The upper limit 120.6 appears as 121, so the range text holds whole numbers and the limit is
    // not simply cut off to 120.
    EXPECT_EQ(range, "(-20,121)");
    EXPECT_TRUE(pens.const_at(1u).getValueByName("range", range));
    // The discrete variable has no limits of its own and its pen spans 0 to 1.
    EXPECT_EQ(range, "(0,1)");
    EXPECT_TRUE(pens.const_at(1u).getValueByName("color", color));
    EXPECT_EQ(color, "250,0,0");
    std::string style;
    double width = 0;
    // Starts as true, so the false expected below can only come from the pen record.
    bool visible = true;
    EXPECT_TRUE(pens.const_at(0u).getValueByName("style", style));
    EXPECT_TRUE(pens.const_at(0u).getValueByName("width", width));
    EXPECT_TRUE(pens.const_at(0u).getValueByName("visible", visible));
    EXPECT_EQ(style, "solid");
    // The doubles are compared exactly. A width that had passed through a float would be about
    // 0.30000001 and fail here.
    EXPECT_EQ(width, 0.3);
    EXPECT_FALSE(visible);
}

// The palette has eight colours and pens take them in order, so pen 7 gets the last and pen 8
// starts again at entry 0. The integer variables carry no limits, which also shows the default
// range of 0 to 10000.
TEST_F(DictionaryTest, TheNinthPenTakesTheFirstColourAgain) {
    std::string text = "dict{ '名称'='d' ";
    for (int i = 0; i < 9; ++i) {
        text += "variabledefine{ '变量名'='v" + std::to_string(i) + "' '变量类型'='内存整数' } ";
    }
    ASSERT_TRUE(loadClient(text + "}"));
    const Record& pens = dictionary_.penRecords();
    ASSERT_EQ(pens.count(), 9u);
    for (int i = 0; i < 9; ++i) {
        std::string color;
        std::string range;
        // The results of the two reads are not checked; both strings are new in each round, so a
        // missing value stays empty and fails the comparisons below.
        pens.const_at(static_cast<unsigned int>(i)).getValueByName("color", color);
        pens.const_at(static_cast<unsigned int>(i)).getValueByName("range", range);
        EXPECT_EQ(color, CVariableDefineMap::kPenPalette[i % 8]) << i;
        EXPECT_EQ(range, "(0,10000)") << i;
    }
}

// The signature is that of the last load, whether asked for after it or not; a load that
// fails has none.
TEST_F(DictionaryTest, TheSignatureIsThatOfTheLastLoad) {
    const std::string both = R"(dict{ '名称'='d'
        variabledefine{ '变量名'='温度' '变量类型'='内存实数' }
        variabledefine{ '变量名'='开关' '变量类型'='I/O离散' '读写属性'='读写' } })";
    const std::string one =
        "dict{ '名称'='d' variabledefine{ '变量名'='温度' '变量类型'='内存实数' } }";
    const std::string failing =
        "dict{ '名称'='d' variabledefine{ '变量名'='温度' '变量类型'='坏' } }";
    // A value other than the expected one, so that the empty result proves the call wrote to it.
    // Asking before any load succeeds and gives an empty text.
    std::string signature = "before";
    EXPECT_TRUE(dictionary_.signature(signature));
    EXPECT_EQ(signature, "");
    ASSERT_TRUE(loadClient(both));
    // Only 温度 may count now. A signature worked out on demand from state left by the first load
    // would still include 开关.
    ASSERT_TRUE(loadClient(one));  // the first load's signature never asked for
    EXPECT_TRUE(dictionary_.signature(signature));
    EXPECT_EQ(signature, "000eff24b124199cf4e2d1cd433c1cc0");  // MD5 of UTF-16 "温度2"
    ASSERT_TRUE(loadClient(both));
    EXPECT_TRUE(dictionary_.signature(signature));
    EXPECT_EQ(signature, "015f7d5f1e4298698ab5a962549a6f3c");
    EXPECT_TRUE(dictionary_.signature(signature));  // asked again
    EXPECT_EQ(signature, "015f7d5f1e4298698ab5a962549a6f3c");
    // Clearing the definitions keeps the signature of the load, asked for before or not.
    ASSERT_TRUE(loadClient(one));
    // The signature must not depend on the definitions still being present when it is first asked
    // for: nobody asked between this load and the clearing.
    dictionary_.clear();
    EXPECT_TRUE(dictionary_.signature(signature));
    EXPECT_EQ(signature, "000eff24b124199cf4e2d1cd433c1cc0");
    // The variable holds the signature of the earlier load at this point, so the empty text below
    // shows that a failed load replaces it and that the call still returns true.
    EXPECT_FALSE(loadClient(failing));
    EXPECT_TRUE(dictionary_.signature(signature));
    EXPECT_EQ(signature, "");
}

TEST_F(DictionaryTest, GroupsGiveFullNamesPenTreesAndPositions) {
    // The same short name stands at the top and in a group, and a second group is nested in the
    // first. The property 单位 belongs to the group and is not counted as a variable.
    ASSERT_TRUE(loadClient(R"(dict{ '名称'='d'
        variabledefine{ '变量名'='温度' '变量类型'='内存实数' '数据库名'='t0' }
        '锅炉'{ '单位'='一号'
            variabledefine{ '变量名'='温度' '变量类型'='内存实数' '数据库名'='t1' }
            '泵'{ variabledefine{ '变量名'='转速' '变量类型'='内存整数' } } }
    })"));
    int count = 0;
    dictionary_.count(count);
    EXPECT_EQ(count, 3);
    std::string fullName;
    std::string name;
    // Positions follow the text, going down into groups: 温度 is 0, 锅炉.温度 is 1 and 锅炉.泵.转速 is 2.
    // With three definitions, 3 is the first position past the end and is answered with false.
    EXPECT_TRUE(dictionary_.nameAt(1, fullName, name));
    EXPECT_EQ(fullName, "锅炉.温度");
    EXPECT_EQ(name, "温度");
    EXPECT_TRUE(dictionary_.nameAt(2, fullName, name));
    EXPECT_EQ(fullName, "锅炉.泵.转速");
    EXPECT_FALSE(dictionary_.nameAt(3, fullName, name));
    EXPECT_TRUE(dictionary_.fullNameOfStorageName("t1", fullName));
    EXPECT_EQ(fullName, "锅炉.温度");
    // Storage names are matched with regard to case: "t1" is known, "T1" is not.
    EXPECT_FALSE(dictionary_.fullNameOfStorageName("T1", fullName));
    // The group path is the full name without its last part.
    EXPECT_EQ(dictionary_.find("锅炉.泵.转速")->groupPath, "锅炉.泵");

    const Record& pens = dictionary_.penRecords();
    // Pens are kept in a tree shaped like the groups, so a variable's full name is also the path
    // of its pen.
    EXPECT_TRUE(pens.const_atPath("锅炉.泵.转速").isValid());
    EXPECT_TRUE(pens.const_atPath("锅炉.温度").isValid());
    EXPECT_EQ(dictionary_.fieldDefines().count(), 3u);
}

TEST_F(DictionaryTest, ANameTakenTwiceInOneGroupFails) {
    // The names clash only because both stand in 锅炉. The text gives the name as written in the
    // definition, 温度, and not the full name 锅炉.温度.
    EXPECT_FALSE(loadClient(R"(dict{ '名称'='d'
        '锅炉'{ variabledefine{ '变量名'='温度' '变量类型'='内存实数' }
                variabledefine{ '变量名'='温度' '变量类型'='内存实数' } } })"));
    EXPECT_EQ(lastText(listener_, L"Dictionary"), L"变量名称温度出现重复。\n\n");
}

// The taken name is reported where it is found, before the faults of the properties after the
// name; the message logged on the spot holds what the definition reported up to it.
TEST_F(DictionaryTest, ATakenNameIsReportedBeforeTheFaultsAfterIt) {
    // The second definition has three faults: the taken name, an unknown type and a record type
    // outside 0 and 1. Checking goes on after the first, so all three must appear, in that order.
    EXPECT_FALSE(loadClient(R"(dict{ '名称'='d'
        variabledefine{ '变量名'='温度' '变量类型'='内存实数' }
        variabledefine{ '变量名'='温度' '变量类型'='坏' '记录类型'=7 } })"));
    std::vector<std::wstring> texts;
    for (const auto& event : listener_.events) {
        if (event.kind != "add" || event.channel != L"Dictionary") continue;
        const std::size_t end = event.text.find(L"] ");
        texts.push_back(end != std::wstring::npos ? event.text.substr(end + 2) : event.text);
    }
    ASSERT_FALSE(texts.empty());
    // std::find compares whole texts, so this asks for a message holding the taken name alone, as
    // logged before the later checks ran. The final text begins with the same words and would not
    // satisfy it.
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"变量名称温度出现重复。\n"), texts.end());
    EXPECT_EQ(texts.back(),
              L"变量名称温度出现重复。\n变量:温度类型定义：坏错误。变量:"
              L"温度记录类型错误，只能为0或1。\n");
    EXPECT_NE(dictionary_.find("温度"), nullptr);
    // The first definition keeps its place; the rejected one does not overwrite it.
    EXPECT_EQ(dictionary_.find("温度")->index, 0);
}

// What a load left: whether it loaded, the texts logged on the dictionary's channel (without
// their origin prefix) and each stored definition's full name and index.
struct LoadOutcome {
    bool loaded = false;
    std::vector<std::wstring> logged;
    std::vector<std::string> stored;

    // EXPECT_EQ needs this operator to compare outcomes, and the stream operator below to print
    // them when they differ.
    bool operator==(const LoadOutcome& other) const {
        return loaded == other.loaded && logged == other.logged && stored == other.stored;
    }
};

std::ostream& operator<<(std::ostream& out, const LoadOutcome& outcome) {
    out << (outcome.loaded ? "loaded" : "failed");
    for (const std::wstring& text : outcome.logged) {
        std::string line = kiv::toString(text);
        // The search resumes at the same position: the newline there has become a backslash and an
        // "n", so the loop moves on and ends. Escaped this way, an outcome prints on one line.
        for (std::size_t at = line.find('\n'); at != std::string::npos; at = line.find('\n', at))
            line.replace(at, 1, "\\n");
        out << " [" << line << "]";
    }
    for (const std::string& name : outcome.stored) out << " " << name;
    return out;
}

LoadOutcome loadAndSee(CVariableDefineMap& dictionary, const std::string& text) {
    // A listener for this call alone, so the outcome holds just the texts of this load even when
    // the dictionary is used again and again.
    kivtest::LogListener listener(kiv::Log::instance());
    listener.connectAll();
    LoadOutcome outcome;
    outcome.loaded = dictionary.load(*parsed(text), CVariableDefineMap::kClientMode);
    for (const auto& event : listener.events) {
        if (event.kind != "add" || event.channel != L"Dictionary") continue;
        const std::size_t end = event.text.find(L"] ");
        outcome.logged.push_back(end != std::wstring::npos ? event.text.substr(end + 2)
                                                           : event.text);
    }
    // Read after failed loads too, since definitions accepted before or after a fault remain
    // stored.
    int count = 0;
    dictionary.count(count);
    for (int i = 0; i < count; ++i) {
        // The position in the list and the definition's own index are different numbers. If the
        // first definition fails and the second is stored, at(0) returns a definition whose index
        // is 1, written "a#1" in the outcome.
        const VariableDefine* define = dictionary.at(i);
        outcome.stored.push_back(define->fullName + "#" + std::to_string(define->index));
        // Looking up by full name must lead to the very object in the list. An entry left over
        // from an earlier load, or one pointing at a rejected duplicate, would show here.
        EXPECT_EQ(dictionary.find(define->fullName), define) << define->fullName;
    }
    return outcome;
}

// Ends with a space so that pieces can be joined into one dictionary text. The default type is
// valid, hence only the name can be at fault unless a test passes another type.
std::string variable(const std::string& name, const std::string& type = "内存实数") {
    return "variabledefine{ '变量名'='" + name + "' '变量类型'='" + type + "' } ";
}

// A name taken again, alone or among other faults, before or after them, at the top or in a
// group, in a load of its own, over a larger load and over itself: each logs the same texts in
// the same order and stores the same definitions; then a load larger than the one before it.
TEST_F(DictionaryTest, ATakenNameFailsTheSameWhereverItStandsAmongOtherFaults) {
    // Forty valid definitions with distinct names, m0 to m39, make a load much larger than the
    // cases, so leftovers of it would be noticed.
    std::string many = "dict{ '名称'='d' ";
    for (int i = 0; i < 40; ++i) many += variable("m" + std::to_string(i));
    many += "}";
    // The expected texts show three moments of logging: a taken name on the spot, the text
    // gathered so far after a failed definition at the top level, and the whole text at the end.
    // With a, b, a that makes three texts, the last two equal. Faults inside groups add no
    // gathered text of their own, so the fourth case also logs three. The last case takes a name
    // by its full form: "g.a" at the top clashes with a in group g.
    const struct {
        std::string text;
        LoadOutcome expected;
    } cases[] = {
        {"dict{ '名称'='d' " + variable("a") + variable("b") + variable("a") + "}",
         {false,
          {L"变量名称a出现重复。\n", L"变量名称a出现重复。\n\n", L"变量名称a出现重复。\n\n"},
          {"a#0", "b#1"}}},
        {"dict{ '名称'='d' " + variable("a") + variable("a") + variable("b", "坏") + "}",
         {false,
          {L"变量名称a出现重复。\n", L"变量名称a出现重复。\n\n",
           L"变量名称a出现重复。\n\n变量:b类型定义：坏错误。\n",
           L"变量名称a出现重复。\n\n变量:b类型定义：坏错误。\n"},
          {"a#0"}}},
        {"dict{ '名称'='d' " + variable("b", "坏") + variable("a") + variable("a") + "}",
         {false,
          {L"变量:b类型定义：坏错误。\n", L"变量名称a出现重复。\n",
           L"变量:b类型定义：坏错误。\n变量名称a出现重复。\n\n",
           L"变量:b类型定义：坏错误。\n变量名称a出现重复。\n\n"},
          {"a#1"}}},
        {"dict{ '名称'='d' g{ " + variable("a") + variable("a") + "} " + variable("a") + "h{ k{ " +
             variable("c") + variable("c", "坏") + "} } }",
         {false,
          {L"变量名称a出现重复。\n", L"变量名称c出现重复。\n",
           L"变量名称a出现重复。\n\n变量名称c出现重复。\n变量:c类型定义：坏错误。\n"},
          {"g.a#0", "a#2", "h.k.c#3"}}},
        {"dict{ '名称'='d' " + variable("a") + variable("a") + variable("a") + "}",
         {false,
          {L"变量名称a出现重复。\n", L"变量名称a出现重复。\n\n", L"变量名称a出现重复。\n",
           L"变量名称a出现重复。\n\n变量名称a出现重复。\n\n",
           L"变量名称a出现重复。\n\n变量名称a出现重复。\n\n"},
          {"a#0"}}},
        {"dict{ '名称'='d' " + variable("a") + "g{ " + variable("a") + "} " + variable("g.a") + "}",
         {false,
          {L"变量名称g.a出现重复。\n", L"变量名称g.a出现重复。\n\n", L"变量名称g.a出现重复。\n\n"},
          {"a#0", "g.a#1"}}},
    };
    // Kept across all cases, while `fresh` is new for each. Equal outcomes mean that nothing of an
    // earlier load, neither names, indexes nor error text, reaches the next.
    CVariableDefineMap reused;
    for (const auto& c : cases) {
        CVariableDefineMap fresh;
        EXPECT_EQ(loadAndSee(fresh, c.text), c.expected) << c.text;
        EXPECT_TRUE(loadAndSee(reused, many).loaded);
        EXPECT_EQ(loadAndSee(reused, c.text), c.expected) << "over a larger load: " << c.text;
        EXPECT_EQ(loadAndSee(reused, c.text), c.expected) << "over itself: " << c.text;
    }
    // The opposite direction: one definition first, then forty, so whatever was sized for the
    // small load has to grow.
    EXPECT_TRUE(loadAndSee(reused, "dict{ '名称'='d' " + variable("x") + "}").loaded);
    const LoadOutcome large = loadAndSee(reused, many);
    EXPECT_TRUE(large.loaded);
    EXPECT_EQ(large.stored.size(), 40u);
    EXPECT_TRUE(large.logged.empty());
}

// Indexes count every definition met; the one after a failed one still gets the next.
TEST_F(DictionaryTest, IndexesCountFailedDefinitionsToo) {
    EXPECT_FALSE(loadClient(R"(dict{ '名称'='d'
        variabledefine{ '变量名'='a' '变量类型'='内存实数' }
        variabledefine{ '变量名'='b' '变量类型'='坏' }
        variabledefine{ '变量名'='c' '变量类型'='内存实数' } })"));
    EXPECT_EQ(dictionary_.find("a")->index, 0);
    // b used up index 1 without being stored. An index is therefore no position in the list of
    // stored definitions: c has index 2 but is the second one kept.
    EXPECT_EQ(dictionary_.find("b"), nullptr);
    EXPECT_EQ(dictionary_.find("c")->index, 2);
}

TEST_F(DictionaryTest, CacheLimitsSamplingAndRecordType) {
    // The dictionary sets defaults, a and b override some of them, and c overrides none of the
    // limits, so each value below can be traced either to the variable or to the dictionary.
    ASSERT_TRUE(loadClient(R"(dict{ '名称'='d' '默认采样间隔'=250 '默认读缓存上限'=4
        '默认写缓存上限'=6
        variabledefine{ '变量名'='a' '变量类型'='内存实数' '读缓存上限'=20 }
        variabledefine{ '变量名'='b' '变量类型'='内存实数' '记录类型'=0 '读缓存上限'=20
                        '写缓存上限'=2 '采样间隔'=30 '是否存储'=false }
        variabledefine{ '变量名'='c' '变量类型'='内存实数' '记录类型'=0 } })"));
    const VariableDefine* a = dictionary_.find("a");
    const VariableDefine* b = dictionary_.find("b");
    const VariableDefine* c = dictionary_.find("c");
    // The 20 in the definition is ignored. The variable names no record type and is treated as
    // type 1; b, with type 0, keeps its 20.
    EXPECT_EQ(a->readCacheLimit, 1);  // record type 1 keeps one sample
    EXPECT_EQ(a->writeCacheLimit, 6);
    EXPECT_EQ(a->samplingInterval, 250);
    // The interval is filled in from the dictionary's 250, yet the flag stays false: it tells
    // whether the variable gave one itself.
    EXPECT_FALSE(a->hasSamplingInterval);
    EXPECT_TRUE(a->store);
    EXPECT_EQ(b->readCacheLimit, 20);
    EXPECT_EQ(b->writeCacheLimit, 2);
    EXPECT_EQ(b->samplingInterval, 30);
    EXPECT_FALSE(b->store);
    // With record type 0 and no limit of its own, the dictionary's default of 4 applies.
    EXPECT_EQ(c->readCacheLimit, 4);
}

TEST_F(DictionaryTest, ABaseIntervalBelowTenMillisecondsIsRaisedAndLogged) {
    // An interval that is too small is corrected and logged but does not fail the load. A
    // dictionary without variables loads as well.
    ASSERT_TRUE(loadClient("dict{ '名称'='d' '基准采样间隔'=0 }"));
    EXPECT_EQ(dictionary_.baseInterval(), 10);
    EXPECT_EQ(lastText(listener_, L"Dictionary"), L"基准采样间隔0毫秒过小，按10毫秒处理。");
    ASSERT_TRUE(loadClient("dict{ '名称'='d' }"));
    // Without the property the interval is 50, not the minimum of 10 and not the 10 left by the
    // load before.
    EXPECT_EQ(dictionary_.baseInterval(), 50);
    // Exactly 10 is accepted, so the limit is inclusive.
    ASSERT_TRUE(loadClient("dict{ '名称'='d' '基准采样间隔'=10 }"));
    EXPECT_EQ(dictionary_.baseInterval(), 10);
}

TEST_F(DictionaryTest, StringVariablesHaveNoRangeAndOnlyACustomAlarm) {
    // The definition gives a minimum and a maximum, but for a string they yield no range on the
    // pen. Alarm kind 5 with a module name is accepted, and the parsed alarm then reads kind 0
    // with the module name kept.
    ASSERT_TRUE(loadClient(R"(dict{ '名称'='d'
        variabledefine{ '变量名'='s' '变量类型'='内存字符串' '最小值'=0 '最大值'=1
                        warning{ '报警类别'=5 '报警处理模块'='m.jm' } } })"));
    EXPECT_FALSE(dictionary_.penRecords().const_at(0u).getValueByName("range").isValid());
    EXPECT_TRUE(dictionary_.find("s")->warningEnabled);
    EXPECT_EQ(dictionary_.find("s")->warning.kind, 0);
    EXPECT_EQ(dictionary_.find("s")->warning.moduleName, L"m.jm");

    // Alarm kind 1 works on numeric limits, which a string cannot be compared with, so the load
    // fails.
    EXPECT_FALSE(loadClient(R"(dict{ '名称'='d'
        variabledefine{ '变量名'='s' '变量类型'='内存字符串' warning{ '报警类别'=1 } } })"));
}

TEST_F(DictionaryTest, InClientModeAnIoVariableNeedsNoDevice) {
    // The definition names neither a device nor an address, and in client mode that is no fault:
    // the device pointer stays null, and code using such definitions has to expect that.
    ASSERT_TRUE(loadClient(R"(dict{ '名称'='d'
        variabledefine{ '变量名'='p' '变量类型'='I/O实数' '读写属性'='只读'
                        '正误差'=0.5 '负误差'=0.25 '最小值'=0 '最大值'=100
                        '最小原始值'=0 '最大原始值'=4000
                        valuedisplay{ '格式'='%.1f' } } })"));
    const VariableDefine* p = dictionary_.find("p");
    EXPECT_EQ(p->device, nullptr);
    EXPECT_TRUE(p->hasErrorBand);
    // 0.5 has an exact binary form, so comparing the float for equality is sound.
    EXPECT_EQ(p->positiveError, 0.5f);
    // Both a value range, 0 to 100, and a raw range, 0 to 4000, were given and neither is empty,
    // so raw values are converted.
    EXPECT_TRUE(p->scaled);
    Record display;
    EXPECT_TRUE(dictionary_.valueDisplayAt(0, display));
    EXPECT_EQ(display.keyword(), "valuedisplay");
    double min = 0;
    double max = 0;
    EXPECT_TRUE(dictionary_.rangeAt(0, min, max));
    EXPECT_EQ(max, 100.0);
    kiv::data::RecordRef definition;
    // The answer refers to the variable's own definition record, from which properties can be read
    // by their original names.
    EXPECT_TRUE(dictionary_.definitionAt(0, definition));
    std::wstring name;
    EXPECT_TRUE(definition.record().getValueByName("变量名", name));
    EXPECT_EQ(name, L"p");
}

// Every type text, as the record text reader leaves it (wide) and set as UTF-8 text, with a
// name and a storage name that are not ASCII.
TEST_F(DictionaryTest, TypeTextsAndNamesReadWideOrNarrow) {
    struct Case {
        const wchar_t* type;
        int typeCode;
        const wchar_t* typeName;
    };
    const Case kCases[] = {
        {L"内存离散", 0, L"bool"},     {L"内存整数", 1, L"int32"},   {L"内存实数", 2, L"double"},
        {L"内存字符串", 3, L"string"}, {L"I/O离散", 4, L"bool"},     {L"I/O整数", 5, L"int32"},
        {L"I/O实数", 6, L"double"},    {L"I/O字符串", 7, L"string"},
    };
    for (const Case& c : kCases) {
        // Each of the eight types is loaded twice into the same dictionary, sixteen loads in all;
        // each replaces the one before, so the lookup by the unchanged name finds the current
        // type.
        for (const bool narrow : {false, true}) {
            const std::string where = kiv::toString(c.type) + (narrow ? " narrow" : " wide");
            Record dictionary("dict");
            dictionary.setValueByName("名称", std::wstring(L"d"));
            // The child is filled through the returned reference, in place inside the parent, and
            // this has to be done before the parent is loaded.
            Record& define = dictionary.push("variabledefine");
            // Set for all types alike; the memory types load with it too.
            define.setValueByName("读写属性", std::wstring(L"只读"));
            if (narrow) {
                define.setValueByName("变量名", std::string("温度ab"));
                define.setValueByName("数据库名", std::string("t_温"));
                define.setValueByName("变量类型", kiv::toString(c.type));
            } else {
                define.setValueByName("变量名", std::wstring(L"温度ab"));
                define.setValueByName("数据库名", std::wstring(L"t_温"));
                define.setValueByName("变量类型", std::wstring(c.type));
            }
            ASSERT_TRUE(dictionary_.load(dictionary, CVariableDefineMap::kClientMode)) << where;
            const VariableDefine* found = dictionary_.find("温度ab");
            ASSERT_NE(found, nullptr) << where;
            // The I/O types repeat the order of the memory types with 4 added: memory real is 2,
            // I/O real is 6, and both have the type name double.
            EXPECT_EQ(found->typeCode, c.typeCode) << where;
            EXPECT_EQ(found->typeName, c.typeName) << where;
            // The name is stored in both forms whichever one the record held, so neither reader
            // depends on how the record was built.
            EXPECT_EQ(found->name, L"温度ab") << where;
            EXPECT_EQ(found->narrowName, "温度ab") << where;
            EXPECT_EQ(found->storageName, "t_温") << where;
        }
    }
}

using kivtest::loadedTexts;

TEST_F(DictionaryTest, ARecordTakenByMoveLoadsAsACopyDoesAndOutlivesItsCaller) {
    const std::string first = R"(dict{ '名称'='d'
        g{ variabledefine{ '变量名'='a' '变量类型'='内存实数' '最小值'=0 '最大值'=100
                           warning{ '报警类别'=1 '报警限'{ '高界限值'=90 '高报警故障编号'=1 } } }
           variabledefine{ '变量名'='b' '变量类型'='内存整数' } }
        variabledefine{ '变量名'='c' '变量类型'='内存字符串' } })";
    const std::string second =
        R"(dict{ '名称'='e' variabledefine{ '变量名'='x' '变量类型'='内存实数' } })";
    CVariableDefineMap copied;
    // The reference result: the record is passed as an lvalue and the caller's temporary ends with
    // this statement.
    ASSERT_TRUE(copied.load(*parsed(first), CVariableDefineMap::kClientMode));
    {
        Record taken;
        ASSERT_TRUE(taken.loadFromString(first));
        ASSERT_TRUE(dictionary_.load(std::move(taken), CVariableDefineMap::kClientMode));
    }  // the caller's record is gone; the definitions refer to the dictionary's own
    // Compared after the scope has ended on purpose. A definition still referring to the caller's
    // record would be reading a destroyed object here.
    EXPECT_EQ(loadedTexts(dictionary_), loadedTexts(copied));
    ASSERT_TRUE(dictionary_.find("g.a") != nullptr);
    EXPECT_TRUE(dictionary_.find("g.a")->warningEnabled);

    // A second record taken replaces the first whole; the caller gets the first one back.
    Record next;
    ASSERT_TRUE(next.loadFromString(second));
    // `next` is declared outside any inner scope, so what the load hands back to it stays alive
    // during the checks below.
    ASSERT_TRUE(dictionary_.load(std::move(next), CVariableDefineMap::kClientMode));
    CVariableDefineMap copiedSecond;
    ASSERT_TRUE(copiedSecond.load(*parsed(second), CVariableDefineMap::kClientMode));
    EXPECT_EQ(loadedTexts(dictionary_), loadedTexts(copiedSecond));
    // Nothing of the first record may be found any more, not even through its group.
    EXPECT_EQ(dictionary_.find("g.a"), nullptr);
}

// Limit alarms with a dead band of 2: the high limit 100 enters at 102 and leaves at 98, the
// low limit 10 enters at 8 and leaves at 12; the limits are answered as the field's limits.
TEST_F(DictionaryTest, LimitAlarmsGiveThresholdsAndFieldLimits) {
    ASSERT_TRUE(loadClient(R"(dict{ '名称'='d'
        variabledefine{ '变量名'='t' '变量类型'='内存实数'
            warning{ '报警组'='炉' '优先级'=3 '报警类别'=1
                '报警限'{ '高界限值'=100 '高报警故障编号'=7 '低界限值'=10 '低报警故障编号'=8
                          '死区界限值'=2 '高限延时时间'=500 '低限延时时间'=0 } } }
        variabledefine{ '变量名'='u' '变量类型'='内存整数' warning{ '报警类别'=1 } } })"));
    // The pointer belongs to the dictionary and is used only while no further load takes place.
    const VariableDefine* t = dictionary_.find("t");
    ASSERT_TRUE(t->warningEnabled);
    const auto& high = t->warning.limits[kiv::dkmkernel::kHigh];
    const auto& low = t->warning.limits[kiv::dkmkernel::kLow];
    EXPECT_EQ(high.enter, 102.0);
    EXPECT_EQ(high.leave, 98.0);
    EXPECT_EQ(low.enter, 8.0);
    EXPECT_EQ(low.leave, 12.0);
    // A delay of 500 switches the delay on, a delay of 0 leaves it off.
    EXPECT_TRUE(high.delayOn);
    EXPECT_FALSE(low.delayOn);
    EXPECT_EQ(t->warning.group, L"炉");
    EXPECT_EQ(t->warning.priority, 3);

    // The four places are ordered by level: 1 is the low limit and 2 the high one. Place 0 was not
    // configured, and its flag stays false.
    bool flags[4] = {};
    double limits[4] = {};
    EXPECT_TRUE(dictionary_.scopeLimitsOf("t", flags, limits));
    EXPECT_FALSE(flags[0]);
    EXPECT_TRUE(flags[1]);
    EXPECT_TRUE(flags[2]);
    EXPECT_EQ(limits[2], 100.0);
    // A limit alarm without its record: no limits at all, still enabled.
    EXPECT_TRUE(dictionary_.find("u")->warningEnabled);
    // The priority used when the alarm gives none.
    EXPECT_EQ(dictionary_.find("u")->warning.priority, 999);
    // The arrays still hold the answer for t, where flag 2 was true, so the false below shows that
    // the call overwrites them. It returns true even though no limit is set.
    EXPECT_TRUE(dictionary_.scopeLimitsOf("u", flags, limits));
    EXPECT_FALSE(flags[2]);
}

TEST_F(DictionaryTest, ADictionaryNameThatLeadsElsewhereIsRefused) {
    // The name becomes a folder in the addresses of the configuration files, so separators and
    // ".." could lead out of the project. The literal with four backslashes leaves two in the
    // record text.
    for (const char* name : {"../x", "a/b", "a\\\\b", ".."}) {
        EXPECT_FALSE(dictionary_.load(*parsed(std::string("dict{ '名称'='") + name + "' }"),
                                      CVariableDefineMap::kModelMode))
            << name;
        // Both addresses stay empty, so the refusal comes before a path is made from the name.
        EXPECT_TRUE(dictionary_.deviceConfigUrl().empty()) << name;
        EXPECT_TRUE(dictionary_.alarmConfigUrl().empty()) << name;
        // Client mode refuses the same names.
        EXPECT_FALSE(loadClient(std::string("dict{ '名称'='") + name + "' }")) << name;
    }
    // The last load of the loop is the one for ".." in client mode, and its text is the one
    // checked.
    EXPECT_EQ(lastText(listener_, L"Dictionary"), L"数据词典名称..含有路径分隔符或“..”。\n");
}

// In model mode the same dictionary fails at once when its device configuration does not
// resolve.
TEST_F(DictionaryTest, InModelModeTheDeviceConfigurationMustResolve) {
    // The variable also lacks a type, but the expected text says nothing of it, since the load
    // stops before looking at the variables. The report goes to the channel ModelObject, not
    // Dictionary.
    EXPECT_FALSE(dictionary_.load(*parsed("dict{ variabledefine{ '变量名'='a' } }"),
                                  CVariableDefineMap::kModelMode));
    EXPECT_EQ(lastText(listener_, L"ModelObject"), L"数据词典名称为空\n设备配置为空。\n");
    EXPECT_EQ(dictionary_.find("a"), nullptr);  // nothing was parsed
}

// A project folder with DeviceConfig.rec under the alias ":prj".
class ModelDictionaryTest : public DictionaryTest {
protected:
    // Runs once before the first test of this suite.
    static void SetUpTestSuite() { kivtest::addKernelBundleFolders(); }

    // project_ and devices_ are members and already exist when this body runs. The alias makes
    // ":prj" lead to the temporary folder, and the dictionary gets a pointer to devices_, which
    // the tests also use to look devices up for comparison.
    ModelDictionaryTest() {
        kiv::appendResourceAlias(L"prj", kiv::toWString(project_.path()));
        dictionary_.setContext(nullptr, &devices_);
    }

    // The name must equal the 名称 of the dictionary loaded afterwards, because the load finds the
    // file through it, as in ":prj/站/...".
    void writeDevices(const std::string& name, const std::string& text) {
        const std::string folder = project_.path() + "/" + name + "/设备";
        std::filesystem::create_directories(folder);
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before a load reads it.
        std::ofstream(folder + "/DeviceConfig.rec") << text;
    }

    kivtest::TempDir project_;
    kiv::dkmkernel::DeviceConfig devices_;
};

// A device path starts with the root keyword "devices" and goes down through groups, as in
// "devices.线.sim". An I/O variable in model mode also needs a device record for its address,
// though that may be empty, as for b.
TEST_F(ModelDictionaryTest, IoVariablesFindTheirDevicesByPath) {
    writeDevices("站", R"(devices{
        plc{ '驱动工业件'='kiv.dkmtest.ScriptedDevice' }
        '线'{ sim{ '驱动工业件'='kiv.dkmkernel.ModelDevice' } } })");
    ASSERT_TRUE(dictionary_.load(*parsed(R"(dict{ '名称'='站'
        variabledefine{ '变量名'='a' '变量类型'='I/O实数' '读写属性'='只读' '连接设备'='devices.plc'
                        device{ '地址'='40001' } }
        variabledefine{ '变量名'='b' '变量类型'='I/O整数' '读写属性'='只写'
                        '连接设备'='devices.线.sim' device{ } } })"),
                                 CVariableDefineMap::kModelMode));
    EXPECT_EQ(dictionary_.find("a")->device, devices_.findDevice("devices.plc"));
    // Needed beside the comparison above, which would also hold if both sides were null.
    EXPECT_NE(dictionary_.find("a")->device, nullptr);
    EXPECT_EQ(dictionary_.find("a")->deviceAddress.keyword(), "device");
    EXPECT_EQ(dictionary_.find("b")->device, devices_.findDevice("devices.线.sim"));
    // Built from the alias and the dictionary name. The test writes no such file, and the load
    // succeeds without it.
    EXPECT_EQ(dictionary_.alarmConfigUrl(), L":prj/站/数据模型/AlarmConfig.rec");
    EXPECT_FALSE(dictionary_.deviceConfigUrl().empty());
}

// In a, the path leads to the group 线 and not to a device; in b, the device is right but the
// address record is missing. Both are reported in one text, so the first fault does not end the
// load.
TEST_F(ModelDictionaryTest, AVariableOnAGroupPathOrWithoutAddressIsRejected) {
    writeDevices("站", "devices{ '线'{ sim{ '驱动工业件'='kiv.dkmkernel.ModelDevice' } } }");
    EXPECT_FALSE(dictionary_.load(*parsed(R"(dict{ '名称'='站'
        variabledefine{ '变量名'='a' '变量类型'='I/O实数' '读写属性'='只读'
                        '连接设备'='devices.线' device{ } }
        variabledefine{ '变量名'='b' '变量类型'='I/O实数' '读写属性'='只读'
                        '连接设备'='devices.线.sim' } })"),
                                  CVariableDefineMap::kModelMode));
    EXPECT_EQ(lastText(listener_, L"Dictionary"),
              L"变量:a连接设备定义：devices.线无效。\n\n变量:b缺失device定义。\n\n");
}

// The device has no driver name. The dictionary has a valid name and no variables, so the failure
// can only come from the device configuration, and its text is found on the ModelObject channel.
TEST_F(ModelDictionaryTest, AFailingDeviceConfigurationFailsTheLoad) {
    writeDevices("站", "devices{ plc{ '厂商'='x' } }");
    EXPECT_FALSE(dictionary_.load(*parsed("dict{ '名称'='站' }"), CVariableDefineMap::kModelMode));
    EXPECT_EQ(lastText(listener_, L"ModelObject"), L"驱动工业件名称为空。\n\n");
}

}  // namespace
