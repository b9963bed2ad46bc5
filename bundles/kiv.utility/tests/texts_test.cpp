// The CSV reader and the common text operations by procedure name: lines and fields exactly
// as in the file, Base64 against the RFC 4648 vectors, code-page round trips and trimming.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "kivtest/tempdir.h"
#include "utility_testsupport.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kivtest::call;
using Lines = std::vector<std::vector<std::string>>;

// Tests write exact bytes to a file, and read turns the record tree that comes back (csv, then
// row, then col) into plain vectors that can be compared in one step.
class Texts : public utilitytest::UtilityBundleTest {
protected:
    std::wstring writeCsv(const std::string& name, const std::string& bytes) {
        // Binary mode matters here, since the tests tell "\r\n" from "\n". The temporary stream
        // closes the file before the path is returned.
        std::ofstream(temp.file(name), std::ios::binary) << bytes;
        return temp.wfile(name);
    }
    // The fields of every line; the indices are checked on the way.
    Lines read(std::wstring path, kiv::RESULT expected = RESULT_OK) {
        kiv::IComponent* csv = make("kiv.utility.CsvUtil");
        Record out("csv");
        // A child left in the record from before must be gone after the call, even a failed one:
        // if it stayed, the result would hold an extra line without fields and differ from the
        // expected lines.
        out.push("stale");
        EXPECT_EQ(call(csv, "readCsvFile", path, out), expected);
        EXPECT_EQ(out.keyword(), "csv");
        Lines lines;
        for (unsigned r = 0; r < out.count(); ++r) {
            const Record& row = out.const_at(r);
            // Indices count from 1, so a starting value of 0 cannot pass for one that was read;
            // the "?" below does the same for a missing text.
            int rowIndex = 0;
            row.getValueByName("rowIndex", rowIndex);
            EXPECT_EQ(rowIndex, static_cast<int>(r) + 1);
            lines.emplace_back();
            for (unsigned c = 0; c < row.count(); ++c) {
                int colIndex = 0;
                std::string value = "?";
                row.const_at(c).getValueByName("colIndex", colIndex);
                row.const_at(c).getValueByName("value", value);
                EXPECT_EQ(colIndex, static_cast<int>(c) + 1);
                lines.back().push_back(value);
            }
        }
        return lines;
    }

    kivtest::TempDir temp;
};

TEST_F(Texts, EveryCommaSplitsAndQuotesStay) {
    // The leading line break makes a line with one empty field, not a line without fields. Quotes
    // do not protect a comma, so "x,y",z gives three fields, and the last line counts although no
    // line break ends it.
    const Lines lines = read(writeCsv("a.csv", "\na,b,c\na,,c\na,b,\n,a\n\"x,y\",z"));
    EXPECT_EQ(lines, (Lines{{""},
                            {"a", "b", "c"},
                            {"a", "", "c"},
                            {"a", "b", ""},
                            {"", "a"},
                            {"\"x", "y\"", "z"}}));
}

TEST_F(Texts, CrLfReadsAsLfAndTheByteOrderMarkStays) {
    EXPECT_EQ(read(writeCsv("crlf.csv", "a,b\r\nc\r\n")), read(writeCsv("lf.csv", "a,b\nc\n")));
    // The three mark bytes stay at the front of the first field, so a caller looking for a header
    // "h" will not find it by plain comparison. The final line break adds no further line.
    EXPECT_EQ(read(writeCsv("bom.csv", "\xEF\xBB\xBFh,\xE4\xB8\xAD\n")),
              (Lines{{"\xEF\xBB\xBFh", "\xE4\xB8\xAD"}}));
    // A file of zero bytes has no line at all, unlike a file that starts with a line break.
    EXPECT_EQ(read(writeCsv("empty.csv", "")), Lines{});
}

TEST_F(Texts, LinesLongerThanAReadBlockAndALastCarriageReturnStayWhole) {
    // The extra 17 bytes keep the length off a round multiple of 1 MiB, so the field's end does
    // not fall on such a boundary.
    const std::string longField(3 * 1024 * 1024 + 17, 'x');
    // A carriage return is dropped only directly before a line feed: the one after the long field
    // goes, the one that ends the file stays in "c\r".
    EXPECT_EQ(read(writeCsv("long.csv", "a," + longField + "\r\nb\nc\r")),
              (Lines{{"a", longField}, {"b"}, {"c\r"}}));
    kiv::IComponent* csv = make("kiv.utility.CsvUtil");
    Record out("csv");
    std::wstring typed = writeCsv("typed.csv", "7,x\n");
    ASSERT_EQ(call(csv, "readCsvFile", typed, out), RESULT_OK);
    const Record& row = out.const_at(0u);
    EXPECT_EQ(row.keyword(), "row");
    EXPECT_EQ(row.getValueByName("rowIndex").type(), kiv::type::TYPE_INT32);
    const Record& col = row.const_at(0u);
    EXPECT_EQ(col.keyword(), "col");
    std::vector<std::string> names;
    col.propertyNameArray(names);
    // The order of the names counts too: colIndex comes before value.
    EXPECT_EQ(names, (std::vector<std::string>{"colIndex", "value"}));
    EXPECT_EQ(col.getValueByName("colIndex").type(), kiv::type::TYPE_INT32);
    // Fields are never turned into numbers; the "7" stays a string while the indices are 32-bit
    // integers.
    EXPECT_EQ(col.getValueByName("value").type(), kiv::type::TYPE_STR);
    EXPECT_EQ(col.getValueByName("value").toString(), "7");
}

// Rows of one field count are made alike; a row must still hold only its own texts, and a row
// wider than the ones made whole must go on past them with the right indices.
TEST_F(Texts, RowsOfMixedAndManyFieldsHoldTheirOwnTexts) {
    const auto row = [](int fields, const std::string& stem) {
        std::vector<std::string> line;
        for (int c = 1; c <= fields; ++c) line.push_back(stem + std::to_string(c));
        return line;
    };
    // Rows of equal width differ in their texts, and long texts come before short ones, so a text
    // left over from an earlier row would show. For example, "t1" follows both "s1" and the much
    // longer first row.
    const Lines expected = {row(2, "first-and-longer-than-a-short-text"),
                            row(2, "s"),
                            {""},
                            row(1, "one"),
                            row(64, "w"),
                            row(65, "x"),
                            row(2, "t"),
                            row(200, "y"),
                            row(200, "z"),
                            {"", "", ""}};
    std::string bytes;
    for (const std::vector<std::string>& line : expected) {
        // Commas go between fields only, so three empty fields are written as ",," and a single
        // empty field as a bare line break.
        for (std::size_t c = 0; c < line.size(); ++c) bytes += (c > 0 ? "," : "") + line[c];
        bytes += "\n";
    }
    std::wstring path = writeCsv("mixed.csv", bytes);
    EXPECT_EQ(read(path), expected);
    // The same tree as one made a record and a property at a time, in its text form, which
    // names every keyword, property and kind.
    Record made("csv");
    int rowIndex = 0;
    for (const std::vector<std::string>& line : expected) {
        Record& row = made.push("row").setValueByName("rowIndex", ++rowIndex, true);
        // Column numbers start again at 1 in every row, while rowIndex runs on through the whole
        // file.
        int colIndex = 0;
        for (const std::string& text : line) {
            row.push("col")
                .setValueByName("colIndex", ++colIndex, true)
                .setValueByName("value", text, true);
        }
    }
    Record out("csv");
    ASSERT_EQ(call(make("kiv.utility.CsvUtil"), "readCsvFile", path, out), RESULT_OK);
    std::string madeText, readText;
    ASSERT_TRUE(made.writeToString(madeText));
    ASSERT_TRUE(out.writeToString(readText));
    EXPECT_EQ(readText, madeText);
}

TEST_F(Texts, SuffixAndExistenceDecideBeforeReading) {
    // The suffix is compared without regard to case. The .txt file below has the same content and
    // does exist, so its suffix alone gets it refused.
    EXPECT_EQ(read(writeCsv("Data.CSV", "1")), (Lines{{"1"}}));
    EXPECT_EQ(read(writeCsv("data.txt", "1"), RESULT_NONE), Lines{});
    // The name has the right suffix, so this call gets as far as the check for existence, which
    // answers with a result code of its own.
    EXPECT_EQ(read(temp.wfile("none.csv"), static_cast<kiv::RESULT>(37)), Lines{});
}

TEST_F(Texts, Base64FollowsTheRfcVectorsAndDecodingAppends) {
    kiv::IComponent* common = make("kiv.utility.CommonUtil");
    // The last pair needs its explicit length, as the literal would otherwise end at its zero
    // byte. The bytes 00 FF split into the six-bit values 0, 15 and 60, which are A, P and 8, and
    // one "=" fills the group.
    const std::pair<std::string, std::string> vectors[] = {{"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"},
                                                           {std::string("\0\xff", 2), "AP8="}};
    for (const auto& [bytes, text] : vectors) {
        std::string data = bytes;
        // Encoding replaces what the output string held, while decoding further down adds to it.
        std::string encoded = "old";
        EXPECT_EQ(call(common, "base64Encode", data, encoded), RESULT_OK);
        EXPECT_EQ(encoded, text);
        std::string decoded;
        EXPECT_EQ(call(common, "base64Decode", encoded, decoded), RESULT_OK);
        EXPECT_EQ(decoded, bytes);
    }
    std::string empty;
    // Empty input is the exception to replacing: the output keeps its old text and the call still
    // succeeds.
    std::string kept = "kept";
    EXPECT_EQ(call(common, "base64Encode", empty, kept), RESULT_OK);
    EXPECT_EQ(kept, "kept");
    // Line breaks and blanks inside the encoded text are skipped, so the two groups decode to
    // "foo" and "bar" behind the ">" already there.
    std::string spaced = "Zm9v\r\nYmFy ";
    std::string appended = ">";
    EXPECT_EQ(call(common, "base64Decode", spaced, appended), RESULT_OK);
    EXPECT_EQ(appended, ">foobar");
}

TEST_F(Texts, TrimmingTakesBlanksOnly) {
    kiv::IComponent* common = make("kiv.utility.CommonUtil");
    // Only the space character counts as a blank. A tab or line feed stays and also shields what
    // lies behind it; a text of nothing but spaces becomes empty.
    const std::pair<std::string, std::string> cases[] = {
        {"  a b  ", "a b"}, {"\ta ", "\ta"}, {"   ", ""}, {"", ""}, {"a\n", "a\n"}};
    for (const auto& [in, out] : cases) {
        std::string text = in;
        EXPECT_EQ(call(common, "trimString", text), RESULT_OK);
        EXPECT_EQ(text, out);
    }
    // The ideographic space U+3000 is no blank either, so trimming from the left stops there after
    // one ordinary space.
    std::wstring wide = L" \u3000中 ";
    EXPECT_EQ(call(common, "trimWString", wide), RESULT_OK);
    EXPECT_EQ(wide, L"\u3000中");
}

TEST_F(Texts, CodePageConversionsEndAtTheFirstZero) {
    kiv::IComponent* common = make("kiv.utility.CommonUtil");
    // The two characters take six bytes in UTF-8, and with the zero and the "x" that makes 8. The
    // length is given so that the bytes behind the zero reach the call, which must drop them.
    std::string ansi = std::string("中文\0x", 8);
    std::string utf8;
    EXPECT_EQ(call(common, "ansiToUtf8", ansi, utf8), RESULT_OK);
    // The input already was UTF-8, so this test expects the ANSI side to use the same bytes for
    // these characters.
    EXPECT_EQ(utf8, "中文");
    std::string back;
    EXPECT_EQ(call(common, "utf8ToAnsi", utf8, back), RESULT_OK);
    EXPECT_EQ(back, "中文");
}

}  // namespace
