// The script editor's text work on string tables: the expression before a position, the call-tip
// scan, the indentation of a new line and the member-list order; and, in the editor, find with
// wrapping and completion answers that no longer match the request.

#include <gtest/gtest.h>

#include "kiv.pxlt/platform/qtwidgetheaders.h"

#include <memory>
#include <new>
#include <string>

#include "kiv.pxlt/editor/luascriptor.h"
#include "kiv.pxlt/script/luascriptsection.h"
#include "kiv.pxlt/script/scintillaedit.h"
#include "kiv.pxlt/script/scripttext.h"
#include "kiv/data/record.h"
#include "kiv/runtime/logcomponent.h"
#include "kivtest/loglistener.h"
#include "pxlttesting.h"

namespace {

using kiv::data::Record;

TEST(ScriptText, ExpressionBeforeAPosition) {
    struct Case {
        const char* text;
        int n;
        bool found;
        const char* expression;
    };
    const Case cases[] = {
        {"obj.child.", 9, true, "obj.child"},
        {"x = a:b", 7, true, "a:b"},
        {"f(a, b", 6, true, "b"},
        {"a + ", 4, true, ""},
        {"t[\"k\"]", 5, true, "\"k\""},
        {".", 0, false, ""},
        {"\tname", 5, true, "name"},
    };
    for (const Case& c : cases) {
        std::string out = "stale";
        EXPECT_EQ(kiv::pxlt::expressionBefore(c.text, c.n, out), c.found) << c.text;
        if (c.found) {
            EXPECT_EQ(out, c.expression) << c.text;
        }
    }
}

TEST(ScriptText, CallTipScanFindsTheCallAndTheArgument) {
    struct Case {
        const char* text;
        bool requested;
        const char* expression;
        int index;
    };
    const Case cases[] = {
        {"foo(", true, "foo", 0},       {"foo(x,", true, "foo", 1},  {"foo(x, y,", true, "foo", 2},
        {"a.b(g(1), ", true, "a.b", 1}, {"foo(\tx,", false, "", -1}, {"x = 1", false, "", -1},
        {"(", false, "", -1},
    };
    for (const Case& c : cases) {
        const std::string text = c.text;
        const kiv::pxlt::CallTipRequest request =
            kiv::pxlt::scanCallTip(text, static_cast<int>(text.size()));
        EXPECT_EQ(request.requested, c.requested) << c.text;
        EXPECT_EQ(request.parameterIndex, c.index) << c.text;
        if (c.requested) {
            EXPECT_EQ(request.expression, c.expression) << c.text;
        }
    }
}

TEST(ScriptText, ANewLineAfterAnOpeningBracketIndentsByFourMore) {
    struct Case {
        const char* previous;
        int indentation;
        int expected;
    };
    const Case cases[] = {
        {"t = {", 0, 4}, {"    f(  \r\n", 4, 8}, {"  x = y", 2, 2}, {"", 3, 3}, {"a <", 0, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kiv::pxlt::indentationAfter(c.previous, c.indentation), c.expected) << c.previous;
    }
}

TEST(ScriptText, MemberListsOfThreeOrMoreAreSortedStablyWithoutCase) {
    struct Case {
        const char* entries;
        const char* shown;
    };
    const Case cases[] = {
        {"b a", "b a"},
        {"b C a", "a b C"},
        {"b B a", "a b B"},
        {"B b a", "a B b"},
        {"go?2 Go?1 alpha?1 beta", "alpha?1 beta Go?1 go?2"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kiv::pxlt::sortMemberList(c.entries), c.shown) << c.entries;
    }
}

// A sort that fails leaves the list as it came and says so on the "Script" channel.
TEST(ScriptText, AFailedMemberSortShowsTheListAsReceivedAndLogsIt) {
    kivtest::LogListener log(kiv::Log::instance());
    ASSERT_TRUE(log.connectAll());
    auto failing = [](const std::string&, const std::string&) -> bool { throw std::bad_alloc(); };
    EXPECT_EQ(kiv::pxlt::sortMemberList("b C a", failing), "b C a");
    // Fewer than three entries are not sorted, so nothing can fail.
    EXPECT_EQ(kiv::pxlt::sortMemberList("b a", failing), "b a");
    ASSERT_EQ(log.events.size(), 1u);
    const kivtest::LogListener::Event& line = log.events[0];
    EXPECT_EQ(line.channel, L"Script");
    EXPECT_TRUE(line.readable);
    EXPECT_EQ(line.text, L"error at line number:618: std::stable_sort");
    EXPECT_EQ(line.level, 1.0f);
}

// Call-tip offsets count characters; the editor highlights by UTF-8 bytes.
TEST(ScriptText, CharacterOffsetsBecomeUtf8ByteOffsets) {
    struct Case {
        const char* text;
        int characters;
        int bytes;
    };
    const Case cases[] = {
        {"Bool f(Int)", 7, 7},
        {"Bool 设置(Int)", 8, 12},
        {"设置", 1, 3},
        {"设置", 2, 6},
        {"设置", 5, 6},
        {"abc", -1, 0},
        {"a\xF0\x9F\x98\x80"
         "b",
         2, 5},
        {"", 3, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kiv::pxlt::utf8Offset(c.text, c.characters), c.bytes)
            << c.text << " " << c.characters;
    }
}

class ScriptorTest : public ::testing::Test {
protected:
    void SetUp() override {
        pxlttest::qtApplication();
        kiv::pxlt::LuaScriptSection section(kiv::pxlt::kSectionService, "go", L"go",
                                            L"abc x abc\nabc");
        Record record;
        section.writeTo(record);
        made = std::make_unique<kiv::pxlt::LuaScriptor>();
        made->loadSection(record);
    }
    long selection(long& end) {
        end = scriptor().editor()->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND);
        return scriptor().editor()->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
    }
    std::unique_ptr<kiv::pxlt::LuaScriptor> made;
    kiv::pxlt::LuaScriptor& scriptor() { return *made; }
};

TEST_F(ScriptorTest, FindSelectsTheNextMatchAndWrapsToTheStart) {
    long end = 0;
    scriptor().editor()->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 1UL);
    scriptor().findText(L"ABC", true);
    EXPECT_EQ(selection(end), 6);
    EXPECT_EQ(end, 9);
    scriptor().findText(L"abc", true);
    EXPECT_EQ(selection(end), 10);
    scriptor().findText(L"abc", true);
    EXPECT_EQ(selection(end), 0);
    EXPECT_EQ(end, 3);
    scriptor().findText(L"abc", false);
    scriptor().findText(L"", true);
    EXPECT_EQ(selection(end), 0);
    EXPECT_FALSE(scriptor().editor()->isModified());
}

TEST_F(ScriptorTest, ACompletionAnswerForAnotherRequestIsDropped) {
    Record answer("this_member:autocomplete");
    answer.setValueByName("codes", scriptor().requestExpression());
    answer.setValueByName("line", scriptor().requestLine());
    answer.setValueByName("pos", scriptor().requestPosition() + 1);
    answer.setValueByName("info", std::string("b C a"));
    scriptor().showCompletion(answer);
    EXPECT_EQ(scriptor().editor()->SendScintilla(QsciScintillaBase::SCI_AUTOCACTIVE), 0);
    answer.setValueByName("pos", scriptor().requestPosition());
    scriptor().showCompletion(answer);
    EXPECT_NE(scriptor().editor()->SendScintilla(QsciScintillaBase::SCI_AUTOCACTIVE), 0);
}

}  // namespace
