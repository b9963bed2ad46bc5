// The template engine on a fixed variable tree: one table of templates with their output,
// messages and result; includes from files; and memory that runs out.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "kiv.utility/templates/templateengine.h"
#include "kivtest/tempdir.h"

namespace {

using kiv::utility::addTemplateVars;
using kiv::utility::appendTemplateRow;
using kiv::utility::attachTemplateLoop;
using kiv::utility::TemplateLoop;
using kiv::utility::TemplateVarList;

// x = "X", e = "" and a loop also named e, a loop "only", a loop "outer" of rows o = 1, 2,
// each with a loop "inner" of rows i = a, b, c.
TemplateVarList* sampleVariables() {
    TemplateVarList* top = addTemplateVars(nullptr, {{"x", "X"}, {"e", ""}, {"q", "a&<'"}});
    attachTemplateLoop(top, "e",
                       appendTemplateRow(nullptr, addTemplateVars(nullptr, {{"z", "1"}})));
    attachTemplateLoop(top, "only",
                       appendTemplateRow(nullptr, addTemplateVars(nullptr, {{"z", "2"}})));
    TemplateLoop* outer = nullptr;
    for (const char* o : {"1", "2"}) {
        TemplateVarList* row = addTemplateVars(nullptr, {{"o", o}});
        TemplateLoop* inner = nullptr;
        for (const char* i : {"a", "b", "c"}) {
            inner = appendTemplateRow(inner, addTemplateVars(nullptr, {{"i", i}}));
        }
        attachTemplateLoop(row, "inner", inner);
        outer = appendTemplateRow(outer, row);
    }
    return attachTemplateLoop(top, "outer", outer);
}

struct Written {
    std::string out;
    std::string messages;
    int result = 0;
};

Written write(const char* path, const char* text, const kiv::utility::TemplateFormatList* formats,
              kiv::utility::TemplateAllocator* allocator = nullptr) {
    TemplateVarList* vars = sampleVariables();
    std::ostringstream out, messages;
    Written written;
    written.result =
        kiv::utility::writeTemplate(path, text, formats, vars, out, &messages, allocator);
    kiv::utility::freeTemplateVarList(vars);
    written.out = out.str();
    written.messages = messages.str();
    return written;
}

struct Case {
    const char* what;
    const char* text;
    const char* out;
    const char* messages;
    int result;
};

const Case kCases[] = {
    {"empty template", "", "", "", 0},
    {"plain variable", "[<TMPL_VAR name=\"x\">]", "[X]", "", 0},
    {"missing variable and default", "<TMPL_VAR name=\"y\">|<TMPL_VAR name=\"y\" default=\"-\">",
     "|-", "", 0},
    {"empty value beats the default", "<TMPL_VAR name=\"e\" default=\"-\">.", ".", "", 0},
    {"plain values stay unescaped", "<TMPL_VAR name=\"q\">", "a&<'", "", 0},
    {"both comment forms", "a<* <TMPL_VAR name=\"x\">\n *>b<!-- TMPL_VAR name=\"x\" -->c", "abXc",
     "", 0},
    {"lower case, apostrophes, self-closing", "<tmpl_var NAME='x'/>", "X", "", 0},
    {"comment form needs its end", "<!-- TMPL_VAR name=\"x\">", "<!-- TMPL_VAR name=\"x\">",
     "Ignoring bad TMPL_VAR tag in file \"(none)\" line 1\n", 0},
    {"unquoted name against the end", "<!-- TMPL_VAR name=x-->", "<!-- TMPL_VAR name=x-->",
     "Ignoring bad TMPL_VAR tag in file \"(none)\" line 1\n", 0},
    {"quoted name against the end", "<!-- TMPL_VAR name=\"x\"-->", "X", "", 0},
    {"self-closing if", "\n\n<TMPL_IF name=\"x\"/>", "\n\n<TMPL_IF name=\"x\"/>",
     "Ignoring bad TMPL_IF tag in file \"(none)\" line 3\n", 0},
    {"fmt without a list", "<TMPL_VAR name=\"x\" fmt=\"html\">",
     "<TMPL_VAR name=\"x\" fmt=\"html\">",
     "Ignoring bad TMPL_VAR tag (bad \"fmt=\" attribute) in file \"(none)\" line 1\n", 0},
    {"missing name", "<TMPL_LOOP value=\"1\">", "<TMPL_LOOP value=\"1\">",
     "Ignoring bad TMPL_LOOP tag in file \"(none)\" line 1\n", 0},
    {"name attribute missing", "<TMPL_VAR >", "<TMPL_VAR >",
     "Ignoring bad TMPL_VAR tag (missing \"name=\" attribute) in file \"(none)\" line 1\n", 0},
    {"keyword glued to a letter", "<TMPL_VARx name=\"x\">", "<TMPL_VARx name=\"x\">",
     "Ignoring bad TMPL_VAR tag in file \"(none)\" line 1\n", 0},
    {"no keyword is plain text", "<b>a < c</b>", "<b>a < c</b>", "", 0},
    {"empty variable beats a loop of its name",
     "<TMPL_IF name=\"e\">T<TMPL_ELSE>F</TMPL_IF><TMPL_IF name=\"only\">T</TMPL_IF>", "FT", "", 0},
    {"empty value attribute",
     "<TMPL_IF name=\"none\" value=\"\">T<TMPL_ELSE>F</TMPL_IF>"
     "<TMPL_IF name=\"only\" value=\"\">T<TMPL_ELSE>F</TMPL_IF>",
     "TF", "", 0},
    {"elsif chain",
     "<TMPL_IF name=\"none\">1<TMPL_ELSIF name=\"x\" value=\"Y\">2<TMPL_ELSIF name=\"x\">3"
     "<TMPL_ELSE>4</TMPL_IF>",
     "3", "", 0},
    {"rows see the enclosing rows",
     "<TMPL_LOOP name=\"outer\"><TMPL_LOOP name=\"inner\">"
     "<TMPL_VAR name=\"o\"><TMPL_VAR name=\"i\"><TMPL_VAR name=\"x\"></TMPL_LOOP></TMPL_LOOP>",
     "1aX1bX1cX2aX2bX2cX", "", 0},
    {"break of level 2",
     "<TMPL_LOOP name=\"outer\"><TMPL_LOOP name=\"inner\"><TMPL_VAR name=\"o\">"
     "<TMPL_VAR name=\"i\"><TMPL_IF name=\"i\" value=\"b\"><TMPL_BREAK level=2></TMPL_IF>"
     "</TMPL_LOOP></TMPL_LOOP>.",
     "1a1b.", "", 0},
    {"continue of level 2",
     "<TMPL_LOOP name=\"outer\"><TMPL_LOOP name=\"inner\"><TMPL_VAR name=\"o\">"
     "<TMPL_VAR name=\"i\"><TMPL_IF name=\"i\" value=\"b\"><TMPL_CONTINUE level=\"2\">"
     "</TMPL_IF></TMPL_LOOP></TMPL_LOOP>.",
     "1a1b2a2b.", "", 0},
    {"break outside a loop", "<TMPL_BREAK>", "<TMPL_BREAK>",
     "Ignoring bad TMPL_BREAK tag (not inside a loop) in file \"(none)\" line 1\n", 0},
    {"level beyond the loops", "<TMPL_LOOP name=\"only\"><TMPL_CONTINUE level=\"2\"></TMPL_LOOP>",
     "<TMPL_CONTINUE level=\"2\">",
     "Ignoring bad TMPL_CONTINUE tag (bad \"level=\" attribute) in file \"(none)\" line 1\n", 0},
    {"line continuations", "a\\\nb\\\r\nc\\\\\nd\\e", "abc\\\nd\\e", "", 0},
    {"comment without its end", "a<TMPL_VAR name=\"x\">\n<* b", "",
     "\"<*\" in file \"(none)\" line 2 has no \"*>\"\n", -1},
    {"if without its end", "a<TMPL_IF name=\"x\">b", "",
     "TMPL_IF tag in file \"(none)\" line 1 has no /TMPL_IF tag\n", -1},
    {"loop without its end", "\n<TMPL_LOOP name=\"only\">b", "",
     "TMPL_LOOP tag in file \"(none)\" line 2 has no /TMPL_LOOP tag\n", -1},
    {"closing tag out of place", "a</TMPL_LOOP>b", "",
     "Unexpected /TMPL_LOOP tag in file \"(none)\" line 1\n", -1},
};

class TemplateCases : public ::testing::TestWithParam<Case> {};

TEST_P(TemplateCases, WritesTheOutputMessagesAndResultOfTheRow) {
    const Case& row = GetParam();
    const Written written = write(nullptr, row.text, nullptr);
    EXPECT_EQ(written.out, row.out) << row.what;
    EXPECT_EQ(written.messages, row.messages) << row.what;
    EXPECT_EQ(written.result, row.result) << row.what;
}

INSTANTIATE_TEST_SUITE_P(Engine, TemplateCases, ::testing::ValuesIn(kCases));

TEST(TemplateEngine, CallersFormatFunctionsEscapeForHtmlAndXml) {
    kiv::utility::TemplateFormatList* formats =
        kiv::utility::addTemplateFormat(nullptr, "html", &kiv::utility::formatTemplateHtml);
    formats = kiv::utility::addTemplateFormat(formats, "xml", &kiv::utility::formatTemplateXml);
    const Written written =
        write(nullptr,
              "<TMPL_VAR name=\"q\" fmt=\"html\">|<TMPL_VAR name=\"y\" fmt=\"xml\" default='\"'>",
              formats);
    kiv::utility::freeTemplateFormatList(formats);
    EXPECT_EQ(written.out, "a&amp;&lt;&#39;|&quot;");
    EXPECT_EQ(written.result, 0);
}

TEST(TemplateEngine, NoTemplateAndAnUnreadableFileFail) {
    Written written = write(nullptr, nullptr, nullptr);
    EXPECT_EQ(written.result, -1);
    EXPECT_EQ(written.messages, "C Template library: no template specified\n");
    written = write("/nonexistent/t.tmpl", nullptr, nullptr);
    EXPECT_EQ(written.result, -1);
    EXPECT_EQ(written.messages,
              "C Template library: failed to read template from file \"/nonexistent/t.tmpl\"\n");
}

void putFile(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
}

TEST(TemplateIncludes, ATemplateIncludingItselfIsWrittenThirtyOneTimes) {
    kivtest::TempDir dir;
    putFile(dir.file("self.tmpl"), "+<TMPL_INCLUDE name=\"self.tmpl\">");
    const Written written = write(dir.file("self.tmpl").c_str(), nullptr, nullptr);
    EXPECT_EQ(written.result, 0);
    EXPECT_EQ(written.out, std::string(31, '+') + "<TMPL_INCLUDE name=\"self.tmpl\">");
    EXPECT_EQ(written.messages,
              "Ignoring bad TMPL_INCLUDE tag (check for include cycle) in file \"" +
                  dir.file("self.tmpl") + "\" line 1\n");
}

TEST(TemplateIncludes, NamesResolveAgainstTheIncludingTemplatesFolderOnce) {
    kivtest::TempDir dir;
    putFile(dir.file("top.tmpl"),
            "<TMPL_LOOP name=\"outer\"><TMPL_INCLUDE name=\".../parts/row.tmpl\"></TMPL_LOOP>");
    putFile(dir.file("parts/row.tmpl"), "(<TMPL_VAR name=\"o\"><TMPL_INCLUDE name=\"cell.tmpl\">)");
    putFile(dir.file("parts/cell.tmpl"),
            "<TMPL_LOOP name=\"inner\"><TMPL_VAR name=\"i\">"
            "<TMPL_BREAK></TMPL_LOOP>");
    const Written written = write(dir.file("top.tmpl").c_str(), nullptr, nullptr);
    EXPECT_EQ(written.messages, "");
    EXPECT_EQ(written.result, 0);
    EXPECT_EQ(written.out, "(1a)(2a)");
}

TEST(TemplateIncludes, AbsoluteNamesAndNamesLeavingTheTopFolderAreRefused) {
    kivtest::TempDir dir;
    putFile(dir.file("secret.txt"), "secret");
    putFile(dir.file("site/top.tmpl"), "a<TMPL_INCLUDE name=\"../secret.txt\">b");
    putFile(dir.file("site/abs.tmpl"), "a<TMPL_INCLUDE name=\"" + dir.file("secret.txt") + "\">b");
    for (const char* top : {"site/top.tmpl", "site/abs.tmpl"}) {
        const Written written = write(dir.file(top).c_str(), nullptr, nullptr);
        EXPECT_EQ(written.result, -1) << top;
        EXPECT_EQ(written.out, "a") << top;  // what came before stays
        EXPECT_NE(written.messages.find("C Template library: failed to read template from file"),
                  std::string::npos)
            << top;
    }
    putFile(dir.file("site/deep/x.tmpl"), "<TMPL_INCLUDE name=\"../../secret.txt\">");
    EXPECT_EQ(write(dir.file("site/deep/x.tmpl").c_str(), nullptr, nullptr).out, "");
}

TEST(TemplateIncludes, AMissingIncludeStopsTheOutputThere) {
    kivtest::TempDir dir;
    putFile(dir.file("t.tmpl"), "a<TMPL_INCLUDE name=\"gone.tmpl\">b");
    const Written written = write(dir.file("t.tmpl").c_str(), nullptr, nullptr);
    EXPECT_EQ(written.out, "a");
    EXPECT_EQ(written.result, -1);
    EXPECT_EQ(written.messages, "C Template library: failed to read template from file \"" +
                                    dir.path() + "/gone.tmpl\"\n");
}

// Fails every allocation after the first `allowed`.
class FailingAllocator : public kiv::utility::TemplateAllocator {
public:
    explicit FailingAllocator(int allowed) : left_(allowed) {}
    void* allocate(std::size_t bytes) override {
        if (left_-- <= 0) return nullptr;
        return ::operator new(bytes);
    }
    void release(void* block) override { ::operator delete(block); }

private:
    int left_;
};

TEST(TemplateEngine, RunningOutOfMemoryEndsTheCallWithItsMessage) {
    for (int allowed : {0, 1, 3}) {
        FailingAllocator allocator(allowed);
        const Written written = write(
            nullptr, "a<TMPL_VAR name=\"x\">b<TMPL_IF name=\"x\">c</TMPL_IF>", nullptr, &allocator);
        EXPECT_EQ(written.result, -1) << allowed;
        EXPECT_EQ(written.messages, "C Template library: out of memory\n") << allowed;
    }
}

TEST(TemplateVariables, LoopsNeverOwnTheListsThatEncloseThem) {
    TemplateVarList* top = addTemplateVars(nullptr, {{"a", "1"}, {nullptr, "x"}, {"b", "2"}});
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->findVariable("b"), nullptr);  // the pairs end at the missing name
    TemplateVarList* row = addTemplateVars(nullptr, {{"r", "1"}});
    TemplateLoop* loop = appendTemplateRow(nullptr, row);
    attachTemplateLoop(top, "rows", loop);
    EXPECT_EQ(appendTemplateRow(loop, top), loop);  // top encloses the loop: refused
    EXPECT_EQ(loop->firstRow(), row);
    EXPECT_EQ(TemplateLoop::nextRow(row), nullptr);
    TemplateLoop* other = nullptr;
    other = appendTemplateRow(other, addTemplateVars(nullptr, {{"s", "1"}}));
    attachTemplateLoop(row, "rows", loop);   // attached already: nothing
    EXPECT_EQ(row->findLoop("rows"), loop);  // seen from the row through its owner
    EXPECT_EQ(row->findVariable("a")->value, "1");
    attachTemplateLoop(row, "other", other);
    EXPECT_EQ(top->findLoop("other"), nullptr);
    EXPECT_EQ(addTemplateVars(nullptr, {{nullptr, nullptr}}), nullptr);
    kiv::utility::freeTemplateVarList(top);
}

}  // namespace
