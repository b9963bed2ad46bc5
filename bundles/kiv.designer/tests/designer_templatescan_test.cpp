// The template scan: folders and templates below the template folder on temporary trees, the
// documents of templates, linked folders, and the background scan that hands its tree to the
// plugged callback on the GUI thread.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "designertoolstesting.h"
#include "kiv.designer/tools/templatescan.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/tasks/task.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"

namespace {

namespace fs = std::filesystem;
using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;

// Creates the missing parent folders first, since ofstream does not. The unnamed stream is closed
// at the end of its statement, so the file is complete when the function returns.
void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

// Drops the result of the lookup, so the caller cannot tell a missing value from an empty one.
// Tests that need the difference read the value themselves.
std::wstring text(const Record& node, const char* name) {
    std::wstring value;
    node.getValueByName(name, value);
    return value;
}

// The tree as "kind:名称" lines, children indented by two blanks.
void describe(const Record& node, const std::string& indent, std::string& out) {
    for (unsigned int i = 0; i < node.count(); ++i) {
        const Record& child = node.const_at(i);
        // The keyword tells a folder from a template, so one string comparison checks the kinds,
        // the names, the nesting and the order of the whole tree.
        out += indent + child.keyword() + ":" + kiv::toString(text(child, "名称")) + "\n";
        describe(child, indent + "  ", out);
    }
}

std::string described(const Record& tree) {
    std::string out;
    describe(tree, "", out);
    return out;
}

// The returned pointer owns the tree. Callers that take references to its nodes keep it in a local
// variable for as long as they use them.
std::unique_ptr<Record> scanned(const fs::path& folder) {
    auto tree = std::make_unique<Record>();
    kiv::designer::scanTemplateFolder(folder, *tree);
    return tree;
}

// "A" holds "A.jm" and so becomes one template. "B" would be a template as well, but it lies
// inside "A" and does not appear.
TEST(TemplateScan, AFolderWithItsOwnModuleIsATemplateAndIsNotEntered) {
    kivtest::TempDir dir;
    const fs::path root = dir.path();
    touch(root / "A" / "A.jm");
    touch(root / "A" / "B" / "B.jm");
    const std::unique_ptr<Record> scan = scanned(root);
    const Record& tree = *scan;
    ASSERT_EQ(described(tree), "template:A\n");
    const Record& a = tree.const_at(0);
    // A template's url names the module file, while a plain folder's url ends at the folder.
    EXPECT_EQ(text(a, "全路径名称"), L":template/A/A.jm");
    EXPECT_EQ(text(a, "图标"), L":lib/icon/file.png");
    EXPECT_EQ(text(a, "类型"), L"jm");
    // Starts at -1, so a missing value cannot pass for the expected 1.
    int kind = -1;
    a.getValueByName("节点类型", kind);
    EXPECT_EQ(kind, 1);
}

TEST(TemplateScan, OnlyTheExactModuleNameMakesATemplate) {
    struct Case {
        const char* entry;
        bool folder;
    };
    // A different case, a further extension and a folder with the module's name all fail to make
    // "A" a template. Stray files are not listed, but the folder "A.jm" is, as an ordinary folder.
    const Case cases[] = {{"a.jm", false}, {"A.jm.bak", false}, {"A.JM", false}, {"A.jm", true}};
    for (const Case& c : cases) {
        // Each case gets a new directory, so the entry of one case cannot affect the next.
        kivtest::TempDir dir;
        const fs::path root = dir.path();
        if (c.folder) {
            fs::create_directories(root / "A" / c.entry);
        } else {
            touch(root / "A" / c.entry);
        }
        const std::unique_ptr<Record> scan = scanned(root);
        const Record& tree = *scan;
        const std::string expected = c.folder ? "folder:A\n  folder:A.jm\n" : "folder:A\n";
        EXPECT_EQ(described(tree), expected) << c.entry;
        const Record& a = tree.const_at(0);
        EXPECT_EQ(text(a, "全路径名称"), L":template/A") << c.entry;
        EXPECT_EQ(text(a, "图标"), L":lib/icon/folder.png");
    }
}

TEST(TemplateScan, NestedFoldersCarryTheirUrls) {
    kivtest::TempDir dir;
    const fs::path root = dir.path();
    touch(root / "组" / "应用" / "应用.jm");
    const std::unique_ptr<Record> scan = scanned(root);
    const Record& tree = *scan;
    ASSERT_EQ(described(tree), "folder:组\n  template:应用\n");
    // The url is built from every folder on the way down, and names outside ASCII are kept in it
    // as they are.
    EXPECT_EQ(text(tree.const_at(0).const_at(0), "全路径名称"), L":template/组/应用/应用.jm");
}

TEST(TemplateScan, ATemplateDocumentIsNamedOnlyWhenItsPdfResolves) {
    kivtest::TempDir dir;
    const fs::path root = fs::path(dir.path()) / "templates";
    touch(root / "A" / "A.jm");
    touch(root / "A" / "A.pdf");
    touch(root / "B" / "B.jm");
    // Here "C.pdf" is a folder: the path exists, but it is no document, so "C" must get no
    // document value, just like "B", which has nothing of that name.
    fs::create_directories(root / "C" / "C.pdf");
    touch(root / "C" / "C.jm");
    // Points the "template" alias at the temporary folder, so that urls starting with ":template/"
    // resolve to the files made above.
    kiv::appendResourceAlias(L"template", root.wstring());
    const std::unique_ptr<Record> scan = scanned(root);
    const Record& tree = *scan;
    std::wstring documentA;
    bool foundB = false;
    bool foundC = false;
    // Finds the nodes by name, so the test does not depend on the order in which the scan lists
    // the folders.
    for (unsigned int i = 0; i < tree.count(); ++i) {
        const Record& node = tree.const_at(i);
        const std::wstring name = text(node, "名称");
        if (name == L"A") documentA = text(node, "模版说明");
        // Reads through a Variant and keeps the result, because the value has to be absent for "B"
        // and "C"; an empty text would not do.
        kiv::data::Variant document;
        if (name == L"B") foundB = node.getValueByName("模版说明", document);
        if (name == L"C") foundC = node.getValueByName("模版说明", document);
    }
    EXPECT_EQ(fs::path(documentA), root / "A" / "A.pdf");
    EXPECT_FALSE(foundB);
    EXPECT_FALSE(foundC);
}

TEST(TemplateScan, ALinkLoopEndsAndALinkOutOfTheFolderIsNotEntered) {
    kivtest::TempDir dir;
    const fs::path root = fs::path(dir.path()) / "templates";
    const fs::path outside = fs::path(dir.path()) / "outside";
    touch(outside / "X" / "X.jm");
    fs::create_directories(root / "A");
    // "loop" leads back to an ancestor, "out" leaves the template folder, and "toB" leads to a
    // folder inside it that can also be reached directly.
    fs::create_directory_symlink(root, root / "A" / "loop");
    fs::create_directory_symlink(outside, root / "A" / "out");
    touch(root / "B" / "B.jm");
    fs::create_directory_symlink(root / "B", root / "A" / "toB");
    // Runs the scan on another thread, so the test can put a time limit on it. The lambda has its
    // own copy of the path, and the tree comes back as a raw pointer that the unique_ptr below
    // takes over.
    std::future<Record*> scan = std::async(std::launch::async, [root] {
        auto* tree = new Record;
        kiv::designer::scanTemplateFolder(root, *tree);
        return tree;
    });
    ASSERT_EQ(scan.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    std::unique_ptr<Record> tree(scan.get());
    // B is entered once, through whichever way comes first; the loop and the outside are not.
    const std::string text = described(*tree);
    EXPECT_EQ(text.find("X"), std::string::npos) << text;
    EXPECT_EQ(text.find("loop"), std::string::npos) << text;
    std::size_t templates = 0;
    // Counts the template lines. Exactly one is right: two would mean that "B" was entered both
    // directly and through "toB", none that it was missed.
    for (std::size_t at = text.find("template:"); at != std::string::npos;
         at = text.find("template:", at + 1)) {
        ++templates;
    }
    EXPECT_EQ(templates, 1u) << text;
}

// A missing path and a path to a file both give an empty tree instead of an error.
TEST(TemplateScan, NoFolderGivesAnEmptyTree) {
    kivtest::TempDir dir;
    EXPECT_EQ(scanned(fs::path(dir.path()) / "missing")->count(), 0u);
    touch(fs::path(dir.path()) / "file");
    EXPECT_EQ(scanned(fs::path(dir.path()) / "file")->count(), 0u);
}

// Turns a thread id into text, the form in which the callback component reports the thread it was
// called on.
std::string threadText(std::thread::id id) {
    std::ostringstream out;
    out << id;
    return out.str();
}

// Sets up the utility and a recording callback for each test, but neither plugs the callback in
// nor configures a template folder. Tests do both themselves, as some of them are about what
// happens without one or the other.
class DesignUtilTest : public designertest::ToolsTest {
protected:
    void SetUp() override {
        ToolsTest::SetUp();
        // Comes before any scan is requested, because the background scan runs as a task.
        kiv::startTaskManage();
        util = make("kiv.designer.DesignUtil");
        callback = make("kiv.designertooltest.ScanCallback");
        ASSERT_NE(util, nullptr);
        ASSERT_NE(callback, nullptr);
    }
    // The manifest reader's "template" alias (the singleton the utility holds).
    void configureTemplateFolder(const fs::path& folder) {
        IComponent* reader = make("kiv.jask.JaskUtil");
        // Builds the configuration as the reader takes it: an "aliases" node with an "alias" child
        // that holds the name and the path.
        Record configuration;
        Record& alias = configuration.push("aliases").push("alias");
        alias.setValueByName("name", std::wstring(L"template"));
        alias.setValueByName("path", folder.wstring());
        ASSERT_EQ(kiv::callProcedure(reader, "configure", configuration), RESULT_OK);
    }
    // Starts from 0, so a call that delivers nothing counts as no callback yet. The number grows
    // over a whole test, which is why a second scan is awaited as 2.
    int calls() {
        int count = 0;
        kiv::callProcedure(callback, "calls", count);
        return count;
    }
    bool waitForCallback() {
        // The callback runs on the test's own thread, so waiting has to serve the queued calls;
        // simply sleeping here would hold up the very call that is awaited.
        return host.serveUntil([this] { return calls() > 0; });
    }

    kivtest::RunLaterHost host;

    IComponent* util = nullptr;
    IComponent* callback = nullptr;
};

TEST_F(DesignUtilTest, WithoutCallbackTheScanDoesNotStart) {
    EXPECT_EQ(kiv::callProcedure(util, "scanTemplate"), RESULT_NONE);
    std::vector<IComponent*> plugged;
    EXPECT_TRUE(util->getPlugs("scantemplatecallback", plugged));
    // An empty slot is reported as one null entry, not as an empty list.
    EXPECT_EQ(plugged, std::vector<IComponent*>{nullptr});
    // Installing needs the exact slot name with its capital "B" in "CallBack", although getPlugs
    // finds the slot in any case. A null component is refused too.
    EXPECT_FALSE(util->installPlugToSlot("ScanTemplateCallback", callback));
    EXPECT_FALSE(util->installPlugToSlot("ScanTemplateCallBack", nullptr));
}

TEST_F(DesignUtilTest, TheTreeReachesTheCallbackOnTheGuiThreadAndASecondScanWaits) {
    kivtest::TempDir dir;
    touch(fs::path(dir.path()) / "A" / "A.jm");
    configureTemplateFolder(dir.path());
    ASSERT_TRUE(util->installPlugToSlot("ScanTemplateCallBack", callback));
    std::vector<IComponent*> plugged;
    util->getPlugs("SCANTEMPLATECALLBACK", plugged);
    EXPECT_EQ(plugged, std::vector<IComponent*>{callback});
    ASSERT_EQ(kiv::callProcedure(util, "scanTemplate"), RESULT_OK);
    // Nothing has been served since the first request, so its tree cannot have reached the
    // callback yet. Until then another scan is refused.
    EXPECT_EQ(kiv::callProcedure(util, "scanTemplate"), RESULT_NONE);
    ASSERT_TRUE(waitForCallback());
    EXPECT_EQ(calls(), 1);
    std::string thread;
    kiv::callProcedure(callback, "lastThread", thread);
    // The scan works in the background, but the callback must run on the thread that serves the
    // host, which is the one running this test.
    EXPECT_EQ(thread, threadText(std::this_thread::get_id()));
    Record tree;
    kiv::callProcedure(callback, "lastTree", tree);
    EXPECT_EQ(described(tree), "template:A\n");
    // Done, the next scan starts.
    EXPECT_EQ(kiv::callProcedure(util, "scanTemplate"), RESULT_OK);
    ASSERT_TRUE(host.serveUntil([this] { return calls() == 2; }));
}

TEST_F(DesignUtilTest, WithoutTemplateFolderTheCallbackGetsAnEmptyTree) {
    ASSERT_TRUE(util->installPlugToSlot("ScanTemplateCallBack", callback));
    ASSERT_EQ(kiv::callProcedure(util, "scanTemplate"), RESULT_OK);
    // The callback is called even when there is nothing to scan, so whoever waits for the tree
    // gets an answer.
    ASSERT_TRUE(waitForCallback());
    Record tree;
    kiv::callProcedure(callback, "lastTree", tree);
    EXPECT_EQ(tree.count(), 0u);
    // Another name leaves the callback; no name or the exact one clears it.
    util->uninstallPlugFromSlot("ScanTemplateCallback", nullptr);
    std::vector<IComponent*> plugged;
    util->getPlugs("ScanTemplateCallBack", plugged);
    EXPECT_EQ(plugged, std::vector<IComponent*>{callback});
    util->uninstallPlugFromSlot("", nullptr);
    // A refused scan is the sign that the slot is empty again, the same result as before any
    // callback was installed.
    EXPECT_EQ(kiv::callProcedure(util, "scanTemplate"), RESULT_NONE);
}

TEST_F(DesignUtilTest, TheScanRunsByNameOnTheGuiThreadToo) {
    kivtest::TempDir dir;
    touch(fs::path(dir.path()) / "F" / "T" / "T.jm");
    configureTemplateFolder(dir.path());
    Record tree;
    // Called by name, the inner scan fills the record passed to it before it returns. It needs no
    // callback, and no queued call has to be served.
    EXPECT_EQ(kiv::callProcedure(util, "scanTemplateInner", tree), RESULT_OK);
    EXPECT_EQ(described(tree), "folder:F\n  template:T\n");
}

}  // namespace
