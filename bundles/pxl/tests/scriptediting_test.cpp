// A screen's script edited in pxl as a user edits it, offscreen: the program's whole start in a
// child process of its own user, the example's overview copied to a temporary folder and opened
// in an editor tab; its handler and its custom code picked in the script model dock show the code
// that is in the file; a line typed into the custom code is saved with Ctrl+S and shown again
// when the screen is opened anew.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kivtest/designerscenario.h"
#include "kivtest/privateuser.h"
#include "kivtest/scripteditordriver.h"
#include "pxl/designerlauncher.h"

namespace {

const std::string kScriptRunFolder = KIV_RUN_DIR;
const std::string kScriptExamples = kScriptRunFolder + "/../../../examples";
constexpr const char* kScreenVariable = "KIV_TEST_SCRIPT_SCREEN";
// The rows of the script model in the screen-project designer: the handlers, then the custom
// code.
constexpr int kOnInitRow = 0;
constexpr int kCustomCodeRow = 6;
const char* const kTypedLine = "edited = true";

// The code a script entry of the drawing file holds: the first code value ("<?" ... "?>")
// after `entry`.
std::string codeInFile(const std::string& file, const std::string& entry) {
    const size_t start = file.find(entry);
    if (start == std::string::npos) return std::string();
    const size_t opening = file.find("<?", start);
    if (opening == std::string::npos) return std::string();
    const size_t end = file.find("?>", opening + 2);
    return end == std::string::npos ? std::string() : file.substr(opening + 2, end - opening - 2);
}

// The row picked (onInit with a double click, the custom code with a click: it has code) shows
// `expected` in the script tab.
QsciScintillaBase* showRow(int row, bool twice, const std::string& expected) {
    QWidget* tree = nullptr;
    EXPECT_TRUE(kivtest::serveUntil([&] { return (tree = kivtest::scriptModelTree()) != nullptr; }))
        << "no script model tree";
    if (tree == nullptr) return nullptr;
    kivtest::serveEvents(300);
    kivtest::clickTreeRow(tree, row, twice);
    QsciScintillaBase* editor = nullptr;
    const bool shown = kivtest::serveUntil([&] {
        editor = kivtest::shownScriptEditor();
        return editor != nullptr && kivtest::editorText(editor) == expected;
    });
    EXPECT_TRUE(shown) << "row " << row
                       << " shows: " << kivtest::editorText(kivtest::shownScriptEditor());
    return shown ? editor : nullptr;
}

void showEditSaveAndReopen(const std::string& screen) {
    const std::string file = kivtest::readWholeFile(screen);
    const std::string onInit = codeInFile(file, "onInit{");
    const std::string custom = codeInFile(file, "custom=");
    ASSERT_FALSE(onInit.empty());
    ASSERT_FALSE(custom.empty());
    ASSERT_TRUE(kivtest::openInWorkbench(L"pxl", screen));
    EXPECT_NE(showRow(kOnInitRow, true, onInit), nullptr);
    QsciScintillaBase* editor = showRow(kCustomCodeRow, false, custom);
    ASSERT_NE(editor, nullptr);

    kivtest::typeAtEnd(editor, QString::fromUtf8("\n") + QString::fromUtf8(kTypedLine));
    const std::string edited = custom + "\n" + kTypedLine;
    EXPECT_EQ(kivtest::editorText(editor), edited);
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    kivtest::serveEvents(200);
    EXPECT_EQ(codeInFile(kivtest::readWholeFile(screen), "custom="), edited);

    EXPECT_TRUE(kivtest::closeCurrentEditor());
    ASSERT_TRUE(kivtest::openInWorkbench(L"pxl", screen));
    EXPECT_NE(showRow(kCustomCodeRow, false, edited), nullptr);
    EXPECT_NE(showRow(kOnInitRow, true, onInit), nullptr);
}

// The child's part: the designer run with the scenario.
TEST(ScreenDesignerScripts, ScenarioInTheDesigner) {
    if (!kivtest::isDesignerScenarioChild()) GTEST_SKIP() << "the child's part of the scenario";
    const char* screen = std::getenv(kScreenVariable);
    ASSERT_NE(screen, nullptr);
    const std::string path = screen;
    EXPECT_EQ(
        kivtest::runDesignerScenario(&kiv::pxldesigner::runDesigner, kivtest::scenarioProgramPath(),
                                     [path] { showEditSaveAndReopen(path); }),
        0);
}

TEST(ScreenDesignerScripts, TheExampleScreensScriptIsShownEditedSavedAndShownAgain) {
    if (kivtest::isDesignerScenarioChild()) GTEST_SKIP() << "the parent's part";
    kivtest::PrivateUser user;
    const std::string project = user.data().file("prj/demo");
    std::filesystem::create_directories(user.data().file("prj"));
    std::filesystem::copy(kScriptExamples + "/demo", project,
                          std::filesystem::copy_options::recursive);
    const std::string screen = project + "/画面/总览.pxl";
    const std::string before = kivtest::readWholeFile(screen);
    kivtest::ProgramReplica replica(kScriptRunFolder, "pxl", user.data().file("prj"));
    ASSERT_TRUE(replica.isValid());

    EXPECT_EQ(kivtest::runScenarioChild(replica, user.data().path(),
                                        "ScreenDesignerScripts.ScenarioInTheDesigner",
                                        {{kScreenVariable, screen}}),
              0);
    const std::string after = kivtest::readWholeFile(screen);
    EXPECT_EQ(codeInFile(after, "custom="), codeInFile(before, "custom=") + "\n" + kTypedLine);
    EXPECT_EQ(codeInFile(after, "onInit{"), codeInFile(before, "onInit{"));
    // The example itself is left as it was.
    EXPECT_EQ(kivtest::readWholeFile(kScriptExamples + "/demo/画面/总览.pxl"), before);
}

}  // namespace
