// The template engine on a fixed variable tree: one table of templates with their output,
// messages and result, some with an included file and bounds of their own; includes from
// files; and memory that runs out.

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
    // The value of q holds an ampersand, a less-than sign and an apostrophe, so rows can tell
    // plain output from escaped output.
    TemplateVarList* top = addTemplateVars(nullptr, {{"x", "X"}, {"e", ""}, {"q", "a&<'"}});
    // The variable e is empty while the loop e has a row, which puts the two meanings of one name
    // at odds: TMPL_IF on e takes its else branch, so the variable decides. The loop "only" has no
    // variable beside it and makes TMPL_IF true.
    attachTemplateLoop(top, "e",
                       appendTemplateRow(nullptr, addTemplateVars(nullptr, {{"z", "1"}})));
    attachTemplateLoop(top, "only",
                       appendTemplateRow(nullptr, addTemplateVars(nullptr, {{"z", "2"}})));
    // Appending to a null loop starts a new one, so the returned pointer has to be kept on each
    // pass.
    TemplateLoop* outer = nullptr;
    for (const char* o : {"1", "2"}) {
        TemplateVarList* row = addTemplateVars(nullptr, {{"o", o}});
        // Starts from null again for each outer row, because a loop that is attached already is
        // not attached a second time; both rows need an inner loop of their own.
        TemplateLoop* inner = nullptr;
        for (const char* i : {"a", "b", "c"}) {
            inner = appendTemplateRow(inner, addTemplateVars(nullptr, {{"i", i}}));
        }
        attachTemplateLoop(row, "inner", inner);
        outer = appendTemplateRow(outer, row);
    }
    // The caller gets the whole tree through this one list. Freeing the list is the only release
    // that follows, so rows and loops must not be freed on their own.
    return attachTemplateLoop(top, "outer", outer);
}

// What one call of the engine leaves behind, copied into values so that tests can compare it after
// the variables and streams are gone. A result of 0 goes with finished output, even if bad tags
// were ignored with a message; -1 means that writing stopped.
struct Written {
    std::string out;
    std::string messages;
    int result = 0;
};

// Runs the engine once on the sample tree. With a text, that text is the template, and the path
// serves to name it in messages and to place its includes; with a null text the template is read
// from the path. With neither, the engine reports an error.
Written write(const char* path, const char* text, const kiv::utility::TemplateFormatList* formats,
              kiv::utility::TemplateAllocator* allocator = nullptr,
              const kiv::utility::TemplateLimits& limits = {}) {
    // A new tree for each call, so nothing one template does to its variables can reach the next.
    TemplateVarList* vars = sampleVariables();
    std::ostringstream out, messages;
    Written written;
    written.result =
        kiv::utility::writeTemplate(path, text, formats, vars, out, &messages, allocator, limits);
    // The streams hold their own bytes, so the variables can go before the strings are read.
    kiv::utility::freeTemplateVarList(vars);
    written.out = out.str();
    written.messages = messages.str();
    return written;
}

// Returns void because the ASSERT macro below leaves the function with a bare return. A failure
// there is recorded and ends this helper, but the calling test goes on.
void putFile(const std::string& path, const std::string& content) {
    // Lets tests name files in folders that do not exist yet, such as "site/deep/x.tmpl". Folders
    // already present are no error.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Binary mode keeps line ends as given, so the bytes the engine reads match the literals in
    // the tests.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
}

using kiv::utility::kTemplateIncludes;
using kiv::utility::kTemplateOutputBytes;

// A row with `include` writes it as "inc.tmpl" into a temporary folder and names the template
// "top.tmpl" there; "{dir}" in its messages stands for that folder. A null `out` is not
// compared (it is held to the output bound); with `lastMessage` only the last line counts.
struct Case {
    // Printed with a failed check, to tell which row it came from.
    const char* what;
    const char* text;
    const char* out;
    const char* messages;
    // 0 also for rows whose bad tags are written out as plain text with a message; -1 where the
    // template is refused or writing breaks off.
    int result;
    // Null means no file and no path for the template, which messages then call "(none)".
    const char* include = nullptr;
    // The bound on output bytes comes first, then the bound on includes. Empty braces keep the
    // defaults, and a row that tests one bound gives the default constant for the other.
    kiv::utility::TemplateLimits limits = {};
    // For rows where many messages come before the one that matters.
    bool lastMessage = false;
};

// 96 bytes that include themselves twice a level: 2^30 expansions without a bound on them.
constexpr char kDoubling[] =
    "<* twice each level *>[<TMPL_INCLUDE name=\"inc.tmpl\">|<TMPL_INCLUDE name=\"inc.tmpl\">]\n"
    "<* ends *>";
// sizeof counts the terminating zero byte, hence the minus one. The check keeps the size given
// above true when the text is edited.
static_assert(sizeof kDoubling - 1 == 96);

// Fields left out at the end of a row take their defaults, so a row with limits but no include has
// to spell out nullptr. The two level rows show the difference between the tags: at i = b in the
// first outer row, break leaves both loops and gives "1a1b.", while continue moves on to the next
// outer row and gives "1a1b2a2b.". A template that lacks a closing tag writes nothing at all, not
// even the text before it.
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
    {"line continuations before a tag and a comment",
     "a\\\n<TMPL_VAR name=\"x\">b\\\n<* c *>d\\<TMPL_VAR name=\"x\">", "aXbd\\X", "", 0},
    {"line continuations in a loop's rows", "<TMPL_LOOP name=\"outer\">a\\\nb\\c</TMPL_LOOP>",
     "ab\\cab\\c", "", 0},
    {"comment without its end", "a<TMPL_VAR name=\"x\">\n<* b", "",
     "\"<*\" in file \"(none)\" line 2 has no \"*>\"\n", -1},
    {"if without its end", "a<TMPL_IF name=\"x\">b", "",
     "TMPL_IF tag in file \"(none)\" line 1 has no /TMPL_IF tag\n", -1},
    {"loop without its end", "\n<TMPL_LOOP name=\"only\">b", "",
     "TMPL_LOOP tag in file \"(none)\" line 2 has no /TMPL_LOOP tag\n", -1},
    {"closing tag out of place", "a</TMPL_LOOP>b", "",
     "Unexpected /TMPL_LOOP tag in file \"(none)\" line 1\n", -1},
    {"output up to its bound",
     "ab<TMPL_VAR name=\"x\">de",
     "abXde",
     "",
     0,
     nullptr,
     {5, kTemplateIncludes}},
    {"output one byte past its bound",
     "ab<TMPL_VAR name=\"x\">def",
     "abXde",
     "C Template library: the output reaches its limit of 5 bytes\n",
     -1,
     nullptr,
     {5, kTemplateIncludes}},
    {"output bound reached in a loop ends the loop",
     "<TMPL_LOOP name=\"outer\"><TMPL_VAR name=\"o\">-</TMPL_LOOP>after",
     "1-2",
     "C Template library: the output reaches its limit of 3 bytes\n",
     -1,
     nullptr,
     {3, kTemplateIncludes}},
    {"output bound counts what an include writes",
     "a<TMPL_INCLUDE name=\"inc.tmpl\">b",
     "a12",
     "C Template library: the output reaches its limit of 3 bytes\n",
     -1,
     "123",
     {3, kTemplateIncludes}},
    {"includes up to their bound",
     "<TMPL_LOOP name=\"outer\"><TMPL_INCLUDE name=\"inc.tmpl\"></TMPL_LOOP>"
     "<TMPL_INCLUDE name=\"inc.tmpl\">",
     "iii",
     "",
     0,
     "i",
     {kTemplateOutputBytes, 3}},
    {"one include past their bound",
     "<TMPL_LOOP name=\"outer\"><TMPL_INCLUDE name=\"inc.tmpl\"></TMPL_LOOP>"
     "\n<TMPL_INCLUDE name=\"inc.tmpl\">after",
     "ii\n",
     "C Template library: the limit of 2 includes is reached in file \"{dir}/top.tmpl\" line 2\n",
     -1,
     "i",
     {kTemplateOutputBytes, 2}},
    {"nested includes count against the bound",
     "<TMPL_INCLUDE name=\"inc.tmpl\">",
     "((((",
     "C Template library: the limit of 4 includes is reached in file \"{dir}/inc.tmpl\" line 1\n",
     -1,
     "(<TMPL_INCLUDE name=\"inc.tmpl\">)",
     {kTemplateOutputBytes, 4}},
    {"a template doubling itself stops at the default bound",
     "<TMPL_INCLUDE name=\"inc.tmpl\">",
     nullptr,
     "C Template library: the limit of 10000 includes is reached in file \"{dir}/inc.tmpl\" "
     "line 1\n",
     -1,
     kDoubling,
     {},
     true},
};

// Replaces each occurrence from left to right. The searched text must not be empty: an empty one
// is found at every position and the loop would not end.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        // Steps over the inserted text so that it is not searched again. Replacing "a" by "aa" in
        // "a" sets the position to 2 and stops; without this step it would grow without end.
        at += to.size();
    }
    return text;
}

// The last line of the text, with its line end.
std::string lastLine(const std::string& text) {
    // An empty text or a single character is its own last line, and for an empty one the
    // subtraction below would wrap around.
    if (text.size() < 2) return text;
    // Starts the search before the final line end, which would otherwise be found itself. For
    // "a\nb\n", of size 4, the search runs back from index 2, finds the line end at 1 and the
    // result is "b\n".
    const std::size_t start = text.rfind('\n', text.size() - 2);
    return start == std::string::npos ? text : text.substr(start + 1);
}

// Adds nothing to the fixture; it exists so that each table row runs as a test of its own, with
// its own temporary folder.
class TemplateCases : public ::testing::TestWithParam<Case> {};

TEST_P(TemplateCases, WritesTheOutputMessagesAndResultOfTheRow) {
    const Case& row = GetParam();
    kivtest::TempDir dir;
    std::string top;
    if (row.include != nullptr) {
        putFile(dir.file("inc.tmpl"), row.include);
        // No file of this name is created. The template comes from the row's text, and the path
        // gives the folder in which "inc.tmpl" is found and the name that messages show.
        top = dir.file("top.tmpl");
    }
    const Written written =
        write(top.empty() ? nullptr : top.c_str(), row.text, nullptr, nullptr, row.limits);
    if (row.out != nullptr) {
        EXPECT_EQ(written.out, row.out) << row.what;
    } else {
        // The exact output of such a row is not pinned, but it still may not exceed the bound in
        // force, here the default one.
        EXPECT_LE(written.out.size(), row.limits.outputBytes) << row.what;
    }
    // The folder is known only at run time, so the table holds a placeholder. Rows without it pass
    // through unchanged.
    const std::string messages = replaced(row.messages, "{dir}", dir.path());
    // The doubling template first goes down to the nesting limit, where its tags are reported as a
    // possible cycle, over and over, before the bound on includes ends the call. Only that final
    // message is compared.
    EXPECT_EQ(row.lastMessage ? lastLine(written.messages) : written.messages, messages)
        << row.what;
    EXPECT_EQ(written.result, row.result) << row.what;
}

// The rows are copied, but their strings are literals or static arrays, so the pointers stay
// valid. Test names end in the row's index, so a row inserted in the middle renumbers those after
// it.
INSTANTIATE_TEST_SUITE_P(Engine, TemplateCases, ::testing::ValuesIn(kCases));

TEST(TemplateEngine, CallersFormatFunctionsEscapeForHtmlAndXml) {
    // Adding to a null list starts one, as with loops, and the returned list is the one to use
    // from then on.
    kiv::utility::TemplateFormatList* formats =
        kiv::utility::addTemplateFormat(nullptr, "html", &kiv::utility::formatTemplateHtml);
    formats = kiv::utility::addTemplateFormat(formats, "xml", &kiv::utility::formatTemplateXml);
    // The second tag names a missing variable, so its default is written, and that passes through
    // the format function too: the double quote comes out escaped. The default stands in
    // apostrophes so that it can hold that quote.
    const Written written =
        write(nullptr,
              "<TMPL_VAR name=\"q\" fmt=\"html\">|<TMPL_VAR name=\"y\" fmt=\"xml\" default='\"'>",
              formats);
    // The list must outlive the call that uses it; the result holds copies and does not need it.
    kiv::utility::freeTemplateFormatList(formats);
    EXPECT_EQ(written.out, "a&amp;&lt;&#39;|&quot;");
    EXPECT_EQ(written.result, 0);
}

TEST(TemplateEngine, NoTemplateAndAnUnreadableFileFail) {
    // Neither a path nor a text: there is nothing to read, which gives a different message from a
    // path that cannot be read.
    Written written = write(nullptr, nullptr, nullptr);
    EXPECT_EQ(written.result, -1);
    EXPECT_EQ(written.messages, "C Template library: no template specified\n");
    written = write("/nonexistent/t.tmpl", nullptr, nullptr);
    EXPECT_EQ(written.result, -1);
    EXPECT_EQ(written.messages,
              "C Template library: failed to read template from file \"/nonexistent/t.tmpl\"\n");
}

TEST(TemplateIncludes, ATemplateIncludingItselfIsWrittenThirtyOneTimes) {
    kivtest::TempDir dir;
    putFile(dir.file("self.tmpl"), "+<TMPL_INCLUDE name=\"self.tmpl\">");
    const Written written = write(dir.file("self.tmpl").c_str(), nullptr, nullptr);
    EXPECT_EQ(written.result, 0);
    // The file itself and 30 nested includes each write one plus sign. In the last copy the tag is
    // refused and stays as plain text, which counts as a bad tag and not as a failure, so the
    // result is 0.
    EXPECT_EQ(written.out, std::string(31, '+') + "<TMPL_INCLUDE name=\"self.tmpl\">");
    EXPECT_EQ(written.messages,
              "Ignoring bad TMPL_INCLUDE tag (check for include cycle) in file \"" +
                  dir.file("self.tmpl") + "\" line 1\n");
}

TEST(TemplateIncludes, NamesResolveAgainstTheIncludingTemplatesFolderOnce) {
    kivtest::TempDir dir;
    putFile(dir.file("top.tmpl"),
            "<TMPL_LOOP name=\"outer\"><TMPL_INCLUDE name=\".../parts/row.tmpl\"></TMPL_LOOP>");
    // The name "cell.tmpl" is looked up beside this file, in "parts", and not beside the top
    // template. As the outer loop includes this file twice, the second pass also shows that the
    // folder is not added again.
    putFile(dir.file("parts/row.tmpl"), "(<TMPL_VAR name=\"o\"><TMPL_INCLUDE name=\"cell.tmpl\">)");
    // The loop is inside the included file and breaks after its first row, so each outer row
    // yields just "a". It still sees the inner loop of the outer row around the include, which
    // gives "(1a)(2a)".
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
    // The file exists and can be read, so the failures below come from the name being refused and
    // not from a missing file. It lies one level above the folder of the top templates.
    putFile(dir.file("secret.txt"), "secret");
    putFile(dir.file("site/top.tmpl"), "a<TMPL_INCLUDE name=\"../secret.txt\">b");
    putFile(dir.file("site/abs.tmpl"), "a<TMPL_INCLUDE name=\"" + dir.file("secret.txt") + "\">b");
    for (const char* top : {"site/top.tmpl", "site/abs.tmpl"}) {
        const Written written = write(dir.file(top).c_str(), nullptr, nullptr);
        EXPECT_EQ(written.result, -1) << top;
        EXPECT_EQ(written.out, "a") << top;  // what came before stays
        // Searches for the start of the message only, so the way the refused name is spelled in it
        // is left open.
        EXPECT_NE(written.messages.find("C Template library: failed to read template from file"),
                  std::string::npos)
            << top;
    }
    // Here the top template's folder is "site/deep", and two steps up lead out of it to the
    // existing file. The empty output shows that none of its content was written.
    putFile(dir.file("site/deep/x.tmpl"), "<TMPL_INCLUDE name=\"../../secret.txt\">");
    EXPECT_EQ(write(dir.file("site/deep/x.tmpl").c_str(), nullptr, nullptr).out, "");
}

TEST(TemplateIncludes, AMissingIncludeStopsTheOutputThere) {
    kivtest::TempDir dir;
    putFile(dir.file("t.tmpl"), "a<TMPL_INCLUDE name=\"gone.tmpl\">b");
    const Written written = write(dir.file("t.tmpl").c_str(), nullptr, nullptr);
    // Unlike a bad tag, which is written as text and passed over, an include that cannot be read
    // ends the call: what came before stays and the "b" after it is not written.
    EXPECT_EQ(written.out, "a");
    EXPECT_EQ(written.result, -1);
    EXPECT_EQ(written.messages, "C Template library: failed to read template from file \"" +
                                    dir.path() + "/gone.tmpl\"\n");
}

// Fails every allocation after the first `allowed`.
class FailingAllocator : public kiv::utility::TemplateAllocator {
public:
    // The count covers the allocator's whole life, so each call under test needs a new one.
    explicit FailingAllocator(int allowed) : left_(allowed) {}
    // Counts down on failed calls too, so once it has failed it keeps failing. With 1 allowed, the
    // first call sees 1 and gets a block, the second sees 0 and gets null, and later ones see
    // negative numbers.
    void* allocate(std::size_t bytes) override {
        if (left_-- <= 0) return nullptr;
        return ::operator new(bytes);
    }
    // Must pair with the operator new above. A null block is fine, as operator delete ignores it.
    void release(void* block) override { ::operator delete(block); }

private:
    // Allocations still granted; zero or less means that none are.
    int left_;
};

TEST(TemplateEngine, RunningOutOfMemoryEndsTheCallWithItsMessage) {
    // Makes the first, the second and the fourth allocation fail, so memory runs out at different
    // stages. The template has to need at least four allocations, or the last pass would succeed
    // and the test would fail.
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
    // The refused call hands back the loop unchanged, and top still belongs to the test, which
    // frees it at the end. Accepting it would make the tree contain itself.
    EXPECT_EQ(appendTemplateRow(loop, top), loop);  // top encloses the loop: refused
    EXPECT_EQ(loop->firstRow(), row);
    EXPECT_EQ(TemplateLoop::nextRow(row), nullptr);
    TemplateLoop* other = nullptr;
    other = appendTemplateRow(other, addTemplateVars(nullptr, {{"s", "1"}}));
    // The loop belongs to top and holds this row, so attaching it here would close a circle as
    // well.
    attachTemplateLoop(row, "rows", loop);   // attached already: nothing
    EXPECT_EQ(row->findLoop("rows"), loop);  // seen from the row through its owner
    EXPECT_EQ(row->findVariable("a")->value, "1");
    // Attached to a row that is in a loop already, which shows that a row can still be extended.
    // Lookups go outwards only, so top does not see this loop.
    attachTemplateLoop(row, "other", other);
    EXPECT_EQ(top->findLoop("other"), nullptr);
    // With no pair before the missing name there is no list at all, so there is nothing to free.
    EXPECT_EQ(addTemplateVars(nullptr, {{nullptr, nullptr}}), nullptr);
    // Frees the row and both loops along with top, so none of those pointers may be used
    // afterwards.
    kiv::utility::freeTemplateVarList(top);
}

TEST(TemplateVariables, NamesAreFoundByTheirWholeBytesOnly) {
    // The names are chosen to be easy to confuse: "n" begins "nv", "nv" and "nw" differ in their
    // last letter, as do "row" and "rox", and one name is empty.
    TemplateVarList* top = addTemplateVars(
        nullptr, {{"n", "1"}, {"nv", "2"}, {"nw", "3"}, {"", "4"}, {"row", "5"}, {"rox", "6"}});
    attachTemplateLoop(top, "lp",
                       appendTemplateRow(nullptr, addTemplateVars(nullptr, {{"z", "1"}})));
    attachTemplateLoop(top, "lq",
                       appendTemplateRow(nullptr, addTemplateVars(nullptr, {{"z", "1"}})));
    ASSERT_NE(top, nullptr);
    // Hides the table of the same name above within this test. The names not found differ from
    // stored ones by case, by one letter at either end, or by being a letter longer or shorter.
    const struct {
        const char* name;
        const char* value;  // null: not found
    } kCases[] = {{"n", "1"},      {"nv", "2"},     {"nw", "3"},       {"", "4"},
                  {"row", "5"},    {"rox", "6"},    {"N", nullptr},    {"v", nullptr},
                  {"nx", nullptr}, {"ro", nullptr}, {"rowx", nullptr}, {"roW", nullptr},
                  {"xow", nullptr}};
    for (const auto& each : kCases) {
        const kiv::utility::TemplateVariable* found = top->findVariable(each.name);
        if (each.value == nullptr) {
            EXPECT_EQ(found, nullptr) << each.name;
        } else {
            // Has to end the test on null, because the next line reads through the pointer.
            ASSERT_NE(found, nullptr) << each.name;
            EXPECT_EQ(found->value, each.value) << each.name;
        }
    }
    ASSERT_NE(top->findLoop("lq"), nullptr);
    EXPECT_EQ(top->findLoop("lq")->name(), "lq");
    EXPECT_EQ(top->findLoop("lp")->name(), "lp");
    EXPECT_EQ(top->findLoop("lr"), nullptr);
    // A mere beginning of "lp" and "lq" must not match, just as "lr", of the same length, does
    // not.
    EXPECT_EQ(top->findLoop("l"), nullptr);
    kiv::utility::freeTemplateVarList(top);
}

}  // namespace
