// The explorer with parts of the test bundle: a part's branch is made through its node handler
// and asked with part paths, a part name is taken once, removing forgets a part alive, a part
// released elsewhere takes its branch along, a part clears only its own branch, and a tree path
// outside a part's branch never reaches it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gridtesting.h"
#include "kiv.grid/iexplorer.h"
#include "kiv.grid/itreenodeview.h"
#include "kiv.grid/tree/explorernodehandlerimpl.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kivtest/runlaterhost.h"
#include "treeshape.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::data::RecordRef;
using kiv::grid::ExplorerNodeHandlerImpl;
using kiv::grid::IExplorer;
using kiv::grid::ITreeNodeView;

// Changes go in through IExplorer or through a part's own procedures, and results are read back
// through the tree node view, so each test checks what a grid showing the tree would see.
class Explorer : public gridtest::GridTest {
protected:
    // The ASSERT lines leave SetUp on failure, so nothing after them works on a null interface.
    // The root obtained last is passed back in every later tree question.
    void SetUp() override {
        GridTest::SetUp();
        component = make("kiv.grid.Explorer");
        explorer = IExplorer::cast(component);
        ASSERT_NE(explorer, nullptr);
        nodes = ITreeNodeView::cast(component->getPlug("treeNodeView"));
        ASSERT_NE(nodes, nullptr);
        nodes->gridRecord("grid", 0, root);
    }
    // Makes a part and plugs it in under the name. It uses EXPECT because an ASSERT cannot be used
    // in a function that returns a value.
    kiv::IComponent* part(const std::string& name) {
        kiv::IComponent* made = make("kiv.gridtest.ExplorerPart");
        EXPECT_EQ(RESULT_OK, explorer->addPart(name, made)) << name;
        return made;
    }
    // The path is relative to the part's own branch: "src" added by the part named "project" shows
    // up in the tree as project(src).
    kiv::RESULT add(kiv::IComponent* part, std::string path) {
        return kivtest::call(part, "add", path);
    }
    std::vector<std::string> journal(kiv::IComponent* part) {
        std::vector<std::string> out;
        kivtest::call(part, "journal", out);
        return out;
    }
    // Children stand in parentheses and siblings are separated by commas, as in "a,b(y)"; an empty
    // tree gives an empty string.
    std::string tree() { return gridtest::rowsShape(*nodes, "grid"); }
    // Finds the top-level row by keyword, then goes down one path segment at a time. For
    // "project.src.main" it matches "project", then steps to "src" with "main" left, then to
    // "main" with nothing left.
    Record& node(const std::string& path) {
        RecordRef row;
        // Without a dot, find gives npos and substr takes the whole path.
        const std::string top = path.substr(0, path.find('.'));
        int count = 0;
        nodes->rowCount(root, count);
        for (int i = 0; i < count; ++i) {
            nodes->rowObject(root, i, row);
            if (row.record().keyword() != top) continue;
            Record* at = &row.record();
            // The size test is needed for a path of one segment: for "project", substr(8) on seven
            // characters would throw.
            std::string rest = path.size() > top.size() ? path.substr(top.size() + 1) : "";
            while (!rest.empty()) {
                const std::string::size_type dot = rest.find('.');
                at = &at->at(rest.substr(0, dot));
                rest = dot == std::string::npos ? "" : rest.substr(dot + 1);
            }
            return *at;
        }
        // No top-level row has that name.
        return Record::nil();
    }

    // No test of this fixture pumps the queue, so each tree shape is read straight after the call
    // that changed it.
    kivtest::RunLaterHost host;
    kiv::IComponent* component = nullptr;
    IExplorer* explorer = nullptr;
    ITreeNodeView* nodes = nullptr;
    kiv::IComponent* root = nullptr;
};

TEST_F(Explorer, APartsBranchIsAskedWithPartPaths) {
    kiv::IComponent* project = part("project");
    EXPECT_EQ(RESULT_OK, add(project, "src"));
    EXPECT_EQ(RESULT_OK, add(project, "src.main"));
    EXPECT_EQ("project(src(main))", tree());
    int count = 0;
    // Three kinds of question at three depths: the part should see the path without its own name,
    // so its top node arrives as an empty path and deeper ones with a leading dot.
    nodes->childCount(root, node("project.src.main"), count);
    nodes->fillRender(root, node("project"), "0", nullptr);
    nodes->activateCell(root, node("project.src"), "0");
    EXPECT_EQ(
        (std::vector<std::string>{"childCount .src.main", "fillRender ", "activateCell .src"}),
        journal(project));
    kiv::IComponent* handler = kiv::grid::IExplorerPart::cast(project)->nodeHandler();
    ASSERT_NE(handler, nullptr);
    Record value;
    kiv::Order order;
    // The handler knows the full tree path of its branch, while the part itself only ever deals in
    // relative paths.
    EXPECT_EQ(RESULT_OK, handler->getProperty("Path", value, order));
    std::string path;
    EXPECT_TRUE(value.getValueByName("_path", path));
    EXPECT_EQ("project", path);
}

TEST_F(Explorer, APartNameIsTakenOnce) {
    kiv::IComponent* first = part("project");
    kiv::IComponent* second = make("kiv.gridtest.ExplorerPart");
    EXPECT_EQ(RESULT_NONE, explorer->addPart("project", second));
    // A refused part gets no node handler, and the first part must keep its own: a failed addPart
    // may not disturb the holder of the name.
    EXPECT_EQ(nullptr, kiv::grid::IExplorerPart::cast(second)->nodeHandler());
    EXPECT_NE(nullptr, kiv::grid::IExplorerPart::cast(first)->nodeHandler());
    EXPECT_EQ("project", tree());
}

TEST_F(Explorer, RemovingForgetsThePartAlive) {
    kiv::IComponent* project = part("project");
    add(project, "src");
    EXPECT_EQ(RESULT_OK, explorer->remove("project"));
    EXPECT_EQ("", tree());
    // The part can still be called after removal, and its journal shows that no tree question
    // reached it.
    EXPECT_TRUE(journal(project).empty());
    // Made anew under the same name.
    kiv::IComponent* again = make("kiv.gridtest.ExplorerPart");
    EXPECT_EQ(RESULT_OK, explorer->addPart("project", again));
    EXPECT_EQ("project", tree());
}

TEST_F(Explorer, APartReleasedElsewhereTakesItsBranchAlong) {
    kiv::IComponent* a = part("a");
    kiv::IComponent* b = part("b");
    add(a, "x");
    add(b, "y");
    // The part goes away without explorer->remove, so the explorer has to notice the release by
    // itself and drop the branch "a(x)".
    release(a);
    EXPECT_EQ("b(y)", tree());
    // The neighbour's handler must still work after the other branch has been taken out.
    EXPECT_EQ(RESULT_OK, add(b, "z"));
    EXPECT_EQ("b(y,z)", tree());
}

TEST_F(Explorer, APartClearsOnlyItsOwnBranch) {
    kiv::IComponent* a = part("a");
    kiv::IComponent* b = part("b");
    add(a, "x");
    add(a, "x.deep");
    add(b, "y");
    // Everything below "a" goes, nested nodes included, but the node "a" stays because the part is
    // still plugged in.
    EXPECT_EQ(RESULT_OK, kivtest::call(a, "clear"));
    EXPECT_EQ("a,b(y)", tree());
}

TEST_F(Explorer, PlainPathsAreAddedOnce) {
    EXPECT_EQ(RESULT_OK, explorer->addPath("root", L"根", "icon"));
    EXPECT_EQ(RESULT_NONE, explorer->addPath("root", L"again", "icon"));
    // A child is refused while its parent does not exist. The next call then adds "missing" as
    // new, which shows that the refusal created no parent on the way.
    EXPECT_EQ(RESULT_NONE, explorer->addPath("missing.child", L"x", "icon"));
    EXPECT_EQ(RESULT_OK, explorer->addPath("missing", L"x", "icon"));
    EXPECT_EQ("root,missing", tree());
}

// The branch name must match a whole segment: "projectX" shares its first seven letters but is
// outside, and so is "project." because nothing follows the dot.
TEST(ExplorerPaths, TreePathsBecomePartPathsOnlyInsideTheBranch) {
    struct {
        const char* path;
        bool inside;
        const char* partPath;
    } cases[] = {{"project", true, ""},
                 {"project.src", true, ".src"},
                 {"project.src.main", true, ".src.main"},
                 {"projectX.a", false, ""},
                 {"projectX", false, ""},
                 {"proj", false, ""},
                 {"project.", false, ""},
                 {"", false, ""}};
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(c.inside, ExplorerNodeHandlerImpl::partPath("project", c.path, out)) << c.path;
        // The output is compared only for paths inside the branch; for the others just the refusal
        // counts.
        if (c.inside) {
            EXPECT_EQ(c.partPath, out) << c.path;
        }
    }
    // The way back: an empty part path adds no trailing dot, and a leading dot is accepted but not
    // doubled.
    EXPECT_EQ("project", ExplorerNodeHandlerImpl::fullPath("project", ""));
    EXPECT_EQ("project.src", ExplorerNodeHandlerImpl::fullPath("project", "src"));
    EXPECT_EQ("project.src", ExplorerNodeHandlerImpl::fullPath("project", ".src"));
}

}  // namespace
