// The application project: its project file, new modules, meta models and folders, deleting
// and removing nodes, imports and module runs, against the real solution manager and a
// scripted interaction.

#include <fstream>

#include "designerprojecttesting.h"
#include "kiv.designer/project/projectdocument.h"
#include "kiv.designer/solution/solutionfiles.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/data/recordref.h"
#include "kiv/module/modulefile.h"
#include "kiv/runtime/logcomponent.h"
#include "kivtest/callrecorder.h"
#include "kivtest/loglistener.h"
#include "kx/base/runmode.h"

namespace {

using designertest::ProjectTest;
using designertest::readFile;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
namespace fs = std::filesystem;

// An output stream does not create missing folders, so the parents are made first. The stream is a
// temporary and closes at the end of its statement, so the whole text is on disk when the function
// returns. Binary mode keeps the bytes as given. A failed write is not reported here; it shows up
// in the checks that follow.
void writeProjectText(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// --- Project files ----------------------------------------------------------------------------

// The project file of a new project: byte-order mark, then the record text form, every node's
// fields in their order and "version" last.
const std::string kGoldenProjectFile =
    "\xEF\xBB\xBFroot{\n"
    "\tProject{ wstring name=\"甲\"; wstring nodeicon=\":lib/atelix/icon/kprj.png\"; "
    "int32 nodetype=3; wstring resourcetype; wstring resourceurl=\":lib/甲/甲.kprj\"; "
    "string version=\"1.0.0\";}\n"
    "}\n";

TEST_F(ProjectTest, CreateWritesTheProjectNodeInItsLayout) {
    ASSERT_EQ(project->create(L"甲"), RESULT_OK);
    std::string id;
    // The id of a project is the url of its project file as narrow text.
    project->getId(id);
    EXPECT_EQ(id, kiv::toString(std::wstring(L":lib/甲/甲.kprj")));
    const std::string file = readFile(at("甲/甲.kprj"));
    EXPECT_EQ(file, kGoldenProjectFile);
}

// A project whose next open fails holds no project: its save writes nothing over the file of
// the one opened before, whether the next file is missing or does not parse.
TEST_F(ProjectTest, AFailedOpenLeavesNothingToSaveOverTheProjectBefore) {
    ASSERT_EQ(project->create(L"P"), RESULT_OK);
    // The module makes this file differ from that of an empty project, so a save of a blank tree
    // over it would show in the comparison below.
    addModule("0", L"a.jm");
    const std::string first = readFile(at("P/P.kprj"));
    {
        // The block ends the stream's life, which flushes and closes the file before a project
        // opens it.
        std::ofstream broken(at("broken.kprj"));
        broken << "{ not a record";
    }
    for (const char* next : {"missing.kprj", "broken.kprj"}) {
        SCOPED_TRACE(next);
        auto* opened = makeProject();
        // Each pass starts with a good open, so that the project has a tree and a path which the
        // failed open must then let go of.
        ASSERT_EQ(opened->open(kiv::toWString(at("P/P.kprj"))), RESULT_OK);
        EXPECT_EQ(opened->open(kiv::toWString(at(next))), RESULT_NONE);
        EXPECT_EQ(opened->save(), RESULT_NONE);
        EXPECT_EQ(readFile(at("P/P.kprj")), first);
    }
}

// The file of a saved tree: each list folders first, then by name, whatever the order the nodes
// came in; a node with children written over several lines, the others on one.
const std::string kGoldenSortedProjectFile =
    "\xEF\xBB\xBFroot{\n"
    "\tProject{\n"
    "\t\twstring name=\"P\"\n"
    "\t\twstring nodeicon=\":lib/atelix/icon/kprj.png\"\n"
    "\t\tint32 nodetype=3\n"
    "\t\twstring resourcetype;\n"
    "\t\twstring resourceurl=\":lib/P/P.kprj\"\n"
    "\t\tstring version=\"1.0.0\"\n"
    "\n"
    "\t\tFolder{ wstring name=\"a\"; wstring nodeicon=\":lib/atelix/icon/folder.png\"; int32 "
    "nodetype=0; wstring resourcetype; "
    "wstring resourceurl=\":lib/P/a\";}\n"
    "\t\tFolder{\n"
    "\t\t\twstring name=\"ui\"\n"
    "\t\t\twstring nodeicon=\":lib/atelix/icon/folder.png\"\n"
    "\t\t\tint32 nodetype=0\n"
    "\t\t\twstring resourcetype;\n"
    "\t\t\twstring resourceurl=\":lib/P/ui\"\n"
    "\n"
    "\t\t\tFile{ wstring name=\"A.jm\"; wstring nodeicon=\":lib/atelix/icon/file.png\"; int32 "
    "nodetype=1; wstring resourcetype=\"jm\"; "
    "wstring resourceurl=\":lib/P/ui/A.jm\";}\n"
    "\t\t\tFile{ wstring name=\"b.jm\"; wstring nodeicon=\":lib/atelix/icon/file.png\"; int32 "
    "nodetype=1; wstring resourcetype=\"jm\"; "
    "wstring resourceurl=\":lib/P/ui/b.jm\";}\n"
    "\t\t}\n"
    "\t\tFile{ wstring name=\"z.jm\"; wstring nodeicon=\":lib/atelix/icon/file.png\"; int32 "
    "nodetype=1; wstring resourcetype=\"jm\"; "
    "wstring resourceurl=\":lib/P/z.jm\";}\n"
    "\t}\n"
    "}\n";

TEST_F(ProjectTest, OpenAndSaveKeepTheFileByteForByte) {
    ASSERT_EQ(project->create(L"P"), RESULT_OK);
    // Nodes are addressed by index path: "0" is the project node, and "ui", its only child so far,
    // is "0.0". The path is a position, not a lasting handle. Once "a" is added it sorts before
    // "ui", which moves to "0.1", so "folder" is not used after that.
    const std::string folder = addFolder("0", L"ui");
    // The names come in against their sorted order: "b.jm" before "A.jm", and the file "z.jm"
    // before the folder "a". A tree that merely kept the order of arrival would not match the
    // expected text.
    addModule(folder, L"b.jm");
    addModule(folder, L"A.jm");
    addModule("0", L"z.jm");
    addFolder("0", L"a");
    const std::string first = readFile(at("P/P.kprj"));
    EXPECT_EQ(first, kGoldenSortedProjectFile);
    // A second project object has to take its tree from the file, so the round trip covers both
    // reading and writing.
    auto* reopened = makeProject();
    ASSERT_EQ(reopened->open(kiv::toWString(at("P/P.kprj"))), RESULT_OK);
    ASSERT_EQ(reopened->save(), RESULT_OK);
    EXPECT_EQ(readFile(at("P/P.kprj")), first);
    std::wstring name;
    reopened->getName(name);
    EXPECT_EQ(name, L"P");
    // Sorted: folders first, then by name.
    const kiv::data::Record& root = reopened->document().const_at(0u);
    // The loop below reads three children by index, so a wrong count ends the test here.
    ASSERT_EQ(root.count(), 3u);
    std::wstring names[3];
    for (unsigned int i = 0; i < 3; ++i) root.const_at(i).getValueByName("name", names[i]);
    EXPECT_EQ(names[0], L"a");
    EXPECT_EQ(names[1], L"ui");
    EXPECT_EQ(names[2], L"z.jm");
}

// The project file of each shipped application template, filled in, opens as a project the
// explorer's menus make: the project node with its file's url, and main.jm a file node whose
// url opens the module (the explorer opens only file nodes, by their url).
TEST_F(ProjectTest, AnApplicationTemplatesProjectHoldsItsModuleAsAFileNode) {
    const std::string templates =
        std::string(KIV_SOURCE_DIR) + "/bundles/launcher/runtree/share/kivlib/templates_qt5/";
    // Replaces every occurrence of the field's mark. The search resumes at the start of the
    // inserted value, not behind it, so a value that contained the mark itself would keep the loop
    // going for ever. "甲" and "g-1" do not.
    const auto fill = [](std::string text, const std::string& field, const std::string& value) {
        const std::string mark = "<TMPL_VAR name=\"" + field + "\">";
        // Inside the lambda "at" is a text position and hides the fixture's path function of the
        // same name.
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
            text.replace(at, mark.size(), value);
        }
        return text;
    };
    for (const char* kind : {"dialogApp", "trayApp", "sitemapApp", "workbenchApp"}) {
        SCOPED_TRACE(kind);
        const std::string text = readFile(templates + kind + "/KPJ/{{appname}}.kprj.tmpl");
        // A template that reads as empty ends the test here, before an empty project file is
        // written and opened.
        ASSERT_FALSE(text.empty());
        // All the kinds are written to the same path, one after the other. Each is opened by a
        // project object of its own, so no tree is carried over from the kind before.
        writeProjectText(at("甲/甲.kprj"), fill(fill(text, "appname", "甲"), "kprjguid", "g-1"));
        auto* opened = makeProject();
        ASSERT_EQ(opened->open(kiv::toWString(at("甲/甲.kprj"))), RESULT_OK);
        kiv::data::RecordRef root;
        ASSERT_EQ(opened->getProjectRoot(root), RESULT_OK);
        std::string id;
        opened->getId(id);
        EXPECT_EQ(id, kiv::toString(std::wstring(L":lib/甲/甲.kprj")));
        std::wstring name;
        opened->getName(name);
        EXPECT_EQ(name, L"甲");
        // The node types match the golden files above: 3 is the project node, 1 a file and 0 a
        // folder.
        EXPECT_EQ(kiv::designer::nodeTypeOf(opened->document().const_at(0u)), 3);
        EXPECT_EQ(kiv::designer::nodeTypeOf(opened->document().const_at(0u).const_at(0u)), 1);
        const auto field = [&](const char* key) {
            return kiv::designer::nodeText(opened->document().const_at(0u).const_at(0u), key);
        };
        EXPECT_EQ(field("name"), L"main.jm");
        EXPECT_EQ(field("resourcetype"), L"jm");
        EXPECT_EQ(field("resourceurl"), L":lib/甲/main.jm");
    }
}

// The project file decides, not the folder. "P" holds P.kprj and is refused, while "Q" exists with
// a subfolder but without Q.kprj and is accepted.
TEST_F(ProjectTest, CreateRefusesAnExistingProjectButTakesABareFolder) {
    ASSERT_EQ(project->create(L"P"), RESULT_OK);
    auto* second = makeProject();
    EXPECT_EQ(second->create(L"P"), RESULT_NONE);
    ASSERT_EQ(ui.informations.size(), 1u);
    // The scripted interaction records a message as its title, a bar and its text.
    EXPECT_EQ(ui.informations[0], L"错误|工程P已存在");
    fs::create_directories(at("Q/ui"));
    EXPECT_EQ(makeProject()->create(L"Q"), RESULT_OK);
    EXPECT_TRUE(fs::exists(at("Q/Q.kprj")));
    // An empty name would stand for the working location itself, ".." for its parent, and "a/b"
    // for a folder two levels down.
    for (const wchar_t* bad : {L"", L"..", L"a/b"}) {
        EXPECT_EQ(makeProject()->create(bad), RESULT_NONE) << kiv::toString(std::wstring(bad));
    }
    // The name has to be checked before any folder is made, or the refused "a/b" would leave "a"
    // behind.
    EXPECT_FALSE(fs::exists(at("a")));
}

TEST_F(ProjectTest, AProjectOpenedFromElsewhereSavesToItsOwnFile) {
    ASSERT_EQ(project->create(L"P"), RESULT_OK);
    const std::string outside = dir.file("outside/P.kprj");
    fs::create_directories(dir.file("outside"));
    fs::copy_file(at("P/P.kprj"), outside);
    // The stored url still reads ":lib/P/P.kprj", which leads to this path and not to the file
    // that was opened. With the file gone from here, a save that followed the url would be seen
    // creating it again.
    fs::remove(at("P/P.kprj"));
    auto* opened = makeProject();
    ASSERT_EQ(opened->open(kiv::toWString(outside)), RESULT_OK);
    kiv::data::RecordRef root;
    ASSERT_EQ(opened->getProjectRoot(root), RESULT_OK);
    // With both files gone, whichever exists after the save shows where the project wrote.
    fs::remove(outside);
    ASSERT_EQ(opened->save(), RESULT_OK);
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_FALSE(fs::exists(at("P/P.kprj")));
    // Gone before its tree was read: the tree read at the open is written to its own file.
    const std::string written = designertest::readFile(outside);
    auto* unread = makeProject();
    ASSERT_EQ(unread->open(kiv::toWString(outside)), RESULT_OK);
    fs::remove(outside);
    EXPECT_EQ(unread->save(), RESULT_OK);
    EXPECT_EQ(designertest::readFile(outside), written);
    EXPECT_FALSE(fs::exists(at("P/P.kprj")));
}

TEST_F(ProjectTest, AFailedSaveAnswersFailure) {
    ASSERT_EQ(project->create(L"P"), RESULT_OK);
    fs::remove(at("P/P.kprj"));
    // A folder now stands where the file should go, and its subfolder keeps it from being empty,
    // so it can be neither opened for writing nor cleared by a plain remove.
    fs::create_directories(at("P/P.kprj/blocked"));
    EXPECT_EQ(project->save(), RESULT_NONE);
    // A project that was neither created nor opened has no file to save to.
    auto* unnamed = makeProject();
    EXPECT_EQ(unnamed->save(), RESULT_NONE);
}

TEST_F(ProjectTest, CloseClosesTheEditorsOfTheFilesAndStopsAtARefusal) {
    ASSERT_EQ(project->create(L"P"), RESULT_OK);
    const std::string ui1 = addFolder("0", L"ui");
    addModule(ui1, L"main.jm");
    addModule("0", L"top.jm");
    // "refusing" holds the urls whose editors will not close. One such file, here below a folder,
    // is enough to make the close of the whole project fail.
    ui.refusing.insert(L":lib/P/ui/main.jm");
    EXPECT_EQ(project->close(), RESULT_NONE);
    ui.refusing.clear();
    // The first attempt may have recorded closed editors too; clearing the list leaves only those
    // of the second.
    ui.closed.clear();
    EXPECT_EQ(project->close(), RESULT_OK);
    // The editors are closed in tree order, so the file in the folder "ui" comes before the one at
    // the top. Only the files' urls appear, not those of the folder or the project.
    EXPECT_EQ(ui.closed, (std::vector<std::wstring>{L":lib/P/ui/main.jm", L":lib/P/top.jm"}));
    auto* unplugged = makeProject();
    // Without its plug in the "ProjectManager" slot a project cannot be closed, and it says so by
    // its result.
    unplugged->uninstallPlugFromSlot("ProjectManager", nullptr);
    EXPECT_EQ(unplugged->close(), RESULT_NONE);
}

// --- Creating ---------------------------------------------------------------------------------

TEST_F(ProjectTest, AModuleBelowAFolderGetsItsUrlAndATextModuleFile) {
    ASSERT_EQ(project->create(L"P"), RESULT_OK);
    const std::string folder = addFolder("0", L"F");
    // The name dialog takes its answers from this queue; an empty queue counts as a cancelled
    // dialog.
    ui.names.push_back(L"main.jm");
    kiv::data::Record out;
    ASSERT_EQ(project->createFile(L"jm", folder, out), RESULT_OK);
    std::wstring url;
    out.getValueByName("resourceurl", url);
    EXPECT_EQ(url, L":lib/P/F/main.jm");
    EXPECT_EQ(out.keyword(), "File");
    std::wstring worklocation, path, extend;
    // "lastInput" is what the name dialog was handed. The path is relative to the working location
    // and covers the parent folder, giving "P/F", and the type "jm" arrives as the extension ".jm"
    // with its dot.
    ui.lastInput.getValueByName("worklocation", worklocation);
    ui.lastInput.getValueByName("path", path);
    ui.lastInput.getValueByName("extend", extend);
    EXPECT_EQ(worklocation, kiv::toWString(work));
    EXPECT_EQ(path, L"P/F");
    EXPECT_EQ(extend, L".jm");
    kiv::data::Record module;
    ASSERT_TRUE(kiv::loadModuleFile(kiv::toWString(at("P/F/main.jm")), module));
    EXPECT_EQ(module.keyword(), "module");
    // It starts as false, so a field that is absent or not read cannot pass for a valid module.
    bool valid = false;
    EXPECT_TRUE(module.getValueByName("valid", valid));
    EXPECT_TRUE(valid);
    std::string guid;
    EXPECT_TRUE(module.getValueByName("guid", guid));
    EXPECT_FALSE(guid.empty());
    // No save is called in this test: createFile writes the project file itself once the node is
    // made.
    EXPECT_NE(readFile(at("P/P.kprj")).find("main.jm"), std::string::npos);
}

TEST_F(ProjectTest, AMetaModelIsAnEmptyRootRecordFile) {
    ASSERT_EQ(project->create(L"P"), RESULT_OK);
    ui.names.push_back(L"m.mdf");
    kiv::data::Record out;
    ASSERT_EQ(project->createFile(L"mdf", "0", out), RESULT_OK);
    kiv::data::Record meta;
    ASSERT_TRUE(meta.loadFromRecordFile(kiv::toWString(at("P/m.mdf"))));
    // Unlike a module, a meta model carries no fields that are needed from the start: a "root"
    // record without children is a complete file.
    EXPECT_EQ(meta.keyword(), "root");
    EXPECT_EQ(meta.count(), 0u);
    std::wstring type;
    out.getValueByName("resourcetype", type);
    EXPECT_EQ(type, L"mdf");
}

TEST_F(ProjectTest, RefusedNamesCancelAndOtherTypesMakeNothing) {
    ASSERT_EQ(project->create(L"P"), RESULT_OK);
    // The file and the folder are put on disk without nodes in the tree, so a name that is already
    // taken can only be noticed by looking at the disk.
    writeProjectText(at("P/taken.jm"), "x");
    fs::create_directories(at("P/taken"));
    const std::vector<std::wstring> refused = {L"", L"..", L"a/b", L"taken.jm"};
    for (const std::wstring& name : refused) {
        ui.names.push_back(name);
        kiv::data::Record out;
        // createFile answers RESULT_OK even when the name is refused, so the result alone does not
        // tell whether a file was made. The sign is the node record, which stays without a name.
        EXPECT_EQ(project->createFile(L"jm", "0", out), RESULT_OK);
        std::wstring made;
        EXPECT_FALSE(out.getValueByName("name", made)) << kiv::toString(name);
    }
    for (const std::wstring& name : {std::wstring(L".."), std::wstring(L"taken")}) {
        ui.names.push_back(name);
        kiv::data::Record out;
        // createFolder differs from createFile here: a refused or cancelled name makes it answer
        // RESULT_NONE.
        EXPECT_EQ(project->createFolder("0", out), RESULT_NONE);
    }
    kiv::data::Record out;
    EXPECT_EQ(project->createFolder("0", out), RESULT_NONE);  // cancelled
    // Types are compared case-sensitively, so "JM" is not the module type "jm".
    EXPECT_EQ(project->createFile(L"JM", "0", out), RESULT_OK);
    EXPECT_EQ(project->createFile(L"", "0", out), RESULT_OK);
    // Four refused file names, two refused folder names and the cancelled dialog make 4 + 3 = 7
    // entries.
    EXPECT_EQ(ui.journal.size(), refused.size() + 3);  // no dialog for "JM" and ""
    EXPECT_EQ(node("0").count(), 0u);
    // The old content shows that the refused "taken.jm" was not overwritten by a new module.
    EXPECT_EQ(readFile(at("P/taken.jm")), "x");
}

TEST_F(ProjectTest, AFailedWriteLeavesNoNode) {
    ASSERT_EQ(project->create(L"P"), RESULT_OK);
    const std::string folder = addFolder("0", L"gone");
    // The folder goes from disk while its node stays in the tree, so the name is accepted and only
    // the write of the module fails.
    fs::remove(at("P/gone"));
    ui.names.push_back(L"main.jm");
    kiv::data::Record out;
    // A failed write also answers RESULT_OK; what counts is that neither the tree nor the project
    // file gets a node.
    EXPECT_EQ(project->createFile(L"jm", folder, out), RESULT_OK);
    EXPECT_EQ(node(folder).count(), 0u);
    EXPECT_EQ(readFile(at("P/P.kprj")).find("main.jm"), std::string::npos);
}

// A project whose root has an empty name is never saved, yet the nodes it makes come in order
// as in a saved project's tree, which the manager shows as it is.
TEST_F(ProjectTest, AProjectWithoutANameKeepsTheNodesItMakesInOrder) {
    // The file is built by hand because create refuses an empty name. Its url is an ordinary one,
    // so the empty name alone is what keeps the project from being saved.
    kiv::data::Record stored("root");
    kiv::data::Record& root = stored.push("Project");
    root.setValueByName("name", std::wstring());
    root.setValueByName("nodetype", 3);
    root.setValueByName("resourceurl", std::wstring(L":lib/P/P.kprj"));
    fs::create_directories(at("P"));
    ASSERT_TRUE(stored.writeToRecordFile(kiv::toWString(at("P/P.kprj"))));
    ASSERT_EQ(project->open(kiv::toWString(at("P/P.kprj"))), RESULT_OK);
    EXPECT_EQ(project->save(), RESULT_NONE);
    // The names are handed out from the front: "b.jm" is made first, and "a.jm" must then be
    // placed before it although no save takes place.
    ui.names = {L"b.jm", L"a.jm"};
    kiv::data::Record out;
    EXPECT_EQ(project->createFile(L"jm", "0", out), RESULT_OK);
    EXPECT_EQ(project->createFile(L"jm", "0", out), RESULT_OK);
    EXPECT_EQ(childNames("0"), (std::vector<std::wstring>{L"a.jm", L"b.jm"}));
}

// --- Deleting and removing --------------------------------------------------------------------

struct RemovalCase {
    const char* label;
    const char* operation;  // deleteFile, deleteFolder, removeFile, removeFolder
    // Chooses the target: the folder "F" if true, otherwise the file "main.jm" inside it.
    bool onFolder;
    // The editor of "main.jm" refuses to close. This must also stop an operation on the folder
    // above it.
    bool editorRefuses;
    // The answer to the question asked before a delete.
    bool confirm;
    kiv::RESULT result;
    bool done;
    // The exact message expected, empty on success.
    const wchar_t* message;
    // Holds for the tree in memory and for the stored project file alike.
    bool nodeStays;
    // Whether the target itself is still on disk afterwards.
    bool diskStays;
};

// The rows follow one pattern: a delete takes the node and the disk entry, a remove takes only the
// node, and a failure leaves both. A folder node given to deleteFile or removeFile has a message
// of its own, while deleteFolder on a file gives its general one.
const RemovalCase kRemovalCases[] = {
    {"delete file", "deleteFile", false, false, true, RESULT_OK, true, L"", false, false},
    {"delete file cancelled", "deleteFile", false, false, false, RESULT_NONE, false,
     L"删除文件失败。", true, true},
    {"delete file refused", "deleteFile", false, true, true, RESULT_NONE, false, L"删除文件失败。",
     true, true},
    {"delete file on folder", "deleteFile", true, false, true, RESULT_NONE, false,
     L"不是一个文件结点。", true, true},
    {"delete folder", "deleteFolder", true, false, true, RESULT_OK, true, L"", false, false},
    {"delete folder cancelled", "deleteFolder", true, false, false, RESULT_NONE, false,
     L"删除文件夹失败。", true, true},
    {"delete folder refused", "deleteFolder", true, true, true, RESULT_NONE, false,
     L"删除文件夹失败。", true, true},
    {"delete folder on file", "deleteFolder", false, false, true, RESULT_NONE, false,
     L"删除文件夹失败。", true, true},
    {"remove file", "removeFile", false, false, true, RESULT_OK, true, L"", false, true},
    {"remove file refused", "removeFile", false, true, true, RESULT_NONE, false, L"移除文件失败。",
     true, true},
    {"remove file on folder", "removeFile", true, false, true, RESULT_NONE, false,
     L"不是一个文件结点。", true, true},
    {"remove folder", "removeFolder", true, false, true, RESULT_OK, true, L"", false, true},
    {"remove folder refused", "removeFolder", true, true, true, RESULT_NONE, false,
     L"移除文件夹失败。", true, true},
};

TEST_F(ProjectTest, DeletingAndRemovingFollowTheTable) {
    for (const RemovalCase& c : kRemovalCases) {
        SCOPED_TRACE(c.label);
        // create refuses a folder that already holds a project file, so the project of the row
        // before has to go first.
        fs::remove_all(at("P"));
        auto* p = makeProject();
        // The fixture's helpers work on "project", so it has to point to this row's object before
        // nodes are added.
        project = p;
        ASSERT_EQ(p->create(L"P"), RESULT_OK);
        const std::string folder = addFolder("0", L"F");
        const std::string file = addModule(folder, L"main.jm");
        const std::string target = c.onFolder ? folder : file;
        ui.refusing.clear();
        if (c.editorRefuses) ui.refusing.insert(L":lib/P/F/main.jm");
        ui.confirmAnswer = c.confirm;
        // Both outputs start with values the row does not expect, so an operation that leaves one
        // of them unset fails the comparison.
        bool done = !c.done;
        std::wstring message = L"unset";
        const std::string op = c.operation;
        kiv::RESULT result = RESULT_NONE;
        if (op == "deleteFile") result = p->deleteFile(target, done, message);
        if (op == "deleteFolder") result = p->deleteFolder(target, done, message);
        if (op == "removeFile") result = p->removeFile(target, done, message);
        if (op == "removeFolder") result = p->removeFolder(target, done, message);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(done, c.done);
        EXPECT_EQ(message, c.message);
        // The target is the only child of its parent, at "0.0" or "0.0.0". No sibling can move
        // into its place after a removal, so a valid node at this path means that the target is
        // still there.
        EXPECT_EQ(node(target).isValid(), c.nodeStays);
        EXPECT_EQ(fs::exists(at(c.onFolder ? "P/F" : "P/F/main.jm")), c.diskStays);
        // The file is read afresh from disk: a change made only in memory would be lost at the
        // next open.
        kiv::data::Record stored;
        ASSERT_TRUE(stored.loadFromRecordFile(kiv::toWString(at("P/P.kprj"))));
        EXPECT_EQ(stored.const_atIndexPath(target).isValid(), c.nodeStays);
    }
}

TEST_F(ProjectTest, ADeleteAsksOnceForTheTopFolderAndRemovesHiddenEntriesAndLinksOnly) {
    ASSERT_EQ(project->create(L"P"), RESULT_OK);
    const std::string folder = addFolder("0", L"F");
    addFolder(folder, L"sub");
    writeProjectText(at("P/F/.hidden"), "h");
    writeProjectText(at("P/F/sub/x.txt"), "x");
    // The link targets lie outside the project. The delete must take the links as plain entries;
    // following them would wipe out "target.txt".
    writeProjectText(dir.file("kept/target.txt"), "t");
    fs::create_symlink(dir.file("kept"), at("P/F/sub/linked"));
    fs::create_symlink(dir.file("kept/target.txt"), at("P/F/file-link"));
    bool done = false;
    std::wstring message;
    EXPECT_EQ(project->deleteFolder(folder, done, message), RESULT_OK);
    EXPECT_TRUE(done);
    // The subfolder "sub" brings no question of its own: one answer covers the whole tree.
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0],
              L"警告|是否删除文件夹" + kiv::toWString(at("P/F")) + L"及其包含的子文件夹和文件?");
    // symlink_status looks at the entry itself and does not follow a link, so even a dangling link
    // left under this name would be found.
    EXPECT_FALSE(fs::exists(fs::symlink_status(at("P/F"))));
    EXPECT_EQ(readFile(dir.file("kept/target.txt")), "t");
}

TEST_F(ProjectTest, ACraftedProjectFileCannotAimADeleteOutside) {
    writeProjectText(dir.file("outside.txt"), "keep");
    writeProjectText(at("P/victim.txt"), "v");
    fs::create_directories(at("x"));
    // By its name, the folder ".." below would be the working location itself, and deleting it
    // would take this file along.
    writeProjectText(at("x/inner.txt"), "keep");
    // Stored urls aimed elsewhere, and names that would climb out of the project.
    kiv::data::Record document("root");
    kiv::data::Record& root = document.push("Project");
    kiv::designer::setNodeFields(root, "Project", L"P", L"", 3, L"", L":lib/P/P.kprj");
    // The name is that of a file in the project, while the url points outside. The delete goes by
    // the name and the node's place in the tree: "victim.txt" disappears and "outside.txt" stays.
    kiv::designer::setNodeFields(root.push("File"), "File", L"victim.txt", L"", 1, L"txt",
                                 kiv::toWString(dir.file("outside.txt")));
    kiv::designer::setNodeFields(root.push("Folder"), "Folder", L"..", L"", 0, L"", L":lib/../x");
    kiv::designer::setNodeFields(root.push("File"), "File", L"../outside.txt", L"", 1, L"txt",
                                 L":lib/../outside.txt");
    // Two dots inside a name are an ordinary name.
    writeProjectText(at("P/a..b.txt"), "a");
    // A check that merely looked for two dots anywhere in a name would wrongly refuse this one.
    kiv::designer::setNodeFields(root.push("File"), "File", L"a..b.txt", L"", 1, L"txt",
                                 L":lib/P/a..b.txt");
    ASSERT_TRUE(document.writeToRecordFile(kiv::toWString(at("P/P.kprj"))));
    ASSERT_EQ(project->open(kiv::toWString(at("P/P.kprj"))), RESULT_OK);
    bool done = false;
    std::wstring message;
    // Sorted: the folder "..", then "../outside.txt", "a..b.txt" and "victim.txt".
    EXPECT_EQ(project->deleteFolder("0.0", done, message), RESULT_NONE);
    // The refused deletes leave their nodes in the tree, so the positions of the entries behind
    // them still hold.
    EXPECT_EQ(project->deleteFile("0.1", done, message), RESULT_NONE);
    // "0.3" goes before "0.2" because deleting "0.2" first would move "victim.txt" up to that
    // position.
    EXPECT_EQ(project->deleteFile("0.3", done, message), RESULT_OK);
    EXPECT_EQ(project->deleteFile("0.2", done, message), RESULT_OK);
    EXPECT_FALSE(fs::exists(at("P/a..b.txt")));
    EXPECT_EQ(readFile(dir.file("outside.txt")), "keep");
    EXPECT_EQ(readFile(at("x/inner.txt")), "keep");
    EXPECT_FALSE(fs::exists(at("P/victim.txt")));
}

// --- Importing --------------------------------------------------------------------------------

TEST_F(ProjectTest, AFolderImportSkipsTheSolutionFilesCaseSensitively) {
    ASSERT_EQ(project->create(L"P"), RESULT_OK);
    // The endings "kprj", "ksln", "ksuo" and "kdbg" are left out, as is the hidden file. "c.KPRJ"
    // is taken because the comparison minds the case.
    for (const char* name : {"a.kprj", "b.ksln", "c.KPRJ", "d.jm", "e.ksuo", "f.kdbg",
                             "archive.tar.gz", "README", ".hidden"}) {
        writeProjectText(dir.file(std::string("src/") + name), name);
    }
    writeProjectText(dir.file("src/deep/x.jm"), "x");
    // The scripted answer to the folder dialog.
    ui.folder = kiv::toWString(dir.file("src"));
    ASSERT_EQ(project->importFolders("0"), RESULT_OK);
    // The chosen folder itself becomes the node "0.0". Its files are sorted with the case in mind,
    // capitals first, which puts "README" before "archive.tar.gz".
    EXPECT_EQ(childNames("0.0"), (std::vector<std::wstring>{L"deep", L"README", L"archive.tar.gz",
                                                            L"c.KPRJ", L"d.jm"}));
    // The type is what follows the last dot, "gz" for "archive.tar.gz", and it is empty for a name
    // without a dot such as "README".
    EXPECT_EQ(text("0.0.2", "resourcetype"), L"gz");
    EXPECT_EQ(text("0.0.1", "resourcetype"), L"");
    // The url names the copy inside the project, not the source it was taken from.
    EXPECT_EQ(text("0.0.4", "resourceurl"), L":lib/P/src/d.jm");
    EXPECT_EQ(text("0.0.0.0", "resourceurl"), L":lib/P/src/deep/x.jm");
    EXPECT_TRUE(fs::exists(at("P/src/deep/x.jm")));
    EXPECT_FALSE(fs::exists(at("P/src/a.kprj")));
    EXPECT_FALSE(fs::exists(at("P/src/.hidden")));
    EXPECT_NE(readFile(at("P/P.kprj")).find("x.jm"), std::string::npos);
}

// Each file lands in its own folder of the copy, and a file already at its place stays as it is.
TEST_F(ProjectTest, AFolderImportCopiesEachFileIntoItsOwnFolderAndKeepsWhatIsThere) {
    ASSERT_EQ(project->create(L"P"), RESULT_OK);
    writeProjectText(dir.file("src/a.jm"), "a");
    writeProjectText(dir.file("src/deep/b.jm"), "b");
    writeProjectText(dir.file("src/deep/deeper/c.jm"), "c");
    // This file is at the destination before the import, with a content that differs from the
    // source's, so an overwrite would show.
    writeProjectText(at("P/src/deep/b.jm"), "kept");
    ui.folder = kiv::toWString(dir.file("src"));
    ASSERT_EQ(project->importFolders("0"), RESULT_OK);
    // The rows without content are places where a file would land if the copy lost track of its
    // current folder, for instance "b.jm" one level too high or "a.jm" one too low.
    const struct {
        const char* path;
        const char* content;  // null: nothing there
    } cases[] = {
        {"P/src/a.jm", "a"},          {"P/src/deep/b.jm", "kept"}, {"P/src/deep/deeper/c.jm", "c"},
        {"P/src/b.jm", nullptr},      {"P/src/c.jm", nullptr},     {"P/src/deep/c.jm", nullptr},
        {"P/src/deep/a.jm", nullptr},
    };
    for (const auto& c : cases) {
        if (c.content == nullptr) {
            EXPECT_FALSE(fs::exists(at(c.path))) << c.path;
        } else {
            EXPECT_EQ(readFile(at(c.path)), c.content) << c.path;
        }
    }
    EXPECT_EQ(childNames("0.0"), (std::vector<std::wstring>{L"deep", L"a.jm"}));
    // "b.jm" gets its node although its copy was skipped: a file already in place still joins the
    // tree.
    EXPECT_EQ(childNames("0.0.0"), (std::vector<std::wstring>{L"deeper", L"b.jm"}));
}

TEST_F(ProjectTest, TheSameFileImportedTwiceHasOneNode) {
    ASSERT_EQ(project->create(L"P"), RESULT_OK);
    writeProjectText(dir.file("in/one.jm"), "1");
    // Unlike the queue of names, this list is not used up, so both imports below receive the same
    // file.
    ui.files = {kiv::toWString(dir.file("in/one.jm"))};
    ASSERT_EQ(project->importFiles("0"), RESULT_OK);
    ASSERT_EQ(project->importFiles("0"), RESULT_OK);
    EXPECT_EQ(childNames("0"), (std::vector<std::wstring>{L"one.jm"}));
    EXPECT_EQ(readFile(at("P/one.jm")), "1");
    ui.files.clear();
    // An empty selection is not an error for importFiles, whereas a cancelled createFolder answers
    // RESULT_NONE.
    EXPECT_EQ(project->importFiles("0"), RESULT_OK);  // cancelled
    // A failed copy ends the import; what came before it is in the project file too.
    writeProjectText(dir.file("in/two.jm"), "2");
    // The good file comes before the missing one, so a partial import can be told from one that is
    // undone.
    ui.files = {kiv::toWString(dir.file("in/two.jm")), kiv::toWString(dir.file("in/missing.jm"))};
    EXPECT_EQ(project->importFiles("0"), RESULT_NONE);
    kiv::data::Record stored;
    ASSERT_TRUE(stored.loadFromRecordFile(kiv::toWString(at("P/P.kprj"))));
    // "one.jm" from the earlier imports and "two.jm" make two nodes; the file that failed adds
    // none.
    EXPECT_EQ(stored.const_at(0u).count(), 2u);
    EXPECT_EQ(childNames("0"), (std::vector<std::wstring>{L"one.jm", L"two.jm"}));
    ASSERT_EQ(ui.warnings.size(), 1u);
    EXPECT_EQ(ui.warnings[0],
              L"错误|" + kiv::toWString(dir.file("in/missing.jm")) + L"文件复制失败！");
}

TEST_F(ProjectTest, LinkedFoldersAreSkippedSoALoopEnds) {
    ASSERT_EQ(project->create(L"P"), RESULT_OK);
    writeProjectText(dir.file("loop/a.jm"), "a");
    // The link leads back to the folder that contains it, so following it would descend without
    // end.
    fs::create_symlink(dir.file("loop"), dir.file("loop/again"));
    ui.folder = kiv::toWString(dir.file("loop"));
    ASSERT_EQ(project->importFolders("0"), RESULT_OK);
    EXPECT_EQ(childNames("0.0"), (std::vector<std::wstring>{L"a.jm"}));
    // A skipped link is passed over silently, without a message to the user.
    EXPECT_TRUE(ui.informations.empty());
}

TEST_F(ProjectTest, AFolderIsNotImportedIntoItself) {
    ASSERT_EQ(project->create(L"P"), RESULT_OK);
    const std::string folder = addFolder("0", L"F");
    writeProjectText(at("P/F/a.jm"), "a");
    // The source "P" contains the target "P/F", so the copy would be written into the very tree
    // being read.
    ui.folder = kiv::toWString(at("P"));
    EXPECT_EQ(project->importFolders(folder), RESULT_NONE);
    // The refusal has to come before the destination folder is made.
    EXPECT_FALSE(fs::exists(at("P/F/P")));
}

TEST_F(ProjectTest, AnOldProjectOutsideTheWorkingLocationIsCopiedIn) {
    writeProjectText(dir.file("old/ui/main.jm"), "m");
    writeProjectText(dir.file("old/notes.txt"), "n");
    writeProjectText(dir.file("old/old.kprj"), "k");
    ASSERT_EQ(project->create(L"old"), RESULT_OK);
    // The content of the folder goes directly below the project node. importFolders, by contrast,
    // adds a node for the chosen folder itself.
    ASSERT_EQ(project->importOldProject(kiv::toWString(dir.file("old"))), RESULT_OK);
    // "old.kprj" gets no node: project files are left out here as in a folder import.
    EXPECT_EQ(childNames("0"), (std::vector<std::wstring>{L"ui", L"notes.txt"}));
    EXPECT_EQ(text("0.0.0", "resourceurl"), L":lib/old/ui/main.jm");
    EXPECT_EQ(readFile(at("old/ui/main.jm")), "m");
    EXPECT_EQ(readFile(at("old/notes.txt")), "n");
    // In place: the project's own folder adds nothing twice.
    ASSERT_EQ(project->importOldProject(kiv::toWString(at("old"))), RESULT_OK);
    EXPECT_EQ(childNames("0"), (std::vector<std::wstring>{L"ui", L"notes.txt"}));
}

// --- Runs -------------------------------------------------------------------------------------

// The texts logged on the channel.
std::vector<std::wstring> textsOn(const kivtest::LogListener& log, const std::wstring& channel) {
    // Keeps the order of the events and takes only those of kind "add", so other log events on the
    // same channel do not count as texts.
    std::vector<std::wstring> texts;
    for (const auto& event : log.events) {
        if (event.kind == "add" && event.channel == channel) texts.push_back(event.text);
    }
    return texts;
}

TEST_F(ProjectTest, OnlyUiModuleFilesOfTheProjectRunOrDebug) {
    ASSERT_EQ(project->create(L"P"), RESULT_OK);
    const std::string folder = addFolder("0", L"ui");
    ui.names.push_back(L"m.mdf");
    kiv::data::Record out;
    project->createFile(L"mdf", "0", out);
    const std::string mdf = findChild("0", L"m.mdf");
    kivtest::CallRecorder listener;
    const kiv::EventId debugStart("kiv.script.feature.notify.debug.start", "#C");
    // The slot has to exist on the listener before the event is connected to it by name.
    ASSERT_TRUE(listener.addNotifySlot("onStartDebug", debugStart));
    ASSERT_TRUE(kiv::connectNotify(debugStart, &listener, "onStartDebug", false));
    kivtest::LogListener log(kiv::Log::instance());
    log.connectAll();
    // A folder, a file that is not a module and a path without a node: each must be turned down
    // before an event is sent or a line is logged.
    for (const std::string& path : {folder, mdf, std::string("0.9")}) {
        EXPECT_EQ(project->runUIModule(path), RESULT_NONE) << path;
        EXPECT_EQ(project->debugUIModule(path), RESULT_NONE) << path;
    }
    EXPECT_TRUE(listener.calls().empty());
    EXPECT_TRUE(textsOn(log, L"nmodule").empty());
    const std::string module = addModule(folder, L"main.jm");
    EXPECT_EQ(project->debugUIModule(module), RESULT_OK);
    // A debug start is handed on as a notification that carries the module's url; the listener
    // sees exactly one.
    EXPECT_EQ(listener.callsOf("onStartDebug"),
              (std::vector<std::string>{"onStartDebug(:lib/P/ui/main.jm)"}));
    // The node stays while its file goes, so the run gets past the check of the node and fails
    // only when the module is loaded. That is why the start and end lines are logged this time.
    fs::remove(at("P/ui/main.jm"));
    EXPECT_EQ(project->runUIModule(module), RESULT_NONE);
    // A run that fails must leave the run mode switched off as well.
    EXPECT_FALSE(kx::runMode());
    // Both lines of the run, in order (the loader's own complaints may come between them).
    std::vector<std::wstring> marks;
    // The texts are compared by their beginnings, so whatever follows a mark is kept and must
    // match in the final comparison.
    for (const std::wstring& text : textsOn(log, L"nmodule")) {
        if (text.find(L"开始运行---------------- ") == 0 ||
            text.find(L"结束运行-----------------module") == 0) {
            marks.push_back(text);
        }
    }
    EXPECT_EQ(marks, (std::vector<std::wstring>{L"开始运行---------------- ",
                                                L"结束运行-----------------module"}));
    // The listener is a local object, so its connection must be removed before it is destroyed.
    kiv::disconnectNotify(debugStart, &listener);
}

TEST_F(ProjectTest, AUiModuleRunsInAModalWindowUntilItCloses) {
    ASSERT_EQ(project->create(L"P"), RESULT_OK);
    fs::create_directories(at("P/ui"));
    // The module is copied to its final place first. The import below then has the same folder as
    // source and destination, and only adds the nodes.
    fs::copy_file(std::string(KIV_SOURCE_DIR) + "/bundles/runner/tests/fixtures/tick.jm",
                  at("P/ui/tick.jm"));
    ui.folder = kiv::toWString(at("P/ui"));
    ASSERT_EQ(project->importFolders("0"), RESULT_OK);
    ASSERT_EQ(text("0.0.0", "resourceurl"), L":lib/P/ui/tick.jm");
    EXPECT_EQ(project->runUIModule("0.0.0"), RESULT_OK);
    // The call above returns once the window has closed, so the run mode read here is the one left
    // behind by a successful run.
    EXPECT_FALSE(kx::runMode());
}

}  // namespace
