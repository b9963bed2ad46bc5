// The render double's own value slot: whatever kinds come one after another, it answers the
// value last given, as a copy that does not follow its source.

#include <gtest/gtest.h>

#include <string>

#include "griddoubles/rendervalue.h"
#include "kiv/data/variant.h"

namespace {

using kiv::data::Variant;
using kiv::mvctest::RenderValue;

std::string textOf(const Variant& value) {
    // Keeps an empty value apart from an empty text: Variant() gives "<empty>", while an empty
    // wstring gives "".
    if (!value.isValueValid()) return "<empty>";
    std::string text;
    value.convertToString(text);
    return text;
}

TEST(RenderValue, AnswersTheValueLastGivenWhateverKindCameBefore) {
    const std::wstring longText = L"一个相当长的名称，远长于放得进字符串本身的文本";
    struct Step {
        const char* what;
        Variant given;
        std::string expected;
    };
    // The order matters, as one slot runs through all the steps and each value replaces one of
    // another kind or length. The long text, for example, follows the number 41 and is itself
    // replaced by a single character.
    const Step steps[] = {
        {"a short text first", Variant(std::wstring(L"文1")), "文1"},
        {"a number over the text", Variant(41), "41"},
        {"a long text after the number", Variant(longText), textOf(Variant(longText))},
        {"a short text over the long one", Variant(std::wstring(L"乙")), "乙"},
        {"a narrow text", Variant(std::string("ab")), "ab"},
        {"an empty value", Variant(), "<empty>"},
        {"an empty text", Variant(std::wstring()), ""},
        {"a number after the empty text", Variant(7), "7"},
    };
    RenderValue slot;
    EXPECT_FALSE(slot.given());
    for (const Step& step : steps) {
        slot.set(step.given);
        // Holds for the step with the empty Variant too: giving an empty value still counts as
        // giving one.
        EXPECT_TRUE(slot.given()) << step.what;
        EXPECT_EQ(textOf(slot.value()), step.expected) << step.what;
        // Equal text is not enough, since the number 41 and the text "41" both read as "41".
        EXPECT_EQ(slot.value().type(), step.given.type()) << step.what;
    }
}

TEST(RenderValue, KeepsItsTextWhenTheSourceChangesOrGoes) {
    RenderValue slot;
    {
        // The source is first changed and then destroyed, so a slot that only referred to it could
        // not still answer the first text.
        Variant source(std::wstring(L"原来的文本"));
        slot.set(source);
        source.set(std::wstring(L"改过"));
    }
    EXPECT_EQ(slot.value().toWString(), L"原来的文本");
    // A copy taken from the slot has to be independent as well: the next set() changes the slot
    // and leaves this copy alone.
    const Variant held = slot.value();
    slot.set(Variant(std::wstring(L"下一个")));
    EXPECT_EQ(held.toWString(), L"原来的文本");
    EXPECT_EQ(slot.value().toWString(), L"下一个");
}

}  // namespace
