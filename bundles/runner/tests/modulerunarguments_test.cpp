// The module runner's command line as a table of argument vectors and what they give.

#include <gtest/gtest.h>

#include "runner/modulerunarguments.h"

namespace {

using kiv::modulerunner::ModuleRunArguments;
using kiv::modulerunner::parseModuleRunArguments;

// One row of the table. The braces of expected follow the field order of ModuleRunArguments, so a
// field inserted there shifts the values: in "only sys" the "/g/s" is the sixth value and lands in
// graphicsSys. A refused row leaves expected empty, as it is not compared.
struct ArgumentCase {
    const char* label;
    std::vector<std::string> arguments;
    bool accepted;
    ModuleRunArguments expected;
};

// Each refused row fails at a different check: "-x.jm" has the ending but no colon, "-fast" has no
// "=", and "bin" is a key of neither folder list. The row "everything" gives "lib" twice, and only
// the "atelix" beside the first keeps the two apart.
TEST(ModuleRunArguments, AreReadByTheirForm) {
    const ArgumentCase cases[] = {
        {"none", {}, false, {}},
        {"an option first", {"-x.jm"}, false, {}},
        {"not a resource url", {"/tmp/main.jm"}, false, {}},
        {"not a module", {":lib/P/main.txt"}, false, {}},
        {"unknown argument", {":lib/P/main.jm", "-fast"}, false, {}},
        {"unknown folder key", {":lib/P/main.jm", "lib=/l;bin=/b"}, false, {}},
        {"url alone", {":lib/P/main.jm"}, true, {L":lib/P/main.jm"}},
        {"the designer's empty options",
         {":lib/P/ui/main.jm", "-debug", "lib=;atelix=;"},
         true,
         {L":lib/P/ui/main.jm", true}},
        {"everything",
         {":lib/甲/main.jm", "-debug", "lib=/k;atelix=/s;", "lib=/g/l;sys=/g/s;prj=/g/p",
          "path=/w/kivcomponent/bundles/linux/release/"},
         true,
         {L":lib/甲/main.jm", true, L"/k", L"/s", L"/g/l", L"/g/s", L"/g/p",
          L"/w/kivcomponent/bundles/linux/release/"}},
        {"only sys",
         {":lib/P/m.jm", "sys=/g/s"},
         true,
         {L":lib/P/m.jm", false, L"", L"", L"", L"/g/s"}},
    };
    for (const ArgumentCase& c : cases) {
        SCOPED_TRACE(c.label);
        ModuleRunArguments read;
        // An assertion, so a wrong answer ends the whole test at that row; the label above names
        // it.
        ASSERT_EQ(parseModuleRunArguments(c.arguments, read), c.accepted);
        // A refused call may have stored the URL already, as with "-fast", so its fields are not
        // checked.
        if (!c.accepted) continue;
        EXPECT_EQ(read.moduleUrl, c.expected.moduleUrl);
        EXPECT_EQ(read.debug, c.expected.debug);
        EXPECT_EQ(read.runtimeLib, c.expected.runtimeLib);
        EXPECT_EQ(read.runtimeAtelix, c.expected.runtimeAtelix);
        EXPECT_EQ(read.graphicsLib, c.expected.graphicsLib);
        EXPECT_EQ(read.graphicsSys, c.expected.graphicsSys);
        EXPECT_EQ(read.graphicsPrj, c.expected.graphicsPrj);
        EXPECT_EQ(read.bundleFolder, c.expected.bundleFolder);
    }
}

}  // namespace
