// The template filler with real files: record properties of every kind as variables, nested
// loops, escaping through "fmt", the ".log" beside the output, and overlapping calls.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "kiv/base/datetime.h"
#include "kivtest/tempdir.h"
#include "utility_testsupport.h"

namespace {

namespace fs = std::filesystem;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kivtest::call;

// Each test writes a template into its own temporary directory, runs the filler through generate
// and compares the output file byte for byte. The filler comes from make, so the base fixture
// releases it when the test ends and no test here does so.
class TemplateFiller : public utilitytest::UtilityBundleTest {
protected:
    void SetUp() override {
        UtilityBundleTest::SetUp();
        filler = make("kiv.utility.CHtmlTemplate");
        ASSERT_NE(filler, nullptr);
    }
    std::wstring writeTemplate(const std::string& text) {
        // The stream is a temporary that dies at the end of this statement, so the file is flushed
        // and closed before its path is handed out. Binary mode keeps the bytes as given.
        std::ofstream(temp.file("t.tmpl"), std::ios::binary) << text;
        return temp.wfile("t.tmpl");
    }
    // The path is taken by value, so a caller can pass a temporary and the call still gets a
    // modifiable local. The output is out.txt every time, so a second run in one test meets the
    // file and log left by the first.
    kiv::RESULT generate(std::wstring templatePath, Record& data, std::wstring& message,
                         const char* procedure = "generate") {
        std::wstring output = temp.wfile("out.txt");
        return call(filler, procedure, templatePath, data, output, message);
    }
    std::string output() const { return utilitytest::fileBytes(temp.file("out.txt")); }
    // The log's name is the whole output name with ".log" added, not a swapped extension.
    bool logExists() const { return fs::exists(temp.file("out.txt.log")); }

    kivtest::TempDir temp;
    kiv::IComponent* filler = nullptr;
};

TEST_F(TemplateFiller, WideNarrowAndNumberPropertiesCarryTheirText) {
    Record data("d");
    data.setValueByName("w", std::wstring(L"宽"), true);
    data.setValueByName("n", std::string("窄"), true);
    data.setValueByName("i", -42, true);
    // 0.1 has no exact binary form; printed with 17 significant digits it would read
    // 0.10000000000000001 and fail the comparison.
    data.setValueByName("f", 0.1, true);
    // This is 2^64 - 1, which a detour through a signed 64-bit type would turn into -1.
    data.setValueByName("u", 18446744073709551615ull, true);
    data.setValueByName("day", kiv::Date(2024, 3, 5), true);
    std::wstring message = L"untouched";
    const std::wstring path = writeTemplate(
        "<TMPL_VAR name=\"w\">|<TMPL_VAR name=\"n\">|<TMPL_VAR name=\"i\">|<TMPL_VAR name=\"f\">|"
        "<TMPL_VAR name=\"u\">|<TMPL_VAR name=\"day\" default=\"-\">.");
    EXPECT_EQ(generate(path, data, message), RESULT_OK);
    // Nothing stands between the last bar and the dot: a date property gives empty text, and since
    // the property exists its default "-" is not used either.
    EXPECT_EQ(output(), "宽|窄|-42|0.1|18446744073709551615|.");
    EXPECT_EQ(message, L"untouched");
    EXPECT_FALSE(logExists());
}

TEST_F(TemplateFiller, NestedLoopsSeeTheOuterVariablesAndAnEmptyLoopIsFalse) {
    Record data("d");
    data.setValueByName("n", std::wstring(L"N"), true);
    // A loop is a child record with the loop's name, and each child of that record is one pass.
    Record& k = data.push("k");
    for (const wchar_t* value : {L"a", L"b"}) {
        Record& row = k.push("r");
        row.setValueByName("i", std::wstring(value), true);
        row.push("sub").push("s").setValueByName("j", std::wstring(value) + L"1", true);
    }
    // This loop has one row, but the row holds no property; the condition still takes the
    // TMPL_ELSE branch.
    data.push("empty").push("nothing");
    std::wstring message;
    const std::wstring path = writeTemplate(
        "<TMPL_LOOP name=\"k\">[<TMPL_VAR name=\"i\"><TMPL_VAR name=\"n\">"
        "<TMPL_LOOP name=\"sub\"><TMPL_VAR name=\"j\"></TMPL_LOOP>]</TMPL_LOOP>"
        "<TMPL_IF name=\"empty\">T<TMPL_ELSE>F</TMPL_IF>");
    EXPECT_EQ(generate(path, data, message, "fillTemplate"), RESULT_OK);
    // In the first pass i is "a", n is found in the outer record as "N" and the inner loop adds
    // "a1", which gives [aNa1].
    EXPECT_EQ(output(), "[aNa1][bNb1]F");
}

TEST_F(TemplateFiller, HtmlFormatEscapes) {
    Record data("d");
    data.setValueByName("q", std::wstring(L"a<b>&\"'"), true);
    std::wstring message;
    const std::wstring path = writeTemplate("<TMPL_VAR name=\"q\" fmt=\"html\">");
    EXPECT_EQ(generate(path, data, message), RESULT_OK);
    // The single quote becomes the numeric &#39;, not a named entity.
    EXPECT_EQ(output(), "a&lt;b&gt;&amp;&quot;&#39;");
}

TEST_F(TemplateFiller, AMissingTemplateOrNilRecordTouchesNoFile) {
    // Both files exist beforehand with known text, so a run that truncates the output or removes
    // the old log before checking its arguments is noticed.
    std::ofstream(temp.file("out.txt")) << "before";
    std::ofstream(temp.file("out.txt.log")) << "log";
    Record data("d");
    std::wstring message;
    EXPECT_EQ(generate(temp.wfile("none.tmpl"), data, message), RESULT_NONE);
    EXPECT_EQ(message, L"模版文件不存在.");
    // The template exists this time, so only the nil record can cause the refusal. The message
    // replaces the one from the call before.
    EXPECT_EQ(generate(writeTemplate("x"), Record::nil(), message), RESULT_NONE);
    EXPECT_EQ(message, L"模版参数无效。");
    EXPECT_EQ(output(), "before");
    EXPECT_EQ(utilitytest::fileBytes(temp.file("out.txt.log")), "log");
}

TEST_F(TemplateFiller, AFailedRunKeepsTheLogWithTheEngineMessages) {
    Record data("d");
    std::wstring message;
    EXPECT_EQ(generate(writeTemplate("<TMPL_IF name=\"x\">open"), data, message), RESULT_NONE);
    EXPECT_EQ(message, L"模版生成出现错误。");
    ASSERT_TRUE(logExists());
    // Only a fragment is looked for, so the log may hold other text around the engine's message.
    EXPECT_NE(utilitytest::fileBytes(temp.file("out.txt.log")).find("has no /TMPL_IF tag"),
              std::string::npos);
    // The next run that succeeds takes the failed run's log away.
    EXPECT_EQ(generate(writeTemplate("fine"), data, message), RESULT_OK);
    EXPECT_EQ(output(), "fine");
    EXPECT_FALSE(logExists());
}

TEST_F(TemplateFiller, TwoThreadsGenerateAtOnce) {
    const std::wstring path =
        writeTemplate("<TMPL_LOOP name=\"rows\"><TMPL_VAR name=\"v\">,</TMPL_LOOP>");
    // Both threads share the filler and the template file, while record, output file and message
    // belong to each run. A failed call returns early and leaves result empty, which the
    // comparison at the end reports.
    const auto run = [&](const std::string& tag, std::string& result) {
        for (int round = 0; round < 20; ++round) {
            Record data("d");
            Record& rows = data.push("rows");
            for (int i = 0; i < 50; ++i) {
                // Copying char by char into a wide string is right only for ASCII tags such as "a"
                // and "b".
                rows.push("r").setValueByName("v", std::wstring(tag.begin(), tag.end()), true);
            }
            std::wstring templatePath = path;
            std::wstring output = temp.wfile(tag + ".txt");
            std::wstring message;
            if (call(filler, "generate", templatePath, data, output, message) != RESULT_OK) return;
        }
        result = utilitytest::fileBytes(temp.file(tag + ".txt"));
    };
    std::string a;
    std::string b;
    std::thread first([&] { run("a", a); });
    std::thread second([&] { run("b", b); });
    // The joins must come before a and b are read, because the threads write them without a lock.
    first.join();
    second.join();
    std::string expectedA;
    std::string expectedB;
    for (int i = 0; i < 50; ++i) {
        expectedA += "a,";
        expectedB += "b,";
    }
    EXPECT_EQ(a, expectedA);
    EXPECT_EQ(b, expectedB);
}

}  // namespace
