// The tree operations on a real project folder: new screens and folders, delete and remove,
// import of files and folders, with the user's answers scripted; and the ids given to what is
// dropped on a new or an example screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "drawingpage.h"
#include "file_testsupport.h"
#include "kiv.pxl/project/treeoperations.h"
#include "kiv/base/textutils.h"
#include "kivtest/tempdir.h"
#include "kx/data/data.h"
#include "scripteddialogs.h"

namespace {

using pxltest::wide;
using pxltest::writeText;

using kiv::data::Record;
using pxltest::ScriptedDialogs;
namespace fs = std::filesystem;

// Runs the tree operations on a temporary project folder and a record tree that mirrors it, then
// compares the files, the nodes, the questions and warnings, the closed editors and the number of
// saves. Nodes are addressed by index paths such as 0.0.1, which shift when a node before them is
// added or deleted. Names, files and answers are scripted before the call, and a choice left
// unscripted counts as cancelled.
std::string readText(const std::string& path) {
    // Binary mode leaves line ends untouched, so comparisons with written files are byte for byte.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stored url is relative to the project folder, as in 文件/画面/t.pxl; the operations join it with
// the working location to reach the file.
std::wstring url(const Record& node) {
    std::wstring value;
    node.getValueByName("resourceurl", value);
    return value;
}

// A project folder "prj" with "文件/画面" as node 0.0 (kind 100) holding folder "f" (0.0.0)
// with screen "s" and a screen "t" (0.0.1).
class TreeOperationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        project = dir.file("prj");
        fs::create_directories(project + "/文件/画面/f");
        writeText(project + "/文件/画面/f/s.pxl", "s{}\n");
        writeText(project + "/文件/画面/t.pxl", "t{}\n");
        writeText(dir.file("pxl.tmpl"), "drawing{ layer{} }\n");
        Record& screens = tree.get("文件").get("画面");
        tree.at("文件").setValueByName("nodetype", 100);
        tree.at("文件").setValueByName("resourceurl", std::wstring(L"文件"));
        screens.setValueByName("nodetype", 100);
        screens.setValueByName("resourceurl", std::wstring(L"文件/画面"));
        Record& f = screens.push("f");
        kiv::pxl::writeFolderNode(f, L"文件/画面/f");
        kiv::pxl::writeScreenNode(f.push("s"), L"文件/画面/f/s.pxl");
        kiv::pxl::writeScreenNode(screens.push("t"), L"文件/画面/t.pxl");
        ops.setWorkingLocation(wide(project));
        ops.setScreenTemplate(wide(dir.file("pxl.tmpl")));
        // Stands in for writing the project file. It reports success, and the count shows whether
        // an operation came as far as saving.
        ops.setSave([this] {
            ++saves;
            return true;
        });
    }

    std::string screensFolder() const { return project + "/文件/画面"; }
    // Looked up on each call, so no reference is kept across operations that change the tree.
    Record& screens() { return tree.at("文件").at("画面"); }

    kivtest::TempDir dir;
    std::string project;
    Record tree;
    ScriptedDialogs dialogs;
    pxltest::RecordingEditors editors;
    // Works on the tree, dialogs and editors above and not on copies, so it has to be declared
    // after them: it is then built last of these and destroyed first.
    kiv::pxl::TreeOperations ops{tree, dialogs, editors};
    int saves = 0;
};

// The run tree's template, with the page size of a project file that gave it; a later project
// file without a size keeps it.
TEST_F(TreeOperationsTest, ANewScreenComesFromTheTemplateWithTheKeptPageSize) {
    ops.setScreenTemplate(wide(std::string(KIV_SOURCE_DIR) +
                               "/bundles/launcher/runtree/share/kivlib/pxl/pxl模版/pxl.tmpl"));
    Record sized;
    sized.setValueByName("width", 800);
    sized.setValueByName("height", 600);
    ops.takePageSize(sized);
    ops.takePageSize(Record());
    // The node is named by the part before the first dot, 新, while the file and the url keep the
    // whole 新.v2.pxl.
    dialogs.names = {L"新.v2.pxl"};
    Record* node = ops.createScreen("pxl", "0.0");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->keyword(), "新");
    EXPECT_EQ(url(*node), L"文件/画面/新.v2.pxl");
    EXPECT_EQ(screens().at(0).keyword(), "f");  // folders stay first
    EXPECT_EQ(saves, 1);
    // The whole file is compared, so a change to the shipped template or to the way the page size
    // is written has to be matched in golden/new.pxl.
    EXPECT_EQ(readText(screensFolder() + "/新.v2.pxl"),
              readText(std::string(KIV_PXL_TEST_DIR) + "/golden/new.pxl"));
}

// The screen opens with the page size it was written with (the page on), not the view's default.
TEST_F(TreeOperationsTest, ANewScreenOpensWithItsWrittenPageSize) {
    ops.setScreenTemplate(wide(std::string(KIV_SOURCE_DIR) +
                               "/bundles/launcher/runtree/share/kivlib/pxl/pxl模版/pxl.tmpl"));
    dialogs.names = {L"新.pxl"};
    ASSERT_NE(ops.createScreen("pxl", "0.0"), nullptr);
    const pxltest::ShownPage page = pxltest::shownPage(screensFolder() + "/新.pxl");
    ASSERT_TRUE(page.loaded);
    EXPECT_TRUE(page.enabled);
    // takePageSize was not called here, so this is the size a new screen gets when no project file
    // has given one.
    EXPECT_EQ(page.size, QSizeF(1920, 1080));
}

// What the library browser drops on a new screen is named after its class, so that the object
// tree lists it and scripts can reach it.
TEST_F(TreeOperationsTest, WhatIsDroppedOnANewScreenIsNamed) {
    ops.setScreenTemplate(wide(std::string(KIV_SOURCE_DIR) +
                               "/bundles/launcher/runtree/share/kivlib/pxl/pxl模版/pxl.tmpl"));
    dialogs.names = {L"新.pxl"};
    ASSERT_NE(ops.createScreen("pxl", "0.0"), nullptr);
    for (const char* className : {"gaugewatch", "lcd", "led", "hscaleline", "rectangle"}) {
        const pxltest::DroppedObject made =
            pxltest::dropIntoScreen(screensFolder() + "/新.pxl", className);
        ASSERT_TRUE(made.dropped) << className;
        // The number counts per class: lcd becomes lcd1 although a gaugewatch was dropped before
        // it.
        EXPECT_EQ(made.id, std::string(className) + "1");
    }
}

// The example project's screens name a dropped gauge too, beside the gauges they hold.
TEST(ExampleScreens, AGaugeDroppedOnAnyOfThemIsNamed) {
    for (const char* screen : {"总览", "报警", "趋势"}) {
        const pxltest::DroppedObject made = pxltest::dropIntoScreen(
            std::string(KIV_SOURCE_DIR) + "/examples/demo/画面/" + screen + ".pxl", "gaugewatch");
        ASSERT_TRUE(made.dropped) << screen;
        // A match at position 0 means the id starts with the class name. The number after it is
        // left open, as it depends on the gauges the screen already holds.
        EXPECT_EQ(made.id.rfind("gaugewatch", 0), 0u) << screen << ": " << made.id;
    }
}

TEST_F(TreeOperationsTest, BadOrTakenNamesAreRefused) {
    struct Case {
        std::wstring name;
        bool warned;
    };
    const Case cases[] = {
        {L"../out.pxl", true}, {L"a/b.pxl", true},  {L"x\".pxl", true},
        {L"t.pxl", true},      {L"t.v2.pxl", true},  // "t" is taken by another file
        {L"f.pxl", true},                            // "f" is a folder node
    };
    for (const Case& c : cases) {
        dialogs.names = {c.name};
        // Cleared in each round, so that a warning from the previous name cannot satisfy the check
        // for this one.
        dialogs.warnings.clear();
        EXPECT_EQ(ops.createScreen("pxl", "0.0"), nullptr) << kiv::toString(c.name);
        EXPECT_EQ(!dialogs.warnings.empty(), c.warned) << kiv::toString(c.name);
    }
    EXPECT_FALSE(fs::exists(dir.file("out.pxl")));
    EXPECT_FALSE(fs::exists(screensFolder() + "/t.v2.pxl"));
    // Still only f and t: a refused name leaves no node behind, and the count of saves below stays
    // at zero.
    EXPECT_EQ(screens().count(), 2u);
    dialogs.names = {L".."};
    EXPECT_EQ(ops.createFolder("0.0"), nullptr);
    dialogs.names = {L"f"};
    EXPECT_EQ(ops.createFolder("0.0"), nullptr);
    EXPECT_EQ(saves, 0);
}

TEST_F(TreeOperationsTest, ACancelledNameOrAMissingTemplateMakesNothing) {
    // No name is scripted, which stands for a cancelled dialog.
    EXPECT_EQ(ops.createScreen("pxl", "0.0"), nullptr);
    EXPECT_EQ(ops.createFolder("0.0"), nullptr);
    // With the name given but the template not there, the screen file must not be created either.
    ops.setScreenTemplate(wide(dir.file("none.tmpl")));
    dialogs.names = {L"n.pxl"};
    EXPECT_EQ(ops.createScreen("pxl", "0.0"), nullptr);
    EXPECT_FALSE(fs::exists(screensFolder() + "/n.pxl"));
    EXPECT_EQ(ops.createScreen("pxl", "9.9"), nullptr);
    EXPECT_EQ(saves, 0);
}

TEST_F(TreeOperationsTest, ANewFolderIsMadeOnDiskAndInTheTree) {
    dialogs.names = {L"新文件夹"};
    Record* node = ops.createFolder("0.0");
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(fs::is_directory(screensFolder() + "/新文件夹"));
    EXPECT_EQ(url(*node), L"文件/画面/新文件夹");
    EXPECT_EQ(screens().at(0).keyword(), "f");
    // The new folder goes behind the folder f but ahead of the screen t, so t is no longer at
    // 0.0.1 after this.
    EXPECT_EQ(screens().at(1).keyword(), "新文件夹");
}

TEST_F(TreeOperationsTest, DeletingAScreenAsksAndAnswersOtherThanYesKeepIt) {
    for (ScriptedDialogs::Answer answer : {ScriptedDialogs::No, ScriptedDialogs::Closed}) {
        // Only No is queued. In the round for Closed the script has no answer left, and that must
        // not count as consent.
        if (answer == ScriptedDialogs::No) dialogs.answers = {answer};
        EXPECT_FALSE(ops.deleteNode("0.0.1"));
        EXPECT_TRUE(fs::exists(screensFolder() + "/t.pxl"));
    }
    dialogs.answers = {ScriptedDialogs::Yes};
    EXPECT_TRUE(ops.deleteNode("0.0.1"));
    EXPECT_FALSE(fs::exists(screensFolder() + "/t.pxl"));
    EXPECT_EQ(screens().count(), 1u);
    // One save for three calls: the two that were turned down did not reach it.
    EXPECT_EQ(saves, 1);
}

TEST_F(TreeOperationsTest, AnEditorThatStaysOpenKeepsItsScreen) {
    const std::wstring path = wide(screensFolder() + "/t.pxl");
    editors.open = {path};
    // This editor will not close, which stops both deleting and removing.
    editors.refusing = {path};
    EXPECT_FALSE(ops.deleteNode("0.0.1"));
    EXPECT_FALSE(ops.removeNode("0.0.1"));
    // The editor is tried before the user is asked, so no question appears for a screen that
    // cannot go anyway.
    EXPECT_TRUE(dialogs.asked.empty());
    editors.refusing.clear();
    // Succeeds with no answer scripted: unlike deleting, removing from the tree needs no Yes.
    EXPECT_TRUE(ops.removeNode("0.0.1"));
    EXPECT_TRUE(fs::exists(screensFolder() + "/t.pxl"));  // removing keeps the file
    // Holds the path once, from the call that succeeded; the two refused attempts closed nothing.
    EXPECT_EQ(editors.closed, std::vector<std::wstring>{path});
}

TEST_F(TreeOperationsTest, DeletingAFolderNeverFollowsALinkAndKeepsHiddenEntries) {
    const std::string outside = dir.file("outside");
    fs::create_directories(outside);
    writeText(outside + "/keep.pxl", "k{}\n");
    // A link inside f to a folder beyond the project. Deleting f has to remove the link itself and
    // leave keep.pxl behind it alone.
    fs::create_directory_symlink(outside, screensFolder() + "/f/link");
    editors.open = {wide(screensFolder() + "/f/s.pxl")};
    dialogs.answers = {ScriptedDialogs::Yes};
    EXPECT_TRUE(ops.deleteNode("0.0.0"));
    EXPECT_FALSE(fs::exists(screensFolder() + "/f"));
    EXPECT_TRUE(fs::exists(outside + "/keep.pxl"));
    // The open screen s lies inside f, so deleting the folder closes its editor as well.
    EXPECT_EQ(editors.closed.size(), 1u);

    fs::create_directories(screensFolder() + "/h");
    writeText(screensFolder() + "/h/.hidden", "x");
    writeText(screensFolder() + "/h/a.pxl", "a{}\n");
    kiv::pxl::writeFolderNode(screens().push("h"), L"文件/画面/h");
    dialogs.answers = {ScriptedDialogs::Yes};
    // With f gone, t is 0.0.0 and h, pushed last, is 0.0.1. The hidden file keeps the folder on
    // disk, so the call reports failure and the node stays, leaving two nodes.
    EXPECT_FALSE(ops.deleteNode("0.0.1"));
    EXPECT_TRUE(fs::exists(screensFolder() + "/h/.hidden"));
    EXPECT_EQ(screens().count(), 2u);
}

TEST_F(TreeOperationsTest, ANodeWhoseUrlLeavesTheProjectIsNotTouched) {
    const std::string outside = dir.file("outside");
    fs::create_directories(outside);
    writeText(outside + "/x.pxl", "x{}\n");
    // The first way out: every part of the url lies below the project by its text, and only
    // resolving the link shows that it leaves. The node y takes the second way, with ".." parts
    // that lead to the same existing file.
    fs::create_directory_symlink(outside, screensFolder() + "/out");
    kiv::pxl::writeScreenNode(screens().push("x"), L"文件/画面/out/x.pxl");
    kiv::pxl::writeScreenNode(screens().push("y"), L"文件/../../outside/x.pxl");
    // Both questions would be answered Yes, so a refusal cannot come from the user. After f and t,
    // the nodes x and y are 0.0.2 and 0.0.3.
    dialogs.answers = {ScriptedDialogs::Yes, ScriptedDialogs::Yes};
    EXPECT_FALSE(ops.deleteNode("0.0.2"));
    EXPECT_FALSE(ops.deleteNode("0.0.3"));
    EXPECT_TRUE(fs::exists(outside + "/x.pxl"));
    Record& outNode = screens().push("o");
    kiv::pxl::writeFolderNode(outNode, L"文件/画面/out");
    dialogs.names = {L"n.pxl"};
    // Creating keeps to the same rule as deleting: a folder node that leads outside takes no new
    // screen.
    EXPECT_EQ(ops.createScreen("pxl", outNode.indexPath()), nullptr);
    EXPECT_FALSE(fs::exists(outside + "/n.pxl"));
}

TEST_F(TreeOperationsTest, ImportingFilesAsksBeforeOverwritingAndStopsAtACopyFailure) {
    const std::string source = dir.file("src");
    fs::create_directories(source);
    writeText(source + "/t.pxl", "new{}\n");
    writeText(source + "/u.pxl", "u{}\n");
    // Three cases in one import: t.pxl exists and is asked about, u.pxl is new, and the last is
    // the project's own t.pxl, which is its own target and raises no question. Hence a single
    // question below.
    dialogs.files = {wide(source + "/t.pxl"), wide(source + "/u.pxl"),
                     wide(screensFolder() + "/t.pxl")};
    dialogs.answers = {ScriptedDialogs::No};
    // Declining to overwrite one file is not a failure; the import goes on to the next one.
    EXPECT_TRUE(ops.importScreenFiles("0.0"));
    EXPECT_EQ(readText(screensFolder() + "/t.pxl"), "t{}\n");  // refused, then itself: kept
    EXPECT_EQ(readText(screensFolder() + "/u.pxl"), "u{}\n");
    EXPECT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(url(screens().at("u")), L"文件/画面/u.pxl");
    // One save for the whole import, not one for each file.
    EXPECT_EQ(saves, 1);

    dialogs.files = {wide(source + "/t.pxl")};
    dialogs.answers = {ScriptedDialogs::Yes};
    EXPECT_TRUE(ops.importScreenFiles("0.0"));
    EXPECT_EQ(readText(screensFolder() + "/t.pxl"), "new{}\n");

    dialogs.files = {wide(source + "/missing.pxl")};
    // A source that cannot be copied ends the import with a warning and without a save, so the
    // count stays at the two from before.
    EXPECT_FALSE(ops.importScreenFiles("0.0"));
    ASSERT_EQ(dialogs.warnings.size(), 1u);
    EXPECT_EQ(dialogs.warnings[0], L"错误:" + wide(source) + L"/missing.pxl文件复制失败！");
    EXPECT_EQ(saves, 2);
    EXPECT_FALSE(ops.importScreenFiles("0.0.1"));  // a screen takes no import
}

TEST_F(TreeOperationsTest, ImportingAFolderTakesScreensAndSubfoldersButNoLinksOrHiddenOnes) {
    const std::string source = dir.file("导入");
    fs::create_directories(source + "/sub/.hid");
    writeText(source + "/a.pxl", "a{}\n");
    writeText(source + "/B.PXL", "b{}\n");
    writeText(source + "/.h.pxl", "h{}\n");
    writeText(source + "/sub/c.pxl", "c{}\n");
    const std::string outside = dir.file("outside");
    fs::create_directories(outside);
    writeText(outside + "/o.pxl", "o{}\n");
    fs::create_symlink(outside + "/o.pxl", source + "/o.pxl");
    fs::create_directory_symlink(outside, source + "/linked");
    dialogs.folder = wide(source);
    EXPECT_TRUE(ops.importFolder("0.0"));
    const std::string target = screensFolder() + "/导入";
    EXPECT_TRUE(fs::exists(target + "/a.pxl"));
    EXPECT_TRUE(fs::exists(target + "/sub/c.pxl"));
    // The extension is matched with its case, so B.PXL is not taken for a screen.
    EXPECT_FALSE(fs::exists(target + "/B.PXL"));
    EXPECT_FALSE(fs::exists(target + "/.h.pxl"));
    EXPECT_FALSE(fs::exists(target + "/o.pxl"));
    EXPECT_FALSE(fs::exists(target + "/linked"));
    const Record& node = screens().at("导入");
    EXPECT_EQ(url(node), L"文件/画面/导入");
    // Only sub and a are left as nodes; the tree takes the same selection as the disk.
    EXPECT_EQ(node.count(), 2u);
    EXPECT_EQ(node.const_at(0).keyword(), "sub");  // sorted: folder first
    EXPECT_EQ(url(node.const_at(0).const_at("c")), L"文件/画面/导入/sub/c.pxl");
    EXPECT_EQ(saves, 1);
}

TEST_F(TreeOperationsTest, AFolderIsNotImportedIntoItselfButItsOwnFolderRegistersInPlace) {
    // This folder contains the import target 文件/画面, so copying it there would put it inside
    // itself.
    dialogs.folder = wide(project + "/文件");
    EXPECT_FALSE(ops.importFolder("0.0"));
    ASSERT_EQ(dialogs.warnings.size(), 1u);
    EXPECT_NE(dialogs.warnings[0].find(L"导入文件夹失败："), std::wstring::npos);
    // Longer than the fixed text, which means a reason follows; its wording is not pinned down.
    EXPECT_GT(dialogs.warnings[0].size(), std::wstring(L"错误:导入文件夹失败：").size());
    EXPECT_FALSE(fs::exists(screensFolder() + "/文件"));
    EXPECT_EQ(saves, 0);

    // On disk but without a node so far. Importing f from its own place asks and overwrites
    // nothing, yet gives this screen its node.
    writeText(screensFolder() + "/f/s2.pxl", "s2{}\n");
    dialogs.folder = wide(screensFolder() + "/f");
    EXPECT_TRUE(ops.importFolder("0.0"));
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(url(screens().at("f").at("s2")), L"文件/画面/f/s2.pxl");
    EXPECT_EQ(readText(screensFolder() + "/f/s.pxl"), "s{}\n");
}

TEST_F(TreeOperationsTest, CancelledChoicesChangeNothingAndReportSuccess) {
    // A cancelled folder choice returns before the save, so the one save counted below is that of
    // the file import.
    EXPECT_TRUE(ops.importFolder("0.0"));
    EXPECT_TRUE(ops.importScreenFiles("0.0"));
    EXPECT_EQ(screens().count(), 2u);
    EXPECT_EQ(saves, 1);  // the file import saves even with nothing chosen
}

}  // namespace
