// The shared conversions of shown wide texts: every answer is the text's own conversion, whatever
// slot an earlier text took; a text asked again shares its block, also for the ten fields of
// one record asked in turn; a long text is converted each time.

#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <vector>

#include "kiv.grid3/widget/shownwidetexts.h"

namespace {

using kiv::grid3::ShownWideTexts;

std::wstring cellText(int row, int field) {
    return L"测点 " + std::to_wstring(row) + L"." + std::to_wstring(field);
}

TEST(ShownWideTextsTest, AnswersEachTextsOwnConversion) {
    const struct Case {
        const char* name;
        std::wstring text;
    } kCases[] = {
        {"empty", L""},
        {"latin", L"pump 7"},
        {"cjk", L"测点 12"},
        {"beyond the basic plane", L"a\U0001F600b"},
        {"led by a byte order mark", L"\uFEFFmark"},
        {"long", std::wstring(ShownWideTexts::kLongestKept + 1, L'长')},
    };
    ShownWideTexts texts;
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : kCases) {
            EXPECT_EQ(texts.of(c.text), QString::fromStdWString(c.text))
                << c.name << ", pass " << pass;
        }
    }
    EXPECT_FALSE(texts.of(L"").isNull());
}

TEST(ShownWideTextsTest, TextsTakingOneAnothersSlotsStayTheirOwn) {
    // More texts than slots, asked back and forth: many share a slot.
    std::vector<std::wstring> asked;
    for (int row = 0; row < 40; ++row) asked.push_back(cellText(row * 7, row % 3));
    ShownWideTexts texts;
    for (int round = 0; round < 3; ++round) {
        for (size_t i = 0; i < asked.size(); ++i) {
            const std::wstring& text = asked[(i * 13 + round) % asked.size()];
            ASSERT_EQ(texts.of(text).toStdWString(), text) << "round " << round << ", " << i;
        }
    }
}

TEST(ShownWideTextsTest, ATextAskedAgainSharesItsBlock) {
    ShownWideTexts texts;
    const QString first = texts.of(L"测点 3");
    EXPECT_EQ(texts.of(L"测点 3").constData(), first.constData());

    const std::wstring tooLong(ShownWideTexts::kLongestKept + 1, L'x');
    const QString once = texts.of(tooLong);
    EXPECT_NE(texts.of(tooLong).constData(), once.constData());
}

TEST(ShownWideTextsTest, TheTenFieldsOfOneRecordAreKeptTogether) {
    for (const int row : {0, 9, 123, 9999}) {
        ShownWideTexts texts;
        std::vector<QString> first;
        for (int field = 0; field < 10; ++field) first.push_back(texts.of(cellText(row, field)));
        for (int field = 0; field < 10; ++field) {
            EXPECT_EQ(texts.of(cellText(row, field)).constData(), first[field].constData())
                << "row " << row << ", field " << field;
        }
    }
}

}  // namespace
