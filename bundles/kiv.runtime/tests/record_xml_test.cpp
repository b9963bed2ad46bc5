/*
 * Checks how records are stored as XML in three forms: typed, where a marker such as ..kiv_int32
 * follows the attribute name; untyped, where values read as wide text; and auto, which works on
 * text in memory and guesses kinds. Tests mostly write or store a document in the fixture's
 * temporary folder, read it into a record that already holds something, and compare trees with
 * expectSameTree. That earlier content shows whether a failed read left the record untouched or
 * emptied it. The one-pass tests read the same typed text by two routes and demand equal results.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <limits>
#include <locale>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "file_testkit.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/data/record.h"
#include "kiv/data/recordxml.h"
#include "kiv/data/recordxmlcodec.h"
#include "kiv/data/recordxmlnesting.h"
#include "kiv/data/recordxmlscan.h"
#include "kiv/data/variant.h"
#include "kiv/log/debuglog.h"
#include "kiv/log/logfile.h"
#include "platform/fileio.h"
#include "tempdir.h"

using kiv::data::Record;
using kiv::data::Variant;
namespace type = kiv::type;

namespace {

using kivtest::wide;

// Opens the documents the writers produce, so expected texts begin with it, CR LF included; tests
// also put it in front of their own input.
const std::string kDecl = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n";

// The result of the read is dropped, so a file that could not be read shows up in the caller's
// comparison of the text.
std::string readStored(const std::string& path) {
    std::string text;
    kiv::platform::readFile(path, text);
    return text;
}

// Returns void because ASSERT_TRUE needs that; a failure leaves this helper, not the test that
// called it. The size is passed along, so a text with a zero byte in it is stored whole.
void writeStored(const std::string& path, const std::string& text) {
    ASSERT_TRUE(kiv::platform::writeFileAtomic(path, text.data(), text.size()));
}

// The value as text; uint32 values unsigned.
std::string show(const Variant& v) {
    // Colours have their top byte set and lie above the int32 range: 0xFF1E140A has to show as
    // 4280161290, not as a negative number.
    if (v.type() == type::TYPE_UINT32) return std::to_string(v.const_value().u32);
    std::string text;
    v.convertToString(text);
    return text;
}

// Same keywords, property names, kinds and values (floating values bit for bit), and children.
void expectSameTree(const Record& expected, const Record& actual) {
    ASSERT_EQ(expected.keyword(), actual.keyword());
    std::vector<std::string> names, actualNames;
    expected.propertyNameArray(names);
    actual.propertyNameArray(actualNames);
    ASSERT_EQ(names, actualNames) << "in " << expected.keyword();
    for (const std::string& name : names) {
        const Variant& e = expected.getValueByName(name);
        const Variant& a = actual.getValueByName(name);
        ASSERT_EQ(e.type(), a.type()) << name;
        if (e.type() == type::TYPE_RECORD) {
            // Checked before the dereference in the next call; the kinds are already known to be
            // equal, so the expected side holds a record as well.
            ASSERT_NE(a.toRecord(), nullptr) << name;
            expectSameTree(*e.toRecord(), *a.toRecord());
        } else if (e.type() == type::TYPE_DOUBLE || e.type() == type::TYPE_FLOAT) {
            // Comparing bytes tells -0.0 from 0.0, which == would not. Eight bytes are compared
            // for a float too, so the four bytes after it have to agree as well.
            EXPECT_EQ(std::memcmp(&e.const_value(), &a.const_value(), 8), 0)
                << name << ": " << e.toDouble() << " became " << a.toDouble();
        } else {
            EXPECT_EQ(e.compare(a), 0) << name;
        }
    }
    ASSERT_EQ(expected.count(), actual.count()) << "in " << expected.keyword();
    for (unsigned i = 0; i < expected.count(); ++i) {
        expectSameTree(expected.const_at(i), actual.const_at(i));
    }
}

// GoogleTest builds a new fixture for each test, so tests can use the same file names without
// seeing one another's files.
class RecordXml : public ::testing::Test {
protected:
    std::string file(const char* name) const { return dir.file(name); }
    kivtest::TempDir dir;
};

// Every kind that has an XML text, with the values that are easy to lose.
void fillEveryXmlKind(Record& r) {
    // The top byte is 0xFF, which makes the writer treat the number as a colour: low byte first,
    // 0x0A, 0x14, 0x1E become "10,20,30". The next two values have other top bytes and need the
    // plain uint32 marker.
    r.setValueByName("colour", 0xFF1E140Au);
    r.setValueByName("plain_u32", 0x12345678u);
    r.setValueByName("zero_u32", 0u);
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would give a wider type and another kind of value.
    r.setValueByName("i32", -2147483647 - 1);
    r.setValueByName("yes", true);
    r.setValueByName("no", false);
    // Six decimals would turn this into 0.000000, so the writer needs a longer form for it; 1.5
    // below does get by with "1.500000".
    r.setValueByName("tiny", 1e-7);
    r.setValueByName("tenth", 0.1);
    r.setValueByName("huge", -1.7976931348623157e308);
    r.setValueByName("denormal", 4.9406564584124654e-324);
    // Equal to 0.0 for ==; the byte comparison in expectSameTree is what notices a lost sign.
    r.setValueByName("neg_zero", -0.0);
    r.setValueByName("one_half", 1.5);
    r.setValueByName("f", 0.1f);
    r.setValueByName("f_big", 3.4028235e38f);
    r.setValueByName("s", std::string("a \"q\" <b> & 'c' 中文"));
    r.setValueByName("empty_s", std::string());
    // Holds a character outside the 16-bit range, then line break, tab and a closing blank. An XML
    // reader may turn raw line breaks and tabs in attributes into blanks, so these must be stored
    // in a way that survives.
    r.setValueByName("w", std::wstring(L"宽 \"x\" & <y> 'z' \U0001F600\r\n\tend "));
    r.setValueByName("date", kiv::Date(2024, 2, 29));
    r.setValueByName("time", kiv::Time(23, 59, 58, 999));
    r.setValueByName("dt", kiv::DateTime(2023, 12, 31, 1, 2, 3, 4));
    r.setValueByName("名前", 5);
    // The name contains the separator itself: it is stored as a..b..kiv_int32, and the reader must
    // split at the last "..". The name after it ends in a dot, giving three dots in a row, of
    // which the last two separate.
    r.setValueByName("a..b", 6);
    r.setValueByName("dotted.", 7);
}

TEST_F(RecordXml, TypedFormRoundTripsEveryKindWithText) {
    Record original("root");
    fillEveryXmlKind(original);
    // Kinds without XML text are left out; the rest of the record is written.
    original.setValueByName("i64", 1LL << 40);
    kiv::ByteArray bytes;
    bytes.create(reinterpret_cast<const unsigned char*>("xyz"), 3);
    original.setValueByName("bytes", bytes);
    // The reader does know a kiv_byte marker, but the writer leaves byte values out, so this
    // property is missing after the round trip.
    original.setValueByName("b8", static_cast<unsigned char>(8));
    Record& child = original.push("item");
    fillEveryXmlKind(child);
    original.push("item").setValueByName("n", 2);
    original.push("空").push("deeper");

    ASSERT_EQ(kiv::writeXML(original, wide(file("all.xml"))), kiv::RESULT_OK);
    Record back("old");
    // Left-over content that the read has to replace: keyword, property and child must all be gone
    // for the comparison below to hold.
    back.setValueByName("stale", 1);
    back.push("stale");
    ASSERT_EQ(kiv::readXML(wide(file("all.xml")), false, false, back), kiv::RESULT_OK);

    // The clone is a separate record owned by the test, released below; the original is not
    // altered by taking out the properties that have no text.
    Record& expected = original.clone();
    for (const char* gone : {"i64", "bytes", "b8"}) expected.removeProperty(gone);
    expectSameTree(expected, back);
    kiv::data::releaseRecord(&expected);

    // A uint32 that is not a colour keeps its top byte through its own marker.
    const std::string text = readStored(file("all.xml"));
    // The two blanks in front belong to the layout: the writer puts two before each attribute.
    EXPECT_NE(text.find("  colour..kiv_color=\"10,20,30\""), std::string::npos);
    EXPECT_NE(text.find("  plain_u32..kiv_uint32=\"305419896\""), std::string::npos);
    EXPECT_NE(text.find("  one_half..kiv_double=\"1.500000\""), std::string::npos);
}

TEST_F(RecordXml, WriterLayout) {
    Record device("device");
    // The property with the empty name is the element's text. The untyped form writes it on a line
    // of its own when children follow; the typed form has no place for it, so "main pump" is
    // missing from t.xml.
    device.setValueByName("", std::wstring(L"main pump"));
    device.setValueByName("name", std::wstring(L"P1"));
    device.setValueByName("port", 502);
    device.push("tag").setValueByName("enabled", true);

    ASSERT_EQ(kiv::writeXMLWithoutType(device, wide(file("u.xml"))), kiv::RESULT_OK);
    EXPECT_EQ(readStored(file("u.xml")), kDecl +
                                             "<device  name=\"P1\"  port=\"502\">\r\n"
                                             "\tmain pump\r\n"
                                             "\t<tag  enabled=\"true\"/>\r\n"
                                             "</device>\r\n");

    ASSERT_EQ(kiv::writeXML(device, wide(file("t.xml"))), kiv::RESULT_OK);
    EXPECT_EQ(readStored(file("t.xml")),
              kDecl +
                  "<device  name..kiv_wstring=\"P1\"  port..kiv_int32=\"502\">\r\n"
                  "\t<tag  enabled..kiv_bool=\"true\"/>\r\n"
                  "</device>\r\n");

    // Text without children stays on the opening line; the auto form writes the same layout.
    Record leaf("leaf");
    leaf.setValueByName("", std::wstring(L"a<b"));
    // Low byte first: 0x78, 0x34, 0x56 are written as 120,52,86. The top byte 0xFF is not written.
    leaf.setValueByName("c", 0xFF563478u);
    // The old content shows that the writer replaces the string and does not append to it.
    std::string text = "replaced";
    ASSERT_EQ(kiv::writeXMLAutoType(leaf, text), kiv::RESULT_OK);
    EXPECT_EQ(text, kDecl + "<leaf  c=\"120,52,86\">a&lt;b</leaf>\r\n");
    ASSERT_EQ(kiv::writeXMLAutoType(Record("k"), text), kiv::RESULT_OK);
    EXPECT_EQ(text, kDecl + "<k/>\r\n");
}

// Texts and names that are not well-formed UTF-8, or hold a zero, are written as their wide
// forms: malformed sequences as U+FFFD, up to the zero; special characters as entities.
TEST_F(RecordXml, TextsAreWrittenAsTheirWideForms) {
    // Strings with a zero are built with an explicit length, as the plain constructor would stop
    // there. The number of replacement characters is part of what is checked: \xC0\x80 gives two,
    // the encoded surrogate \xED\xA0\x80 gives three, and the cut-off sequence \xE6\xB8 gives one.
    // A genuine U+FFFD in the text passes through unchanged.
    const struct {
        const char* keyword;
        const char* name;
        kiv::data::Variant value;
        std::string written;
    } cases[] = {
        {"r", "s", kiv::data::Variant(std::string("a\xFF<b")), "<r  s=\"a\xEF\xBF\xBD&lt;b\"/>"},
        {"r", "s", kiv::data::Variant(std::string("x&\0y", 4)), "<r  s=\"x&amp;\"/>"},
        {"r", "s", kiv::data::Variant(std::string("\xC0\x80|\xED\xA0\x80|\xE6\xB8")),
         "<r  s=\"\xEF\xBF\xBD\xEF\xBF\xBD|\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD|\xEF\xBF\xBD\"/>"},
        {"r", "s", kiv::data::Variant(std::string("\xEF\xBF\xBD\xE4\xB8\xAD")),
         "<r  s=\"\xEF\xBF\xBD\xE4\xB8\xAD\"/>"},
        {"r", "w", kiv::data::Variant(std::wstring(L"x'\0y", 4)), "<r  w=\"x&apos;\"/>"},
        {"r", "w", kiv::data::Variant(std::wstring{wchar_t(0xD800), L'"'}),
         "<r  w=\"\xEF\xBF\xBD&quot;\"/>"},
        {"r", "w", kiv::data::Variant(std::wstring(L"中 \U0001F600")),
         "<r  w=\"\xE4\xB8\xAD \xF0\x9F\x98\x80\"/>"},
        {"r", "w", kiv::data::Variant(std::wstring(L"&\U0001F600<中文>\xDC00'")),
         "<r  w=\"&amp;\xF0\x9F\x98\x80&lt;\xE4\xB8\xAD\xE6\x96\x87&gt;\xEF\xBF\xBD&apos;\"/>"},
        {"k\xFF", "n\xC0\x80", kiv::data::Variant(1),
         "<k\xEF\xBF\xBD  n\xEF\xBF\xBD\xEF\xBF\xBD=\"1\"/>"},
    };
    for (const auto& c : cases) {
        // Keyword and property name go through the same conversion as values, which the last case
        // relies on: its bad bytes become U+FFFD, a character the writer accepts in a name.
        Record r(c.keyword);
        r.setValueByName(c.name, c.value);
        std::string text;
        ASSERT_EQ(kiv::writeXMLAutoType(r, text), kiv::RESULT_OK) << c.written;
        EXPECT_EQ(text, kDecl + c.written + "\r\n");
    }
}

// A record-valued property is an element of its own in the typed form, holding the record with
// its keyword, properties (records among them) and children; it reads back as a property, not a
// child, also with the names lower-cased.
TEST_F(RecordXml, TypedFormKeepsRecordValuedProperties) {
    Record inner("Params");
    inner.setValueByName("projectName", std::wstring(L"水厂"));
    inner.setValueByName("count", 3);
    Record deeper("deeper");
    deeper.setValueByName("flag", true);
    inner.setValueByName("nested", deeper);
    inner.push("entry").setValueByName("v", 1.5);
    Record project("project");
    project.setValueByName("addtionalparam", inner);
    project.setValueByName("name", std::wstring(L"demo"));
    project.push("folder").setValueByName("name", std::wstring(L"画面"));
    Record leaf("leaf");
    // A record whose sole content is a record-valued property still needs an opening and a closing
    // tag, since that property is written as an element between them.
    leaf.setValueByName("only", Record("empty"));
    // An empty keyword makes a whole write fail when it belongs to the root or a child. As the
    // value of a property it is allowed, and it has to read back empty.
    Record unnamed;
    unnamed.setValueByName("x", 1);
    project.setValueByName("unnamed", unnamed);
    // One whose tree holds a keyword that is no XML name is left out; the rest is written.
    Record badKeyword("good");
    // The blanks make this keyword unusable as an element name. It sits one level below the
    // property's record, so the writer has to look through the whole value before it decides to
    // leave the property out.
    badKeyword.push("not a name");
    project.setValueByName("unwritable", badKeyword);

    ASSERT_EQ(kiv::writeXML(project, wide(file("p.xml"))), kiv::RESULT_OK);
    ASSERT_EQ(kiv::writeXML(leaf, wide(file("leaf.xml"))), kiv::RESULT_OK);
    EXPECT_EQ(readStored(file("leaf.xml")), kDecl +
                                                "<leaf>\r\n"
                                                "\t<only..kiv_record>\r\n"
                                                "\t\t<empty/>\r\n"
                                                "\t</only..kiv_record>\r\n"
                                                "</leaf>\r\n");

    Record back;
    ASSERT_EQ(kiv::readXML(wide(file("p.xml")), false, false, back), kiv::RESULT_OK);
    // Taken out of the expected tree because the write skipped it and still returned RESULT_OK.
    project.removeProperty("unwritable");
    expectSameTree(project, back);
    EXPECT_EQ(back.getValueByName("unnamed").toRecord()->keyword(), "");
    Record leafBack;
    ASSERT_EQ(kiv::readXML(wide(file("leaf.xml")), false, false, leafBack), kiv::RESULT_OK);
    expectSameTree(leaf, leafBack);

    // As the project files are read: keywords and names lower-cased.
    Record lowered;
    ASSERT_EQ(kiv::readXML(wide(file("p.xml")), true, true, lowered), kiv::RESULT_OK);
    // One child, the folder: the record-valued properties were elements in the file but must not
    // be counted as children.
    ASSERT_EQ(lowered.count(), 1u);
    EXPECT_EQ(lowered.const_at(0).keyword(), "folder");
    Record parameters;
    ASSERT_TRUE(lowered.getValueByName("addtionalparam", parameters));
    // Both flags reach into the record held by the property: its keyword "Params" and its name
    // "projectName" are lowered like those of the outer record.
    EXPECT_EQ(parameters.keyword(), "params");
    std::wstring projectName;
    EXPECT_TRUE(parameters.getValueByName("projectname", projectName));
    EXPECT_EQ(projectName, L"水厂");
    Record nested;
    ASSERT_TRUE(parameters.getValueByName("nested", nested));
    bool flag = false;
    EXPECT_TRUE(nested.getValueByName("flag", flag));
    EXPECT_TRUE(flag);
    ASSERT_EQ(parameters.count(), 1u);

    // The untyped forms still leave records out.
    ASSERT_EQ(kiv::writeXMLWithoutType(project, wide(file("u.xml"))), kiv::RESULT_OK);
    EXPECT_EQ(readStored(file("u.xml")).find("kiv_record"), std::string::npos);
}

// Stored files without such elements read as before (an element with another marker stays a
// child); a malformed property element fails the read as a bad value does.
TEST_F(RecordXml, RecordPropertyElementsAreCheckedOnRead) {
    writeStored(file("old.xml"), kDecl + "<a>\r\n\t<x..kiv_int32/>\r\n\t<b/>\r\n</a>\r\n");
    Record old;
    ASSERT_EQ(kiv::readXML(wide(file("old.xml")), false, false, old), kiv::RESULT_OK);
    ASSERT_EQ(old.count(), 2u);
    // The marker stays part of the keyword, since only kiv_record turns an element into a
    // property.
    EXPECT_EQ(old.const_at(0).keyword(), "x..kiv_int32");
    EXPECT_EQ(old.propertyCount(), 0u);

    // In order: no record inside, two records inside, an attribute on the property element, and a
    // bad value within the record it holds.
    const char* const bad[] = {
        "<a><p..kiv_record/></a>",
        "<a><p..kiv_record><r/><s/></p..kiv_record></a>",
        "<a><p..kiv_record  q..kiv_int32=\"1\"><r/></p..kiv_record></a>",
        "<a><p..kiv_record><r  v..kiv_int32=\"x\"/></p..kiv_record></a>",
    };
    for (const char* text : bad) {
        writeStored(file("bad.xml"), kDecl + text);
        // Filled beforehand, so that the empty record expected below must be the work of the
        // failed read.
        Record r("kept");
        r.setValueByName("stale", 1);
        EXPECT_EQ(kiv::readXML(wide(file("bad.xml")), false, false, r), kiv::RESULT_NONE) << text;
        EXPECT_EQ(r.propertyCount() + r.count(), 0u) << text;
    }
}

struct TypedCase {
    const char* attribute;  // "name..marker=\"value\"" or a whole attribute
    type::DATA_TYPE kind;   // TYPE_UNKNOW: the read fails
    const char* value;      // the property as text (Variant::convertToString)
};

// Runs single attributes through the typed reader. A value that cannot be converted fails the
// whole document, while a number with something behind it is read up to that point.
TEST_F(RecordXml, TypedReaderConversions) {
    // In colours a part above 255 wraps and one that is no number counts as zero: "266, x,30"
    // gives 10, 0, 30, which is 0xFF1E000A or 4280156170. Empty parts are skipped, and fewer than
    // three parts fail. The uint32 reader takes hexadecimal and octal, so "010" is 8; it stops at
    // 4294967295 for larger numbers and gives 0 for "x", where int32 fails. A byte wraps, 300
    // becoming 44. For bool, "TRUE" is not an error but reads as false.
    const TypedCase cases[] = {
        {"v..kiv_int32=\" 12, abc\"", type::TYPE_INT32, "12"},
        {"v..kiv_int32=\"abc\"", type::TYPE_UNKNOW, ""},
        {"v..kiv_int32=\"99999999999\"", type::TYPE_UNKNOW, ""},
        {"v..kiv_int32=\"-2147483648\"", type::TYPE_INT32, "-2147483648"},
        {"v..kiv_color=\"10,20,30\"", type::TYPE_UINT32, "4280161290"},
        {"v..kiv_color=\"10,,20,30\"", type::TYPE_UINT32, "4280161290"},
        {"v..kiv_color=\"266, x,30\"", type::TYPE_UINT32, "4280156170"},
        {"v..kiv_color=\"10,20\"", type::TYPE_UNKNOW, ""},
        {"v..kiv_time=\"-83000000\"", type::TYPE_TIME, "83000000"},
        {"v..kiv_bool=\"TRUE\"", type::TYPE_BOOL, "false"},
        {"v..kiv_bool=\"true\"", type::TYPE_BOOL, "true"},
        {"v..kiv_uint32=\"0x10\"", type::TYPE_UINT32, "16"},
        {"v..kiv_uint32=\"-1\"", type::TYPE_UINT32, "4294967295"},
        {"v..kiv_uint32=\"010\"", type::TYPE_UINT32, "8"},
        {"v..kiv_uint32=\"99999999999\"", type::TYPE_UINT32, "4294967295"},
        {"v..kiv_uint32=\"x\"", type::TYPE_UINT32, "0"},
        {"v..kiv_byte=\"300\"", type::TYPE_BYTE, "44"},
        {"v..kiv_double=\"2.5e-3x\"", type::TYPE_DOUBLE, "0.0025"},
        {"v..kiv_double=\"1,5\"", type::TYPE_DOUBLE, "1"},
        {"v..kiv_double=\"e5\"", type::TYPE_UNKNOW, ""},
        {"v..kiv_float=\"-0.25\"", type::TYPE_FLOAT, "-0.25"},
        {"v..kiv_date=\"20240229\"", type::TYPE_DATE, "20240229"},
        {"v..kiv_datetime=\"20231231010203004\"", type::TYPE_DATETIME, "20231231010203004"},
        {"v..kiv_datetime=\"x\"", type::TYPE_UNKNOW, ""},
        {"v..kiv_string=\"&lt;&amp;&quot;&apos;&#x4E2D;\"", type::TYPE_STR, "<&\"'中"},
        {"v..kiv_wstring=\"  two  blanks \"", type::TYPE_WSTR, "  two  blanks "},
        {"v..kiv_int64=\"1\"", type::TYPE_UNKNOW, ""},
        {"v..=\"1\"", type::TYPE_UNKNOW, ""},
    };
    for (const TypedCase& c : cases) {
        // A good attribute stands in front and a child behind, so a failing value shows that what
        // was read before it is dropped as well.
        writeStored(file("c.xml"),
                    kDecl + "<r  keep..kiv_int32=\"1\"  " + c.attribute + "><child/></r>\r\n");
        Record r("before");
        const kiv::RESULT result = kiv::readXML(wide(file("c.xml")), false, false, r);
        // Holds for failed reads too: the keyword is taken from the document even when its
        // properties and children are thrown away.
        EXPECT_EQ(r.keyword(), "r") << c.attribute;
        if (c.kind == type::TYPE_UNKNOW) {
            EXPECT_EQ(result, kiv::RESULT_NONE) << c.attribute;
            EXPECT_EQ(r.propertyCount(), 0u) << c.attribute;
            EXPECT_EQ(r.count(), 0u) << c.attribute;
            continue;
        }
        ASSERT_EQ(result, kiv::RESULT_OK) << c.attribute;
        const Variant& v = r.getValueByName("v");
        EXPECT_EQ(v.type(), c.kind) << c.attribute;
        EXPECT_EQ(show(v), c.value) << c.attribute;
        EXPECT_EQ(r.count(), 1u);
    }
}

// The readers keep one buffer for the wide form of the values of a document: a long text
// read before a short or an empty one leaves nothing of itself in them.
TEST_F(RecordXml, TypedTextsReadOneAfterAnotherAreTheirOwn) {
    std::string longText;
    // 300 characters of three bytes each, far longer than the values that follow it in the same
    // document.
    for (int i = 0; i < 300; ++i) longText += "长";
    const std::string body = "<r  a..kiv_string=\"" + longText + "\"  b..kiv_string=\"中文\"  " +
                             "c..kiv_wstring=\"宽\"  d..kiv_string=\"\"  e..kiv_wstring=\"\"/>\r\n";
    // The one-pass reader, then the parser (which a comment in front calls in).
    for (const char* prolog : {"", "<!-- through the parser -->"}) {
        writeStored(file("t.xml"), kDecl + prolog + body);
        Record r;
        ASSERT_EQ(kiv::readXML(wide(file("t.xml")), false, false, r), kiv::RESULT_OK);
        const std::string reader = prolog;
        std::string narrow;
        std::wstring text;
        // narrow and text are used again for several properties, so the returned true matters:
        // without it an old value could pass for a new one.
        EXPECT_TRUE(r.getValueByName("a", narrow));
        EXPECT_EQ(narrow, longText) << reader;
        EXPECT_TRUE(r.getValueByName("b", narrow));
        EXPECT_EQ(narrow, "中文") << reader;
        EXPECT_TRUE(r.getValueByName("c", text));
        EXPECT_EQ(text, L"宽") << reader;
        EXPECT_TRUE(r.getValueByName("d", narrow));
        EXPECT_EQ(narrow, "") << reader;
        EXPECT_TRUE(r.getValueByName("e", text));
        EXPECT_EQ(text, L"") << reader;
    }
}

TEST_F(RecordXml, TypedReaderNamesAndCase) {
    writeStored(file("bundle.xml"),
                kDecl +
                    "<!-- a bundle -->\r\n"
                    "<Bundle  Implement..kiv_string=\"cpp\"  version..kiv_int32=\"3\"  "
                    "a..b..kiv_int32=\"4\"  plain=\"passed over\">\r\n"
                    "\t<Manifest  Name..kiv_wstring=\"m\"/>\r\n"
                    "</Bundle>\r\n");
    Record r;
    // The comment in front of the root sends this document to the parser.
    ASSERT_EQ(kiv::readXML(wide(file("bundle.xml")), false, false, r), kiv::RESULT_OK);
    EXPECT_EQ(r.keyword(), "Bundle");
    EXPECT_EQ(r.getValueByName("Implement").type(), type::TYPE_STR);
    EXPECT_EQ(r.getValueByName("Implement").toString(), "cpp");
    EXPECT_EQ(r.getValueByName("version").type(), type::TYPE_INT32);
    EXPECT_EQ(r.getValueByName("a..b").toInt32(), 4);
    // Implement, version and a..b. The attribute without a marker is passed over and does not fail
    // the read, unlike one with an unknown marker.
    EXPECT_EQ(r.propertyCount(), 3u);
    EXPECT_TRUE(r.at("Manifest").isValid());

    // Reads into the record filled by the read above, whose content must be replaced, not joined
    // with the lowered names.
    ASSERT_EQ(kiv::readXML(wide(file("bundle.xml")), true, true, r), kiv::RESULT_OK);
    EXPECT_EQ(r.keyword(), "bundle");
    EXPECT_EQ(r.getValueByName("implement").toString(), "cpp");
    EXPECT_EQ(r.at("manifest").getValueByName("name").toWString(), L"m");

    // Names outside ASCII are read as the document's UTF-8 bytes; a byte-order mark is skipped.
    writeStored(file("u.xml"), "\xEF\xBB\xBF" + kDecl + "<設定  値..kiv_int32=\"1\"/>\r\n");
    // Lowering is switched on and must leave the bytes of these names as they are.
    ASSERT_EQ(kiv::readXML(wide(file("u.xml")), true, true, r), kiv::RESULT_OK);
    EXPECT_EQ(r.keyword(), "設定");
    EXPECT_EQ(r.getValueByName("値").toInt32(), 1);
}

TEST_F(RecordXml, ReaderFailuresKeepOrClearTheRecord) {
    // Returns a new record that the caller has to delete; untouched() below checks for exactly
    // this content.
    auto filled = [] {
        Record* r = new Record("kept");
        r->setValueByName("p", 1);
        r->push("c");
        return r;
    };
    auto untouched = [](const Record& r) {
        return r.keyword() == "kept" && r.propertyCount() == 1 && r.count() == 1;
    };
    writeStored(file("bad.xml"), kDecl + "<a><b></a>");
    writeStored(file("empty.xml"), "");
    // Well-formed as far as it goes, but without a root element. This is the one case where the
    // record is emptied while its keyword stays.
    writeStored(file("noelement.xml"), kDecl + "<!-- nothing -->\r\n");

    struct Case {
        std::wstring path;
        bool cleared;  // false: untouched
    };
    const Case cases[] = {
        {L"", false},
        {wide(file("missing.xml")), false},
        {wide(file("bad.xml")), false},
        {wide(file("empty.xml")), false},
        {wide(dir.path()), false},
        {L":noalias/x.xml", false},
        {wide(file("noelement.xml")), true},
    };
    for (const Case& c : cases) {
        // The typed and the untyped reader must treat a failure alike, so each path goes through
        // both.
        for (int typed = 0; typed < 2; ++typed) {
            Record* r = filled();
            const kiv::RESULT result = typed ? kiv::readXML(c.path, false, false, *r)
                                             : kiv::readXMLWithoutType(c.path, false, false, *r);
            EXPECT_EQ(result, kiv::RESULT_NONE);
            if (c.cleared) {
                EXPECT_EQ(r->keyword(), "kept");
                EXPECT_EQ(r->propertyCount() + r->count(), 0u);
            } else {
                // The path is narrowed character by character, which will do for a failure message
                // but not for opening a file.
                EXPECT_TRUE(untouched(*r)) << std::string(c.path.begin(), c.path.end());
            }
            delete r;
        }
    }
    Record* r = filled();
    // A tag that is cut off and a null pointer both fail before the record is touched, so one
    // record serves for both calls.
    EXPECT_EQ(kiv::readXMLAutoType("<a", false, false, *r), kiv::RESULT_NONE);
    EXPECT_EQ(kiv::readXMLAutoType(nullptr, false, false, *r), kiv::RESULT_NONE);
    EXPECT_TRUE(untouched(*r));
    delete r;
}

TEST_F(RecordXml, ReadingKeepsTheRecordsPlaceInItsTree) {
    writeStored(file("x.xml"), kDecl + "<zz  v..kiv_int32=\"2\"/>\r\n");
    Record root;
    root.push("a");
    Record& target = root.push("m");
    root.push("z");
    // The document's root renames the target from "m" to "zz" while it sits between two siblings.
    ASSERT_EQ(kiv::readXML(wide(file("x.xml")), false, false, target), kiv::RESULT_OK);
    EXPECT_TRUE(target.const_parent().is(root));
    // Looking up the new keyword must lead to the same object: the parent has to follow the
    // rename, and references to the target stay good. The count below shows that nothing was added
    // or lost.
    EXPECT_TRUE(root.at("zz").is(target));
    EXPECT_EQ(root.at("zz").getValueByName("v").toInt32(), 2);
    EXPECT_EQ(root.count(), 3u);
}

TEST_F(RecordXml, UntypedFormCarriesElementText) {
    // The text of an element is trimmed and runs of blanks, tabs and line breaks shrink to one
    // blank, giving "hello world". Attribute values keep theirs, as the blanks around 'q' show
    // further down.
    writeStored(file("a.xml"), kDecl + "<a  x=\"1\">  hello \r\n\t  world  </a>");
    Record r;
    ASSERT_EQ(kiv::readXMLWithoutType(wide(file("a.xml")), false, false, r), kiv::RESULT_OK);
    EXPECT_EQ(r.getValueByName("x").type(), type::TYPE_WSTR);
    EXPECT_EQ(r.getValueByName("x").toWString(), L"1");
    EXPECT_EQ(r.getValueByName("").toWString(), L"hello world");

    // Holds wide texts throughout, because the untyped reader returns that kind and expectSameTree
    // compares kinds.
    Record tree("t");
    tree.setValueByName("", std::wstring(L"text & more"));
    tree.setValueByName("attr", std::wstring(L"  spaced 'q' "));
    tree.push("c").setValueByName("", std::wstring(L"leaf"));
    ASSERT_EQ(kiv::writeXMLWithoutType(tree, wide(file("t.xml"))), kiv::RESULT_OK);
    Record back;
    ASSERT_EQ(kiv::readXMLWithoutType(wide(file("t.xml")), false, false, back), kiv::RESULT_OK);
    expectSameTree(tree, back);
}

TEST_F(RecordXml, AutoFormGuessesKinds) {
    struct Case {
        const char* value;
        type::DATA_TYPE kind;  // TYPE_UNKNOW: passed over
        const char* text;
    };
    const Case cases[] = {
        {"1.5", type::TYPE_DOUBLE, "1.5"},
        {"192.168.0.1", type::TYPE_DOUBLE, "192.168"},
        {"12", type::TYPE_INT32, "12"},
        {"-7", type::TYPE_INT32, "-7"},
        {"3000000000", type::TYPE_WSTR, "3000000000"},
        {"0x1F", type::TYPE_INT32, "0"},
        {"&quot;12&quot;", type::TYPE_WSTR, "12"},
        {"&quot;open", type::TYPE_UNKNOW, ""},
        {"&quot;", type::TYPE_UNKNOW, ""},
        {"", type::TYPE_WSTR, ""},
        {"FALSE", type::TYPE_WSTR, "FALSE"},
        {"true", type::TYPE_BOOL, "true"},
        {"false", type::TYPE_BOOL, "false"},
        {"a.b", type::TYPE_WSTR, "a.b"},
        {"中文", type::TYPE_WSTR, "中文"},
    };
    for (const Case& c : cases) {
        const std::string doc = kDecl + "<r  v=\"" + c.value + "\"  after=\"1\"/>";
        Record r;
        ASSERT_EQ(kiv::readXMLAutoType(doc.c_str(), false, false, r), kiv::RESULT_OK) << c.value;
        // Present in each case, also when v is passed over: an unusable value does not end the
        // read.
        EXPECT_EQ(r.getValueByName("after").toInt32(), 1);
        if (c.kind == type::TYPE_UNKNOW) {
            EXPECT_FALSE(r.getValueByName("v").isValid()) << c.value;
            continue;
        }
        EXPECT_EQ(r.getValueByName("v").type(), c.kind) << c.value;
        EXPECT_EQ(show(r.getValueByName("v")), c.text) << c.value;
    }
    Record t;
    // Element text is guessed like an attribute value and lands under the empty name. The
    // declaration is not required.
    ASSERT_EQ(kiv::readXMLAutoType("<r>4.25<c/></r>", false, false, t), kiv::RESULT_OK);
    EXPECT_EQ(t.getValueByName("").toDouble(), 4.25);
}

// The auto form stores no kinds, so values come back as whatever their text looks like. A caller
// that needs the kinds kept has to use the typed form.
TEST_F(RecordXml, AutoFormRoundTripChangesKinds) {
    Record r("r");
    r.setValueByName("s", std::string("text"));
    r.setValueByName("f", 2.0f);
    r.setValueByName("tiny", 1e-9);
    r.setValueByName("d", kiv::Date(2020, 1, 2));
    r.setValueByName("c", 0xFF030201u);
    std::string text;
    ASSERT_EQ(kiv::writeXMLAutoType(r, text), kiv::RESULT_OK);
    Record back;
    ASSERT_EQ(kiv::readXMLAutoType(text.c_str(), false, false, back), kiv::RESULT_OK);
    EXPECT_EQ(back.getValueByName("s").type(), type::TYPE_WSTR);
    EXPECT_EQ(back.getValueByName("f").type(), type::TYPE_DOUBLE);
    EXPECT_EQ(back.getValueByName("f").toDouble(), 2.0);
    EXPECT_EQ(back.getValueByName("tiny").type(), type::TYPE_DOUBLE);
    EXPECT_EQ(back.getValueByName("tiny").toDouble(), 1e-9);
    EXPECT_EQ(back.getValueByName("d").type(), type::TYPE_INT32);
    // The date is written as the digits 20200102, which fit an int32.
    EXPECT_EQ(back.getValueByName("d").toInt32(), 20200102);
    EXPECT_EQ(back.getValueByName("c").type(), type::TYPE_INT32);
    // The colour is written as "1,2,3" and the number is read up to the first comma, so two of its
    // three parts are lost.
    EXPECT_EQ(back.getValueByName("c").toInt32(), 1);
}

TEST_F(RecordXml, NamesThatAreNotXmlNamesCannotForgeAttributes) {
    Record r("r");
    r.setValueByName("ok", 1);
    // Written as it stands, this name would close its own value and produce an extra attribute x
    // with the value 666. The writer leaves out the property, as it does with the names that hold
    // a blank or begin with a digit.
    r.setValueByName("x..kiv_int32=\"666\"  y", 2);
    r.setValueByName("has space", 3);
    r.setValueByName("9lives", 4);
    r.setValueByName("", 5);  // no place in the typed form
    ASSERT_EQ(kiv::writeXML(r, wide(file("n.xml"))), kiv::RESULT_OK);
    Record back;
    ASSERT_EQ(kiv::readXML(wide(file("n.xml")), false, false, back), kiv::RESULT_OK);
    std::vector<std::string> names;
    back.propertyNameArray(names);
    // Five properties were set; just the one with a usable name and a place in the typed form
    // returns.
    EXPECT_EQ(names, std::vector<std::string>{"ok"});

    // A keyword that is not a name fails the whole write; the old file stays.
    const std::string before = readStored(file("n.xml"));
    for (const char* keyword : {"", "a b", "a><evil", "-x", ".x", "1x"}) {
        Record bad(keyword);
        Record parent("p");
        // The same keyword as a child: an element further down fails the write just as the root
        // does.
        parent.push(keyword);
        EXPECT_EQ(kiv::writeXML(bad, wide(file("n.xml"))), kiv::RESULT_NONE) << keyword;
        EXPECT_EQ(kiv::writeXMLWithoutType(parent, wide(file("n.xml"))), kiv::RESULT_NONE);
        // The auto writer must not touch its output string when it fails, just as the file writers
        // leave the old file in place.
        std::string text = "untouched";
        EXPECT_EQ(kiv::writeXMLAutoType(bad, text), kiv::RESULT_NONE);
        EXPECT_EQ(text, "untouched");
    }
    EXPECT_EQ(readStored(file("n.xml")), before);
    // Shows what a name may hold: an underscore in front, then hyphen, dot, colon and characters
    // outside ASCII.
    Record named("_a-b.c:d中");
    EXPECT_EQ(kiv::writeXML(named, wide(file("ok.xml"))), kiv::RESULT_OK);
}

// The parser takes DEL as a letter in names, the writers do not: a document naming an element
// or attribute with it is refused in every form, so that nothing reads that a save would drop
// (or fail on). What does read is written and read back the same.
TEST_F(RecordXml, NamesTheWritersCannotStoreAreRefusedOnRead) {
    struct Case {
        const char* body;
        bool accepted;
    };
    // DEL is tried inside, at the start and at the end of attribute names and keywords, and
    // several levels down, as the check has to cover the whole tree.
    const Case cases[] = {
        {"<r a..kiv_int32='1'><c b..kiv_int32='2'/></r>", true},
        {"<r a..kiv_int32='1' b\x7F..kiv_int32='2'/>", false},
        {"<r \x7F_b..kiv_int32='2'/>", false},
        {"<r\x7F a..kiv_int32='1'/>", false},
        {"<r a..kiv_int32='1'><c\x7F/></r>", false},
        {"<r><c><d x\x7Fy..kiv_int32='3'/></c></r>", false},
    };
    enum Form { Typed, Untyped, Auto };
    // Puts one body through the chosen reader. The auto form reads it from memory without the
    // declaration; the other two read the stored file.
    const auto read = [this](Form form, const std::string& body, Record& out) {
        writeStored(file("names.xml"), kDecl + body);
        const std::wstring path = wide(file("names.xml"));
        return form == Typed     ? kiv::readXML(path, false, false, out)
               : form == Untyped ? kiv::readXMLWithoutType(path, false, false, out)
                                 : kiv::readXMLAutoType(body.c_str(), false, false, out);
    };
    for (const Case& c : cases) {
        for (Form form : {Typed, Untyped, Auto}) {
            SCOPED_TRACE(std::string(c.body) + " form " + std::to_string(form));
            Record r("kept");
            r.setValueByName("p", 1);
            r.push("child");
            const kiv::RESULT result = read(form, c.body, r);
            if (!c.accepted) {
                EXPECT_EQ(result, kiv::RESULT_NONE);
                EXPECT_EQ(r.keyword().find('\x7F'), std::string::npos) << r.keyword();
                // Such a document parses, so the failure comes after reading has begun and the
                // record ends up empty, not as it was before.
                EXPECT_EQ(r.propertyCount() + r.count(), 0u);
                continue;
            }
            ASSERT_EQ(result, kiv::RESULT_OK);
            std::string written;
            if (form == Typed) {
                ASSERT_EQ(kiv::writeXML(r, wide(file("again.xml"))), kiv::RESULT_OK);
                written = readStored(file("again.xml"));
            } else {
                // Also serves the untyped form, since the auto writer produces the same layout as
                // writeXMLWithoutType.
                ASSERT_EQ(kiv::writeXMLAutoType(r, written), kiv::RESULT_OK);
            }
            Record back;
            // read() puts the declaration in front again, so it is cut off here, after a check
            // that it is really there.
            ASSERT_EQ(written.compare(0, kDecl.size(), kDecl), 0);
            ASSERT_EQ(read(form, written.substr(kDecl.size()), back), kiv::RESULT_OK);
            expectSameTree(r, back);
        }
    }
}

TEST_F(RecordXml, FailedSavesAreReported) {
    Record r("r");
    // The folders are missing and the writer must not create them; the count of entries at the end
    // would include them.
    EXPECT_EQ(kiv::writeXML(r, wide(file("no/such/folder/x.xml"))), kiv::RESULT_NONE);
    EXPECT_EQ(kiv::writeXMLWithoutType(r, L""), kiv::RESULT_NONE);
    EXPECT_EQ(kiv::writeXML(r, wide(dir.path())), kiv::RESULT_NONE);
    // A save replaces the whole file and leaves no temporary beside it.
    writeStored(file("x.xml"), std::string(10000, 'z'));
    ASSERT_EQ(kiv::writeXML(r, wide(file("x.xml"))), kiv::RESULT_OK);
    EXPECT_EQ(readStored(file("x.xml")), kDecl + "<r/>\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(RecordXml, NumbersIgnoreTheUsersLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied, because the string that setlocale returns may be overwritten by the next call to it.
    const std::string saved = previous ? previous : "C";
    // A failed setlocale changes nothing, so the test can skip here without restoring the locale.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no comma locale";
    std::locale::global(std::locale("de_DE.UTF-8"));

    Record r("r");
    r.setValueByName("d", 1234.5);
    r.setValueByName("f", 0.75f);
    r.setValueByName("e", 6.02214076e23);
    // Results are kept in variables until the locale is back: an ASSERT here would return at once
    // and leave the comma locale set for the tests that follow.
    const kiv::RESULT written = kiv::writeXML(r, wide(file("l.xml")));
    Record back;
    const kiv::RESULT read = kiv::readXML(wide(file("l.xml")), false, false, back);
    std::string text;
    const kiv::RESULT autoWritten = kiv::writeXMLAutoType(r, text);
    Record guessed;
    const kiv::RESULT autoRead = kiv::readXMLAutoType(text.c_str(), false, false, guessed);

    // This has to come before setlocale, as making the classic locale global also sets the C
    // locale to "C" and would undo the restored one.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, saved.c_str());

    ASSERT_EQ(written, kiv::RESULT_OK);
    ASSERT_EQ(read, kiv::RESULT_OK);
    EXPECT_NE(readStored(file("l.xml")).find("d..kiv_double=\"1234.500000\""), std::string::npos);
    expectSameTree(r, back);
    ASSERT_EQ(autoWritten, kiv::RESULT_OK);
    ASSERT_EQ(autoRead, kiv::RESULT_OK);
    EXPECT_EQ(guessed.getValueByName("d").toDouble(), 1234.5);
    EXPECT_EQ(guessed.getValueByName("e").toDouble(), 6.02214076e23);
}

// nestingWithin counts levels from the raw text. Tests that a look-alike tag in a quoted value,
// comment or CDATA section neither opens nor closes a level.
TEST(RecordXmlNesting, CountsLevelsAsTheParserOpensThem) {
    struct Case {
        const char* text;
        bool within;  // at most two levels
    };
    // End tags with nothing open do not lower the count below zero, so </a></a> gives no credit to
    // the three levels after it. "< b>" opens nothing, which leaves two levels in that case. A
    // quote that is not closed takes in the rest of the text, so the tags after it do not count.
    const Case cases[] = {
        {"<a><b></b></a>", true},
        {"<a><b><c/></b><b/></a>", true},
        {"<a><b><c></c></b></a>", false},
        {"<a><_b><\xC3\xA9>", false},
        {"<a x='>'><b y=\"/>\"><c>", false},
        {"<a x=\"</a></a>\"><b><c>", false},
        {"<a><!--<b><c>--></a>", true},
        {"<a><!-- </a></a> --><b><c>", false},
        {"<a><![CDATA[<b><c>]]></a>", true},
        {"<a><![CDATA[</a></a>]]><b><c>", false},
        {"</a></a><a><b><c>", false},
        {"<?xml v='>'?><a><b></b></a>", true},
        {"<a><?XML v='</a>'?></a>", false},
        {"<a><!DOCTYPE x><b><c>", false},
        {"<a>< b><c>", true},
        {"<a b='open><c><d>", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kiv::data::xmlform::nestingWithin(c.text, std::strlen(c.text), 2), c.within)
            << c.text;
    }
}

// A chain of `levels` nested records.
Record* chain(int levels) {
    Record* top = new Record("n");
    Record* r = top;
    for (int i = 1; i < levels; ++i) r = &r->push("n");
    return top;
}

// The opening text can be varied to carry false end tags, while the closing tags stay the same;
// open therefore has to open exactly one n.
std::string nestedText(int levels, const std::string& open = "<n>") {
    std::string text = kDecl;
    for (int i = 0; i < levels; ++i) text += open;
    for (int i = 0; i < levels; ++i) text += "</n>";
    return text;
}

// A writer that writes the start of a wide-text attribute once and then its texts writes what
// the whole attribute is.
TEST(RecordXmlCodec, AWideAttributeFromItsStartIsTheWholeAttribute) {
    const struct {
        const char* name;
        std::wstring text;
    } cases[] = {
        {"label", L""},
        {"label", L"字段(单位)"},
        {"tooltips", L"a&b<c>d\"e'f"},
        {"name", std::wstring(L"before\0after", 12)},
        {"fieldname", L"\U0001F600 \xD800"},
    };
    for (const auto& c : cases) {
        for (const bool typed : {true, false}) {
            std::string whole = "<x";
            ASSERT_TRUE(kiv::data::xmlform::appendAttribute(whole, c.name, Variant(c.text), typed));
            // The start depends just on the name and the form, not on the text, which is why a
            // writer can build it once and use it for many values.
            std::string fromStart = "<x" + kiv::data::xmlform::wideAttributeStart(c.name, typed);
            kiv::data::xmlform::appendWideAttributeText(fromStart, c.text);
            EXPECT_EQ(fromStart, whole) << c.name << (typed ? " typed" : " untyped");
        }
    }
}

// The limit holds for writing and reading: 512 levels pass both ways and 513 fail both ways, so a
// document that was written can be read back.
TEST_F(RecordXml, NestingIsLimitedTo512Levels) {
    std::unique_ptr<Record> deepest(chain(512));
    ASSERT_EQ(kiv::writeXML(*deepest, wide(file("512.xml"))), kiv::RESULT_OK);
    Record back;
    ASSERT_EQ(kiv::readXML(wide(file("512.xml")), false, false, back), kiv::RESULT_OK);
    expectSameTree(*deepest, back);

    std::unique_ptr<Record> tooDeep(chain(513));
    EXPECT_EQ(kiv::writeXML(*tooDeep, wide(file("513.xml"))), kiv::RESULT_NONE);
    std::string text;
    EXPECT_EQ(kiv::writeXMLAutoType(*tooDeep, text), kiv::RESULT_NONE);

    struct Case {
        std::string text;
        bool readable;
    };
    // The very deep texts must be refused before anything recurses through them, as the stack
    // might not hold that many levels. Two of them carry false end tags in an attribute or a
    // comment; a counter that believed them would see hardly any depth. The last is long but has
    // one level, so length alone must not lead to refusal.
    const Case cases[] = {
        {nestedText(512), true},
        {nestedText(513), false},
        {nestedText(200000), false},
        {nestedText(100000, "<n a=\"</n>\">"), false},
        {nestedText(100000, "<n><!-- </n> -->"), false},
        {kDecl + "<n>" + std::string(100000, '>') + "</n>", true},
    };
    for (const Case& c : cases) {
        Record r;
        EXPECT_EQ(kiv::readXMLAutoType(c.text.c_str(), false, false, r),
                  c.readable ? kiv::RESULT_OK : kiv::RESULT_NONE)
            << c.text.substr(kDecl.size(), 40);
    }
}

TEST_F(RecordXml, TruncatedDocumentsFailCleanly) {
    Record original("r");
    fillEveryXmlKind(original);
    original.push("c").setValueByName("", std::wstring(L"text"));
    std::string text;
    ASSERT_EQ(kiv::writeXMLAutoType(original, text), kiv::RESULT_OK);
    // Cuts at each byte, so some cuts fall inside multi-byte characters, entities and quoted
    // values.
    for (size_t cut = 0; cut < text.size(); ++cut) {
        const std::string part = text.substr(0, cut);
        Record r;
        const kiv::RESULT result = kiv::readXMLAutoType(part.c_str(), false, false, r);
        // The document ends in CR LF. With one or both of those bytes gone the root element is
        // still complete, so the last two cuts are not required to fail.
        if (cut < text.size() - 2) {
            EXPECT_EQ(result, kiv::RESULT_NONE) << cut;
        }
    }
    const char* hostile[] = {"<?xml ",
                             "<a b='",
                             "<a\xEF",
                             "<\xEF\xBB",
                             "<!--",
                             "<![CDATA[",
                             "<a>&#xFFFFFFFF;</a>",
                             "<a b=&#>",
                             "<a/><b/>\xFF\xFE"};
    for (const char* h : hostile) {
        Record r;
        // The result is not checked: some of these may be accepted. What counts is that the reader
        // returns.
        kiv::readXMLAutoType(h, false, false, r);
    }
}

TEST_F(RecordXml, TextThatIsNotUtf8IsRefusedBeforeParsing) {
    struct Case {
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {"<r v='\xE9\x80\x9A\xE9\x81\x93'/>", true},  // CJK
        {"<r v='\xEF\xBF\xBD'/>", true},              // a real U+FFFD
        {"<r v='x'/>\xE4", false},                    // ends inside a sequence
        {"<r v='x'/>\xF0\x9F\x98", false},
        {"<r v='\xE4\xB8'/>", false},          // cut short inside the text
        {"<r v='\x80'/>", false},              // stray continuation byte
        {"<r v='\xC0\xAF'/>", false},          // overlong
        {"<r v='\xED\xA0\x80'/>", false},      // surrogate
        {"<r v='\xF4\x90\x80\x80'/>", false},  // beyond U+10FFFF
    };
    for (const Case& c : cases) {
        Record r("kept");
        r.setValueByName("p", 1);
        EXPECT_EQ(kiv::readXMLAutoType(c.text, false, false, r),
                  c.accepted ? kiv::RESULT_OK : kiv::RESULT_NONE)
            << c.text;
        if (!c.accepted) {
            // The check runs before parsing, so the record keeps its content, unlike after a bad
            // value or name, where it is emptied.
            EXPECT_EQ(r.keyword(), "kept");
            EXPECT_EQ(r.propertyCount(), 1u);
        }
        // For a refused text the bad bytes come after a complete element, so the typed reader has
        // to check the whole file and not stop at the end of the root.
        writeStored(file("utf8.xml"), kDecl + "<r v..kiv_int32='1'/>" + (c.accepted ? "" : c.text));
        EXPECT_EQ(kiv::readXML(wide(file("utf8.xml")), false, false, r),
                  c.accepted ? kiv::RESULT_OK : kiv::RESULT_NONE)
            << c.text;
    }
}

// The one-pass reader takes the writer's layout and leaves everything else to the parser; the
// same text read through the parser (a comment in front keeps the one-pass reader out) gives the
// same result, record and all.
class RecordXmlOnePass : public RecordXml {
protected:
    // The outcome of one read with the record it went into, which this struct owns.
    struct Read {
        kiv::RESULT result;
        std::unique_ptr<Record> record;
    };

    // Returns the read of the plain file and puts the one through the parser into parsed. Both
    // records start with the same content, so the comparison also covers what a failed read leaves
    // behind.
    Read readBoth(const std::string& prolog, const std::string& body, bool lowerKeywords,
                  bool lowerNames, Read& parsed) {
        writeStored(file("plain.xml"), prolog + body);
        writeStored(file("parsed.xml"), prolog + "<!-- through the parser -->" + body);
        Read plain{kiv::RESULT_NONE, filled()};
        parsed = Read{kiv::RESULT_NONE, filled()};
        plain.result =
            kiv::readXML(wide(file("plain.xml")), lowerKeywords, lowerNames, *plain.record);
        parsed.result =
            kiv::readXML(wide(file("parsed.xml")), lowerKeywords, lowerNames, *parsed.record);
        return plain;
    }

    // Content that a successful read must replace and a failed one must keep or clear in the same
    // way by either route.
    static std::unique_ptr<Record> filled() {
        auto r = std::make_unique<Record>("kept");
        r->setValueByName("p", 1);
        r->push("c");
        return r;
    }

    // Calls the one-pass reader directly and says whether it took the text. readXML goes on to the
    // parser without telling, so equal results alone would not show which reader did the work.
    static bool scans(const std::string& text, bool lowerKeywords = false,
                      bool lowerNames = false) {
        Record out;
        return kiv::data::xmlform::scanTypedDocument(text, lowerKeywords, lowerNames, out);
    }
};

TEST_F(RecordXmlOnePass, ReadsLikeTheParser) {
    const std::string bom = "\xEF\xBB\xBF";
    struct Case {
        const char* what;
        std::string prolog;
        std::string body;
        bool lower;    // keywords and names lower-cased
        bool onePass;  // taken by the one-pass reader
    };
    // A false in the last column does not mean that the document is bad. The character reference,
    // for one, is merely left to the parser; whether readXML then succeeds is settled by comparing
    // the two reads.
    const Case cases[] = {
        {"writer layout", kDecl,
         "<root  n..kiv_int32=\"1\">\r\n\t<item  s..kiv_string=\"x\"  w..kiv_wstring=\"宽\"/>\r\n"
         "\t<item  d..kiv_double=\"0.5\">\r\n\t\t<leaf/>\r\n\t</item>\r\n</root>\r\n",
         false, true},
        {"no declaration, LF, single quotes, spaces before the ends", "",
         "<a x..kiv_int32='7'   >\n <b y..kiv_string='q\"q' />\n</a  >\n", false, true},
        {"byte-order mark and single-quoted declaration", bom + "<?xml version='1.0'?>",
         "<a v..kiv_bool=\"true\"/>", false, true},
        {"named entities", kDecl,
         "<a s..kiv_string=\"&amp;&lt;&gt;&quot;&apos;\" w..kiv_wstring=\"x&amp;y\"/>", false,
         true},
        {"raw < and > inside a value", kDecl, "<a s..kiv_string=\"<b>\"/>", false, true},
        {"empty values", kDecl, "<a s..kiv_string=\"\" w..kiv_wstring=\"\"/>", false, true},
        {"lower-cased names and markers", kDecl,
         "<Top  Val..KIV_INT32=\"3\"><Sub  X..kiv_string=\"A\"/></Top>", true, true},
        {"names outside ASCII", kDecl, "<設定  値..kiv_int32=\"1\"><子/></設定>", false, true},
        {"nested elements of one name", kDecl, "<a><a><a/></a></a>", false, true},
        {"every marker", kDecl,
         "<a c..kiv_color=\"1,2,3\" u..kiv_uint32=\"0x10\" b..kiv_byte=\"300\" "
         "f..kiv_float=\"0.25\" d..kiv_date=\"7\" t..kiv_time=\"-9\" dt..kiv_datetime=\"12\"/>",
         false, true},
        {"record-valued properties", kDecl,
         "<p  n..kiv_int32=\"1\">\r\n\t<param..kiv_record>\r\n\t\t<kiv_record  x..kiv_int32=\"2\"/>"
         "\r\n\t</param..kiv_record>\r\n\t<c/>\r\n\t<named..kiv_record>\r\n\t\t<Inner>"
         "<in..kiv_record><kiv_record/></in..kiv_record><leaf/></Inner>\r\n"
         "\t</named..kiv_record  >\r\n</p>\r\n",
         false, true},
        {"record-valued property lower-cased", kDecl,
         "<P><Param..KIV_RECORD><Inner V..kiv_int32=\"1\"/></Param..KIV_RECORD></P>", true, true},
        {"record marker in another case, names kept", kDecl,
         "<P><Param..KIV_RECORD><Inner/></Param..KIV_RECORD></P>", false, true},
        {"a dotted child that is no record property", kDecl, "<a><x..kiv_int32/><b..c/></a>", false,
         true},
        // Left to the parser.
        {"record property without its record", kDecl, "<a><p..kiv_record/></a>", false, false},
        {"record property with two records", kDecl,
         "<a><p..kiv_record><r/><s/></p..kiv_record></a>", false, false},
        {"record property with an attribute", kDecl,
         "<a><p..kiv_record q..kiv_int32=\"1\"><r/></p..kiv_record></a>", false, false},
        {"record property with text", kDecl, "<a><p..kiv_record>t<r/></p..kiv_record></a>", false,
         false},
        {"record property given twice", kDecl,
         "<a><p..kiv_record><r/></p..kiv_record><p..kiv_record><s/></p..kiv_record></a>", false,
         false},
        {"record property over an attribute", kDecl,
         "<a p..kiv_int32=\"1\"><p..kiv_record><r/></p..kiv_record></a>", false, false},
        {"record property with a bad value", kDecl,
         "<a><p..kiv_record><r v..kiv_int32=\"x\"/></p..kiv_record></a>", false, false},
        {"record property closed by another name", kDecl,
         "<a><p..kiv_record><r/></q..kiv_record></a>", false, false},
        {"record property without a name", kDecl, "<a><..kiv_record><r/></..kiv_record></a>", false,
         false},
        {"attribute without a marker", kDecl, "<a plain=\"1\" v..kiv_int32=\"2\"/>", false, false},
        {"unknown marker", kDecl, "<a v..kiv_int64=\"1\"/>", false, false},
        {"value of the wrong form", kDecl, "<a v..kiv_int32=\"x\"/>", false, false},
        {"two attributes for one property", kDecl, "<a v..kiv_int32=\"1\" v..kiv_string=\"s\"/>",
         false, false},
        {"one attribute twice", kDecl, "<a v..kiv_int32=\"1\" v..kiv_int32=\"2\"/>", false, false},
        {"character reference", kDecl, "<a s..kiv_string=\"&#65;\"/>", false, false},
        {"unknown entity", kDecl, "<a s..kiv_string=\"a&b;\"/>", false, false},
        {"unquoted value", kDecl, "<a v..kiv_int32=1/>", false, false},
        {"attributes without space between", kDecl, "<a v..kiv_int32=\"1\"w..kiv_int32=\"2\"/>",
         false, false},
        {"element text", kDecl, "<a>text<b/></a>", false, false},
        {"comment inside", kDecl, "<a><!-- c --><b/></a>", false, false},
        {"a second element", kDecl, "<a/><b/>", false, false},
        {"bytes after the element", kDecl, "<a/>junk", false, false},
        {"NUL after the element", kDecl, std::string("<a/>\0<b", 7), false, false},
        {"mismatched end tag", kDecl, "<a><b></a>", false, false},
        {"end tag that extends the name", kDecl, "<item><x/></itemz>", false, false},
        {"cut off in a value", kDecl, "<a v..kiv_string=\"abc", false, false},
        {"cut off in a start tag", kDecl, "<a  v..kiv_int32=\"1\"", false, false},
        {"no element", kDecl, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Read parsed;
        const Read plain = readBoth(c.prolog, c.body, c.lower, c.lower, parsed);
        EXPECT_EQ(scans(c.prolog + c.body, c.lower, c.lower), c.onePass);
        EXPECT_EQ(plain.result, parsed.result);
        // The parser's record is the expected side. The comparison also runs when both reads
        // failed, so that the records must match then as well.
        expectSameTree(*parsed.record, *plain.record);
    }
}

// Keywords and names are lowered each by their own flag, alike in every reader: the one-pass
// reader and the parser (typed), the untyped and the auto-typed reader.
TEST_F(RecordXmlOnePass, TheLoweringFlagsActApart) {
    struct Case {
        bool lowerKeywords;
        bool lowerNames;
    };
    const Case cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lowerKeywords) + std::to_string(c.lowerNames));
        // Pick the spelling that the current flags should produce, so one expected tree can be
        // described for the four combinations.
        const auto keyword = [&c](const char* given, const char* lowered) {
            return std::string(c.lowerKeywords ? lowered : given);
        };
        const auto name = [&c](const char* given, const char* lowered) {
            return std::string(c.lowerNames ? lowered : given);
        };
        Record expected(keyword("Top", "top"));
        expected.setValueByName(name("Val", "val"), 3);
        Record inner(keyword("Inner", "inner"));
        inner.setValueByName(name("V", "v"), 2);
        // In the text this property comes after the child Sub, yet it must appear among the
        // properties, behind Val.
        expected.setValueByName(name("Param", "param"), inner);
        expected.push(keyword("Sub", "sub")).setValueByName(name("Name", "name"), std::string("A"));
        const std::string typedText =
            "<Top  Val..kiv_int32=\"3\">\r\n\t<Sub  Name..kiv_string=\"A\"/>\r\n"
            "\t<Param..kiv_record>\r\n\t\t<Inner  V..kiv_int32=\"2\"/>\r\n"
            "\t</Param..kiv_record>\r\n</Top>\r\n";
        // Without this, lowering could push the document to the parser and the two reads below
        // would compare the parser with itself.
        EXPECT_TRUE(scans(kDecl + typedText, c.lowerKeywords, c.lowerNames));
        Read parsed;
        const Read plain = readBoth(kDecl, typedText, c.lowerKeywords, c.lowerNames, parsed);
        ASSERT_EQ(plain.result, kiv::RESULT_OK);
        ASSERT_EQ(parsed.result, kiv::RESULT_OK);
        expectSameTree(expected, *plain.record);
        expectSameTree(expected, *parsed.record);

        const std::string untypedText = "<Top Val=\"3\"><Sub Name=\"A\"/></Top>";
        writeStored(file("untyped.xml"), kDecl + untypedText);
        Record untyped;
        ASSERT_EQ(kiv::readXMLWithoutType(wide(file("untyped.xml")), c.lowerKeywords, c.lowerNames,
                                          untyped),
                  kiv::RESULT_OK);
        Record guessed;
        ASSERT_EQ(kiv::readXMLAutoType(untypedText.c_str(), c.lowerKeywords, c.lowerNames, guessed),
                  kiv::RESULT_OK);
        for (const Record* r : {&untyped, &guessed}) {
            EXPECT_EQ(r->keyword(), keyword("Top", "top"));
            EXPECT_TRUE(r->getValueByName(name("Val", "val")).isValid());
            // Together with the lookup above this shows that the value is stored under one
            // spelling and not under both.
            EXPECT_EQ(r->propertyCount(), 1u);
            ASSERT_EQ(r->count(), 1u);
            EXPECT_EQ(r->const_at(0).keyword(), keyword("Sub", "sub"));
            EXPECT_TRUE(r->const_at(0).getValueByName(name("Name", "name")).isValid());
            EXPECT_EQ(r->const_at(0).propertyCount(), 1u);
        }
    }
}

TEST_F(RecordXmlOnePass, RandomTreesReadAsThroughTheParser) {
    // The fixed seed gives the same trees in repeated runs of a build, so a failing round can be
    // run again.
    std::mt19937 random(59);
    // Gives 0 to n - 1; n must be above zero. The numbers passed below have to match the lengths
    // of the arrays: 8 names, 7 texts and 5 wide texts.
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // The first three also serve as keywords, through pick(3), so they must stay valid element
    // names.
    const char* const names[] = {"a",    "name", "Tag", "x.y",
                                 "a..b", "名前", "_u",  "long_property_name"};
    const char* const texts[] = {"",
                                 "plain",
                                 "a \"q\" <b> & 'c'",
                                 "中文 text",
                                 "\r\n\t end ",
                                 "&amp; literally",
                                 "0123456789abcdefghij"};
    const wchar_t* const wideTexts[] = {L"", L"wide", L"宽 \"x\" & <y> 'z'", L"\U0001F600",
                                        L"\r\n\tend "};
    // Adds up to seven properties and, above the depth limit, up to three children. A
    // std::function is used because the lambda calls itself. A name drawn twice sets the same
    // property again.
    std::function<void(Record&, int)> fill = [&](Record& r, int depth) {
        for (int i = pick(8); i > 0; --i) {
            const std::string name = names[pick(8)];
            const std::string text = texts[pick(7)];
            switch (pick(11)) {
                case 0:
                    r.setValueByName(name, static_cast<int>(random()));
                    break;
                case 1:
                    // Numbers that happen to have 0xFF as their top byte are written as colours,
                    // the rest through the uint32 marker.
                    r.setValueByName(name, static_cast<unsigned>(random()));
                    break;
                case 2:
                    r.setValueByName(name, pick(2) == 0);
                    break;
                case 3:
                    // Scales by 2 to the power of -40 to 39, which gives fractions and large
                    // numbers that need their full precision in the text.
                    r.setValueByName(name,
                                     std::ldexp(static_cast<double>(random()), pick(80) - 40));
                    break;
                case 4:
                    r.setValueByName(name, static_cast<float>(random()) / 7.0f);
                    break;
                case 5:
                    r.setValueByName(name, text);
                    break;
                case 6:
                    r.setValueByName(name, std::wstring(wideTexts[pick(5)]));
                    break;
                case 7:
                    // Days stop at 28, so the date exists in whichever month is drawn.
                    r.setValueByName(name, kiv::Date(2000 + pick(50), 1 + pick(12), 1 + pick(28)));
                    break;
                case 8:
                    r.setValueByName(name, kiv::Time(pick(24), pick(60), pick(60), pick(1000)));
                    break;
                case 9:
                    r.setValueByName(
                        name, kiv::DateTime(2024, 1 + pick(12), 1 + pick(28), pick(24), 0, 0, 0));
                    break;
                default: {
                    // About one in three has no keyword, which is allowed for the value of a
                    // property.
                    Record value(pick(3) == 0 ? "" : names[pick(3)]);
                    // Property records and children share the depth count, so the trees stay
                    // finite and far below the nesting limit.
                    if (depth < 3) fill(value, depth + 1);
                    r.setValueByName(name, value);
                    break;
                }
            }
        }
        if (depth < 3) {
            for (int i = pick(4); i > 0; --i) fill(r.push(names[pick(3)]), depth + 1);
        }
    };
    const std::string path = file("random.xml");
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        Record original("root");
        fill(original, 0);
        ASSERT_EQ(kiv::writeXML(original, wide(path)), kiv::RESULT_OK);
        std::string text = readStored(path);
        // What the writer produces must be taken by the one-pass reader. A refusal would still
        // read correctly through the parser and go unnoticed without this line.
        ASSERT_TRUE(scans(text));
        ASSERT_EQ(text.compare(0, kDecl.size(), kDecl), 0);
        Read parsed;
        const Read plain = readBoth(kDecl, text.substr(kDecl.size()), false, false, parsed);
        ASSERT_EQ(plain.result, kiv::RESULT_OK);
        ASSERT_EQ(parsed.result, kiv::RESULT_OK);
        expectSameTree(*parsed.record, *plain.record);
        // Both readers could agree on the same wrong tree, so the result is also held against the
        // record that was written.
        expectSameTree(original, *plain.record);
    }
}

// Checks the messages that readers and writer leave in the log file. The child exits with 0 only
// if the line written before open() is absent and the expected messages are present. The value
// made of percent signs must turn up letter for letter, which shows that it is not used as a
// format string.
TEST_F(RecordXml, DiagnosticsGoToTheDebugLog) {
    // In this style the child starts the test program again and runs this test from its beginning,
    // so the paths and the stored document below are set up in the child too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string logPath = file("debug.log");
    const std::string xmlPath = file("d.xml");
    // One attribute without a marker, which is logged and passed over, and one with an unknown
    // marker, which is logged and fails the read.
    writeStored(xmlPath, kDecl + "<r  plain=\"1\"  v..kiv_int64=\"1\"/>");
    // In a child process, so that this process's log file stays closed.
    EXPECT_EXIT(
        {
            kiv_debuglog_write("before open %d", 1);
            kiv::LogFile::instance().open(logPath.c_str(), false);
            Record r;
            kiv::readXML(wide(xmlPath), false, false, r);
            kiv::readXMLAutoType("<r v='\"%n%s%n'/>", false, false, r);
            Record w("w");
            w.setValueByName("big", 1LL);
            std::string text;
            kiv::writeXMLAutoType(w, text);
            const std::string log = readStored(logPath);
            const bool ok = log.find("before open") == std::string::npos &&
                            log.find("数据类型中未找到..分割符 plain\r\n") != std::string::npos &&
                            log.find(
                                "RecordXML: 暂未支持的数据类型 kiv_int64\r\n"
                                "XML读取错误 v..kiv_int64\r\n") != std::string::npos &&
                            log.find("XML解析中，错误的属性值 \"%n%s%n\r\n") != std::string::npos &&
                            log.find("RecordXML: 暂未支持的数据类型 7\r\n") != std::string::npos;
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
