// The second edition's project manager and default project on a temporary working location,
// with the application-project and project view doubles of kiv.tmktest: the project file, the
// node tree and its paths, closing on the run-later turn, names and stored paths that would
// leave the working location, and the popup menu with its three actions.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kiv.tmk2/idefaultproject.h"
#include "kiv.tmk2/iprojectmanager.h"
#include "kiv/component/feature.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/data/recordxml.h"
#include "kiv/tasks/runlater.h"
#include "kivtest/bundlecomponenttest.h"
#include "kivtest/loglistener.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"
#include "projecttool_bundlesuite.h"
#include "tmk2_testkit.h"

namespace {

namespace fs = std::filesystem;
using kiv::Feature;
using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::tmk2::IDefaultProject;
using kiv::tmk2::IProjectManager;
using Journal = std::vector<std::string>;
using tmk2test::TextAnswer;

// The text goes through fs::path, which converts it as the platform converts path names, because
// the manager and the projects take wide paths. Node ids pass through it too where a test compares
// them with a node's wide "fullpath".
std::wstring wide(const std::string& text) {
    return fs::path(text).wstring();
}

// The answer of getValueByName is dropped, so a property that is missing and one that is empty
// both read as empty text. A test that must tell them apart checks getValueByName itself, as is
// done for "addtionalparam".
std::wstring textOf(const Record& node, const char* key) {
    std::wstring text;
    node.getValueByName(key, text);
    return text;
}

// Reads what is held as narrow text, such as "nodeid", "actionid" and a folder's "nodetype". The
// project node's "nodetype" is a number and is read as an int instead.
std::string narrowOf(const Record& node, const char* key) {
    std::string text;
    node.getValueByName(key, text);
    return text;
}

// The action ids of a menu record, in order; every entry's "fullpath" must be empty.
std::vector<std::string> entriesOf(const Record& menu) {
    std::vector<std::string> ids;
    for (unsigned int i = 0; i < menu.count(); ++i) {
        // The check sits in the helper, so a test that reads its entries through here also proves
        // that they belong to no sub-menu. It does not stop the test: the id is still collected.
        EXPECT_EQ(textOf(menu.at(i), "fullpath"), L"");
        ids.push_back(narrowOf(menu.at(i), "actionid"));
    }
    return ids;
}

// How often the log got the text on the default project's channel.
int defaultProjectRecords(const kivtest::LogListener& log, const std::wstring& text) {
    int count = 0;
    for (const auto& event : log.events) {
        // The whole condition counts as 0 or 1. Kind, channel and text must all match, so the same
        // text on another channel adds nothing.
        count += event.kind == "add" && event.channel == L"DefaultProject" && event.text == text;
    }
    return count;
}

// Compares whole lines: "appProject onCreate Demo" is not found in a longer line that begins with
// it. It says nothing about order or repetition, so tests that care how often a line was noted
// count it themselves.
bool contains(const Journal& journal, const std::string& line) {
    for (const std::string& noted : journal) {
        if (noted == line) return true;
    }
    return false;
}

// Gives each test a manager of its own over a temporary working location, with the view double
// plugged and the type "demo" registered. Most steps go through the manager, while the results are
// checked in three places: the project file, the project's tree and the journal in which the
// doubles note their calls.
class Tmk2Projects : public kivtest::BundleComponentTest {
protected:
    void prepareBundles() override { projecttooltest::useProjectToolBundles(); }

    void SetUp() override {
        BundleComponentTest::SetUp();
        managerComponent_ = make("kiv.tmk2.ProjectManager");
        manager_ = IProjectManager::cast(managerComponent_);
        // A fatal failure in SetUp keeps the test body from running, so the tests use manager_
        // without checking it again.
        ASSERT_NE(manager_, nullptr);
        manager_->setWorkingLocation(wide(w_.path()));
        view_ = make("kiv.tmktest.ProjectView2");
        manager_->setProjectView(view_);
        // "demo" is the id the tests create by, and 演示 is the name shown to the user: it turns up
        // in the message "演示工程创建失败！". The component named second is the application-project double
        // whose calls appear in the journal.
        manager_->registerProjectType(L"demo", L"kiv.tmktest.AppProject2", L"类", L"", L"演示", L"",
                                      L"kiv.tmktest.FixtureWizard2");
        // Drops what the set-up itself caused, so that a test's first look at the journal starts
        // with its own calls.
        takeJournal();
    }

    // Taking the journal also serves as a reset: a test calls it and ignores the result just
    // before the step it wants to watch, so that lines noted earlier cannot satisfy the check that
    // follows.
    Journal takeJournal() {
        Journal out;
        kiv::callProcedure(make("kiv.tmktest.Journal"), "takeJournal", out);
        return out;
    }

    // Creates a project of the type through the manager; its id, empty when refused.
    std::wstring create(const std::wstring& name, const std::wstring& type = L"demo") {
        kiv::tmk2::ProjectTypeInfo info;
        // An unknown type is not stopped here. The info then carries nothing but the type's id,
        // and it is left to the manager to refuse it.
        if (manager_->findProjectType(type, info) != RESULT_OK) info.projectType = type;
        Record data;
        data.setValueByName("projectName", name);
        // Both are members that outlive the call, so they are reset: the outcome of an earlier
        // creation must not pass for this one's.
        ok_ = false;
        message_.clear();
        // A refused creation answers RESULT_OK as well. Whether a project came about is told by
        // ok_, and the reason by message_.
        EXPECT_EQ(manager_->createProject(info, data, ok_, message_), RESULT_OK);
        // The id is read back from the project file, so an id that is not empty also proves that
        // the file was written and can be read.
        return ok_ ? storedId(name) : std::wstring();
    }
    std::wstring storedId(const std::wstring& name) {
        Record file;
        if (kiv::readXML(projectFile(name), true, true, file) != RESULT_OK) return {};
        return textOf(file, "projectid");
    }
    // The name is used twice, for the folder and for the file in it: "Demo" gives Demo/Demo.prj
    // below the working location.
    std::wstring projectFile(const std::wstring& name) const {
        return wide(w_.path()) + L"/" + name + L"/" + name + L".prj";
    }
    // Null means that the manager has no such project open, which is how the tests see that a
    // close has taken effect. The pointer is good only while the project is open; after a
    // reopening it must be fetched again.
    IDefaultProject* project(const std::wstring& id) {
        Feature feature("kiv.tmk2.feature.Project", nullptr);
        if (manager_->getProject(id, feature) != RESULT_OK) return nullptr;
        return IDefaultProject::cast(feature.component());
    }
    // One member serves every call, so a reference from an earlier call shows the newest content.
    // It is cleared first so that nothing of the tree read before stays in it.
    Record& tree(IDefaultProject* project) {
        tree_.clear();
        project->getProjectRecord(tree_);
        return tree_;
    }
    // Gives the project's own record, not a copy: tests rename, move and free nodes through it. An
    // unknown id fails the test with the id in the message but does not end it.
    Record& node(IDefaultProject* project, const std::string& id) {
        kiv::data::RecordRef ref;
        EXPECT_EQ(project->findNode(id, ref), RESULT_OK) << id;
        // The reference is kept in the fixture because the record is used after this function's
        // local one is gone.
        refs_.push_back(ref);
        return refs_.back().record();
    }
    // Pumps the run-later queue (the manager closes projects there).
    static void pump() { kiv_runlater_run(); }
    // Lists folders as well as files, relative to the working location. A folder comes before its
    // content, but the order of neighbours is up to the file system, so a list with neighbours in
    // it must not be compared as it stands.
    std::vector<std::string> filesBelowW() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(w_.path())) {
            found.push_back(entry.path().lexically_relative(w_.path()).string());
        }
        return found;
    }

    // Members are destroyed in reverse order of declaration, so the run-later host outlives the
    // temporary folder and the records below it.
    kivtest::RunLaterHost host_;
    kivtest::TempDir w_;
    IComponent* managerComponent_ = nullptr;
    IProjectManager* manager_ = nullptr;
    IComponent* view_ = nullptr;
    bool ok_ = false;
    std::wstring message_;
    Record tree_;
    std::vector<kiv::data::RecordRef> refs_;
};

TEST_F(Tmk2Projects, CreateWritesTheProjectFileWithTheProjectNode) {
    const std::wstring id = create(L"Demo");
    ASSERT_TRUE(ok_) << fs::path(message_).string();
    ASSERT_TRUE(fs::exists(projectFile(L"Demo")));
    Record file;
    // With both flags false the names keep their case, which is why "projectName" is found below
    // in the stored parameters. The reopened project in a later test holds the same name as
    // "projectname".
    ASSERT_EQ(kiv::readXML(projectFile(L"Demo"), false, false, file), RESULT_OK);
    // The keyword is the element's name in the file: the node's id with an "n" before it. Nodes
    // pushed by hand in later tests follow the same form, as in "nescape" for the id "escape".
    EXPECT_EQ(file.keyword(), "n" + narrowOf(file, "nodeid"));
    // Starts at -1 because the expected type is 0, which a variable left untouched could otherwise
    // show by chance.
    int nodeType = -1;
    EXPECT_TRUE(file.getValueByName("nodetype", nodeType));
    EXPECT_EQ(nodeType, 0);
    // The project node's "fullpath" is the project id alone. Nodes below it append their own ids
    // to it, separated by backslashes.
    EXPECT_EQ(textOf(file, "fullpath"), id);
    EXPECT_EQ(textOf(file, "projecttype"), L"demo");
    EXPECT_EQ(textOf(file, "name"), L"Demo");
    EXPECT_EQ(textOf(file, "resourcetype"), L"prj");
    EXPECT_EQ(textOf(file, "resourcepath"), L"Demo");
    // For the project node the url is the bare file name, without the project folder. The url of a
    // file below it does begin with that folder, as in "Demo\src\main.b.jm".
    EXPECT_EQ(textOf(file, "resourceurl"), L"Demo.prj");
    EXPECT_EQ(textOf(file, "nodeicon"), L":lib/tmk/icon/project.png");

    const Journal journal = takeJournal();
    EXPECT_TRUE(contains(journal, "appProject plugged DefaultProject"));
    EXPECT_TRUE(contains(journal, "appProject onCreate Demo"));
    EXPECT_TRUE(contains(journal, "view openProject Demo"));
    IDefaultProject* demo = project(id);
    ASSERT_NE(demo, nullptr);
    bool open = false;
    demo->getIsOpen(open);
    EXPECT_TRUE(open);
    std::wstring prjFile;
    demo->getPrjFile(prjFile);
    EXPECT_EQ(prjFile, L"Demo.prj");
    // The creation parameters stay with the project node, in memory and in the project file.
    Record parameters;
    EXPECT_TRUE(tree(demo).getValueByName("addtionalparam", parameters));
    EXPECT_EQ(textOf(parameters, "projectName"), L"Demo");
    Record stored;
    ASSERT_TRUE(file.getValueByName("addtionalparam", stored));
    EXPECT_EQ(textOf(stored, "projectName"), L"Demo");
    EXPECT_EQ(file.count(), tree(demo).count());
}

TEST_F(Tmk2Projects, ATakenNameIsRefusedAndTheComponentsGo) {
    create(L"Demo");
    // The first creation's lines are dropped here, so the release found below can only belong to
    // the refused second attempt.
    takeJournal();
    EXPECT_TRUE(create(L"Demo").empty());
    EXPECT_FALSE(ok_);
    EXPECT_EQ(message_, L"错误：工程Demo已经存在，请重新输入。");
    EXPECT_TRUE(contains(takeJournal(), "appProject released"));
}

TEST_F(Tmk2Projects, FoldersAndFilesKeepTheirPathsThroughSaveCloseAndReopen) {
    const std::wstring id = create(L"Demo");
    IDefaultProject* demo = project(id);
    ASSERT_NE(demo, nullptr);
    std::string rootId;
    // The project node carries the project's name, so its path is that name alone. This is how the
    // tests get the id of the node they add to.
    ASSERT_EQ(demo->findNodeIdByPath(L"Demo", rootId), RESULT_OK);
    std::string folderId;
    ASSERT_EQ(demo->createFolder(node(demo, rootId), L"src", folderId), RESULT_OK);
    std::string fileId;
    ASSERT_EQ(demo->createFile(node(demo, folderId), L"main.b.jm", L"", fileId), RESULT_OK);
    std::string readmeId;
    demo->createFile(node(demo, rootId), L"readme", L":icon/own.png", readmeId);

    const Record& folder = node(demo, folderId);
    // Stored paths are relative to the working location and use backslashes whatever the platform.
    // getFile and getFolder turn them into full paths: "Demo\src" becomes Demo/src below the
    // temporary folder.
    EXPECT_EQ(textOf(folder, "resourcepath"), L"Demo\\src");
    EXPECT_EQ(textOf(folder, "resourceurl"), L"Demo\\src");
    EXPECT_EQ(narrowOf(folder, "nodetype"), "folder");
    EXPECT_TRUE(fs::is_directory(w_.file("Demo/src")));
    const Record& file = node(demo, fileId);
    // A file's "resourcepath" is the folder that holds it, and only its "resourceurl" names the
    // file. For a folder the two are the same.
    EXPECT_EQ(textOf(file, "resourcepath"), L"Demo\\src");
    EXPECT_EQ(textOf(file, "resourceurl"), L"Demo\\src\\main.b.jm");
    // The type of "main.b.jm" is "b.jm", not just the last part "jm". "readme" has no dot, so its
    // type is empty.
    EXPECT_EQ(textOf(file, "resourcetype"), L"b.jm");
    EXPECT_EQ(textOf(file, "nodeicon"), L":lib/tmk/icon/file.png");
    // Built from ids rather than names: project id, folder id, file id. The project node's own
    // node id does not appear in it.
    EXPECT_EQ(textOf(file, "fullpath"), id + L"\\" + wide(folderId) + L"\\" + wide(fileId));
    EXPECT_EQ(textOf(node(demo, readmeId), "resourcetype"), L"");
    EXPECT_EQ(textOf(node(demo, readmeId), "nodeicon"), L":icon/own.png");
    const Journal journal = takeJournal();
    EXPECT_TRUE(contains(journal, "appProject onCreateFolder Demo\\src src"));
    EXPECT_TRUE(contains(journal, "appProject onCreateFile Demo\\src\\main.b.jm main.b.jm"));

    std::string found;
    EXPECT_EQ(demo->findNodeIdByPath(L"Demo/src/main.b.jm", found), RESULT_OK);
    EXPECT_EQ(found, fileId);
    // Filled with a wrong value first, to prove that a failed look-up empties the id and does not
    // leave the old one standing.
    found = "stale";
    EXPECT_EQ(demo->findNodeIdByPath(L"Demo/none", found), RESULT_NONE);
    EXPECT_EQ(found, "");
    EXPECT_EQ(demo->findNodeIdByPath(L"", found), RESULT_NONE);
    // Empty parts are skipped; each part is the first of its name depth first below the part
    // before, that node first (so a name given twice finds the same node again).
    const struct {
        // Null stands for a path that must not be found. "Demo/main.b.jm" finds the file although
        // it lies in src, since the search goes through all depths. "Demo/src/readme" finds
        // nothing, because readme lies beside src and not below it. "Demo/Demo" stays on the
        // project node, because the search for a part starts with the node already reached.
        const wchar_t* path;
        const std::string* id;
    } paths[] = {{L"/Demo//src/", &folderId},   {L"src", &folderId},
                 {L"Demo/main.b.jm", &fileId},  {L"Demo/readme", &readmeId},
                 {L"Demo/src/readme", nullptr}, {L"//", nullptr},
                 {L"Demo/Demo", &rootId},       {L"Demo/src/src", &folderId}};
    for (const auto& each : paths) {
        found = "stale";
        EXPECT_EQ(demo->findNodeIdByPath(each.path, found), each.id ? RESULT_OK : RESULT_NONE)
            << fs::path(each.path).string();
        EXPECT_EQ(found, each.id ? *each.id : std::string()) << fs::path(each.path).string();
    }
    // A name changed from outside is found under its new name.
    node(demo, readmeId).setValueByName("name", std::wstring(L"notes"), true);
    EXPECT_EQ(demo->findNodeIdByPath(L"Demo/notes", found), RESULT_OK);
    EXPECT_EQ(found, readmeId);
    // The old path was looked up in the loop above, so an answer remembered from then would show
    // here.
    EXPECT_EQ(demo->findNodeIdByPath(L"Demo/readme", found), RESULT_NONE);

    std::wstring name, fullPath, title, type;
    EXPECT_EQ(demo->getFile(fileId, name, fullPath, title, type), RESULT_OK);
    EXPECT_EQ(name, L"main.b.jm");
    EXPECT_EQ(title, L"main.b.jm");
    EXPECT_EQ(type, L"b.jm");
    // Compared as paths and not as text, so that a doubled separator makes no difference.
    EXPECT_EQ(fs::path(fullPath), fs::path(w_.file("Demo/src/main.b.jm")));
    // The id exists but names a folder. getFile and getFolder each refuse a node of the other
    // kind.
    EXPECT_EQ(demo->getFile(folderId, name, fullPath, title, type), RESULT_NONE);
    EXPECT_EQ(demo->getFolder(folderId, fullPath, name), RESULT_OK);
    EXPECT_EQ(fs::path(fullPath), fs::path(w_.file("Demo/src")));
    EXPECT_EQ(name, L"src");
    EXPECT_EQ(demo->getFolder(fileId, fullPath, name), RESULT_NONE);
    bool exists = false;
    std::wstring message;
    Record parameters;
    parameters.setValueByName("projectName", std::wstring(L"Demo"));
    EXPECT_EQ(demo->existed(parameters, exists, message), RESULT_OK);
    EXPECT_TRUE(exists);
    // The reopening below builds its tree from this file, so the folder and the files have to be
    // in it before the project closes.
    EXPECT_EQ(demo->save(), RESULT_OK);

    // Closing waits for the run-later turn.
    EXPECT_EQ(manager_->closeProject(id), RESULT_OK);
    EXPECT_NE(project(id), nullptr);
    pump();
    EXPECT_EQ(project(id), nullptr);
    // Once closed, the id is unknown to the manager, and closing it again is refused.
    EXPECT_EQ(manager_->closeProject(id), RESULT_NONE);
    const Journal closed = takeJournal();
    EXPECT_TRUE(contains(closed, "view closeProject Demo"));
    EXPECT_TRUE(contains(closed, "appProject released"));

    bool ok = false;
    ASSERT_EQ(manager_->openProjectFile(projectFile(L"Demo"), ok, message), RESULT_OK)
        << fs::path(message).string();
    EXPECT_TRUE(ok);
    // A reopened project is fetched anew; the pointer taken before the close is not used any more.
    IDefaultProject* reopened = project(id);
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(contains(takeJournal(), "appProject onOpen Demo"));
    EXPECT_EQ(reopened->findNodeIdByPath(L"Demo/src/main.b.jm", found), RESULT_OK);
    // Node ids are stored in the file, so they stay the same through close and reopen, and ids
    // kept from before still work.
    EXPECT_EQ(found, fileId);
    EXPECT_EQ(reopened->getFile(fileId, name, fullPath, title, type), RESULT_OK);
    EXPECT_EQ(fs::path(fullPath), fs::path(w_.file("Demo/src/main.b.jm")));
    // The type comes from the file: nodes added now carry it.
    std::string laterId;
    reopened->createFile(node(reopened, rootId), L"later.txt", L"", laterId);
    EXPECT_EQ(textOf(node(reopened, laterId), "projecttype"), L"demo");
    // The creation parameters came back with the file (names lower-cased, as every name read).
    Record reread;
    ASSERT_TRUE(tree(reopened).getValueByName("addtionalparam", reread));
    EXPECT_EQ(textOf(reread, "projectname"), L"Demo");
    std::wstring location;
    manager_->workingLocation(location);
    // Both sides are made canonical, so that links on the way to the temporary folder or another
    // spelling of the same folder do not count as a difference.
    EXPECT_EQ(fs::canonical(location), fs::canonical(w_.path()));

    // The file is intact and could be read. It is refused because the project with its id is open
    // already.
    EXPECT_EQ(manager_->openProjectFile(projectFile(L"Demo"), ok, message), RESULT_NONE);
    EXPECT_EQ(message, L"工程Demo已被打开！");
}

// Nodes renamed or moved by whoever holds them are found where they are now, and no longer
// where they were, once their old paths have been looked up.
TEST_F(Tmk2Projects, APathFindsNodesWhereOutsideChangesPutThem) {
    IDefaultProject* demo = project(create(L"Demo"));
    ASSERT_NE(demo, nullptr);
    std::string rootId, srcId, docsId, mainId;
    ASSERT_EQ(demo->findNodeIdByPath(L"Demo", rootId), RESULT_OK);
    demo->createFolder(node(demo, rootId), L"src", srcId);
    demo->createFolder(node(demo, rootId), L"docs", docsId);
    demo->createFile(node(demo, srcId), L"main.b.jm", L"", mainId);
    std::string found;
    // This look-up before any change is what gives the test its force: if the answer is
    // remembered, the checks below show whether the memory is given up when the tree changes.
    ASSERT_EQ(demo->findNodeIdByPath(L"Demo/src/main.b.jm", found), RESULT_OK);
    ASSERT_EQ(found, mainId);

    // Moved into another folder.
    Record& main = node(demo, mainId);
    // Taken out first and then pushed without a clone, so the same record changes its parent.
    // `main` therefore stays valid, and the node keeps its id and properties.
    ASSERT_TRUE(main.parent().takeout(main));
    node(demo, docsId).pushWithoutClone(main);
    EXPECT_EQ(demo->findNodeIdByPath(L"Demo/src/main.b.jm", found), RESULT_NONE);
    EXPECT_EQ(demo->findNodeIdByPath(L"Demo/docs/main.b.jm", found), RESULT_OK);
    EXPECT_EQ(found, mainId);

    // The folder on the way renamed: the old way leads nowhere, the new one to the same file.
    node(demo, docsId).setValueByName("name", std::wstring(L"notes"), true);
    EXPECT_EQ(demo->findNodeIdByPath(L"Demo/docs/main.b.jm", found), RESULT_NONE);
    EXPECT_EQ(demo->findNodeIdByPath(L"Demo/notes/main.b.jm", found), RESULT_OK);
    EXPECT_EQ(found, mainId);

    // Taken out of the tree and freed.
    Record* taken = &node(demo, mainId);
    ASSERT_TRUE(taken->parent().takeout(*taken));
    // From here on the record is gone. Neither `taken` nor the references the fixture kept for
    // this id may be used again.
    Record::release(taken);
    EXPECT_EQ(demo->findNodeIdByPath(L"Demo/notes/main.b.jm", found), RESULT_NONE);
    EXPECT_EQ(demo->findNodeIdByPath(L"Demo/notes", found), RESULT_OK);
    EXPECT_EQ(found, docsId);
}

// A node found once and then moved, taken out or freed from outside is answered as it is now.
TEST_F(Tmk2Projects, AnIdFindsTheNodeOnlyWhileItHangsInTheProject) {
    IDefaultProject* demo = project(create(L"Demo"));
    ASSERT_NE(demo, nullptr);
    std::string rootId, srcId, docsId, mainId, readmeId;
    ASSERT_EQ(demo->findNodeIdByPath(L"Demo", rootId), RESULT_OK);
    demo->createFolder(node(demo, rootId), L"src", srcId);
    demo->createFolder(node(demo, rootId), L"docs", docsId);
    demo->createFile(node(demo, srcId), L"main.b.jm", L"", mainId);
    demo->createFile(node(demo, srcId), L"readme", L"", readmeId);
    kiv::data::RecordRef found;
    // Found twice, so the second look-up is answered without a check.
    ASSERT_EQ(demo->findNode(mainId, found), RESULT_OK);
    ASSERT_EQ(demo->findNode(mainId, found), RESULT_OK);
    // `main` is bound to the record itself, so it stays usable while `found` is filled again by
    // the look-ups below.
    Record& main = found.record();

    ASSERT_TRUE(main.parent().takeout(main));
    // The record still exists, but it hangs in no tree: being alive is not enough for an id to be
    // found.
    EXPECT_EQ(demo->findNode(mainId, found), RESULT_NONE);
    node(demo, docsId).pushWithoutClone(main);
    ASSERT_EQ(demo->findNode(mainId, found), RESULT_OK);
    // The addresses are compared to prove that the answer is the very node that was moved and not
    // a copy of it.
    EXPECT_EQ(&found.record(), &main);
    EXPECT_EQ(&found.record().parent(), &node(demo, docsId));

    ASSERT_EQ(demo->findNode(readmeId, found), RESULT_OK);
    Record* readme = &found.record();
    ASSERT_TRUE(readme->parent().takeout(*readme));
    Record::release(readme);
    // The id was found just before the record was freed, so an answer from memory alone would hand
    // out a record that no longer exists.
    EXPECT_EQ(demo->findNode(readmeId, found), RESULT_NONE);
    EXPECT_EQ(demo->findNode(mainId, found), RESULT_OK);
}

// A path names the first node of each name depth first: a node that takes that place from
// outside once the path was looked up (added before it, or renamed to its name) is found instead.
TEST_F(Tmk2Projects, APathFindsTheNodeThatCameFirstFromOutsideSinceItWasLookedUp) {
    IDefaultProject* demo = project(create(L"Demo"));
    ASSERT_NE(demo, nullptr);
    std::string rootId, srcId, docsId, mainId, notesId;
    ASSERT_EQ(demo->findNodeIdByPath(L"Demo", rootId), RESULT_OK);
    demo->createFolder(node(demo, rootId), L"src", srcId);
    demo->createFolder(node(demo, rootId), L"docs", docsId);
    // The order of creation matters. Depth first the tree now reads Demo, src, notes.b.jm, docs,
    // main.b.jm, so only the last one answers to "main.b.jm" at first, and a node below src comes
    // before it once it takes that name.
    demo->createFile(node(demo, docsId), L"main.b.jm", L"", mainId);
    demo->createFile(node(demo, srcId), L"notes.b.jm", L"", notesId);
    std::string found;
    ASSERT_EQ(demo->findNodeIdByPath(L"Demo/main.b.jm", found), RESULT_OK);
    ASSERT_EQ(found, mainId);

    // Renamed: the file in the first folder now carries the name.
    node(demo, notesId).setValueByName("name", std::wstring(L"main.b.jm"), true);
    EXPECT_EQ(demo->findNodeIdByPath(L"Demo/main.b.jm", found), RESULT_OK);
    EXPECT_EQ(found, notesId);
    // The path that names docs still leads to the file there: the search for the last part starts
    // at docs and never sees src.
    EXPECT_EQ(demo->findNodeIdByPath(L"Demo/docs/main.b.jm", found), RESULT_OK);
    EXPECT_EQ(found, mainId);

    // Added before both, straight under the project.
    Record& first = node(demo, rootId).insert(0, "nfirst");
    first.setValueByName("nodeid", std::string("first"), true);
    first.setValueByName("name", std::wstring(L"main.b.jm"), true);
    EXPECT_EQ(demo->findNodeIdByPath(L"Demo/main.b.jm", found), RESULT_OK);
    EXPECT_EQ(found, "first");
    // Naming src on the way skips the new node, which lies outside that folder.
    EXPECT_EQ(demo->findNodeIdByPath(L"Demo/src/main.b.jm", found), RESULT_OK);
    EXPECT_EQ(found, notesId);
}

// However a node's properties are changed from outside once its path was looked up (the name
// set anew, its properties rebuilt, replaced or exchanged), the path finds it by its name now.
TEST_F(Tmk2Projects, APathReadsTheNameANodeHasNowWhateverChangedItsProperties) {
    IDefaultProject* demo = project(create(L"Demo"));
    ASSERT_NE(demo, nullptr);
    std::string rootId, srcId, mainId, otherId;
    ASSERT_EQ(demo->findNodeIdByPath(L"Demo", rootId), RESULT_OK);
    demo->createFolder(node(demo, rootId), L"src", srcId);
    demo->createFile(node(demo, srcId), L"main.b.jm", L"", mainId);
    demo->createFile(node(demo, srcId), L"other.b.jm", L"", otherId);
    const struct {
        const char* what;
        // Each change gets the node and its new name and must leave the node carrying that name.
        // The lambdas capture nothing, which is what lets them be held as plain function pointers.
        void (*change)(Record& main, const std::wstring& name);
    } cases[] = {
        {"name removed and set again",
         [](Record& main, const std::wstring& name) {
             main.removeProperty("name");
             main.setValueByName("name", name, true);
         }},
        {"a property added, then the name set",
         [](Record& main, const std::wstring& name) {
             main.setValueByName("added", 1, true);
             main.setValueByName("name", name, true);
         }},
        {"properties cleared and written again",
         [](Record& main, const std::wstring& name) {
             Record saved;
             saved.copyFromWithoutChild(main);
             main.clearProperty();
             // The properties are all written anew here, so nothing remembered about where the old
             // name was held can still be right.
             main.copyFromWithoutChild(saved, false);
             main.setValueByName("name", name, true);
         }},
        {"properties exchanged with a copy of them, which then goes",
         [](Record& main, const std::wstring& name) {
             Record copy;
             copy.copyFromWithoutChild(main);
             // After the exchange the node holds the copied properties, and the ones it had before
             // are destroyed with `copy` at the end of the lambda. A pointer kept to the old name
             // would then lead nowhere.
             main.swapWithoutChild(copy);
             main.setValueByName("name", name, true);
         }},
        {"the name held as a narrow text",
         [](Record& main, const std::wstring& name) {
             // Each character is narrowed on its own, which keeps the text intact because the
             // names used here are plain ASCII. The look-up has to read the name in this form as
             // well.
             main.setValueByName("name", std::string(name.begin(), name.end()), true);
         }},
    };
    // The cases build on each other: the first renames "main.b.jm" to "renamed1.b.jm", the second
    // starts from there and makes it "renamed2.b.jm", and so on.
    std::wstring current = L"main.b.jm";
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string found;
        // Looked up again in each round, directly before the change, so that there is an answer
        // that could have been remembered.
        ASSERT_EQ(demo->findNodeIdByPath(L"Demo/src/" + current, found), RESULT_OK);
        ASSERT_EQ(found, mainId);
        const std::wstring renamed = L"renamed" + std::to_wstring(++round) + L".b.jm";
        c.change(node(demo, mainId), renamed);
        EXPECT_EQ(demo->findNodeIdByPath(L"Demo/src/" + current, found), RESULT_NONE);
        EXPECT_EQ(demo->findNodeIdByPath(L"Demo/src/" + renamed, found), RESULT_OK);
        EXPECT_EQ(found, mainId);
        // The neighbour must still be found under its own path: a change to one node may not lose
        // the others.
        EXPECT_EQ(demo->findNodeIdByPath(L"Demo/src/other.b.jm", found), RESULT_OK);
        EXPECT_EQ(found, otherId);
        current = renamed;
    }
}

TEST_F(Tmk2Projects, NamesThatAreNoSingleNameAreRefusedWithNothingWritten) {
    // The backslash is refused along with the slash, even where the file system would take it as a
    // letter, because stored paths use it as their separator.
    for (const wchar_t* name : {L"", L".", L"..", L"../x", L"a/b", L"a\\b", L"/tmp/abs"}) {
        SCOPED_TRACE(fs::path(name).string());
        EXPECT_TRUE(create(name).empty());
        EXPECT_FALSE(ok_);
        // The refused name is put into the message as it was given. For the empty name the text is
        // simply "名称不合法，请重新输入。".
        EXPECT_EQ(message_, std::wstring(L"名称") + name + L"不合法，请重新输入。");
        // Checked for each name, so even the project folder may not have been made before the
        // refusal.
        EXPECT_TRUE(filesBelowW().empty());
        EXPECT_TRUE(contains(takeJournal(), "appProject released"));
    }
    const std::wstring id = create(L"Demo");
    IDefaultProject* demo = project(id);
    ASSERT_NE(demo, nullptr);
    std::string rootId;
    demo->findNodeIdByPath(L"Demo", rootId);
    const unsigned int before = tree(demo).count();
    for (const wchar_t* name : {L"", L".", L"..", L"../x", L"a/b", L"a\\b"}) {
        SCOPED_TRACE(fs::path(name).string());
        std::string folderId = "unset";
        EXPECT_EQ(demo->createFolder(node(demo, rootId), name, folderId), RESULT_NONE);
        // A refusal must leave the tree as it was, without a node for a folder that does not
        // exist.
        EXPECT_EQ(tree(demo).count(), before);
    }
    // The list can be compared in this order because a folder is listed before what lies in it,
    // and there are no neighbours.
    EXPECT_EQ(filesBelowW(), std::vector<std::string>({"Demo", "Demo/Demo.prj"}));
}

TEST_F(Tmk2Projects, FailuresOfCreationReleaseWhatWasMade) {
    // No "projectName": the default project cannot tell whether the name is free.
    kiv::tmk2::ProjectTypeInfo info;
    manager_->findProjectType(L"demo", info);
    Record noName;
    // Starts as true, so that the false expected below has to come from the call.
    bool ok = true;
    std::wstring message;
    EXPECT_EQ(manager_->createProject(info, noName, ok, message), RESULT_OK);
    EXPECT_FALSE(ok);
    EXPECT_EQ(message, L"演示工程创建失败！");
    EXPECT_TRUE(contains(takeJournal(), "appProject released"));
    EXPECT_TRUE(filesBelowW().empty());

    // A component without the application-project interface, or none at all.
    for (const wchar_t* component : {L"kiv.tmktest.NotAnAppProject2", L"kiv.tmktest.None"}) {
        // The component is named at registration, but the failure shows only when a project is
        // created. The message carries the type's shown name, 其他, and not its id "other".
        manager_->registerProjectType(L"other", component, L"类", L"", L"其他", L"", L"");
        EXPECT_TRUE(create(L"Demo", L"other").empty());
        EXPECT_EQ(message_, L"其他工程创建失败！");
    }
    EXPECT_TRUE(filesBelowW().empty());
}

TEST_F(Tmk2Projects, TheDefaultProjectRefusesUnknownTypesAndAMissingManager) {
    Record parameters;
    parameters.setValueByName("projectName", std::wstring(L"Demo"));
    IComponent* alone = make("kiv.tmk2.DefaultProject");
    auto* project = IDefaultProject::cast(alone);
    ASSERT_NE(project, nullptr);
    project->setWorkingLocation(wide(w_.path()));
    // No manager is plugged yet, and the project type is looked up through it, so even a
    // registered type is refused at this point.
    EXPECT_EQ(project->create(L"demo", parameters), RESULT_NONE);
    ASSERT_TRUE(project->plugProjectManager(managerComponent_));
    EXPECT_EQ(project->create(L"unknown", parameters), RESULT_NONE);
    std::wstring id = L"unset";
    project->getId(id);
    // The id was preset to "unset", so the empty text proves that the failed attempts left the
    // project without an id.
    EXPECT_EQ(id, L"");
    EXPECT_TRUE(filesBelowW().empty());
    // The same component succeeds now, with the same parameters: the two refusals left nothing
    // behind that stands in the way.
    EXPECT_EQ(project->create(L"demo", parameters), RESULT_OK);
    EXPECT_TRUE(fs::exists(projectFile(L"Demo")));
}

TEST_F(Tmk2Projects, WorkingLocationGetsOneFinalSeparator) {
    auto* project = IDefaultProject::cast(make("kiv.tmk2.DefaultProject"));
    ASSERT_NE(project, nullptr);
    const struct {
        const wchar_t* given;
        // A slash is added only when the location ends in no separator. "/w/a" becomes "/w/a/",
        // while "/w/a/" and "C:\w\" stay as they are, since a final backslash counts as well.
        const wchar_t* stored;
    } cases[] = {{L"/w/a", L"/w/a/"}, {L"/w/a/", L"/w/a/"}, {L"C:\\w\\", L"C:\\w\\"}};
    for (const auto& c : cases) {
        project->setWorkingLocation(c.given);
        std::wstring stored;
        project->getWorkingLocation(stored);
        EXPECT_EQ(stored, c.stored);
    }
}

TEST_F(Tmk2Projects, AnOpenTheViewRefusesLeavesNothingOpen) {
    const std::wstring id = create(L"Demo");
    manager_->closeProject(id);
    pump();
    takeJournal();
    // The value is handed to "setAccepting", so it is the false that makes the view refuse.
    bool refuse = false;
    kiv::callProcedure(view_, "setAccepting", refuse);
    bool ok = true;
    std::wstring message;
    EXPECT_EQ(manager_->openProjectFile(projectFile(L"Demo"), ok, message), RESULT_NONE);
    EXPECT_FALSE(ok);
    EXPECT_EQ(message, L"打开" + projectFile(L"Demo") + L"工程失败！");
    EXPECT_EQ(project(id), nullptr);
    EXPECT_TRUE(contains(takeJournal(), "appProject released"));
    bool accept = true;
    kiv::callProcedure(view_, "setAccepting", accept);
    // The same file opens as soon as the view accepts. Had the failed attempt left the project
    // registered, this call would be refused because the project is open already.
    EXPECT_EQ(manager_->openProjectFile(projectFile(L"Demo"), ok, message), RESULT_OK);
    EXPECT_NE(project(id), nullptr);
}

TEST_F(Tmk2Projects, OpeningReportsMissingUnreadableAndUnknownFiles) {
    bool ok = true;
    std::wstring message;
    const std::wstring missing = wide(w_.file("none/none.prj"));
    EXPECT_EQ(manager_->openProjectFile(missing, ok, message), RESULT_NONE);
    EXPECT_EQ(message, L"工程文件" + missing + L"不存在");

    fs::create_directories(w_.file("x"));
    // The stream is a temporary that is closed at the end of the statement, so the text is on disk
    // before the manager reads it.
    std::ofstream(w_.file("x/bad.prj")) << "not xml";
    EXPECT_EQ(manager_->openProjectFile(wide(w_.file("x/bad.prj")), ok, message), RESULT_NONE);
    EXPECT_EQ(message, L"工程文件读取失败！");

    // Well-formed but without "projecttype", so the reading succeeds and the project data is what
    // is refused. That has a message of its own, different from the one for a file that is no XML.
    Record header("nabc");
    header.setValueByName("projectid", std::wstring(L"p1"));
    header.setValueByName("name", std::wstring(L"x"));
    ASSERT_EQ(kiv::writeXML(header, wide(w_.file("x/x.prj"))), RESULT_OK);
    EXPECT_EQ(manager_->openProjectFile(wide(w_.file("x/x.prj")), ok, message), RESULT_NONE);
    EXPECT_EQ(message, L"读取工程文件" + wide(w_.file("x/x.prj")) + L"失败！");

    header.setValueByName("projecttype", std::wstring(L"unregistered"));
    ASSERT_EQ(kiv::writeXML(header, wide(w_.file("x/x.prj"))), RESULT_OK);
    // The working location becomes the folder above the project's folder. For deeper/x/x.prj that
    // is "deeper", which differs from the location set before, so the move can be seen below.
    fs::create_directories(w_.file("deeper/x"));
    fs::copy_file(w_.file("x/x.prj"), w_.file("deeper/x/x.prj"));
    EXPECT_EQ(manager_->openProjectFile(wide(w_.file("deeper/x/x.prj")), ok, message), RESULT_NONE);
    EXPECT_EQ(message, L"打开" + wide(w_.file("deeper/x/x.prj")) + L"工程失败！");
    // The working location has moved all the same.
    std::wstring location;
    manager_->workingLocation(location);
    EXPECT_EQ(fs::path(location), fs::path(w_.file("deeper")));

    header.setValueByName("projecttype", std::wstring(L"demo"));
    // A name read from a file has to pass the same rule as one typed in for a new project, and is
    // refused with the same message.
    header.setValueByName("name", std::wstring(L"../x"));
    ASSERT_EQ(kiv::writeXML(header, wide(w_.file("x/x.prj"))), RESULT_OK);
    EXPECT_EQ(manager_->openProjectFile(wide(w_.file("x/x.prj")), ok, message), RESULT_NONE);
    EXPECT_EQ(message, L"名称../x不合法，请重新输入。");
}

// A name that is no XML name (DEL counts as a letter to the parser) would be dropped by the
// next save: such a file does not open, and the same file without it does.
TEST_F(Tmk2Projects, AFileWithANameASaveCouldNotStoreDoesNotOpen) {
    fs::create_directories(w_.file("x"));
    // Written as raw text, so that the file can hold names which saving would drop. A property is
    // stored as its name, two dots, its type and then the value.
    const std::string header =
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n"
        "<nabc  projectid..kiv_wstring=\"p1\"  projecttype..kiv_wstring=\"demo\"  "
        "name..kiv_wstring=\"x\"";
    const std::wstring path = wide(w_.file("x/x.prj"));
    bool ok = true;
    std::wstring message;
    // One case puts the letter into a property's name, the other into a child element's name. The
    // hex escape ends because the character after it, a dot or a slash, is no hex digit; a digit
    // or a letter from a to f there would become part of it.
    for (const char* extra : {"  note\x7F..kiv_int32=\"1\"/>", "><n\x7F/></nabc>"}) {
        std::ofstream(w_.file("x/x.prj"), std::ios::binary) << header << extra;
        EXPECT_EQ(manager_->openProjectFile(path, ok, message), RESULT_NONE) << extra;
        EXPECT_FALSE(ok);
        EXPECT_EQ(message, L"工程文件读取失败！");
    }
    std::ofstream(w_.file("x/x.prj"), std::ios::binary) << header << "  note..kiv_int32=\"1\"/>";
    EXPECT_EQ(manager_->openProjectFile(path, ok, message), RESULT_OK);
    EXPECT_TRUE(ok);
}

TEST_F(Tmk2Projects, AnOpenedProjectSavesToTheFileItCameFrom) {
    const std::wstring id = create(L"Demo");
    manager_->closeProject(id);
    pump();
    // Only the folder gets a new name. The project file in it is still Demo.prj, and the names and
    // paths stored inside still say "Demo".
    fs::rename(w_.file("Demo"), w_.file("Moved"));
    bool ok = false;
    std::wstring message;
    ASSERT_EQ(manager_->openProjectFile(wide(w_.file("Moved/Demo.prj")), ok, message), RESULT_OK);
    IDefaultProject* demo = project(id);
    ASSERT_NE(demo, nullptr);
    std::string rootId;
    // The look-up goes by the node's name, which is still "Demo", and not by the name of the
    // folder on disk.
    demo->findNodeIdByPath(L"Demo", rootId);
    std::string fileId;
    demo->createFile(node(demo, rootId), L"a.txt", L"", fileId);
    EXPECT_EQ(demo->save(), RESULT_OK);
    // The stored paths begin with "Demo", yet neither adding the file nor saving may bring that
    // folder back.
    EXPECT_FALSE(fs::exists(w_.file("Demo")));
    Record saved;
    ASSERT_EQ(kiv::readXML(wide(w_.file("Moved/Demo.prj")), true, true, saved), RESULT_OK);
    // The one node is a.txt, so the save did reach the file in the renamed folder.
    EXPECT_EQ(saved.count(), 1u);
}

TEST_F(Tmk2Projects, WriteAndFolderFailuresAreReported) {
    const std::wstring id = create(L"Demo");
    IDefaultProject* demo = project(id);
    ASSERT_NE(demo, nullptr);
    std::string rootId;
    demo->findNodeIdByPath(L"Demo", rootId);
    // A plain file takes the name, so the folder cannot be made on disk. The tree must then not
    // gain a node either.
    std::ofstream(w_.file("Demo/src")) << "a file where the folder would go";
    std::string folderId;
    const unsigned int before = tree(demo).count();
    EXPECT_EQ(demo->createFolder(node(demo, rootId), L"src", folderId), RESULT_NONE);
    EXPECT_EQ(tree(demo).count(), before);
    fs::remove_all(w_.file("Demo"));
    // The save would have to put Demo.prj into a folder of this name, and with a plain file in its
    // place that cannot work. The save has to report it.
    std::ofstream(w_.file("Demo")) << "a file where the project folder would go";
    EXPECT_EQ(demo->save(), RESULT_NONE);
}

TEST_F(Tmk2Projects, StoredPathsThatLeaveTheWorkingLocationAreNotUsed) {
    const std::wstring id = create(L"Demo");
    manager_->closeProject(id);
    pump();
    Record file;
    ASSERT_EQ(kiv::readXML(projectFile(L"Demo"), false, false, file), RESULT_OK);
    Record& escape = file.push("nescape");
    escape.setValueByName("nodeid", std::string("escape"));
    escape.setValueByName("nodetype", std::string("file"));
    escape.setValueByName("name", std::wstring(L"passwd"));
    escape.setValueByName("resourcetype", std::wstring(L"txt"));
    // Three steps up from the working location lead out of it. The node is still loaded with the
    // project, and the refusal comes when its path is asked for.
    escape.setValueByName("resourceurl", std::wstring(L"..\\..\\..\\etc\\passwd"));
    // A node whose id was stored as wide text is found all the same.
    Record& wideId = file.push("nwide");
    wideId.setValueByName("nodeid", std::wstring(L"wide"));
    wideId.setValueByName("nodetype", std::string("file"));
    wideId.setValueByName("name", std::wstring(L"notes.txt"));
    wideId.setValueByName("resourcetype", std::wstring(L"txt"));
    wideId.setValueByName("resourceurl", std::wstring(L"Demo\\notes.txt"));
    ASSERT_EQ(kiv::writeXML(file, projectFile(L"Demo")), RESULT_OK);
    bool ok = false;
    std::wstring message;
    ASSERT_EQ(manager_->openProjectFile(projectFile(L"Demo"), ok, message), RESULT_OK);
    IDefaultProject* demo = project(id);
    ASSERT_NE(demo, nullptr);
    std::wstring name, fullPath = L"unset", title, type;
    EXPECT_EQ(demo->getFile("escape", name, fullPath, title, type), RESULT_NONE);
    // A refused getFile leaves the path it was given untouched, unlike findNodeIdByPath, which
    // empties the id.
    EXPECT_EQ(fullPath, L"unset");
    EXPECT_EQ(demo->getFile("wide", name, fullPath, title, type), RESULT_OK);
    EXPECT_EQ(fs::path(fullPath), fs::path(w_.file("Demo/notes.txt")));
    // A text-typed file node is looked at when closing; this one cannot be, so the close fails.
    EXPECT_EQ(demo->close(), RESULT_NONE);
    EXPECT_EQ(manager_->openProjectDocument(id, "escape"), RESULT_NONE);
}

TEST_F(Tmk2Projects, TheManagerReleasesItsOpenProjectsWhenItGoes) {
    create(L"Demo");
    create(L"Other");
    takeJournal();
    // The manager is released while both projects are still open, with no close and no run-later
    // turn in between. manager_ may not be used after this.
    release(managerComponent_);
    const Journal journal = takeJournal();
    int released = 0;
    // Counted rather than searched for, because a single release would satisfy `contains` while
    // the other project stayed behind.
    for (const std::string& line : journal) released += line == "appProject released" ? 1 : 0;
    EXPECT_EQ(released, 2);
}

// Starts each test with an open, saved project: src below the project node, and in it the folder
// inner and the file main.b.jm. Getting a node's menu also makes it the node that the actions work
// on, so a test calls menuOf for a node before it asks for an action or runs one.
class Tmk2ProjectMenu : public Tmk2Projects {
protected:
    void SetUp() override {
        Tmk2Projects::SetUp();
        id_ = create(L"Demo");
        demo_ = project(id_);
        ASSERT_NE(demo_, nullptr);
        demo_->findNodeIdByPath(L"Demo", rootId_);
        demo_->createFolder(node(demo_, rootId_), L"src", folderId_);
        demo_->createFolder(node(demo_, folderId_), L"inner", innerId_);
        demo_->createFile(node(demo_, folderId_), L"main.b.jm", L"", fileId_);
        // Saved so that the file matches the tree: savedCount starts at 1, for src, and later
        // changes can be measured against that.
        demo_->save();
        takeJournal();
    }
    std::vector<std::string> menuOf(const std::string& nodeId) {
        // An unknown node is answered with RESULT_OK and an empty menu, so the expectation here
        // holds for it too.
        Record menu;
        EXPECT_EQ(manager_->getProjectPopupMenu(id_, nodeId, menu), RESULT_OK);
        return entriesOf(menu);
    }
    IComponent* action(const std::string& actionId) {
        Feature feature("kiv.common.feature.Action", nullptr);
        manager_->getActionById(id_, actionId, feature);
        return feature.component();
    }
    bool enabled(IComponent* action) {
        // Stays false when the action gives no answer, so such an action reads as disabled.
        bool on = false;
        kiv::callProcedure(action, "getEnabled", on);
        return on;
    }
    // The number of nodes right below the project node in the project file.
    unsigned int savedCount() {
        Record file;
        // Counts what is on disk and not what the open project holds, so a change shows up only
        // after it was saved.
        kiv::readXML(projectFile(L"Demo"), true, true, file);
        return file.count();
    }
    static constexpr const char* kNewFolder = "kiv.tmk2.defaultproject.newfolder";
    static constexpr const char* kDeleteFolder = "kiv.tmk2.defaultproject.deletefolder";
    static constexpr const char* kCloseProject = "kiv.tmk2.defaultproject.closeproject";
    static constexpr const char* kOwn = "kiv.tmktest.appproject.action";

    std::wstring id_;
    IDefaultProject* demo_ = nullptr;
    std::string rootId_, folderId_, innerId_, fileId_;
};

TEST_F(Tmk2ProjectMenu, EachKindOfNodeGetsItsEntriesThenTheApplicationProjects) {
    const struct {
        const char* what;
        // Points at the fixture's members because the ids are given out anew for each test's
        // project.
        std::string* nodeId;
        std::vector<std::string> entries;
        // Apart from the entries on purpose: the project node lists the delete entry but has it
        // disabled, while a file node does not list it although the action by itself counts as
        // enabled.
        bool deleteEnabled;
    } cases[] = {
        {"project", &rootId_, {kNewFolder, kDeleteFolder, "-", kCloseProject, kOwn}, false},
        {"folder", &folderId_, {kNewFolder, kDeleteFolder, kOwn}, true},
        {"file", &fileId_, {kOwn}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(menuOf(*c.nodeId), c.entries);
        EXPECT_EQ(enabled(action(kDeleteFolder)), c.deleteEnabled);
    }
    EXPECT_TRUE(menuOf("no such node").empty());
}

TEST_F(Tmk2ProjectMenu, AForeignActionIdGoesToTheApplicationProject) {
    menuOf(folderId_);
    // Dropped after the menu was built, so both lines checked below come from asking for the
    // action alone.
    takeJournal();
    EXPECT_NE(action(kOwn), nullptr);
    const Journal journal = takeJournal();
    EXPECT_TRUE(contains(journal, std::string("appProject getActionById ") + kOwn));
    EXPECT_TRUE(contains(journal, "appProject setRecord src"));
}

TEST_F(Tmk2ProjectMenu, NewFolderAsksForANameAndWritesFolderAndFile) {
    menuOf(rootId_);
    IComponent* newFolder = action(kNewFolder);
    ASSERT_NE(newFolder, nullptr);
    kivtest::LogListener log(kiv::Log::instance());
    ASSERT_TRUE(log.connectAll());
    {
        // Set up before the action runs, because the name is asked for within the call: when
        // runAction returns, the answer has already been given. It ends with the block and so does
        // not answer the dialogs further down.
        TextAnswer answer(QStringLiteral("docs"));
        kiv::callProcedure(newFolder, "runAction");
        EXPECT_EQ(answer.answered(), 1);
    }
    EXPECT_EQ(defaultProjectRecords(log, L"newFolder"), 1);
    EXPECT_TRUE(fs::is_directory(w_.file("Demo/docs")));
    std::string docsId;
    EXPECT_EQ(demo_->findNodeIdByPath(L"Demo/docs", docsId), RESULT_OK);
    // The folder src from the set-up and the new docs make two. The test does not save, so the
    // action must have done it.
    EXPECT_EQ(savedCount(), 2u);
    const Journal journal = takeJournal();
    EXPECT_TRUE(contains(journal, "view updateProject Demo"));
    int created = 0;
    for (const std::string& line : journal)
        created += line == "appProject onCreateFolder Demo\\docs docs";
    // Exactly one: the application project may not be told twice about the same folder.
    EXPECT_EQ(created, 1);

    // A cancelled dialog changes nothing; a refused name is shown and changes nothing.
    for (bool accept : {false, true}) {
        TextAnswer answer(QStringLiteral("../out"), accept);
        kiv::callProcedure(newFolder, "runAction");
        // Cancelling shows no message, while accepting "../out" shows one, about the refused name.
        EXPECT_EQ(answer.messages(), accept ? 1 : 0);
    }
    // Seen from the project folder, "../out" would be a folder beside Demo, so that is where to
    // look for it.
    EXPECT_FALSE(fs::exists(w_.file("out")));
    EXPECT_EQ(savedCount(), 2u);
}

TEST_F(Tmk2ProjectMenu, RemoveFolderDropsTheSubtreeFromTheFileAndLeavesTheDisk) {
    menuOf(folderId_);
    kivtest::LogListener log(kiv::Log::instance());
    ASSERT_TRUE(log.connectAll());
    kiv::callProcedure(action(kDeleteFolder), "runAction");
    EXPECT_EQ(defaultProjectRecords(log, L"deleteFolder"), 1);
    std::string found;
    EXPECT_EQ(demo_->findNodeIdByPath(L"Demo/src", found), RESULT_NONE);
    // src was the only node below the project, and inner and main.b.jm went with it, so the count
    // falls from 1 to 0. The action has saved this on its own.
    EXPECT_EQ(savedCount(), 0u);
    EXPECT_TRUE(fs::is_directory(w_.file("Demo/src/inner")));
    EXPECT_TRUE(contains(takeJournal(), "view updateProject Demo"));

    // The project node is never removed.
    menuOf(rootId_);
    // The action is disabled on this node, but it is run directly here, as no menu would do it. It
    // has to leave the project node alone even then.
    kiv::callProcedure(action(kDeleteFolder), "runAction");
    EXPECT_EQ(demo_->findNodeIdByPath(L"Demo", found), RESULT_OK);
}

TEST_F(Tmk2ProjectMenu, CloseProjectClosesOnTheRunLaterTurn) {
    menuOf(rootId_);
    kivtest::LogListener log(kiv::Log::instance());
    ASSERT_TRUE(log.connectAll());
    kiv::callProcedure(action(kCloseProject), "runAction");
    // Logged as soon as the action runs, while the project itself stays open until the queue is
    // pumped.
    EXPECT_EQ(defaultProjectRecords(log, L"closeProject"), 1);
    EXPECT_NE(project(id_), nullptr);
    pump();
    EXPECT_EQ(project(id_), nullptr);
    EXPECT_TRUE(contains(takeJournal(), "view closeProject Demo"));
}

}  // namespace
