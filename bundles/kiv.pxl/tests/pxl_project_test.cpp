// The project component through the runtime: its properties and slots, opening and closing
// with the change signal, the relay of deployment reports, and the actions by name.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "file_testsupport.h"
#include "kiv.pxl/iproject.h"
#include "kiv.pxl/procedurecall.h"
#include "kiv.pxl/project/projectcreation.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/data/recordref.h"
#include "kiv/data/variant.h"
#include "kivtest/dialoganswer.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"
#include "pxltesting.h"

namespace {

using pxltest::writeText;

using kiv::IComponent;
using kiv::data::Record;
using Journal = std::vector<std::string>;
using kiv::pxl::callProcedure;

// The test components note what is done to them as lines of text. Comparing the whole list checks
// the calls, their arguments and their order at once.
Journal journalOf(IComponent* component) {
    Journal out;
    callProcedure(component, "journal", out);
    return out;
}

// Holds a project component with a tree view, a label and a listener made for testing. The
// listener is connected to the project's three signals, so its journal shows what the project
// reports; the view and the label are plugged in only by the tests that need them.
class ProjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        pxltest::qtApplication();
        pxltest::useBundles();
        project = make("kiv.pxl.Project");
        ASSERT_NE(project, nullptr);
        view = make("kiv.pxltest.RecordView");
        label = make("kiv.pxltest.Label");
        listener = make("kiv.pxltest.Listener");
        ASSERT_NE(listener, nullptr);
        // Connected before a project is opened, so the journal also holds the very first change.
        kiv::connectSignal(
            project,
            kiv::EventId("kiv.pxl.signal.project.changed", "!ZAkiv.pxl.ProjectEventType *C"),
            listener, "onProjectChanged", false);
        kiv::connectSignal(project, kiv::EventId("kiv.pxldeploy.signal.deploy.processLog", "#C"),
                           listener, "onProcessLog", false);
        kiv::connectSignal(project,
                           kiv::EventId("kiv.pxldeploy.signal.deploy.processChanged", "!l"),
                           listener, "onProcessChanged", false);
    }
    // Releases from the back, where make() leaves the oldest component: the project of SetUp goes
    // first, then the view, the label and the listener it may still refer to.
    void TearDown() override {
        while (!made.empty()) {
            made.back()->release();
            made.pop_back();
        }
    }

    IComponent* make(const char* id) {
        IComponent* component = kiv::createComponent(std::string(id), nullptr);
        // Each component made is noted for one release in TearDown. Newer ones go to the front,
        // which keeps the oldest at the back.
        if (component != nullptr) made.insert(made.begin(), component);
        return component;
    }
    // Direct access to the interface, for calls that should not go through a procedure name.
    kiv::pxl::IProject* api() { return kiv::pxl::IProject::cast(project); }

    // A project folder with a tree of one top node; width and height when given.
    std::string makeProject(const std::string& name, const std::string& size) {
        const std::string folder = dir.file(name);
        std::filesystem::create_directories(folder);
        writeText(folder + "/project.pxlprj",
                  "project{ " + size + " 文件{ nodetype=100 resourceurl=\"文件\" } }\n");
        return folder;
    }
    // The folder travels as the record's own keyword and the display name as its value "name", so
    // the two are independent: the name stays "演示" whichever folder is opened.
    kiv::RESULT open(const std::string& folder) {
        Record record(folder);
        record.setValueByName("name", std::wstring(L"演示"));
        return callProcedure(project, "openProject", record);
    }

    kivtest::TempDir dir;
    // Owns one reference to each component; a test that releases one itself has to take it out
    // first.
    std::vector<IComponent*> made;
    IComponent* project = nullptr;
    IComponent* view = nullptr;
    IComponent* label = nullptr;
    IComponent* listener = nullptr;
};

// The property name is matched without regard to case, as "isopen" shows, while the value is
// looked up under a key of its own such as "_isOpen".
TEST_F(ProjectTest, PropertiesAreSetAndReadByNameWithTheirRecordKeys) {
    Record values;
    values.setValueByName("_isOpen", true);
    EXPECT_EQ(project->setProperty("isopen", values, kiv::Order()), kiv::RESULT_OK);
    bool open = false;
    callProcedure(project, "getIsOpen", open);
    EXPECT_TRUE(open);
    Record location;
    // Given with backslashes and read back with slashes, so later path comparisons see one form.
    location.setValueByName("_workLocation", std::wstring(L"C:\\prj\\演示"));
    EXPECT_EQ(project->setProperty("WorkingLocation", location, kiv::Order()), kiv::RESULT_OK);
    std::wstring slashed;
    callProcedure(project, "getWorkingLocation", slashed);
    EXPECT_EQ(slashed, L"C:/prj/演示");

    // A known property whose key is absent from the record answers RESULT_NONE, unlike the unknown
    // "Colour" below, which answers RESULT_NO_PROPERTY.
    EXPECT_EQ(project->setProperty("Name", Record(), kiv::Order()), kiv::RESULT_NONE);
    std::wstring name = L"n";
    // callProcedure is given a named variable here, and the value set this way is then read
    // through the property, which shows that both use the same field.
    callProcedure(project, "setName", name);
    Record out;
    kiv::Order order;
    EXPECT_EQ(project->getProperty("Name", out, order), kiv::RESULT_OK);
    std::wstring read;
    EXPECT_TRUE(out.getValueByName("_name", read));
    EXPECT_EQ(read, L"n");
    EXPECT_EQ(project->setProperty("Colour", values, kiv::Order()), kiv::RESULT_NO_PROPERTY);
}

// Covers what a slot accepts, how it is looked up and how it is emptied.
TEST_F(ProjectTest, SlotsTakeOnlyTheirInterfacesAndAreNamedExactly) {
    ASSERT_NE(view, nullptr);
    ASSERT_NE(label, nullptr);
    // The view is refused because it does not offer what the label slot asks for; the label in the
    // next line is accepted.
    EXPECT_FALSE(project->installPlugToSlot("ProjectLabel", view));
    EXPECT_TRUE(project->installPlugToSlot("ProjectLabel", label));
    EXPECT_TRUE(project->installPlugToSlot("RecordView", view));
    EXPECT_EQ(project->getPlug("ProjectLabel"), label);
    // getPlug wants the exact slot name, while getPlugs just below finds the same slot in lower
    // case. Callers cannot swap one for the other without minding the spelling.
    EXPECT_EQ(project->getPlug("projectlabel"), nullptr);
    std::vector<IComponent*> plugs;
    EXPECT_TRUE(project->getPlugs("projectlabel", plugs));
    EXPECT_EQ(plugs, std::vector<IComponent*>{label});
    EXPECT_FALSE(project->getPlugs("Other", plugs));

    // An empty slot name leaves the slot open: the given plug is taken out wherever it sits, and
    // the view in the other slot stays.
    project->uninstallPlugFromSlot("", label);
    EXPECT_EQ(project->getPlug("ProjectLabel"), nullptr);
    EXPECT_EQ(project->getPlug("RecordView"), view);
    // With no plug named either, the view still installed is taken out as well.
    project->uninstallPlugFromSlot("", nullptr);
    EXPECT_EQ(project->getPlug("RecordView"), nullptr);
}

// The project must not keep a pointer to a plug that has been released by its owner.
TEST_F(ProjectTest, AReleasedPlugLeavesItsSlot) {
    ASSERT_TRUE(project->installPlugToSlot("RecordView", view));
    // Taken off the list first, since TearDown would otherwise release the view a second time.
    made.erase(std::find(made.begin(), made.end(), view));
    view->release();
    EXPECT_EQ(project->getPlug("RecordView"), nullptr);
    // With the slot empty there is nothing to show, and the refresh answers RESULT_NONE instead of
    // reaching for the old view.
    EXPECT_EQ(callProcedure(project, "refreshTree"), kiv::RESULT_NONE);
}

// Opens two projects in a row without closing the first by hand and follows the signals, the view
// and the label through the switch.
TEST_F(ProjectTest, OpeningShowsTheSortedTreeAndSwitchingProjectsSendsTwoThenOne) {
    ASSERT_TRUE(project->installPlugToSlot("RecordView", view));
    ASSERT_TRUE(project->installPlugToSlot("ProjectLabel", label));
    const std::string first = makeProject("a", "width=800 height=600");
    const std::string second = makeProject("b", "");
    ASSERT_EQ(open(first), kiv::RESULT_OK);
    ASSERT_EQ(open(second), kiv::RESULT_OK);
    // Opening "a" sends 1; opening "b" first closes "a", which sends 2, and then sends 1 for
    // itself.
    EXPECT_EQ(journalOf(listener), (Journal{"changed(1,0)", "changed(2,0)", "changed(1,0)"}));
    // The empty record in the middle comes from closing "a": the view is cleared before the tree
    // of "b" is shown.
    EXPECT_EQ(journalOf(view), (Journal{"setRecord(文件;0)", "collapseToLevel(2)", "setRecord(;0)",
                                        "setRecord(文件;0)", "collapseToLevel(2)"}));
    // The label shows the folder of the open project, not its display name.
    EXPECT_EQ(journalOf(label).back(), "setLabel(" + second + ")");
    std::wstring folder;
    callProcedure(project, "projectFolder", folder);
    EXPECT_EQ(kiv::toString(folder), second);

    ASSERT_EQ(callProcedure(project, "closeProject"), kiv::RESULT_OK);
    EXPECT_EQ(journalOf(listener).back(), "changed(2,0)");
    EXPECT_EQ(journalOf(label).back(), "setLabel()");
    bool open = true;
    callProcedure(project, "getIsOpen", open);
    EXPECT_FALSE(open);
    std::wstring name;
    callProcedure(project, "getName", name);
    EXPECT_EQ(name, L"演示");  // kept by closing
}

// The id is the path of keywords from the top, such as "文件/画面". A view that cannot answer fails
// the check with the id, so a plain false is not taken for a folded node.
bool expanded(IComponent* view, std::string id) {
    bool out = false;
    EXPECT_EQ(callProcedure(view, "isExpanded", id, out), kiv::RESULT_OK) << id;
    return out;
}

// Folds one of two sibling folders and refreshes. The top node and the other folder are checked
// too, because folding everything would otherwise pass.
TEST_F(ProjectTest, ARefreshKeepsTheFoldStateOfTheTreeView) {
    ASSERT_TRUE(project->installPlugToSlot("RecordView", view));
    const std::string folder = dir.file("p");
    std::filesystem::create_directories(folder);
    writeText(folder + "/project.pxlprj",
              "project{ 文件{ nodetype=100 画面{ nodetype=101 a{ nodetype=102 } } "
              "图库{ nodetype=101 b{ nodetype=102 } } } }\n");
    ASSERT_EQ(open(folder), kiv::RESULT_OK);
    std::string folded = "文件/画面";
    ASSERT_EQ(callProcedure(view, "fold", folded), kiv::RESULT_OK);

    // The view shows a freshly built tree each time; the project puts the fold state back.
    EXPECT_EQ(api()->refreshTree(), kiv::RESULT_NONE);
    EXPECT_FALSE(expanded(view, "文件/画面"));
    EXPECT_TRUE(expanded(view, "文件"));
    EXPECT_TRUE(expanded(view, "文件/图库"));
    // A second round shows that the state put back by the first refresh is itself picked up again.
    api()->refreshTree();
    EXPECT_FALSE(expanded(view, "文件/画面"));
}

// Without an open project the call still succeeds, so the caller has to test the reference for
// being empty and cannot rely on the result code.
TEST_F(ProjectTest, TheRootNodeIsTheTreesFirstChild) {
    kiv::data::RecordRef root;
    ASSERT_EQ(callProcedure(project, "rootNode", root), kiv::RESULT_OK);
    EXPECT_TRUE(root.isEmpty());
    ASSERT_EQ(open(makeProject("p", "")), kiv::RESULT_OK);
    ASSERT_EQ(callProcedure(project, "rootNode", root), kiv::RESULT_OK);
    ASSERT_FALSE(root.isEmpty());
    EXPECT_EQ(root->keyword(), "文件");
}

// The three procedures keep the same contract: RESULT_OK with the file written, RESULT_NONE when
// it cannot be written.
TEST_F(ProjectTest, TheWriteProceduresWriteTheFileAndAFailedWriteAnswersZero) {
    Record content("content");
    content.setValueByName("name", std::wstring(L"蓝色"));
    const std::string missing = dir.file("no/such/folder");
    for (const char* procedure : {"writeRecordFile", "writeDictionary", "writeTheme"}) {
        SCOPED_TRACE(procedure);
        std::wstring target = kiv::toWString(dir.file(std::string(procedure) + ".tdic"));
        EXPECT_EQ(callProcedure(project, procedure, target, content), kiv::RESULT_OK);
        EXPECT_TRUE(std::filesystem::is_regular_file(target));
        std::wstring unwritable = kiv::toWString(missing + "/x.tdic");
        EXPECT_EQ(callProcedure(project, procedure, unwritable, content), kiv::RESULT_NONE);
    }
    // A failed write must not create the missing folders on its way.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// Two answers that are easy to confuse: a folder without a project file gives RESULT_NONE and
// sends no signal, while a real project opens successfully even though no tree view is plugged in.
TEST_F(ProjectTest, AMissingProjectFileOpensNothingWhileAnOpenedOneAnswersSuccessWithoutAView) {
    EXPECT_EQ(open(dir.file("none")), kiv::RESULT_NONE);
    EXPECT_TRUE(journalOf(listener).empty());
    EXPECT_EQ(open(makeProject("a", "")), kiv::RESULT_OK);
    bool open = false;
    callProcedure(project, "getIsOpen", open);
    EXPECT_TRUE(open);
    EXPECT_EQ(journalOf(listener), Journal{"changed(1,0)"});
}

// Reports reach the project as a list of values through onRunLater, and it passes them on as
// signals to the listener.
TEST_F(ProjectTest, DeploymentReportsAreRelayedInOrder) {
    std::list<kiv::data::Variant> items;
    Record msg("msg");
    msg.setValueByName("value", std::wstring(L"copied"));
    Record process("process");
    process.setValueByName("value", 40);
    Record notText("msg");
    // A "msg" whose value is a record and not a text; it is dropped, as is the bare text put in
    // ahead of the others.
    notText.setValueByName("value", Record());
    items.emplace_back(std::wstring(L"ignored"));
    items.emplace_back(msg);
    items.emplace_back(notText);
    items.emplace_back(process);
    // The two unusable items neither stop the ones after them nor change the answer: the log comes
    // first, then the process value 40, as in the list.
    EXPECT_EQ(project->onRunLater(items), kiv::RESULT_OK);
    EXPECT_EQ(journalOf(listener), (Journal{"log(copied)", "process(40)"}));
}

// Every name the tree's menu uses must lead to an object that offers the action interface.
TEST_F(ProjectTest, TheTreeActionsAreFoundByTheirShortNames) {
    for (const char* name :
         {"project.ui_createfolder", "project.ui_create", "project.ui_import_folder",
          "project.ui_import_file", "project.ui_run", "project.ui_openFolder", "project.ui_remove",
          "project.ui_delete", "project.ui_rename"}) {
        std::string key = name;
        IComponent* action = nullptr;
        EXPECT_EQ(callProcedure(project, "getAction", key, action), kiv::RESULT_OK) << name;
        ASSERT_NE(action, nullptr) << name;
        EXPECT_NE(action->as("kiv.common.IAction"), nullptr);
    }
    std::string unknown = "project.ui_other";
    // Starts out as a valid pointer so the test can see that a failed lookup leaves the caller's
    // variable alone.
    IComponent* untouched = project;
    EXPECT_EQ(callProcedure(project, "getAction", unknown, untouched), kiv::RESULT_NONE);
    EXPECT_EQ(untouched, project);
}

// An action run with a node's index path in its record reaches the project: removing a screen
// takes it out of the saved tree and the screen list, its file stays.
TEST_F(ProjectTest, TheRemoveActionTakesTheNodeOutOfTheSavedProject) {
    ASSERT_TRUE(project->installPlugToSlot("RecordView", view));
    const std::string folder = dir.file("p");
    std::filesystem::create_directories(folder + "/文件/画面");
    writeText(folder + "/文件/画面/a.pxl", "a{}\n");
    writeText(folder + "/project.pxlprj",
              "project{ 文件{ nodetype=100 resourceurl=\"文件\" 画面{ nodetype=101 "
              "resourceurl=\"文件/画面\" a{ nodetype=102 resourcetype=\"pxl\" "
              "resourceurl=\"文件/画面/a.pxl\" } } } }\n");
    ASSERT_EQ(open(folder), kiv::RESULT_OK);
    std::string name = "project.ui_remove";
    IComponent* action = nullptr;
    ASSERT_EQ(callProcedure(project, "getAction", name, action), kiv::RESULT_OK);
    ASSERT_NE(action, nullptr);
    Record record;
    // The path counts children from the top: 0 is "文件", then 0 is "画面", then 0 is the screen "a".
    record.setValueByName("oid", std::string("0.0.0"));
    // The action takes its node from this record, so it has to be set before the action runs.
    ASSERT_EQ(callProcedure(action, "setRecord", record), kiv::RESULT_OK);
    ASSERT_EQ(callProcedure(action, "runAction"), kiv::RESULT_OK);
    Record saved;
    // Read again from disk, because the tree in memory would not show whether the removal was
    // saved.
    ASSERT_TRUE(saved.loadFromRecordFile(kiv::toWString(folder + "/project.pxlprj")));
    EXPECT_EQ(saved.at("文件").at("画面").count(), 0u);
    EXPECT_TRUE(std::filesystem::exists(folder + "/文件/画面/a.pxl"));
    std::ifstream data(folder + "/project.data");
    std::string text((std::istreambuf_iterator<char>(data)), std::istreambuf_iterator<char>());
    // The word "files" shows that the list was written at all; without it, the absence of "a.pxl"
    // would prove nothing.
    EXPECT_NE(text.find("files"), std::string::npos);
    EXPECT_EQ(text.find("a.pxl"), std::string::npos);
}

// A new project opens in the component with "画面" as its first node; the tree's menu reaches its
// first screen as "0.0", and the saved tree keeps its layout.
TEST_F(ProjectTest, ANewProjectOpensAndItsTreeActionsReachItsScreens) {
    ASSERT_TRUE(project->installPlugToSlot("RecordView", view));
    writeText(dir.file("pxl.tmpl"), "drawing{ layer{} }\n");
    std::wstring error;
    const std::wstring folder = kiv::pxl::createProjectFolder(
        kiv::toWString(dir.file("root")), L"新工程", kiv::toWString(dir.file("pxl.tmpl")), error);
    // An empty folder name is how the creation reports failure; the reason is then in error.
    ASSERT_FALSE(folder.empty()) << kiv::toString(error);
    ASSERT_EQ(open(kiv::toString(folder)), kiv::RESULT_OK);
    kiv::data::RecordRef top;
    ASSERT_EQ(callProcedure(project, "rootNode", top), kiv::RESULT_OK);
    EXPECT_EQ(top->keyword(), "画面");

    std::string name = "project.ui_remove";
    IComponent* action = nullptr;
    ASSERT_EQ(callProcedure(project, "getAction", name, action), kiv::RESULT_OK);
    Record record;
    // One step shorter than in the test before: "画面" is itself a top node here, so its first
    // screen is "0.0".
    record.setValueByName("oid", std::string("0.0"));
    ASSERT_EQ(callProcedure(action, "setRecord", record), kiv::RESULT_OK);
    ASSERT_EQ(callProcedure(action, "runAction"), kiv::RESULT_OK);
    Record saved;
    ASSERT_TRUE(saved.loadFromRecordFile(folder + L"/project.pxlprj"));
    // Only the screen's node may go; the four top nodes must survive the save.
    EXPECT_EQ(saved.count(), 4u) << "画面, 数据词典, 历史存储 and 设备配置";
    // The new project starts with a single screen, so the folder is empty after the removal.
    EXPECT_EQ(saved.at("画面").count(), 0u);
    EXPECT_TRUE(std::filesystem::exists(kiv::toString(folder) + "/画面/画面1.pxl"));
}

// The tree's menu actions with the designer's own name dialog answered: a screen is made in a new
// project and renamed, its file and node following.
TEST_F(ProjectTest, TheMenuActionsMakeAndRenameAScreenOfANewProject) {
    // The project takes the run tree's screen template when it is made.
    pxltest::useRunTreeLibrary();
    // The project made in SetUp came before the library was set, so a second one is made here and
    // takes its place in the member; both are released in TearDown. This one has no listener
    // connected.
    project = make("kiv.pxl.Project");
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(project->installPlugToSlot("RecordView", view));
    writeText(dir.file("pxl.tmpl"), "drawing{ layer{} }\n");
    std::wstring error;
    const std::wstring made = kiv::pxl::createProjectFolder(
        kiv::toWString(dir.file("root")), L"p", kiv::toWString(dir.file("pxl.tmpl")), error);
    ASSERT_FALSE(made.empty()) << kiv::toString(error);
    const std::string folder = kiv::toString(made);
    ASSERT_EQ(open(folder), kiv::RESULT_OK);
    // Runs one menu action on the node at the given path and answers its name dialog. The ASSERT
    // macros leave only this lambda, not the test, and need it to return nothing.
    const auto run = [this](const char* name, const std::string& path, const char* answer) {
        std::string key = name;
        IComponent* action = nullptr;
        ASSERT_EQ(callProcedure(project, "getAction", key, action), kiv::RESULT_OK);
        Record record;
        record.setValueByName("oid", path);
        ASSERT_EQ(callProcedure(action, "setRecord", record), kiv::RESULT_OK);
        // Set up before runAction, since the dialog has to be answered while the action is still
        // running.
        kivtest::DialogAnswer dialog({QString::fromUtf8(answer)}, QString::fromUtf8("确定"));
        callProcedure(action, "runAction");
        // Exactly one dialog: none would mean the action stopped early, a second one an unexpected
        // question.
        EXPECT_EQ(dialog.answered(), 1) << name;
    };
    // Loads the project file afresh into a cleared record, so nodes of the earlier state cannot
    // linger in the comparison.
    const auto saved = [&folder](Record& out) {
        out.clear();
        ASSERT_TRUE(out.loadFromRecordFile(kiv::toWString(folder + "/project.pxlprj")));
    };
    run("project.ui_create", "0", "泵房");
    EXPECT_TRUE(std::filesystem::exists(folder + "/画面/泵房.pxl"));
    Record tree;
    saved(tree);
    // The new screen's place among its siblings depends on the sort order, so its index is looked
    // up and not assumed.
    const int at = tree.at("画面").indexOf("泵房");
    ASSERT_GE(at, 0);

    // With the screen at index 1, for example, the path is "0.1".
    run("project.ui_rename", "0." + std::to_string(at), "总览");
    EXPECT_FALSE(std::filesystem::exists(folder + "/画面/泵房.pxl"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/画面/总览.pxl"));
    saved(tree);
    // The old name must be gone from the tree; renaming replaces the node and does not add a
    // second one.
    EXPECT_FALSE(tree.at("画面").const_at("泵房").isValid());
    // The node's url follows the new file name and stays relative to the project folder, so the
    // project can be moved.
    EXPECT_EQ(tree.at("画面").const_at("总览").getValueByName("resourceurl").toWString(),
              L"画面/总览.pxl");
}

// The offscreen platform opens no folder on the desktop: the open-folder action says so in a box
// of the dialog utility, and a node of another kind asks nothing.
TEST_F(ProjectTest, AFolderTheDesktopDoesNotOpenIsSaid) {
    ASSERT_TRUE(project->installPlugToSlot("RecordView", view));
    const std::string folder = makeProject("p", "");
    // makeProject writes only the project file, so the folder named by the node is created here;
    // the failure then comes from the desktop and not from a missing folder.
    std::filesystem::create_directories(folder + "/文件");
    ASSERT_EQ(open(folder), kiv::RESULT_OK);
    // Returns the dialog helper so the caller can look at it after the action. EXPECT is used
    // throughout because ASSERT cannot be used in a lambda that returns a value.
    const auto run = [this](const std::string& path) {
        std::string key = "project.ui_openFolder";
        IComponent* action = nullptr;
        EXPECT_EQ(callProcedure(project, "getAction", key, action), kiv::RESULT_OK);
        Record record;
        record.setValueByName("oid", path);
        EXPECT_EQ(callProcedure(action, "setRecord", record), kiv::RESULT_OK);
        auto dialog = std::make_unique<kivtest::DialogAnswer>(QStringList(), QString());
        callProcedure(action, "runAction");
        return dialog;
    };
    const auto said = run("0");
    EXPECT_EQ(said->answered(), 1);
    EXPECT_EQ(said->title(), QString::fromUtf8("错误"));
    // The top node has no child at index 5, so the action has nothing to open and must not show
    // the box.
    EXPECT_EQ(run("0.5")->answered(), 0) << "no node there";
}

TEST_F(ProjectTest, OnlyScreensOfTheOpenProjectAreRun) {
    ASSERT_TRUE(project->installPlugToSlot("RecordView", view));
    const std::string folder = makeProject("a", "");
    ASSERT_EQ(open(folder), kiv::RESULT_OK);
    // The three refused paths are the project folder itself, a screen elsewhere, and
    // ".../ax/y.pxl", which begins with the same characters as ".../a" but lies outside it.
    // Comparing the bare start of the text would let the last one through.
    for (const std::string& path : {folder, dir.file("other/x.pxl"), folder + "x/y.pxl"}) {
        std::wstring wide = kiv::toWString(path);
        bool antialias = true;
        EXPECT_EQ(callProcedure(project, "runScreen", wide, antialias), kiv::RESULT_NONE);
    }
    // The runner is not in the test's program folder: nothing starts, and that is no success.
    std::wstring screen = kiv::toWString(folder + "/文件/a.pxl");
    // This path lies inside the project and gets past the folder check, yet the answer is the
    // same, so the result code alone does not tell a refused screen from a runner that did not
    // start.
    bool antialias = false;
    EXPECT_EQ(callProcedure(project, "runScreen", screen, antialias), kiv::RESULT_NONE);
}

// Follows a deployment from the refusal without a project to the copied files. It runs on after
// the call returns, so the test waits for its report in the listener's journal.
TEST_F(ProjectTest, TheSystemDeployReadsTheProjectsOwnConfigurationAndCopiesTheProject) {
    // Serves the calls put off for later, which is how the deployment's reports get to the
    // project; it must be there before the deployment starts.
    kivtest::RunLaterHost host;
    EXPECT_EQ(callProcedure(project, "deploySystem"), kiv::RESULT_NONE) << "no open project";
    const std::string folder = makeProject("a", "");
    writeText(folder + "/screen.pxl", "x");
    std::filesystem::create_directories(folder + "/系统发布");
    Record config("SystemDeployConfig");
    // The target comes from the configuration inside the project folder, so it is written there
    // before the project is opened.
    config.setValueByName("deployPath", std::filesystem::path(dir.file("out")).wstring());
    std::string text;
    ASSERT_TRUE(config.writeToString(text));
    writeText(folder + "/系统发布/SystemDeployConfig.rec", text);
    ASSERT_EQ(open(folder), kiv::RESULT_OK);

    // RESULT_OK only says that the deployment has started; its outcome is known once the report
    // arrives.
    ASSERT_EQ(callProcedure(project, "deploySystem"), kiv::RESULT_OK);
    // Looks for the closing report by its first words, whatever verdict follows them; an empty
    // string means that it has not come yet. Searching with rfind from position 0 matches only at
    // the start of the line.
    const auto verdict = [&] {
        for (const std::string& line : journalOf(listener)) {
            if (line.rfind("log(系统发布", 0) == 0) return line;
        }
        return std::string();
    };
    // Looking at the files earlier could find the copy half done.
    ASSERT_TRUE(host.serveUntil([&] { return !verdict().empty(); }));
    // The run tree's utility bundle makes the folders and copies the project's files (whether
    // the system folder ":sys" is set depends on the tests before this one).
    const std::filesystem::path copy = std::filesystem::path(dir.file("out")) / "pxl/prj/演示";
    // The copy goes to "pxl/prj/演示" below the target: the folder is named after the project's
    // display name given in open(), not after its source folder "a".
    EXPECT_TRUE(std::filesystem::exists(copy / "screen.pxl"));
    EXPECT_TRUE(std::filesystem::exists(copy / "系统发布/SystemDeployConfig.rec"));
}

}  // namespace
