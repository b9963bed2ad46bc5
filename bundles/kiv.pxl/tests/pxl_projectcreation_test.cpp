// New projects made and opened through the designer's procedures, in a temporary home and data
// folder, and the tree's screen and folder operations on such a project: new, rename, delete,
// with the user's answers scripted.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "drawingpage.h"
#include "file_testsupport.h"
#include "kiv.pxl/project/projectcreation.h"
#include "kiv.pxl/project/projectdata.h"
#include "kiv.pxl/project/treeoperations.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procedurecall.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/tempdir.h"
#include "kx/data/data.h"
#include "pxltesting.h"
#include "scripteddialogs.h"

namespace {

using kiv::data::Record;
using pxltest::ScriptedDialogs;
using pxltest::wide;
namespace fs = std::filesystem;

// Gives the path as the project tree stores it, relative to the project folder with forward
// slashes, such as 画面/画面1.pxl. The tests compare it as text or join it to a folder to find the
// file.
std::wstring url(const Record& node) {
    std::wstring value;
    node.getValueByName("resourceurl", value);
    return value;
}

// Every path below the folder, relative to it.
std::set<std::string> listing(const std::string& folder) {
    // A set makes comparisons independent of the order in which the file system lists entries.
    // Folders are included as well as files, so an empty folder left behind shows up too.
    std::set<std::string> out;
    std::error_code error;
    // The error_code overloads keep the iterator from throwing: a folder that doesn't exist gives
    // an empty set, and an error on the way ends the walk with what was gathered so far.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        out.insert(fs::relative(it->path(), folder).string());
    }
    return out;
}

// Sets an environment variable for the lifetime of the object and then puts the former state back.
// The change applies to the whole process. The name is kept as a pointer, not copied, so it must
// outlive the object; the string literals used here do.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // The old value is copied before setenv runs, because the pointer from getenv may no
        // longer be valid after it. The flag tells a variable that was unset from one that was set
        // to an empty string.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (had_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            // Setting an empty value here would not restore the former state, as getenv would then
            // return a string instead of null.
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

// A project root "root" beside the home and data folders, the screen template, and a starter
// that records the project it opens.
class ProjectCreationTest : public ::testing::Test {
protected:
    // The root folder is not created here, so the first project made also shows that newProject
    // copes with a root that does not exist yet.
    void SetUp() override {
        fs::create_directories(dir.file("home"));
        fs::create_directories(dir.file("data"));
        pxltest::writeText(dir.file("pxl.tmpl"), "drawing{ layer{} }\n");
    }

    // Builds a new starter for each call. Its callback opens nothing: it stores the project's
    // keyword, which is expected to be the folder path, and its name. Since the callback is the
    // only writer of a value to openedFolder, an empty openedFolder after a call means that
    // nothing was opened.
    kiv::pxl::ProjectStarter starter() {
        return kiv::pxl::ProjectStarter(dialogs, [this](const Record& project) {
            openedFolder = project.keyword();
            project.getValueByName("name", openedName);
            return true;
        });
    }
    // Queues the name as the user's answer before the starter asks for it. A test that calls
    // newProject without queueing a name plays a user who cancels.
    bool makeProject(const std::wstring& name) {
        dialogs.names.push_back(name);
        return starter().newProject(wide(root), wide(dir.file("pxl.tmpl")));
    }

    // The order of these members matters. dir comes first because the initialisers below it call
    // dir.file, and as members are destroyed in reverse, the environment is restored before the
    // temporary folder object goes.
    kivtest::TempDir dir;
    ScopedEnv home{"HOME", dir.file("home")};
    ScopedEnv data{"KIV_DATA_DIR", dir.file("data")};
    std::string root = dir.file("root");
    ScriptedDialogs dialogs;
    std::string openedFolder;
    std::wstring openedName;
};

// Checks a new project from the outside in: the files on disk, then the tree that names them, then
// the content of each file, and finally the first screen shown as a page.
TEST_F(ProjectCreationTest, ANewProjectIsWrittenFromTheTemplateAndOpened) {
    ASSERT_TRUE(makeProject(L"水厂"));
    const std::string folder = root + "/水厂";
    EXPECT_EQ(openedFolder, folder);
    EXPECT_EQ(openedName, L"水厂");
    EXPECT_TRUE(dialogs.warnings.empty());
    // The whole listing is compared, three folders and seven files, so an extra file fails the
    // test just as a missing one does.
    EXPECT_EQ(listing(folder),
              (std::set<std::string>{"project.pxlprj", "project.data", "project.storage.rec",
                                     "数据模型", "数据模型/Dictionary.rec", "数据模型/水厂.dat",
                                     "画面", "画面/画面1.pxl", "设备", "设备/DeviceConfig.rec"}));
    Record tree;
    ASSERT_TRUE(tree.loadFromRecordFile(wide(folder + "/project.pxlprj")));
    EXPECT_EQ(tree.keyword(), "project");
    const Record& screens = tree.const_at("画面");
    // const_at returns a reference even for a child that is absent, so isValid is what tells
    // whether the node exists.
    ASSERT_TRUE(screens.isValid());
    EXPECT_EQ(screens.getValueByName("nodetype").toInt32(), 100);
    EXPECT_EQ(url(screens.const_at("画面1")), L"画面/画面1.pxl");
    EXPECT_EQ(screens.const_at("画面1").getValueByName("nodetype").toInt32(), 102);
    // The dictionary, the history storage and the devices open from the tree in the record
    // editor, each with its icon.
    for (const auto& [node, type, file, icon] :
         {std::tuple{"数据词典", 200, L"数据模型/Dictionary.rec", L":lib/pxl/icon/dic.png"},
          std::tuple{"历史存储", 210, L"project.storage.rec", L":lib/pxl/icon/历史存储.png"},
          std::tuple{"设备配置", 220, L"设备/DeviceConfig.rec", L":lib/pxl/icon/tdic.png"}}) {
        // Adds the node's name to failure messages, since the three rows share the same checks.
        SCOPED_TRACE(node);
        const Record& entry = tree.const_at(node);
        EXPECT_EQ(entry.getValueByName("nodetype").toInt32(), type);
        EXPECT_EQ(entry.getValueByName("resourcetype").toWString(), L"rec");
        EXPECT_EQ(url(entry), file);
        EXPECT_EQ(entry.getValueByName("nodeicon").toWString(), icon);
        // Cuts the alias prefix so the rest can be looked up in the source tree:
        // ":lib/pxl/icon/dic.png" becomes "pxl/icon/dic.png" below share/kivlib. An icon path that
        // merely looks right but has no file fails here.
        const std::wstring inLibrary = std::wstring(icon).substr(std::wstring(L":lib/").size());
        EXPECT_TRUE(
            fs::is_regular_file(fs::path(KIV_SOURCE_DIR) / "bundles/launcher/runtree/share/kivlib" /
                                kiv::toString(inLibrary)))
            << "the run tree has the icon";
    }
    // The stored variables' history is kept a week until the user says otherwise.
    Record storage;
    ASSERT_TRUE(storage.loadFromRecordFile(wide(folder + "/project.storage.rec")));
    EXPECT_EQ(storage.getValueByName("retentionDays").toInt32(), 7);

    kx::Data list;
    ASSERT_TRUE(list.load(wide(folder + "/project.data")));
    // The project's list names the dictionary's data file relative to the project folder, and that
    // file is named after the project, not by a fixed name.
    EXPECT_EQ(list.const_at("dict").const_at(0).getString("file", ""), "数据模型/水厂.dat");
    kx::Data model;
    ASSERT_TRUE(model.load(wide(folder + "/数据模型/水厂.dat")));
    EXPECT_EQ(model.getString("name", ""), "水厂");
    EXPECT_EQ(model.count(), 0) << "the dictionary starts empty";
    Record devices;
    ASSERT_TRUE(devices.loadFromRecordFile(wide(folder + "/设备/DeviceConfig.rec")));
    EXPECT_EQ(devices.const_at("sim").getValueByName("驱动工业件").toWString(),
              L"kiv.dkmkernel.SimulateDevice");
    kx::Data screen;
    ASSERT_TRUE(screen.load(wide(folder + "/画面/画面1.pxl")));
    // The layer comes from the template text written in SetUp, which shows that the screen was
    // made from the template.
    EXPECT_TRUE(screen.const_at("layer").isValid());
    const pxltest::ShownPage page = pxltest::shownPage(folder + "/画面/画面1.pxl");
    ASSERT_TRUE(page.loaded);
    EXPECT_TRUE(page.enabled);
    // The template states no size, so these figures come from the code that makes or shows the
    // page.
    EXPECT_EQ(page.size, QSizeF(1920, 1080));
}

// A new dictionary defines no variable, and its comment shows one: the comment's variable lines
// without their "// " make a dictionary the data kernel loads, with the variable's alarm.
TEST_F(ProjectCreationTest, ANewDictionaryShowsInACommentAVariableTheKernelLoads) {
    ASSERT_TRUE(makeProject(L"水厂"));
    const std::string file = root + "/水厂/数据模型/Dictionary.rec";
    Record dictionary;
    ASSERT_TRUE(dictionary.loadFromRecordFile(wide(file)));
    EXPECT_EQ(dictionary.getValueByName("名称").toWString(), L"水厂");
    // The example variable stands in comment lines, which the record loader must not count as
    // children.
    EXPECT_EQ(dictionary.count(), 0u) << "no variable until the user writes one";

    std::ifstream in(file);
    std::string text, line;
    int taken = 0;
    while (std::getline(in, line)) {
        // Takes what follows the comment mark and its one space, keeping any deeper indent. For
        // "//     x" the rest is "    x", which still starts with four spaces. A line without the
        // mark gives an empty rest and is kept unchanged.
        const std::size_t mark = line.find("// ");
        const std::string rest = mark == std::string::npos ? "" : line.substr(mark + 3);
        // rfind with position 0 tests for a prefix. Only the variable's opening line, its indented
        // lines and a closing brace alone are uncommented; other comment text stays commented, as
        // it would not parse as a record.
        if (rest.rfind("variabledefine", 0) == 0 || rest.rfind("    ", 0) == 0 || rest == "}") {
            line = rest;
            ++taken;
        }
        text += line + "\n";
    }
    // Guards the filter itself: it fails if the example is reworded so that lines are missed, or
    // if explanatory text is taken by mistake. A change to the example's number of lines must be
    // matched here.
    EXPECT_EQ(taken, 7);
    Record uncommented;
    ASSERT_TRUE(uncommented.loadFromString(text)) << text;
    ASSERT_EQ(uncommented.count(), 1u) << text;

    pxltest::useBundles();
    kiv::appendResourceAlias(L"prj", wide(root));
    pxltest::Owned model(kiv::createComponent(std::string("kiv.dkmkernel.Model"), nullptr));
    ASSERT_NE(model, nullptr);
    // The kernel is given the record built in memory, so the dictionary file of the project stays
    // as it was written.
    EXPECT_EQ(kiv::callProcedure(model.get(), "loadDefine", uncommented), kiv::RESULT_OK);
    // The call fills this in as an out argument. Starting from 0 means a call that leaves it alone
    // fails the check for 1.
    int fields = 0;
    EXPECT_EQ(kiv::callProcedure(model.get(), "fieldCount", fields), kiv::RESULT_OK);
    EXPECT_EQ(fields, 1);

    Record storage;
    ASSERT_TRUE(storage.loadFromRecordFile(wide(root + "/水厂/project.storage.rec")));
    EXPECT_EQ(storage.getValueByName("retentionDays").toInt32(), 7)
        << "the comment changes nothing";
}

// The example project opens its dictionary, history storage and devices from its tree as a new
// project does: the same nodes, each naming a file the example has.
TEST_F(ProjectCreationTest, TheExampleHasTheRecordNodesOfANewProject) {
    ASSERT_TRUE(makeProject(L"p"));
    Record made;
    ASSERT_TRUE(made.loadFromRecordFile(wide(root + "/p/project.pxlprj")));
    const fs::path example = fs::path(KIV_SOURCE_DIR) / "examples/demo";
    Record shipped;
    ASSERT_TRUE(shipped.loadFromRecordFile(wide((example / "project.pxlprj").string())));
    int records = 0;
    // The loop runs over the new project's nodes, not the example's, so the example may hold
    // further nodes of its own without failing.
    for (unsigned i = 0; i < made.count(); ++i) {
        const Record& node = made.const_at(i);
        // Leaves out nodes of another type, such as the screen folder, whose content may differ
        // between the two projects.
        if (node.getValueByName("resourcetype").toWString() != L"rec") continue;
        ++records;
        SCOPED_TRACE(node.keyword());
        const Record& same = shipped.const_at(node.keyword());
        ASSERT_TRUE(same.isValid());
        for (const char* key : {"nodetype", "resourcetype", "resourceurl", "nodeicon"}) {
            EXPECT_EQ(same.getValueByName(key).toWString(), node.getValueByName(key).toWString())
                << key;
        }
        EXPECT_TRUE(fs::is_regular_file(example / kiv::toString(url(same))));
    }
    // Without this count, a new project with no record nodes would pass, as the loop would check
    // nothing.
    EXPECT_EQ(records, 3);
}

// Names with separators, "..", quotes, a leading dot, or of a taken folder are refused with a
// message; nothing is written, inside the root or beside it.
TEST_F(ProjectCreationTest, BadAndTakenNamesAreRefusedAndWriteNothing) {
    // Makes the folder that the last case collides with, and fills the root so that the listings
    // have something to compare.
    ASSERT_TRUE(makeProject(L"taken"));
    const std::set<std::string> rootBefore = listing(root);
    // This listing starts one level above the root. A name such as "../escape", joined to the
    // root, would land there and not show in the root's own listing.
    const std::set<std::string> besideBefore = listing(dir.path());
    struct Case {
        std::wstring name;
        std::wstring message;
    };
    const std::vector<Case> cases = {
        {L"../escape", L"不是有效的工程名"}, {L"a/b", L"不是有效的工程名"},
        {L"a\\b", L"不是有效的工程名"},      {L"..", L"不是有效的工程名"},
        {L".", L"不是有效的工程名"},         {L".hidden", L"不是有效的工程名"},
        {L"x\"y", L"不是有效的工程名"},      {L"taken", L"已存在"},
    };
    for (const Case& c : cases) {
        // The fixture keeps warnings and the opened folder from one call to the next, so both are
        // emptied to make the checks below speak of this case alone.
        dialogs.warnings.clear();
        openedFolder.clear();
        EXPECT_FALSE(makeProject(c.name)) << kiv::toString(c.name);
        ASSERT_EQ(dialogs.warnings.size(), 1u) << kiv::toString(c.name);
        EXPECT_NE(dialogs.warnings[0].find(c.message), std::wstring::npos)
            << kiv::toString(dialogs.warnings[0]);
        EXPECT_TRUE(openedFolder.empty());
    }
    EXPECT_EQ(listing(root), rootBefore);
    EXPECT_EQ(listing(dir.path()), besideBefore);
}

// Three ways to end without a project: a template that does not exist, an empty root path, and a
// user who cancels. The first two warn, each with its own message; cancelling stays silent.
TEST_F(ProjectCreationTest, AFailedWriteLeavesNoHalfMadeProject) {
    dialogs.names.push_back(L"p");
    EXPECT_FALSE(starter().newProject(wide(root), wide(dir.file("no-template"))));
    ASSERT_EQ(dialogs.warnings.size(), 1u);
    EXPECT_NE(dialogs.warnings[0].find(L"创建失败"), std::wstring::npos);
    // The project's folder must be gone too, or a second attempt with the same name would be
    // refused as taken.
    EXPECT_FALSE(fs::exists(root + "/p"));
    EXPECT_TRUE(openedFolder.empty());

    dialogs.warnings.clear();
    dialogs.names.push_back(L"p");
    EXPECT_FALSE(starter().newProject(std::wstring(), wide(dir.file("pxl.tmpl"))));
    ASSERT_EQ(dialogs.warnings.size(), 1u);
    EXPECT_NE(dialogs.warnings[0].find(L"工程目录未设置"), std::wstring::npos);

    dialogs.warnings.clear();
    // No name has been queued for this call, which stands for the closed dialog.
    EXPECT_FALSE(starter().newProject(wide(root), wide(dir.file("pxl.tmpl")))) << "cancelled";
    EXPECT_TRUE(dialogs.warnings.empty());
}

TEST_F(ProjectCreationTest, BrowsingOpensOnlyAProjectFolder) {
    ASSERT_TRUE(makeProject(L"站点"));
    // Making the project has already recorded an opened folder, which would hide whether browsing
    // opens one.
    openedFolder.clear();
    EXPECT_FALSE(starter().browseProject(wide(root))) << "cancelled";
    EXPECT_TRUE(dialogs.warnings.empty());

    // The root holds a project but is not one itself, so it must be refused and not searched for
    // projects below it.
    dialogs.folder = wide(root);
    EXPECT_FALSE(starter().browseProject(wide(root)));
    ASSERT_EQ(dialogs.warnings.size(), 1u);
    EXPECT_NE(dialogs.warnings[0].find(L"不是工程文件夹"), std::wstring::npos);
    EXPECT_TRUE(openedFolder.empty());

    dialogs.folder = wide(root + "/站点");
    EXPECT_TRUE(starter().browseProject(wide(root)));
    EXPECT_EQ(openedFolder, root + "/站点");
    EXPECT_EQ(openedName, L"站点");
}

// The tree operations the tree's menu runs, on a new project's tree as the project holds it:
// "0" is "画面", "0.0" its first screen.
class NewProjectTreeTest : public ProjectCreationTest {
protected:
    // The base must run first, as it writes the template that makeProject reads. A failed ASSERT
    // in SetUp makes the test framework skip the test body, so the tests can rely on a loaded
    // tree.
    void SetUp() override {
        ProjectCreationTest::SetUp();
        ASSERT_TRUE(makeProject(L"p"));
        folder = root + "/p";
        ASSERT_TRUE(tree.loadFromRecordFile(wide(folder + "/project.pxlprj")));
        ops.setWorkingLocation(wide(folder));
        ops.setScreenTemplate(wide(dir.file("pxl.tmpl")));
        ops.takePageSize(tree);
        // Stands in for the project's own save: it writes the tree in memory to the project file
        // and counts the calls, so a test can tell that a refused operation did not save.
        ops.setSave([this] {
            ++saves;
            return tree.writeToRecordFile(wide(folder + "/project.pxlprj"));
        });
    }
    // The project file as last saved (valid until the next call).
    Record& saved() {
        // Reads the file again and not the tree in memory, so a change that was never saved is
        // noticed.
        savedTree.clear();
        savedTree.loadFromRecordFile(wide(folder + "/project.pxlprj"));
        return savedTree;
    }

    std::string folder;
    Record tree;
    Record savedTree;
    pxltest::RecordingEditors editors;
    // Built from the tree and the editors, so it has to stay declared below them. The dialogs
    // belong to the base class and already exist by then.
    kiv::pxl::TreeOperations ops{tree, dialogs, editors};
    int saves = 0;
};

TEST_F(NewProjectTreeTest, AScreenIsAddedRenamedAndDeleted) {
    dialogs.names.push_back(L"泵房.pxl");
    Record* made = ops.createScreen("pxl", "0");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(fs::exists(folder + "/画面/泵房.pxl"));
    // A node path is made of child indexes joined by dots, so the new screen's index is looked up
    // instead of assumed: as second child of "画面" it would be "0.1".
    const std::string path = "0." + std::to_string(tree.at("画面").indexOf("泵房"));

    const std::wstring screenFile = wide(folder + "/画面/泵房.pxl");
    editors.open.insert(screenFile);
    dialogs.names.push_back(L"总览");  // the suffix is added
    ASSERT_TRUE(ops.renameNode(path));
    EXPECT_FALSE(fs::exists(folder + "/画面/泵房.pxl"));
    EXPECT_TRUE(fs::exists(folder + "/画面/总览.pxl"));
    // Renaming has to close the editor of the old file, and the closed path is the one from before
    // the rename.
    EXPECT_EQ(editors.closed, (std::vector<std::wstring>{screenFile}));
    EXPECT_FALSE(saved().at("画面").const_at("泵房").isValid());
    EXPECT_EQ(url(saved().at("画面").const_at("总览")), L"画面/总览.pxl");

    // The path is worked out again because it is made from an index, and the node's position after
    // a rename is not taken for granted.
    const std::string renamed = "0." + std::to_string(tree.at("画面").indexOf("总览"));
    // Answering no must leave both the file and the saved node, which the same path then deletes
    // after a yes.
    dialogs.answers = {ScriptedDialogs::No};
    EXPECT_FALSE(ops.deleteNode(renamed));
    EXPECT_TRUE(fs::exists(folder + "/画面/总览.pxl"));
    EXPECT_TRUE(saved().at("画面").const_at("总览").isValid());
    dialogs.answers = {ScriptedDialogs::Yes};
    ASSERT_TRUE(ops.deleteNode(renamed));
    EXPECT_FALSE(fs::exists(folder + "/画面/总览.pxl"));
    EXPECT_FALSE(saved().at("画面").const_at("总览").isValid());
    EXPECT_TRUE(saved().at("画面").const_at("画面1").isValid());
}

// A folder renamed takes the urls of its screens along; its open editors close first, and one
// that stays open keeps the folder as it was.
TEST_F(NewProjectTreeTest, AFolderRenamedCarriesItsScreens) {
    dialogs.names.push_back(L"泵站");
    ASSERT_NE(ops.createFolder("0"), nullptr);
    const std::string folderPath = "0." + std::to_string(tree.at("画面").indexOf("泵站"));
    dialogs.names.push_back(L"一号.pxl");
    ASSERT_NE(ops.createScreen("pxl", folderPath), nullptr);
    const std::wstring screen = wide(folder + "/画面/泵站/一号.pxl");

    editors.open.insert(screen);
    // Marks the open editor as one that will not close, so the rename has to stop before it
    // touches the folder.
    editors.refusing.insert(screen);
    dialogs.names.push_back(L"东区");
    EXPECT_FALSE(ops.renameNode(folderPath));
    EXPECT_TRUE(fs::exists(folder + "/画面/泵站/一号.pxl"));

    editors.refusing.clear();
    dialogs.names.push_back(L"东区");
    ASSERT_TRUE(ops.renameNode(folderPath));
    EXPECT_FALSE(fs::exists(folder + "/画面/泵站"));
    EXPECT_TRUE(fs::exists(folder + "/画面/东区/一号.pxl"));
    const Record& moved = saved().at("画面").const_at("东区");
    ASSERT_TRUE(moved.isValid());
    EXPECT_EQ(url(moved), L"画面/东区");
    // The screen's stored path contains the folder's name, so renaming the folder alone would
    // leave this node pointing at a file that is no longer there.
    EXPECT_EQ(url(moved.const_at("一号")), L"画面/东区/一号.pxl");
}

// Renames to bad or taken names warn and change nothing on disk or in the saved tree.
TEST_F(NewProjectTreeTest, BadRenamesAreRefused) {
    dialogs.names.push_back(L"其他");
    ASSERT_NE(ops.createFolder("0"), nullptr);
    const std::string first = "0." + std::to_string(tree.at("画面").indexOf("画面1"));
    // Taken after the extra folder is made, and from above the root, so that a rename to
    // "../出去.pxl" would show wherever it landed.
    const std::set<std::string> before = listing(dir.path());
    const int savesBefore = saves;
    struct Case {
        std::wstring name;
        std::wstring message;
    };
    const std::vector<Case> cases = {
        {L"../出去.pxl", L"不是有效的文件名"},
        {L"a/b.pxl", L"不是有效的文件名"},
        {L"..", L"不是有效的文件名"},
        {L"画面1.pxl", L""},   // its own name: nothing to do
        {L"其他", L"已存在"},  // taken by the folder node (no file of that name)
    };
    for (const Case& c : cases) {
        dialogs.warnings.clear();
        dialogs.names.push_back(c.name);
        EXPECT_FALSE(ops.renameNode(first)) << kiv::toString(c.name);
        // An empty message marks the case where the rename returns false without a warning,
        // because the name is already the screen's own.
        if (c.message.empty()) {
            EXPECT_TRUE(dialogs.warnings.empty());
        } else {
            ASSERT_EQ(dialogs.warnings.size(), 1u) << kiv::toString(c.name);
            EXPECT_NE(dialogs.warnings[0].find(c.message), std::wstring::npos)
                << kiv::toString(dialogs.warnings[0]);
        }
    }
    EXPECT_EQ(listing(dir.path()), before);
    // Comparing the count catches a save that rewrote the project file with the same content,
    // which the listing can't show.
    EXPECT_EQ(saves, savesBefore);
    EXPECT_EQ(url(saved().at("画面").const_at("画面1")), L"画面/画面1.pxl");
    EXPECT_FALSE(ops.renameNode("0")) << "the top screen folder keeps its name";
}

}  // namespace

namespace {

// The screen list of a project with "画面" at the top names its screens and leaves the tree as
// it is (no "文件" node is added to it).
TEST_F(NewProjectTreeTest, TheScreenListOfANewProjectNamesItsScreens) {
    dialogs.names.push_back(L"b.pxl");
    ASSERT_NE(ops.createScreen("pxl", "0"), nullptr);
    // Writes the list to project.data from the tree in memory, and the checks below read it back
    // from disk.
    ASSERT_TRUE(kiv::pxl::writeScreenList(wide(folder), tree));
    EXPECT_EQ(tree.count(), 4u) << "画面, 数据词典, 历史存储 and 设备配置";
    EXPECT_FALSE(tree.const_at("文件").isValid());
    kx::Data list;
    ASSERT_TRUE(list.load(wide(folder + "/project.data")));
    const kx::Data& files = list.const_at("files");
    std::set<std::string> named;
    // Collected in a set because the order of the screens in the list does not matter here.
    for (int i = 0; i < files.count(); ++i) named.insert(files.const_at(i).getString("file", ""));
    EXPECT_EQ(named, (std::set<std::string>{"画面/画面1.pxl", "画面/b.pxl"}));
    // Rewriting the screens must keep the dictionary entry that the same file holds.
    EXPECT_EQ(list.const_at("dict").const_at(0).getString("file", ""), "数据模型/p.dat");
}

}  // namespace
