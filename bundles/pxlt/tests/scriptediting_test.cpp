// The script half of a drawing edited in pxlt as a user edits it, offscreen: the program's whole
// start in a child process of its own user, a drawing with a handler opened in an editor tab,
// the handler picked with a double click in the script model dock, code typed into the script
// tab with key events (a member list after "this.", a call tip after "Math.abs("), saved with
// Ctrl+S, and the drawing opened again: the code is in the file and in the editor.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "kivtest/designerscenario.h"
#include "kivtest/designerusers.h"
#include "kivtest/privateuser.h"
#include "kivtest/scripteditordriver.h"
#include "pxlt/componentdesigner.h"

namespace {

const std::string kScriptRunFolder = KIV_RUN_DIR;
constexpr const char* kDrawingVariable = "KIV_TEST_SCRIPT_DRAWING";

const char* const kScriptedDrawing = R"(r{ define{ singleton=false; }
  interface{ properties{ level{ type="real"; access=3; } } }
  script{ onInit{ code=<?x = 1?> } }
  content{ rectangle{ id="r1"; base={ x=40; y=10 } width=20; height=20; } } })";

// onInit is the script model's first row: a double click shows it in the script tab.
QsciScintillaBase* openOnInit(const std::string& expected) {
    QWidget* tree = nullptr;
    EXPECT_TRUE(kivtest::serveUntil([&] { return (tree = kivtest::scriptModelTree()) != nullptr; }))
        << "no script model tree";
    if (tree == nullptr) return nullptr;
    kivtest::serveEvents(300);
    kivtest::clickTreeRow(tree, 0, true);
    QsciScintillaBase* editor = nullptr;
    const bool shown = kivtest::serveUntil([&] {
        editor = kivtest::shownScriptEditor();
        return editor != nullptr && kivtest::editorText(editor) == expected;
    });
    EXPECT_TRUE(shown) << "shown: " << kivtest::editorText(kivtest::shownScriptEditor());
    return shown ? editor : nullptr;
}

// The child's scenario inside the designer.
void editTheHandlerAndReopen(const std::string& drawing) {
    ASSERT_TRUE(kivtest::openInWorkbench(L"pxl", drawing));
    QsciScintillaBase* editor = openOnInit("x = 1");
    ASSERT_NE(editor, nullptr);

    kivtest::typeAtEnd(editor, QStringLiteral("\ny = x + 1\nthis."));
    ASSERT_TRUE(kivtest::serveUntil([&] { return !kivtest::chosenListEntry(editor).empty(); }))
        << "no member list after this.";
    // The list follows what is typed; Return takes the entry it chose.
    kivtest::typeKeys(editor, QStringLiteral("upd"));
    kivtest::serveEvents(100);
    EXPECT_EQ(kivtest::chosenListEntry(editor), "update");
    QTest::keyClick(editor, Qt::Key_Return);
    kivtest::typeKeys(editor, QStringLiteral("()\nw = Math.abs("));
    EXPECT_TRUE(kivtest::serveUntil([&] {
        return editor->SendScintilla(QsciScintillaBase::SCI_CALLTIPACTIVE) != 0;
    })) << "no call tip inside Math.abs(";
    kivtest::typeKeys(editor, QStringLiteral("y)"));
    const std::string typed = "x = 1\ny = x + 1\nthis.update()\nw = Math.abs(y)";
    EXPECT_EQ(kivtest::editorText(editor), typed);

    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    kivtest::serveEvents(200);
    const std::string saved = kivtest::readWholeFile(drawing);
    EXPECT_NE(saved.find("w = Math.abs(y)"), std::string::npos) << saved;
    EXPECT_NE(saved.find("rectangle"), std::string::npos) << saved;

    EXPECT_TRUE(kivtest::closeCurrentEditor());
    ASSERT_TRUE(kivtest::openInWorkbench(L"pxl", drawing));
    EXPECT_NE(openOnInit(typed), nullptr);
}

// The child's part: the designer run with the scenario.
TEST(ComponentDesignerScripts, ScenarioInTheDesigner) {
    if (!kivtest::isDesignerScenarioChild()) GTEST_SKIP() << "the child's part of the scenario";
    const char* drawing = std::getenv(kDrawingVariable);
    ASSERT_NE(drawing, nullptr);
    const std::string path = drawing;
    EXPECT_EQ(kivtest::runDesignerScenario(&kiv::pxltdesigner::runDesigner,
                                           kivtest::scenarioProgramPath(),
                                           [path] { editTheHandlerAndReopen(path); }),
              0);
}

TEST(ComponentDesignerScripts, AHandlerPickedInTheScriptModelIsEditedSavedAndShownAgain) {
    if (kivtest::isDesignerScenarioChild()) GTEST_SKIP() << "the parent's part";
    kivtest::PrivateUser user;
    kivtest::writeComponentDesignerLibraryFolders(user);
    for (const char* folder : {"library/lib", "library/sys", "drawings"}) {
        std::filesystem::create_directories(user.data().file(folder));
    }
    const std::string drawing = user.data().file("drawings/泵.pxl");
    std::ofstream(drawing) << kScriptedDrawing;
    kivtest::ProgramReplica replica(kScriptRunFolder, "pxlt",
                                    kScriptRunFolder + "/../../../examples");
    ASSERT_TRUE(replica.isValid());

    EXPECT_EQ(kivtest::runScenarioChild(replica, user.data().path(),
                                        "ComponentDesignerScripts.ScenarioInTheDesigner",
                                        {{kDrawingVariable, drawing}}),
              0);
    const std::string saved = kivtest::readWholeFile(drawing);
    EXPECT_NE(saved.find("this.update()"), std::string::npos) << saved;
}

}  // namespace
