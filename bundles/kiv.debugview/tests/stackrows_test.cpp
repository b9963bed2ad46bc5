// The stack view's rows: a frame Lua names keeps its name, a function called from native code
// (a module hook, a signal's handler) is named by its definition line in the module's script.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv.debugview/debugviewhelperimpl.h"
#include "kiv.debugview/functionname.h"
#include "kiv/data/record.h"
#include "kivtest/debugtexts.h"

namespace {

using kiv::data::Record;
using kiv::debugview::DebugViewHelperImpl;
using kiv::debugview::functionNameOnLine;

// A line of script and the name expected from it, with "" where the line defines no named
// function.
struct NameCase {
    const char* line;
    const char* name;
};

class DefinitionLine : public ::testing::TestWithParam<NameCase> {};

TEST_P(DefinitionLine, GivesTheNameItDefines) {
    const std::string text = std::string("local a = 1\n") + GetParam().line + "\nend\n";
    EXPECT_EQ(functionNameOnLine(text, 2), GetParam().name) << GetParam().line;
}

// The first seven lines give a name: extra blanks, a leading "local", dotted and colon names, and
// a function assigned to a name. The others must give none: identifiers that merely begin with
// "function", a function passed as an argument or left unnamed, a dotted name after "local", which
// Lua's grammar does not allow, a name starting with a digit or ending in a dot, and a commented
// line.
INSTANTIATE_TEST_SUITE_P(
    , DefinitionLine,
    ::testing::Values(NameCase{"function onButton1Clicked(m, checked)", "onButton1Clicked"},
                      NameCase{"  function  spaced  (m)", "spaced"},
                      NameCase{"\tlocal function helper(x)", "helper"},
                      NameCase{"function ui.panel.onShow(m)", "ui.panel.onShow"},
                      NameCase{"function Panel:refresh()", "Panel:refresh"},
                      NameCase{"handlers.ok = function(m)", "handlers.ok"},
                      NameCase{"local later = function (m)", "later"},
                      NameCase{"function_2(m)", ""}, NameCase{"local functional = 1", ""},
                      NameCase{"print(function(m) end)", ""}, NameCase{"x = function_of(m)", ""},
                      NameCase{"if a == function_b(m) then", ""}, NameCase{"function(m)", ""},
                      NameCase{"local function a.b(m)", ""}, NameCase{"function 2d(m)", ""},
                      NameCase{"function a.(m)", ""}, NameCase{"-- function commented(m)", ""}));

TEST(DefinitionLines, CountFromOneAndReadWindowsLineEnds) {
    const std::string text = "function first()\r\nend\r\nfunction third(m)\r\nend";
    EXPECT_EQ(functionNameOnLine(text, 1), "first");
    EXPECT_EQ(functionNameOnLine(text, 3), "third");
    EXPECT_EQ(functionNameOnLine(text, 2), "");
    EXPECT_EQ(functionNameOnLine(text, 0), "");
    EXPECT_EQ(functionNameOnLine(text, 5), "");
    EXPECT_EQ(functionNameOnLine("", 1), "");
}

// Adds one frame with the field names of Lua's debug information. A null name leaves "name" unset
// and "namewhat" empty, which is how Lua reports a function it can find no name for.
Record& addFrame(Record& report, const char* what, const char* name, const char* source,
                 int defined, int line) {
    Record& frame = report.push("stack");
    frame.setValueByName("namewhat", std::string(name != nullptr ? "global" : ""));
    frame.setValueByName("what", std::string(what));
    if (name != nullptr) frame.setValueByName("name", std::string(name));
    frame.setValueByName("source", std::string(source));
    frame.setValueByName("linedefined", defined);
    frame.setValueByName("currentline", line);
    return frame;
}

const char* const kScript =
    "function addUp(n)\n"
    "  return n + 1\n"
    "end\n"
    "\n"
    "function onOkClicked(m, checked)\n"
    "  local sum = addUp(1)\n"
    "end\n";

// The first frame brings its name and shows its current line, 2. The second has none, so its
// "linedefined" of 5 is looked up in the script and gives onOkClicked, shown with its current
// line, 6.
TEST(StackRows, NameTheHandlerCalledFromNativeCodeByItsDefinition) {
    Record report;
    report.setValueByName("breakline", 2);
    addFrame(report, "Lua", "addUp", ":lib/app/main.jm", 1, 2);
    addFrame(report, "Lua", nullptr, ":lib/app/main.jm", 5, 6);
    std::vector<std::string> asked;
    // Records each source it is asked for, so the test can also check which frames cause a lookup.
    const DebugViewHelperImpl::ScriptLookup scriptOf = [&asked](const std::string& source) {
        asked.push_back(source);
        return std::string(kScript);
    };
    Record rows("rows");
    DebugViewHelperImpl::stackRows(report, scriptOf, rows);
    EXPECT_EQ(kivtest::entryTexts(rows), L"addUp  第 2 行\nonOkClicked  第 6 行\n");
    // Only the frame without a name needs the text.
    EXPECT_EQ(asked, std::vector<std::string>{":lib/app/main.jm"});
}

TEST(StackRows, KeepTheDefinitionLineWhereTheTextNamesNoFunction) {
    Record report;
    addFrame(report, "Lua", nullptr, ":lib/app/main.jm", 2, 2);   // not a definition line
    addFrame(report, "Lua", nullptr, ":lib/gone.jm", 5, 6);       // no text for it
    addFrame(report, "C", nullptr, "=[C]", -1, -1);               // native: no row
    addFrame(report, "main", nullptr, ":lib/app/main.jm", 0, 9);  // the chunk itself
    // An empty text stands for a script that cannot be found.
    const DebugViewHelperImpl::ScriptLookup scriptOf = [](const std::string& source) {
        return source == ":lib/app/main.jm" ? std::string(kScript) : std::string();
    };
    Record rows("rows");
    DebugViewHelperImpl::stackRows(report, scriptOf, rows);
    EXPECT_EQ(
        kivtest::entryTexts(rows),
        L"函数(第 2 行定义)  第 2 行\n函数(第 5 行定义)  第 6 行\n函数(第 0 行定义)  第 9 行\n");
}

}  // namespace
