// The solution manager made by id: its shell (plugs, slots, the working location by name), its
// projects, the fold state across added and removed projects, the node commands by index path
// and the debug state with its actions.

#include "designermanagertesting.h"
#include "kiv/component/feature.h"
#include "kiv/component/order.h"

namespace {

using designertest::Journal;
using designertest::ManagerTest;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;

// --- Shell ------------------------------------------------------------------------------------

TEST_F(ManagerTest, TheWorkingLocationIsSetAndReadByNameWithoutRegardToCase) {
    // The record carries the location under "_workLocation". With an empty Order the value is
    // looked up by that very name, so this first call stores /w/甲.
    kiv::data::Record values;
    values.setValueByName("_workLocation", std::wstring(L"/w/甲"));
    kiv::Order none;
    EXPECT_EQ(manager->setProperty("workinglocation", values, none), RESULT_OK);
    kiv::data::Record remapped;
    remapped.setValueByName("other", std::wstring(L"/w/乙"));
    // An Order item renames the field for the lookup: the location is now taken from "other".
    // Reading /w/乙 back below proves that the remapped value replaced /w/甲.
    kiv::Order order;
    order.addItem("other");
    EXPECT_EQ(manager->setProperty("WorkingLocation", remapped, order), RESULT_OK);
    kiv::data::Record out;
    kiv::Order written;
    ASSERT_EQ(manager->getProperty("WORKINGLOCATION", out, written), RESULT_OK);
    std::wstring location;
    EXPECT_TRUE(out.getValueByName("_workLocation", location));
    EXPECT_EQ(location, L"/w/乙");
    // Two failures to keep apart: a known property whose value is absent from the record gives
    // RESULT_NONE, while a name the manager does not have gives RESULT_NO_PROPERTY, for reading as
    // for writing.
    EXPECT_EQ(manager->setProperty("WorkingLocation", kiv::data::Record(), none), RESULT_NONE);
    EXPECT_EQ(manager->setProperty("Title", values, none), kiv::RESULT_NO_PROPERTY);
    EXPECT_EQ(manager->getProperty("Title", out, written), kiv::RESULT_NO_PROPERTY);
}

TEST_F(ManagerTest, PlugsAndSlotsAnswerByTheirNames) {
    // The two lookups follow different rules. getPlug compares the slot name exactly, so
    // "recordView" finds nothing, while getPlugs disregards case and finds the same view under
    // "recordview".
    EXPECT_EQ(manager->getPlug("RecordView"), view);
    EXPECT_EQ(manager->getPlug("recordView"), nullptr);
    EXPECT_NE(manager->getPlug("DebugProject"), nullptr);
    std::vector<kiv::IComponent*> plugs;
    EXPECT_TRUE(manager->getPlugs("recordview", plugs));
    EXPECT_EQ(plugs, (std::vector<kiv::IComponent*>{view}));
    plugs.clear();
    // A slot that exists but is empty still counts as found: getPlugs returns true and adds one
    // null entry, so a caller has to check the pointers and not just the result.
    EXPECT_TRUE(manager->getPlugs("APPLICATION", plugs));
    EXPECT_EQ(plugs, (std::vector<kiv::IComponent*>{nullptr}));
    // DebugProject is reachable through getPlug alone; getPlugs knows no slot of that name and
    // returns false.
    EXPECT_FALSE(manager->getPlugs("DebugProject", plugs));
    // A plug of the wrong kind or an unknown slot changes nothing.
    kiv::IComponent* other = make("kiv.designertest.Workbench");
    // Three refusals: a workbench where a record view belongs, a slot name in the wrong case, and
    // a record view offered to the Application slot. The view installed before must survive them
    // all.
    EXPECT_FALSE(manager->installPlugToSlot("RecordView", other));
    EXPECT_FALSE(manager->installPlugToSlot("recordView", view));
    EXPECT_FALSE(manager->installPlugToSlot("Application", view));
    EXPECT_EQ(manager->getPlug("RecordView"), view);
}

TEST_F(ManagerTest, AStaleUninstallKeepsTheCurrentPlug) {
    kiv::IComponent* second = make("kiv.designertest.RecordView");
    ASSERT_TRUE(manager->installPlugToSlot("RecordView", second));
    // The slot now holds second, so an uninstall that names the former plug must not empty it.
    // Otherwise a late uninstall of a replaced view would disconnect its successor.
    manager->uninstallPlugFromSlot("RecordView", view);
    manager->uninstallPlugFromSlot("", view);
    EXPECT_EQ(manager->getPlug("RecordView"), second);
    manager->uninstallPlugFromSlot("", second);
    EXPECT_EQ(manager->getPlug("RecordView"), nullptr);
    ASSERT_TRUE(manager->installPlugToSlot("RecordView", view));
    // With a null plug the slot is emptied whatever it holds; here that is the view installed one
    // line earlier.
    manager->uninstallPlugFromSlot("RecordView", nullptr);
    EXPECT_EQ(manager->getPlug("RecordView"), nullptr);
    // A released plug leaves its slot.
    ASSERT_TRUE(manager->installPlugToSlot("RecordView", second));
    // The slot must be cleared by the release itself, with no uninstall call, or getPlug would go
    // on handing out a pointer to a released component.
    release(second);
    EXPECT_EQ(manager->getPlug("RecordView"), nullptr);
}

TEST_F(ManagerTest, ActionsAreFoundByTheirExactIds) {
    EXPECT_NE(action("atelix.project.remove"), nullptr);
    EXPECT_NE(action("atelix.debug.debugf5"), action("atelix.debug.debugf11"));
    // The out parameter starts as a valid pointer, so the test can tell an untouched argument from
    // one that was overwritten with null when the id is not found.
    kiv::IComponent* kept = view;
    for (const char* id : {"atelix.project.Remove", "atelix.project", ""}) {
        std::string name = id;
        EXPECT_EQ(kiv::callProcedure(manager, "getAction", name, kept), RESULT_NONE) << id;
        EXPECT_EQ(kept, view) << id;
    }
}

// --- Projects ---------------------------------------------------------------------------------

TEST_F(ManagerTest, AProjectOpenedTwiceIsRefusedAndListedOnce) {
    ASSERT_EQ(newSolution(dir.file("work"), L"s"), RESULT_OK);
    ASSERT_EQ(projectCall("openProject", L":lib/p/p.kprj"), RESULT_OK);
    std::wstring message;
    EXPECT_EQ(projectCall("openProject", L":lib/p/p.kprj", &message), RESULT_NONE);
    EXPECT_EQ(message, L"工程p已被打开。");
    const std::string file = designertest::readFile(dir.file("work/s.ksln"));
    // Equal first and last positions mean that the refused second opening did not write the
    // project's url into the solution file again.
    EXPECT_EQ(file.find(":lib/p/p.kprj"), file.rfind(":lib/p/p.kprj"));
    // Making one of that id is refused before anything is made.
    clearJournal();
    // The bare name p leads to the same id, :lib/p/p.kprj, as the project already open. The empty
    // "create" journal shows that the check comes before the project is made and not after.
    EXPECT_EQ(projectCall("newProject", L"p", &message), RESULT_NONE);
    EXPECT_TRUE(entriesOf("create").empty());
    // A project that fails to open must leave nothing behind: the file list afterwards holds p's
    // module and nothing from bad.
    EXPECT_EQ(projectCall("openProject", L":lib/bad/bad.kprj"), RESULT_NONE);
    EXPECT_EQ(resourceUrls(L"jm"), (std::vector<std::wstring>{L":lib/p/src/main.jm"}));
}

TEST_F(ManagerTest, ClosingAProjectLeavesItsNodeAndAnUnknownIdFails) {
    ASSERT_EQ(newSolution(dir.file("work"), L"s"), RESULT_OK);
    ASSERT_EQ(projectCall("newProject", L"p"), RESULT_OK);
    std::string id = ":lib/p/p.kprj";
    // Closing differs from removing. The project's node stays in the tree, so its main.jm is still
    // listed at the end of the test.
    EXPECT_EQ(kiv::callProcedure(manager, "closeProject", id), RESULT_OK);
    std::string unknown = ":lib/q/q.kprj";
    EXPECT_EQ(kiv::callProcedure(manager, "closeProject", unknown), RESULT_NONE);
    EXPECT_EQ(resourceUrls(L"jm"), (std::vector<std::wstring>{L":lib/p/src/main.jm"}));
}

TEST_F(ManagerTest, ImportingNeedsAnExistingFolderNamedAsTheProject) {
    ASSERT_EQ(newSolution(dir.file("work"), L"s"), RESULT_OK);
    std::wstring message;
    const std::wstring missing = kiv::toWString(dir.file("gone"));
    EXPECT_EQ(projectCall("importProject", missing, &message), RESULT_NONE);
    // The message names the whole path as it was passed in, not just the last folder.
    EXPECT_EQ(message, L"导入工程路径：" + missing + L"不存在。");
    std::filesystem::create_directory(dir.file("legacy"));
    clearJournal();
    ASSERT_EQ(projectCall("importProject", kiv::toWString(dir.file("legacy"))), RESULT_OK);
    // The id of the new project is the last part of the folder's path, legacy, whereas the import
    // itself receives the full path.
    EXPECT_EQ(entriesOf("create"), (Journal{"create(legacy)"}));
    EXPECT_EQ(entriesOf("importOldProject"),
              (Journal{"importOldProject(" + dir.file("legacy") + ")"}));
}

// --- Fold state -------------------------------------------------------------------------------

TEST_F(ManagerTest, AnExpandedProjectStaysExpandedWhenAnotherIsInsertedBeforeIt) {
    // Paths count from the solution node 0, and projects are sorted by name. With a and c open, a
    // is 0.0 and c is 0.1; b will push c on to 0.2.
    ASSERT_EQ(newSolution(dir.file("work"), L"s"), RESULT_OK);
    ASSERT_EQ(projectCall("openProject", L":lib/a/a.kprj"), RESULT_OK);
    ASSERT_EQ(projectCall("openProject", L":lib/c/c.kprj"), RESULT_OK);
    // An opened project shows its top level, everything below it folded.
    EXPECT_TRUE(expanded("0.1"));
    EXPECT_FALSE(expanded("0.1.0"));
    // This opens src inside c. If fold state were kept by position alone, b would inherit the open
    // folder once it takes over 0.1.
    std::string node = "0.1.0";
    bool open = true;
    ASSERT_EQ(kiv::callProcedure(view, "setExpanded", node, open), RESULT_OK);
    ASSERT_EQ(projectCall("openProject", L":lib/b/b.kprj"), RESULT_OK);
    EXPECT_EQ(entriesOf("setRecord").back(), "setRecord(klsn[a,b,c];0)");
    // After b is inserted, c's open folder is found at 0.2.0. The folders of a and b, at 0.0.0 and
    // 0.1.0, are folded.
    EXPECT_FALSE(expanded("0.0.0"));
    EXPECT_FALSE(expanded("0.1.0"));
    EXPECT_TRUE(expanded("0.2.0"));
    // One opened after it leaves it where it is.
    ASSERT_EQ(projectCall("openProject", L":lib/d/d.kprj"), RESULT_OK);
    EXPECT_TRUE(expanded("0.2.0"));
    // d sorts behind c and becomes 0.3, so no earlier index moves and d's own folder starts
    // folded.
    EXPECT_FALSE(expanded("0.3.0"));
}

TEST_F(ManagerTest, RemovingAProjectDropsItsFoldStateAndMovesTheOthers) {
    ASSERT_EQ(newSolution(dir.file("work"), L"s"), RESULT_OK);
    for (const wchar_t* url : {L":lib/a/a.kprj", L":lib/b/b.kprj", L":lib/c/c.kprj"}) {
        ASSERT_EQ(projectCall("openProject", url), RESULT_OK);
    }
    // With a, b and c at 0.0, 0.1 and 0.2 this opens the src folder of c, the last project, so
    // removing the first one has to shift its state by one.
    std::string node = "0.2.0";
    bool open = true;
    ASSERT_EQ(kiv::callProcedure(view, "setExpanded", node, open), RESULT_OK);
    runOn("atelix.project.removeproject", "0.0");
    EXPECT_EQ(entriesOf("setRecord").back(), "setRecord(klsn[b,c];0)");
    // b is now 0.0 and c is 0.1. The open folder follows c from 0.2.0 to 0.1.0, and b's stays
    // folded.
    EXPECT_FALSE(expanded("0.0.0"));
    EXPECT_TRUE(expanded("0.1.0"));
    // The removal reaches the saved solution as well: a's url is gone from the file, while b's is
    // still there.
    const std::string file = designertest::readFile(dir.file("work/s.ksln"));
    EXPECT_EQ(file.find(":lib/a/a.kprj"), std::string::npos);
    EXPECT_NE(file.find(":lib/b/b.kprj"), std::string::npos);
}

// An opened solution reaches a view that loads folded nodes only when they open: what it shows
// is what the whole tree folded below the solution node shows, through node commands on folded
// and opened projects and a project opened after them.
TEST_F(ManagerTest, AnOpenedSolutionIsShownFoldedAndItsNodesMadeWhenOpened) {
    // The solution is built, closed and then opened again, because it is the opening of a saved
    // solution that hands the tree over with setRecordOnDemand. Projects added to an open solution
    // come through setRecord.
    ASSERT_EQ(newSolution(dir.file("work"), L"s"), RESULT_OK);
    ASSERT_EQ(projectCall("newProject", L"a"), RESULT_OK);
    ASSERT_EQ(projectCall("newProject", L"b"), RESULT_OK);
    ASSERT_EQ(closeSolution(), RESULT_OK);
    clearJournal();
    ASSERT_EQ(openSolution(dir.file("work/s.ksln")), RESULT_OK);
    EXPECT_EQ(entriesOf("setRecord"), (Journal{"setRecordOnDemand(klsn[a,b];0;1)"}));
    // Gives "-" when the view has no node at that path, so an absent node cannot be mistaken for a
    // name.
    auto shownName = [this](const std::string& at) {
        std::string path = at;
        std::string key = "name";
        std::wstring name;
        if (kiv::callProcedure(view, "shownText", path, key, name) != RESULT_OK) {
            return std::string("-");
        }
        return kiv::toString(name);
    };
    auto open = [this](const std::string& at) {
        std::string node = at;
        bool expand = true;
        return kiv::callProcedure(view, "setExpanded", node, expand);
    };
    EXPECT_TRUE(expanded("0"));
    EXPECT_FALSE(expanded("0.0"));
    EXPECT_FALSE(expanded("0.1"));
    // Below a folded project: folded, read from the project's own tree.
    EXPECT_FALSE(expanded("0.0.0"));
    EXPECT_EQ(shownName("0.0.0.0"), "main.jm");
    EXPECT_EQ(shownName("0.0.2"), "-");
    // A folder made in the folded project b, then b opened: the folder in its place.
    runOn("atelix.project.createfolder", "0.1");
    // The entry gives the parent's path, the position among its children and the name. Position 0
    // is the place the sort gives the folder, ahead of src.
    EXPECT_EQ(entriesOf("insertNode"), (Journal{"insertNode(0.1,0,folder)"}));
    ASSERT_EQ(open("0.1"), RESULT_OK);
    // Opening b after the insert must not lose or double the folder: b now shows folder, src and
    // model.mdf at 0.1.0, 0.1.1 and 0.1.2.
    EXPECT_EQ(shownName("0.1.0"), "folder");
    EXPECT_EQ(shownName("0.1.1"), "src");
    EXPECT_FALSE(expanded("0.1.1"));
    // In the opened project, src opened and the file after it removed.
    ASSERT_EQ(open("0.1.1"), RESULT_OK);
    // By now 0.1.2 is model.mdf, pushed there by the new folder. The open src before it has to
    // keep its child.
    runOn("atelix.project.remove", "0.1.2");
    EXPECT_EQ(entriesOf("nodeRemoved"), (Journal{"nodeRemoved(0.1.2)"}));
    EXPECT_EQ(shownName("0.1.2"), "-");
    EXPECT_EQ(shownName("0.1.1.0"), "main.jm");
    // A project opened before them moves them on with their fold state.
    ASSERT_EQ(projectCall("openProject", L":lib/0/0.kprj"), RESULT_OK);
    // The name 0 sorts before a, so a moves to 0.1 and b to 0.2. This time the whole tree is
    // handed over, and each project has to bring along the state it had under its old index.
    EXPECT_EQ(entriesOf("setRecord").back(), "setRecord(klsn[0,a,b];0)");
    EXPECT_TRUE(expanded("0.0"));
    EXPECT_FALSE(expanded("0.0.0"));
    // a was never opened in the view and stays folded at its new place. b and its src, opened
    // above at 0.1 and 0.1.1, are open at 0.2 and 0.2.1.
    EXPECT_FALSE(expanded("0.1"));
    EXPECT_FALSE(expanded("0.1.0"));
    EXPECT_TRUE(expanded("0.2"));
    EXPECT_TRUE(expanded("0.2.1"));
    EXPECT_EQ(shownName("0.2.1.0"), "main.jm");
    // b's model.mdf was removed above, so the list holds just those of 0 and a.
    EXPECT_EQ(resourceUrls(L"mdf"),
              (std::vector<std::wstring>{L":lib/0/model.mdf", L":lib/a/model.mdf"}));
}

// An opened solution reads no project's tree: a project reads its own when its node opens in
// the view, a node command reaches into it, its files are listed or the whole tree is shown.
TEST_F(ManagerTest, AnOpenedSolutionReadsAProjectsTreeOnlyWhenItIsNeeded) {
    ASSERT_EQ(newSolution(dir.file("work"), L"s"), RESULT_OK);
    for (const wchar_t* name : {L"a", L"b", L"c", L"d"}) {
        ASSERT_EQ(projectCall("newProject", name), RESULT_OK);
    }
    ASSERT_EQ(closeSolution(), RESULT_OK);
    clearJournal();
    ASSERT_EQ(openSolution(dir.file("work/s.ksln")), RESULT_OK);
    EXPECT_EQ(entriesOf("setRecord"), (Journal{"setRecordOnDemand(klsn[a,b,c,d];0;1)"}));
    // Opening the solution must not read a single project tree, however many projects it has.
    EXPECT_EQ(entriesOf("readTree"), Journal{});
    EXPECT_FALSE(expanded("0.1"));
    std::string node = "0.1";
    bool open = true;
    ASSERT_EQ(kiv::callProcedure(view, "setExpanded", node, open), RESULT_OK);
    // 0.1 is b, the second of the four, and its tree alone is read. The journal is not cleared
    // from here on, so later expectations contain this entry too.
    EXPECT_EQ(entriesOf("readTree"), (Journal{"readTree(b)"}));
    std::string path = "0.1.0";
    std::string key = "name";
    std::wstring name;
    ASSERT_EQ(kiv::callProcedure(view, "shownText", path, key, name), RESULT_OK);
    EXPECT_EQ(name, L"src");
    // A folder made in the folded project c: read, then the folder shown in its place.
    runOn("atelix.project.createfolder", "0.2");
    EXPECT_EQ(entriesOf("readTree"), (Journal{"readTree(b)", "readTree(c)"}));
    EXPECT_EQ(entriesOf("insertNode"), (Journal{"insertNode(0.2,0,folder)"}));
    // Listing the files reads the rest, each once.
    EXPECT_EQ(resourceUrls(L"mdf"),
              (std::vector<std::wstring>{L":lib/a/model.mdf", L":lib/b/model.mdf",
                                         L":lib/c/model.mdf", L":lib/d/model.mdf"}));
    // The trees of b and c are kept from before and not read again. a and d are read in solution
    // order, and the urls above come back in that order as well, not in the order of reading.
    EXPECT_EQ(entriesOf("readTree"),
              (Journal{"readTree(b)", "readTree(c)", "readTree(a)", "readTree(d)"}));
    // Opened again, the whole tree given to the view: every tree read for it.
    ASSERT_EQ(closeSolution(), RESULT_OK);
    ASSERT_EQ(openSolution(dir.file("work/s.ksln")), RESULT_OK);
    // Cleared after the opening, so what is counted below belongs to the call that opens e.
    clearJournal();
    ASSERT_EQ(projectCall("openProject", L":lib/e/e.kprj"), RESULT_OK);
    EXPECT_EQ(entriesOf("setRecord").back(), "setRecord(klsn[a,b,c,d,e];0)");
    // The four projects of the solution, whose trees are unread after the reopening, plus e itself
    // make five.
    EXPECT_EQ(entriesOf("readTree").size(), 5u);
}

TEST_F(ManagerTest, AProjectThatWillNotCloseIsNotRemoved) {
    ASSERT_EQ(newSolution(dir.file("work"), L"s"), RESULT_OK);
    ASSERT_EQ(projectCall("newProject", L"stuck"), RESULT_OK);
    runOn("atelix.project.removeproject", "0.0");
    // A refused close has to stop the whole removal: the project stays in the tree given to the
    // view and in the solution file.
    EXPECT_EQ(entriesOf("setRecord").back(), "setRecord(klsn[stuck];0)");
    EXPECT_NE(designertest::readFile(dir.file("work/s.ksln")).find(":lib/stuck/stuck.kprj"),
              std::string::npos);
}

// --- Node commands ----------------------------------------------------------------------------

TEST_F(ManagerTest, NodeCommandsReachTheOwningProjectWithThePathInsideIt) {
    ASSERT_EQ(newSolution(dir.file("work"), L"s"), RESULT_OK);
    ASSERT_EQ(projectCall("newProject", L"p"), RESULT_OK);
    // In the sorted tree: 0.0 is p, 0.0.0 its folder src, 0.0.0.0 main.jm, 0.0.1 model.mdf.
    struct Case {
        // One command on one node. calls lists the journal entries the project must receive, in
        // order; an empty list means that no call may reach it.
        const char* action;
        const char* oid;
        Journal calls;
    };
    const Case cases[] = {
        {"atelix.project.runuimodule", "0.0.0.0", {"runUIModule(0.0.0)"}},
        {"atelix.project.debuguimodule", "0.0.0.0", {"debugUIModule(0.0.0)"}},
        {"atelix.project.importfile", "0.0.0", {"importFiles(0.0)"}},
        {"atelix.project.importfolder", "0.0", {"importFolders(0)"}},
        {"atelix.project.delete", "0.0", {}},
        {"atelix.project.remove", "0.0.1", {"removeFile(0.1)"}},
        {"atelix.project.delete", "0.0.0", {"deleteFolder(0.0)"}},
        {"atelix.project.createfolder", "0.0", {"createFolder(0)"}},
        {"atelix.project.runuimodule", "0", {}},
        {"atelix.project.runuimodule", "0.9", {}},
        {"atelix.project.runuimodule", "x.y", {}},
    };
    // Beginnings of the entries that count as calls. A command also makes the view journal entries
    // such as setRecord or insertNode, which would otherwise upset the comparison.
    const std::vector<std::string> kinds = {"run",    "debug", "import", "remove", "delete",
                                            "create", "plug",  "open",   "close"};
    for (const Case& c : cases) {
        clearJournal();
        runOn(c.action, c.oid);
        Journal calls;
        for (const std::string& entry : entries()) {
            for (const std::string& kind : kinds) {
                // rfind with start 0 matches at the beginning of the entry and nowhere else.
                if (entry.rfind(kind, 0) == 0) calls.push_back(entry);
            }
        }
        EXPECT_EQ(calls, c.calls) << c.action << " " << c.oid;
    }
}

TEST_F(ManagerTest, CreatingAModuleOpensTheNewFileTitledByItsName) {
    ASSERT_EQ(newSolution(dir.file("work"), L"s"), RESULT_OK);
    ASSERT_EQ(projectCall("newProject", L"p"), RESULT_OK);
    clearJournal();
    runOn("atelix.project.createmodule", "0.0.0");
    EXPECT_EQ(entriesOf("createFile"), (Journal{"createFile(jm,0.0)"}));
    // The document gets its type, the url of the new file and, as title, the url's last part.
    EXPECT_EQ(entriesOf("openDocument"), (Journal{"openDocument(jm,:lib/p/new.jm,new.jm)"}));
    EXPECT_EQ(resourceUrls(L"jm"),
              (std::vector<std::wstring>{L":lib/p/src/main.jm", L":lib/p/new.jm"}));
}

TEST_F(ManagerTest, ANodeCommandShowsTheOneNodeItChangedInItsPlace) {
    ASSERT_EQ(newSolution(dir.file("work"), L"s"), RESULT_OK);
    ASSERT_EQ(projectCall("newProject", L"p"), RESULT_OK);
    std::string src = "0.0.0";
    bool open = true;
    ASSERT_EQ(kiv::callProcedure(view, "setExpanded", src, open), RESULT_OK);
    // Unlike a check that stops at a missing node, this leaves the name empty for a path the view
    // does not have, so one comparison covers both present and removed nodes.
    auto shownNames = [this](const std::vector<std::string>& paths) {
        std::vector<std::string> names;
        for (std::string path : paths) {
            std::string key = "name";
            std::wstring name;
            kiv::callProcedure(view, "shownText", path, key, name);
            names.push_back(kiv::toString(name));
        }
        return names;
    };
    clearJournal();
    // Folders before files: the new folder goes first; src moves on with its fold state.
    runOn("atelix.project.createfolder", "0.0");
    // No setRecord: a single insert has to be enough, or the view would be given the whole tree
    // for one new folder.
    EXPECT_EQ(entriesOf("setRecord"), Journal{});
    EXPECT_EQ(entriesOf("insertNode"), (Journal{"insertNode(0.0,0,folder)"}));
    // src moved from 0.0.0 to 0.0.1 and took main.jm along; model.mdf moved from 0.0.1 to 0.0.2.
    EXPECT_EQ(shownNames({"0.0.0", "0.0.1", "0.0.1.0", "0.0.2"}),
              (std::vector<std::string>{"folder", "src", "main.jm", "model.mdf"}));
    EXPECT_TRUE(expanded("0.0.0"));
    EXPECT_TRUE(expanded("0.0.1"));
    clearJournal();
    // The command takes the shifted index: model.mdf is 0.0.2 now, and its former path 0.0.1 would
    // hit src.
    runOn("atelix.project.remove", "0.0.2");
    EXPECT_EQ(entriesOf("setRecord"), Journal{});
    EXPECT_EQ(entriesOf("nodeRemoved"), (Journal{"nodeRemoved(0.0.2)"}));
    EXPECT_EQ(shownNames({"0.0.0", "0.0.1", "0.0.2"}),
              (std::vector<std::string>{"folder", "src", ""}));
    EXPECT_EQ(resourceUrls(L"mdf"), std::vector<std::wstring>{});
    // A command that changes nothing the project reports shows the whole tree again.
    clearJournal();
    runOn("atelix.project.importfile", "0.0.1");
    EXPECT_EQ(entriesOf("setRecord").size(), 1u);
}

// --- Debugging --------------------------------------------------------------------------------

TEST_F(ManagerTest, DebugEventsSetTheActionsOfEachState) {
    // The actions that change with the debug state. stepping stands for three of them, F10, F11
    // and F5, which are expected to switch together.
    struct Expected {
        bool start, stop, stepping;
    };
    auto check = [this](const char* what, Expected e) {
        // The solution's options do not depend on debugging: they must be usable in each state
        // checked here, as long as the solution is open.
        EXPECT_TRUE(enabled("atelix.solution.option")) << what;
        EXPECT_EQ(enabled("atelix.debug.startdebug"), e.start) << what;
        EXPECT_EQ(enabled("atelix.debug.stopdebug"), e.stop) << what;
        for (const char* id :
             {"atelix.debug.debugf10", "atelix.debug.debugf11", "atelix.debug.debugf5"}) {
            EXPECT_EQ(enabled(id), e.stepping) << what << " " << id;
        }
    };
    ASSERT_EQ(newSolution(dir.file("work"), L"s"), RESULT_OK);
    check("opened", {true, false, false});
    clearJournal();
    // The debugger listens: requested until a runner connects, with no message.
    kiv::callProcedure(action("atelix.debug.startdebug"), "runAction");
    EXPECT_EQ(entriesOf("information"), Journal{});
    // While waiting for a runner, starting again is barred and stopping is possible, but there is
    // nothing to step through yet.
    check("requested", {false, true, false});
    // Stopped before any runner came: usable again.
    kiv::callProcedure(action("atelix.debug.stopdebug"), "runAction");
    check("stopped while listening", {true, false, false});
    kiv::callProcedure(action("atelix.debug.startdebug"), "runAction");
    // The connection events are called directly on the manager, so the states can be run through
    // in a fixed order. Stepping becomes usable with this event and not with the start action.
    kiv::callProcedure(manager, "onDebugServerConnect");
    check("connected", {false, true, true});
    kiv::callProcedure(action("atelix.debug.debugf10"), "runAction");
    check("stepped over", {false, true, true});
    kiv::callProcedure(action("atelix.debug.debugf5"), "runAction");
    // Stepping and running on do not leave the connected state, so the same actions stay enabled
    // after each of them.
    check("run", {false, true, true});
    kiv::callProcedure(manager, "onDebugServerConnectError");
    check("connect error", {true, false, false});
    // A connect event is enough to reach the connected state again without the start action. From
    // there the stop action and the disconnect event are tried in turn, and both must lead back to
    // the state after opening.
    kiv::callProcedure(manager, "onDebugServerConnect");
    kiv::callProcedure(action("atelix.debug.stopdebug"), "runAction");
    check("stopped", {true, false, false});
    kiv::callProcedure(manager, "onDebugServerConnect");
    kiv::callProcedure(manager, "onDebugServerDisconnect");
    check("disconnected", {true, false, false});
    // Without a solution even the options are disabled, which is why the closed state cannot go
    // through check.
    ASSERT_EQ(closeSolution(), RESULT_OK);
    for (const char* id : {"atelix.solution.option", "atelix.debug.startdebug",
                           "atelix.debug.stopdebug", "atelix.debug.debugf10"}) {
        EXPECT_FALSE(enabled(id)) << id;
    }
}

TEST_F(ManagerTest, DebugRequestsOpenOnlyModulesOfTheSolution) {
    ASSERT_EQ(newSolution(dir.file("work"), L"s"), RESULT_OK);
    ASSERT_EQ(projectCall("newProject", L"p"), RESULT_OK);
    kiv::IComponent* request = make("kiv.designertest.Request");
    const kiv::Feature feature(std::string("kiv.debug.feature.RequestFromExecuter"), request);
    struct Case {
        const wchar_t* url;
        Journal opened;
    };
    // Only the first url is both a file of the solution and a module. The second lies outside the
    // solution, and the third belongs to p but is a model.
    const Case cases[] = {
        {L":lib/p/src/main.jm", {"openDocument(jm,:lib/p/src/main.jm,main.jm)"}},
        {L"/etc/passwd", {}},
        {L":lib/p/model.mdf", {}},
        {L"", {}},
    };
    for (const Case& c : cases) {
        clearJournal();
        std::wstring url = c.url;
        kiv::callProcedure(request, "setModuleUrl", url);
        kiv::Feature argument(feature);
        // The answer is RESULT_OK even when nothing is opened, so the journal alone tells a
        // request that was followed from one that was ignored.
        EXPECT_EQ(kiv::callProcedure(manager, "onDebugRequest", argument), RESULT_OK);
        EXPECT_EQ(entriesOf("openDocument"), c.opened) << kiv::toString(url);
    }
    clearJournal();
    std::wstring path = L":lib/p/src/main.jm";
    int line = 12;
    kiv::callProcedure(manager, "onGotoLine", path, line);
    std::wstring outside = L"C:\\x\\y.jm";
    kiv::callProcedure(manager, "onGotoLine", outside, line);
    // One entry for two calls: going to a line passes the same test of the path, and the url
    // outside the solution opens nothing.
    EXPECT_EQ(entriesOf("openDocument"), (Journal{"openDocument(jm,:lib/p/src/main.jm,main.jm)"}));
}

}  // namespace
