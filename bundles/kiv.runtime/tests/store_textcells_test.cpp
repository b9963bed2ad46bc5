// Text cells of the table store: texts of every length in narrow and wide fields, through
// writes, rewrites, removals and the binary form.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bytes_testkit.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/codepage.h"
#include "kiv/store/btable.h"
#include "store_tablekit.h"
#include "tableform_testkit.h"

using kiv::BTable;
using kiv::ByteArray;

namespace {

const wchar_t* const kTextCellsMeta = L"textcells.test.Row";

// A table of one narrow field "n" and one wide field "w".
void makeTextCellTable(BTable& table) {
    static const bool registered =
        kivtest::registerFields(kTextCellsMeta, {{L"n", L"string"}, {L"w", L"wstring"}});
    ASSERT_TRUE(registered);
    ASSERT_TRUE(table.create(kiv::BTABLE_BASE));
    ASSERT_TRUE(table.setMetaDefine(kTextCellsMeta));
}

// Texts at the inline capacities of both string kinds, empty, long, 1 MiB, with zeros inside.
std::vector<std::wstring> textCellSamples() {
    return {L"",
            L"abc",
            L"abcd",
            std::wstring(15, L'x'),
            std::wstring(16, L'y'),
            L"名称",
            L"十五个字符十五个字符十五个字符",
            std::wstring(L"a\0b", 3),
            std::wstring(1 << 20, L'长'),
            std::wstring(1 << 20, L'q')};
}

std::wstring textUpToZero(const std::wstring& text) {
    return text.substr(0, text.find(L'\0'));
}

std::string narrowTextOf(const std::wstring& text) {
    std::string out;
    kiv::unicodeToAnsi(text, out);
    return out;
}

// Wide texts of characters of every UTF-8 length, surrogates paired and alone, values beyond
// U+10FFFF, a zero inside, texts longer than the writer's block, and the empty text.
std::vector<std::wstring> wideTextSamples() {
    return {L"ascii",
            L"\u00e9\u07ff",
            L"\u0800名\uffff",
            std::wstring{wchar_t(0x10000), wchar_t(0x10FFFF)},
            std::wstring{wchar_t(0xD83D), wchar_t(0xDE00), L'x'},
            std::wstring{L'a', wchar_t(0xD83D)},
            std::wstring{wchar_t(0xDE00), L'b'},
            std::wstring{wchar_t(0xD83D), L'c', wchar_t(0xDBFF), wchar_t(0xDFFF)},
            std::wstring{wchar_t(0x110000), static_cast<wchar_t>(-1)},
            std::wstring(L"up\0to", 5),
            std::wstring(20000, wchar_t(0x1F600)),
            std::wstring(16383, L'宽'),
            L""};
}

}  // namespace

TEST(TextCellsTest, TextsOfEveryLengthSurviveRewritesRemovalsAndTheBinaryForm) {
    const std::vector<std::wstring> texts = textCellSamples();
    BTable table;
    makeTextCellTable(table);
    const int n = static_cast<int>(texts.size());
    for (int i = 0; i < n; ++i) ASSERT_EQ(table.append(), i);
    // Row i holds text i, after first holding another text of another length.
    for (int i = 0; i < n; ++i) {
        const std::wstring& before = texts[static_cast<size_t>((i + 3) % n)];
        ASSERT_TRUE(table.setValue(i, L"w", before));
        ASSERT_TRUE(table.setValue(i, L"n", std::string(narrowTextOf(before))));
    }
    for (int i = 0; i < n; ++i) {
        const std::wstring& text = texts[static_cast<size_t>(i)];
        ASSERT_TRUE(table.setValue(i, L"w", text));
        ASSERT_TRUE(table.setValue(i, L"n", std::string(narrowTextOf(text))));
    }
    // A removed row's texts go; new rows take fresh texts, never an earlier cell's.
    ASSERT_TRUE(table.remove(0, false));
    const int added = table.append();
    std::wstring wide;
    std::string narrow;
    EXPECT_FALSE(table.getValue(added, L"w", wide) && !wide.empty());
    ASSERT_TRUE(table.setValue(added, L"w", std::wstring(L"新")));
    for (int i = 0; i + 1 < n; ++i) {
        const std::wstring& text = texts[static_cast<size_t>(i + 1)];
        ASSERT_TRUE(table.getValue(i, L"w", wide));
        EXPECT_EQ(wide, text) << i;
        ASSERT_TRUE(table.getValue(i, L"n", narrow));
        EXPECT_EQ(narrow, narrowTextOf(text)) << i;
    }
    ByteArray form;
    ASSERT_TRUE(table.write(form));
    form.setPosition(0);
    BTable back;
    makeTextCellTable(back);
    ASSERT_TRUE(back.read(form, false));
    ASSERT_EQ(back.count(), n);
    for (int i = 0; i + 1 < n; ++i) {
        const std::wstring& text = texts[static_cast<size_t>(i + 1)];
        ASSERT_TRUE(back.getValue(i, L"w", wide));
        EXPECT_EQ(wide, textUpToZero(text)) << i;
        ASSERT_TRUE(back.getValue(i, L"n", narrow));
        EXPECT_EQ(narrow, narrowTextOf(textUpToZero(text))) << i;
    }
    ASSERT_TRUE(back.getValue(n - 1, L"w", wide));
    EXPECT_EQ(wide, L"新");
    EXPECT_FALSE(back.getValue(n - 1, L"n", narrow) && !narrow.empty());
    // Read again, the table's form stays byte for byte (a read keeps status 1 only, so the
    // first form, with its replaced cells, differs in those bytes).
    const kivtest::Bytes once = kivtest::formOf(back);
    ByteArray again = kivtest::arrayOf(once);
    BTable twice;
    makeTextCellTable(twice);
    ASSERT_TRUE(twice.read(again, false));
    EXPECT_EQ(kivtest::formOf(twice), once);
}

// A stored value of another kind than its field's is converted as any write converts it.
TEST(TextCellsTest, AStoredTextOfTheOtherKindIsConverted) {
    using kivtest::appendInt;
    using kivtest::appendText;
    kivtest::Bytes form;
    appendInt(form, 20160616);
    appendText(form, "");
    appendText(form, "");
    appendText(form, "textcells.test.Row");
    appendInt(form, 2);
    appendText(form, "a");
    appendInt(form, 0);
    appendText(form, "b");
    appendInt(form, 0);
    appendInt(form, 2);
    // "n" (narrow) holds a wide text, then nothing; "w" (wide) a narrow text, then nothing.
    appendText(form, "n");
    form.push_back(1);
    form.push_back(12);
    appendText(form, "宽");
    form.push_back(0);
    appendText(form, "w");
    form.push_back(1);
    form.push_back(11);
    appendText(form, "窄");
    form.push_back(0);
    ByteArray in = kivtest::arrayOf(form);
    BTable table;
    makeTextCellTable(table);
    ASSERT_TRUE(table.read(in, false));
    std::string narrow;
    std::wstring wide;
    ASSERT_TRUE(table.getValue(0, L"n", narrow));
    EXPECT_EQ(narrow, "宽");
    ASSERT_TRUE(table.getValue(0, L"w", wide));
    EXPECT_EQ(wide, L"窄");
}

// Each wide text goes out as ByteArray::writeString writes it, whatever its characters, before
// and after it is read: pairs of surrogates joined, characters without a UTF-8 form as U+FFFD,
// the text cut at a zero, texts longer than the writer's block of cells, and many cells across
// the blocks' edges.
TEST(TextCellsTest, WideTextsWriteAsAByteArrayWritesThem) {
    const std::vector<std::wstring> samples = wideTextSamples();
    constexpr int kRows = 3000;
    BTable table;
    kivtest::makeOneFieldTable(table, L"t", "wstring", kRows);
    const int kSamples = static_cast<int>(samples.size());
    kivtest::Bytes expected;
    kivtest::appendObjectsHeader(expected, kRows);
    kivtest::appendInt(expected, 1);
    kivtest::appendText(expected, "t");
    for (int i = 0; i < kRows; ++i) {
        // Every fifth cell stays unset.
        if (i % 5 == 4) {
            expected.push_back(0);
            continue;
        }
        const std::wstring& text = samples[i % kSamples];
        ASSERT_TRUE(table.setValue(i, L"t", text));
        expected.push_back(1);
        expected.push_back(static_cast<unsigned char>(kiv::type::TYPE_WSTR));
        ByteArray reference;
        ASSERT_NE(reference.writeString(text), 0u);
        const kivtest::Bytes bytes = kivtest::bytesOf(reference);
        expected.insert(expected.end(), bytes.begin(), bytes.end());
    }
    EXPECT_EQ(kivtest::formOf(table), expected);
    // Each text reads back as written; read, the texts write the same form.
    std::wstring wide;
    for (int i = 0; i < kRows; ++i) {
        if (i % 5 == 4) continue;
        ASSERT_TRUE(table.getValue(i, L"t", wide));
        ASSERT_EQ(wide, samples[i % kSamples]) << i;
    }
    EXPECT_EQ(kivtest::formOf(table), expected);
}

// Texts written into new cells and not read yet are rewritten or removed like any other.
TEST(TextCellsTest, WideTextsNotReadYetAreRewrittenAndRemoved) {
    const std::vector<std::wstring> samples = wideTextSamples();
    const int n = static_cast<int>(samples.size());
    BTable table;
    kivtest::makeOneFieldTable(table, L"t", "wstring", n);
    for (int i = 0; i < n; ++i)
        ASSERT_TRUE(table.setValue(i, L"t", samples[static_cast<size_t>(i)]));
    ASSERT_TRUE(table.setValue(1, L"t", std::wstring(L"改写")));
    ASSERT_TRUE(table.setValue(2, L"t", std::wstring()));
    ASSERT_TRUE(table.remove(0, false));
    std::wstring wide;
    for (int i = 1; i < n; ++i) {
        ASSERT_TRUE(table.getValue(i - 1, L"t", wide));
        const std::wstring expected = i == 1   ? std::wstring(L"改写")
                                      : i == 2 ? std::wstring()
                                               : samples[static_cast<size_t>(i)];
        EXPECT_EQ(wide, expected) << i;
    }
}
