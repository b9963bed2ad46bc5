// The node tree of the tree node view: every edit keeps the grid's rows in the tree's order,
// names breaking the rule and places that are taken are refused before anything changes, and a
// handler that goes away takes exactly its nodes along.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "enginedoubles.h"
#include "kiv.grid/engine/grid.h"
#include "kiv.grid/engine/rowaxis.h"
#include "kiv.grid/engine/rowitem.h"
#include "kiv.grid/tree/nodenames.h"
#include "kiv.grid/tree/treenodes.h"
#include "kiv.grid/tree/treerows.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::grid::Grid;
using kiv::grid::INodeHandler;
using kiv::grid::RowHandle;
using kiv::grid::TreeNodes;

// The tree never calls its handlers, so plain tokens stand for them.
INodeHandler* handlerToken(int n) {
    static std::max_align_t tokens[8];
    return reinterpret_cast<INodeHandler*>(&tokens[n]);
}

std::string dumpRecord(const Record& node) {
    std::string out;
    for (unsigned int i = 0; i < node.count(); ++i) {
        const Record& child = node.at(i);
        if (i > 0) out += ",";
        out += child.keyword();
        if (child.count() > 0) out += "(" + dumpRecord(child) + ")";
    }
    return out;
}

// A grid as far as the tree talks to it: rows mirrored by name, loaded from the tree when the
// grid is told of a new child, as a grid loads them from its data model.
class MirrorRows : public kiv::grid::TreeRows {
public:
    explicit MirrorRows(TreeNodes& tree) : tree_(tree) {}

    bool rowOf(Record& node, RowHandle& row) override {
        std::vector<std::string> names;
        for (const Record* at = &node; at->const_parent().isValid(); at = &at->const_parent())
            names.insert(names.begin(), at->keyword());
        if (find(names) == nullptr) return false;
        row = ++lastHandle_;
        paths_[row] = names;
        return true;
    }
    void appendChild(RowHandle parent) override {
        Mirror* row = rowFor(parent);
        const Record& source = recordFor(parent);
        row->children.push_back(std::make_unique<Mirror>(
            source.at(static_cast<unsigned int>(row->children.size())).keyword()));
        log("append", parent);
    }
    void insertChild(RowHandle parent, int index) override {
        Mirror* row = rowFor(parent);
        row->children.insert(row->children.begin() + index,
                             std::make_unique<Mirror>(
                                 recordFor(parent).at(static_cast<unsigned int>(index)).keyword()));
        log("insert", parent, index);
    }
    void removeChild(RowHandle parent, int index) override {
        Mirror* row = rowFor(parent);
        row->children.erase(row->children.begin() + index);
        log("remove", parent, index);
    }
    void swapChildren(RowHandle parent, int first, int second) override {
        Mirror* row = rowFor(parent);
        std::swap(row->children[static_cast<std::size_t>(first)],
                  row->children[static_cast<std::size_t>(second)]);
        log("swap", parent, first);
    }
    void reorderChildren(RowHandle parent, const std::vector<int>& oldIndices) override {
        Mirror* row = rowFor(parent);
        const Record& source = recordFor(parent);
        std::vector<std::unique_ptr<Mirror>> children;
        for (std::size_t k = 0; k < oldIndices.size(); ++k) {
            if (oldIndices[k] >= 0) {
                children.push_back(
                    std::move(row->children[static_cast<std::size_t>(oldIndices[k])]));
            } else {
                children.push_back(
                    std::make_unique<Mirror>(source.at(static_cast<unsigned int>(k)).keyword()));
            }
        }
        row->children = std::move(children);
        log("reorder", parent);
    }

    std::string dump() const { return dumpMirror(top_); }
    std::vector<std::string> calls;

private:
    struct Mirror {
        explicit Mirror(std::string n) : name(std::move(n)) {}
        std::string name;
        std::vector<std::unique_ptr<Mirror>> children;
    };

    static std::string dumpMirror(const Mirror& row) {
        std::string out;
        for (std::size_t i = 0; i < row.children.size(); ++i) {
            if (i > 0) out += ",";
            out += row.children[i]->name;
            if (!row.children[i]->children.empty()) out += "(" + dumpMirror(*row.children[i]) + ")";
        }
        return out;
    }
    Mirror* find(const std::vector<std::string>& names) {
        Mirror* row = &top_;
        for (const std::string& name : names) {
            Mirror* next = nullptr;
            for (auto& child : row->children)
                if (child->name == name) next = child.get();
            if (next == nullptr) return nullptr;
            row = next;
        }
        return row;
    }
    std::string pathText(RowHandle handle) const {
        if (handle == 0) return "top";
        std::string text;
        for (const std::string& name : paths_.at(handle)) text += (text.empty() ? "" : ".") + name;
        return text;
    }
    Mirror* rowFor(RowHandle handle) { return handle == 0 ? &top_ : find(paths_.at(handle)); }
    const Record& recordFor(RowHandle handle) {
        std::string path = handle == 0 ? "" : pathText(handle);
        return tree_.find(path);
    }
    void log(const char* what, RowHandle parent, int index = -1) {
        calls.push_back(std::string(what) + " " + pathText(parent) +
                        (index >= 0 ? " " + std::to_string(index) : ""));
    }

    TreeNodes& tree_;
    Mirror top_{""};
    RowHandle lastHandle_ = 0;
    std::map<RowHandle, std::vector<std::string>> paths_;
};

struct TreeFixture {
    TreeFixture() { tree.setRows(&rows); }
    TreeNodes tree;
    MirrorRows rows{tree};
};

struct TreeStep {
    const char* what;
    std::function<kiv::RESULT(TreeNodes&)> run;
    kiv::RESULT result;
    const char* tree;
};

// Add, insert, swap, move, set children and remove, with the refusals of each.
std::vector<TreeStep> treeSteps() {
    INodeHandler* h = handlerToken(0);
    return {
        {"add a", [h](TreeNodes& t) { return t.addNode("a", h); }, RESULT_OK, "a"},
        {"add b", [h](TreeNodes& t) { return t.addNode("b", h); }, RESULT_OK, "a,b"},
        {"add a.x", [h](TreeNodes& t) { return t.addNode("a.x", h); }, RESULT_OK, "a(x),b"},
        {"add a.x again", [h](TreeNodes& t) { return t.addNode("a.x", h); }, RESULT_NONE, "a(x),b"},
        {"add under a missing parent", [h](TreeNodes& t) { return t.addNode("q.x", h); },
         RESULT_NONE, "a(x),b"},
        {"insert w before a.x", [h](TreeNodes& t) { return t.insertNode("a.x", "w", h); },
         RESULT_OK, "a(w,x),b"},
        {"insert a duplicate", [h](TreeNodes& t) { return t.insertNode("b", "a", h); }, RESULT_NONE,
         "a(w,x),b"},
        {"insert before a missing node", [h](TreeNodes& t) { return t.insertNode("c", "d", h); },
         RESULT_NONE, "a(w,x),b"},
        {"swap top level", [h](TreeNodes& t) { return t.swapNodes("a", "b"); }, RESULT_OK,
         "b,a(w,x)"},
        {"swap children", [h](TreeNodes& t) { return t.swapNodes("a.w", "a.x"); }, RESULT_OK,
         "b,a(x,w)"},
        {"swap across parents", [h](TreeNodes& t) { return t.swapNodes("b", "a.x"); }, RESULT_NONE,
         "b,a(x,w)"},
        {"swap with itself", [h](TreeNodes& t) { return t.swapNodes("b", "b"); }, RESULT_NONE,
         "b,a(x,w)"},
        {"move a.w to b at 0", [h](TreeNodes& t) { return t.moveNode("a.w", "b.w", 0); }, RESULT_OK,
         "b(w),a(x)"},
        {"move onto a taken name", [h](TreeNodes& t) { return t.moveNode("a.x", "b.w", 0); },
         RESULT_NONE, "b(w),a(x)"},
        {"move to a missing parent", [h](TreeNodes& t) { return t.moveNode("a.x", "z.x", 0); },
         RESULT_NONE, "b(w),a(x)"},
        {"move into its own subtree", [h](TreeNodes& t) { return t.moveNode("b", "b.w.b", 0); },
         RESULT_NONE, "b(w),a(x)"},
        {"rename in place", [h](TreeNodes& t) { return t.moveNode("a.x", "a.y", 5); }, RESULT_OK,
         "b(w),a(y)"},
        {"set children",
         [h](TreeNodes& t) {
             return t.setChildren("a", {"n", "y"}, {h, h});
         },
         RESULT_OK, "b(w),a(n,y)"},
        {"set children with a duplicate",
         [h](TreeNodes& t) {
             return t.setChildren("a", {"k", "k"}, {h, h});
         },
         RESULT_NONE, "b(w),a(n,y)"},
        {"set children of unequal lists",
         [h](TreeNodes& t) { return t.setChildren("a", {"k"}, {}); }, RESULT_OK, "b(w),a(n,y)"},
        {"set no children", [h](TreeNodes& t) { return t.setChildren("b", {}, {}); }, RESULT_OK,
         "b,a(n,y)"},
        {"remove a.n", [h](TreeNodes& t) { return t.removeNode("a.n"); }, RESULT_OK, "b,a(y)"},
        {"remove a missing node", [h](TreeNodes& t) { return t.removeNode("a.n"); }, RESULT_NONE,
         "b,a(y)"},
        {"remove b", [h](TreeNodes& t) { return t.removeNode("b"); }, RESULT_OK, "a(y)"},
    };
}

TEST(TreeNodes, EveryStepKeepsTheRowsInTheTreeOrder) {
    TreeFixture f;
    for (const TreeStep& step : treeSteps()) {
        EXPECT_EQ(step.result, step.run(f.tree)) << step.what;
        EXPECT_EQ(step.tree, dumpRecord(f.tree.root())) << step.what;
        EXPECT_EQ(dumpRecord(f.tree.root()), f.rows.dump()) << step.what;
    }
}

// The engine's row axis fed by a model reading the tree, told by the tree as the view tells it.
class TreeNodesModel : public gridtest::RecordTreeModel {
public:
    explicit TreeNodesModel(TreeNodes& tree) : tree_(tree) {}
    kiv::RESULT rowCount(kiv::IComponent*, int& count) override {
        count = static_cast<int>(tree_.root().count());
        return RESULT_OK;
    }
    kiv::RESULT rowObject(kiv::IComponent* root, int index, kiv::data::RecordRef& row) override {
        return childObject(root, tree_.root(), index, row);
    }

private:
    TreeNodes& tree_;
};

// The rows as the tree node view tells its grid, straight on a row axis.
class AxisTreeRows : public kiv::grid::TreeRows {
public:
    explicit AxisTreeRows(kiv::grid::RowAxis& axis) : axis_(axis) {}
    bool rowOf(Record& node, RowHandle& row) override {
        kiv::data::RecordRef object;
        object = node;
        kiv::grid::RowItem* item = axis_.rowByObject(object);
        if (item == nullptr) return false;
        row = item->serial();
        return true;
    }
    void appendChild(RowHandle parent) override { axis_.appendChildOfBound(item(parent)); }
    void insertChild(RowHandle parent, int index) override {
        axis_.insertChild(item(parent), index);
    }
    void removeChild(RowHandle parent, int index) override {
        axis_.removeChild(item(parent), index);
    }
    void swapChildren(RowHandle parent, int first, int second) override {
        axis_.swapChildren(item(parent), first, second);
    }
    void reorderChildren(RowHandle parent, const std::vector<int>& oldIndices) override {
        axis_.reorderChildren(item(parent), oldIndices);
    }

private:
    kiv::grid::RowItem* item(RowHandle handle) {
        return handle == 0 ? nullptr : axis_.rowBySerial(handle);
    }
    kiv::grid::RowAxis& axis_;
};

// Every node against the row the axis holds at its place, loading rows as a paint would.
void expectRowsFollow(kiv::grid::RowAxis& axis, kiv::grid::RowItem* parentRow, Record& parent,
                      const char* step) {
    for (unsigned int i = 0; i < parent.count(); ++i) {
        kiv::grid::RowItem* row = axis.childRow(parentRow, static_cast<int>(i));
        ASSERT_NE(nullptr, row) << step << " " << parent.at(i).keyword();
        EXPECT_TRUE(row->object.record().is(parent.at(i))) << step << " " << parent.at(i).keyword();
        expectRowsFollow(axis, row, parent.at(i), step);
    }
    EXPECT_EQ(nullptr, axis.childRow(parentRow, static_cast<int>(parent.count()))) << step;
}

TEST(TreeNodes, EveryStepKeepsTheRealGridsRowsInTheTreeOrder) {
    TreeNodes tree;
    TreeNodesModel model(tree);
    gridtest::TestGridOwner owner;
    owner.model = &model;
    auto& t = owner.addTemplate("t");
    t.setField("name", 0, 0, 1, 1, nullptr, "", false);
    t.update();
    Grid grid("g", &owner);
    AxisTreeRows rows(grid.rowAxis());
    tree.setRows(&rows);
    for (const TreeStep& step : treeSteps()) {
        EXPECT_EQ(step.result, step.run(tree)) << step.what;
        expectRowsFollow(grid.rowAxis(), nullptr, tree.root(), step.what);
    }
}

TEST(TreeNodes, GridCallsNameTheParentRowAndTheOldIndex) {
    TreeFixture f;
    for (const char* path : {"a", "b", "a.x", "a.y"}) f.tree.addNode(path, handlerToken(0));
    f.rows.calls.clear();
    f.tree.swapNodes("a", "b");
    f.tree.removeNode("a.y");
    f.tree.setChildren("b", {}, {});
    EXPECT_EQ((std::vector<std::string>{"swap top 0", "remove a 1", "reorder b"}), f.rows.calls);
}

// A node's path names every node from the top level down to it; the root's is empty.
TEST(TreeNodes, APathNamesEveryLevelFromTheTop) {
    TreeNodes tree;
    const std::string longName(40, 'n');
    const std::vector<std::string> paths = {
        "a", "a.b", "a.b.c", "a.b.c.d", "z", "a." + longName, "a." + longName + ".x"};
    for (const std::string& path : paths) ASSERT_EQ(RESULT_OK, tree.addNode(path, handlerToken(0)));
    EXPECT_EQ("", tree.pathOf(tree.root()));
    for (const std::string& path : paths) EXPECT_EQ(path, tree.pathOf(tree.find(path)));
}

TEST(TreeNodes, MoveKeepsItsHandlerAndRefusedMoveLosesNothing) {
    TreeFixture f;
    f.tree.addNode("a", handlerToken(1));
    f.tree.addNode("b", handlerToken(2));
    f.tree.addNode("a.x", handlerToken(3));
    f.rows.calls.clear();
    EXPECT_EQ(RESULT_NONE, f.tree.moveNode("a.x", "b", 0));
    EXPECT_TRUE(f.rows.calls.empty());
    ASSERT_EQ(RESULT_OK, f.tree.moveNode("a.x", "b.x", -3));
    EXPECT_EQ(handlerToken(3), f.tree.handlerOf(f.tree.find("b.x")));
    EXPECT_EQ("b.x", f.tree.pathOf(f.tree.find("b.x")));
}

// Children mostly share their parent's handler; each node still answers with its own, whatever
// its parent has, after moves, renames and set children.
TEST(TreeNodes, EveryNodeAnswersWithItsOwnHandler) {
    TreeNodes tree;
    INodeHandler* one = handlerToken(1);
    INodeHandler* two = handlerToken(2);
    const std::vector<std::pair<std::string, INodeHandler*>> added = {
        {"a", one},       {"a.x", one},   {"a.x.y", two}, {"a.x.y.z", two},
        {"a.n", nullptr}, {"a.n.m", one}, {"b", nullptr}, {"b.c", nullptr},
    };
    for (const auto& [path, handler] : added) ASSERT_EQ(RESULT_OK, tree.addNode(path, handler));
    for (const auto& [path, handler] : added)
        EXPECT_EQ(handler, tree.handlerOf(tree.find(path))) << path;

    ASSERT_EQ(RESULT_OK, tree.moveNode("a.x.y.z", "b.z", 0));
    ASSERT_EQ(RESULT_OK, tree.moveNode("a.n.m", "a.x.y.m", 0));
    ASSERT_EQ(RESULT_OK, tree.insertNode("a.x", "w", nullptr));
    ASSERT_EQ(RESULT_OK, tree.setChildren("b", {"z", "q"}, {one, nullptr}));
    const std::vector<std::pair<std::string, INodeHandler*>> after = {
        {"a", one},       {"a.w", nullptr}, {"a.x", one}, {"a.x.y", two},
        {"a.x.y.m", one}, {"a.n", nullptr}, {"b.z", two}, {"b.q", nullptr},
    };
    for (const auto& [path, handler] : after)
        EXPECT_EQ(handler, tree.handlerOf(tree.find(path))) << path;

    tree.removeHandler(two);
    EXPECT_EQ("a(w,x,n),b(q)", dumpRecord(tree.root()));
    EXPECT_EQ(one, tree.handlerOf(tree.find("a.x")));
    EXPECT_EQ(nullptr, tree.handlerOf(Record::nil()));
}

// A record's children come in as nodes with their subtrees, each refused as a single add would
// be, the grid told of every new row, and every new node served by the given handler.
TEST(TreeNodes, ChildrenOfARecordComeInAsSingleAddsWould) {
    TreeFixture f;
    INodeHandler* one = handlerToken(1);
    INodeHandler* two = handlerToken(2);
    f.tree.addNode("p", one);
    f.tree.addNode("p.old", one);
    Record source("source");
    Record& a = source.push("a");
    a.push("x").push("deep");
    a.push("x");
    a.push("bad.name").push("lost");
    a.push("[0]");
    source.push("old").push("kept");
    source.push("b");

    f.tree.addChildren(f.tree.find("p"), source, two);
    EXPECT_EQ("p(old,a(x(deep)),b)", dumpRecord(f.tree.root()));
    EXPECT_EQ(f.rows.dump(), dumpRecord(f.tree.root()));
    for (const auto& [path, handler] :
         std::vector<std::pair<std::string, INodeHandler*>>{{"p", one},
                                                            {"p.old", one},
                                                            {"p.a", two},
                                                            {"p.a.x", two},
                                                            {"p.a.x.deep", two},
                                                            {"p.b", two}})
        EXPECT_EQ(handler, f.tree.handlerOf(f.tree.find(path))) << path;

    f.tree.addChildren(f.tree.find("p.b"), source, one);
    EXPECT_EQ(one, f.tree.handlerOf(f.tree.find("p.b.a.x.deep")));
    EXPECT_EQ(one, f.tree.handlerOf(f.tree.find("p.b.old.kept")));
    EXPECT_EQ(f.rows.dump(), dumpRecord(f.tree.root()));
    f.tree.addChildren(Record::nil(), source, one);
    f.tree.removeHandler(two);
    EXPECT_EQ("p(old)", dumpRecord(f.tree.root()));
}

// Names out of keyword order ("n10" before "n9") come in under an empty parent as they stand,
// and each is found by its name afterwards, also under a parent whose children were removed.
TEST(TreeNodes, ChildrenOutOfKeywordOrderAreFoundByName) {
    for (const bool emptied : {false, true}) {
        SCOPED_TRACE(emptied ? "emptied parent" : "new parent");
        TreeFixture f;
        INodeHandler* h = handlerToken(1);
        f.tree.addNode("p", h);
        if (emptied) {
            // The parent keeps an emptied keyword index of its own.
            for (const char* path : {"p.b", "p.a"}) f.tree.addNode(path, h);
            for (const char* path : {"p.a", "p.b"}) f.tree.removeNode(path);
        }
        Record source("source");
        for (const char* name : {"n9", "n10", "n2", "n1", "n11"}) source.push(name);
        for (const char* name : {"c3", "c20", "c1"}) source.at("n10").push(name);

        f.tree.addChildren(f.tree.find("p"), source, h);
        EXPECT_EQ("p(n9,n10(c3,c20,c1),n2,n1,n11)", dumpRecord(f.tree.root()));
        EXPECT_EQ(f.rows.dump(), dumpRecord(f.tree.root()));
        for (const char* path : {"p.n9", "p.n10", "p.n2", "p.n1", "p.n11", "p.n10.c20", "p.n10.c1"})
            EXPECT_TRUE(f.tree.find(path).isValid()) << path;
        EXPECT_EQ(RESULT_NONE, f.tree.addNode("p.n10", h));
        EXPECT_EQ(RESULT_NONE, f.tree.addNode("p.n10.c3", h));
        EXPECT_EQ(RESULT_OK, f.tree.addNode("p.n3", h));
        EXPECT_EQ(RESULT_OK, f.tree.removeNode("p.n2"));
        EXPECT_EQ("p(n9,n10(c3,c20,c1),n1,n11,n3)", dumpRecord(f.tree.root()));
        EXPECT_EQ(f.rows.dump(), dumpRecord(f.tree.root()));
        EXPECT_TRUE(f.tree.find("p.n11").isValid());
        EXPECT_FALSE(f.tree.find("p.n2").isValid());
    }
}

TEST(TreeNodes, NamesBreakingTheRuleAreRefusedByEveryAddingOperation) {
    TreeFixture f;
    INodeHandler* h = handlerToken(0);
    f.tree.addNode("a", h);
    f.tree.addNode("a.k", h);
    for (const std::string name : {"x/y", "", "[0]", "x]", "a.b"}) {
        if (name.find('.') == std::string::npos) {
            EXPECT_EQ(RESULT_NONE, f.tree.addNode("a." + name, h)) << name;
        }
        EXPECT_EQ(RESULT_NONE, f.tree.insertNode("a.k", name, h)) << name;
        EXPECT_EQ(RESULT_NONE, f.tree.setChildren("a", {name}, {h})) << name;
        EXPECT_EQ(RESULT_NONE, f.tree.moveNode("a.k", "a." + name, 0)) << name;
    }
    EXPECT_EQ(RESULT_NONE, f.tree.addNode("a..b", h));
    EXPECT_EQ(RESULT_NONE, f.tree.addNode("a.", h));
    EXPECT_EQ("a(k)", dumpRecord(f.tree.root()));
    EXPECT_EQ(f.rows.dump(), dumpRecord(f.tree.root()));
}

TEST(TreeNodes, NodesLieAtMostOneThousandTwentyFourLevelsDeep) {
    TreeNodes tree;
    INodeHandler* h = handlerToken(0);
    std::string path = "n";
    ASSERT_EQ(RESULT_OK, tree.addNode(path, h));
    for (int level = 2; level <= kiv::grid::kMaxNodeDepth; ++level) {
        path += ".n";
        ASSERT_EQ(RESULT_OK, tree.addNode(path, h)) << level;
    }
    EXPECT_EQ(RESULT_NONE, tree.addNode(path + ".n", h));
    EXPECT_EQ(RESULT_NONE, tree.setChildren(path, {"n"}, {h}));
    tree.addNode("m", h);
    EXPECT_EQ(RESULT_NONE, tree.moveNode("m", path + ".m", 0));
    EXPECT_TRUE(tree.find("m").isValid());
}

TEST(TreeNodes, ReleasedHandlerTakesItsNodesAlong) {
    TreeFixture f;
    INodeHandler* gone = handlerToken(1);
    f.tree.addNode("a", handlerToken(0));
    f.tree.addNode("b", gone);
    f.tree.addNode("c", gone);
    f.tree.addNode("d", handlerToken(0));
    f.tree.addNode("a.x", handlerToken(0));
    f.tree.addNode("a.x.g", gone);
    f.rows.calls.clear();
    f.tree.removeHandler(gone);
    EXPECT_EQ("a(x),d", dumpRecord(f.tree.root()));
    EXPECT_EQ(0, f.tree.find("a").index());
    EXPECT_EQ(1, f.tree.find("d").index());
    EXPECT_EQ((std::vector<std::string>{"remove a.x 0", "remove top 1", "remove top 1"}),
              f.rows.calls);
    EXPECT_EQ(f.rows.dump(), dumpRecord(f.tree.root()));

    f.rows.calls.clear();
    f.tree.removeHandler(handlerToken(5));
    EXPECT_TRUE(f.rows.calls.empty());
    EXPECT_EQ("a(x),d", dumpRecord(f.tree.root()));
}

TEST(TreeNodes, SetChildrenTakesOverKnownNamesWithTheirSubtrees) {
    TreeFixture f;
    f.tree.addNode("p", handlerToken(0));
    f.tree.addNode("p.a", handlerToken(1));
    f.tree.addNode("p.b", handlerToken(2));
    f.tree.addNode("p.b.deep", handlerToken(2));
    f.rows.calls.clear();
    ASSERT_EQ(RESULT_OK, f.tree.setChildren("p", {"b", "new"}, {handlerToken(3), handlerToken(4)}));
    EXPECT_EQ("p(b(deep),new)", dumpRecord(f.tree.root()));
    EXPECT_EQ(handlerToken(2), f.tree.handlerOf(f.tree.find("p.b")));
    EXPECT_EQ(handlerToken(4), f.tree.handlerOf(f.tree.find("p.new")));
    EXPECT_EQ(1, f.tree.find("p.new").index());
    EXPECT_EQ((std::vector<std::string>{"reorder p"}), f.rows.calls);
    EXPECT_EQ(f.rows.dump(), dumpRecord(f.tree.root()));

    f.rows.calls.clear();
    ASSERT_EQ(RESULT_OK, f.tree.setChildren("p", {"b", "new"}, {handlerToken(3), handlerToken(4)}));
    EXPECT_TRUE(f.rows.calls.empty());
}

TEST(TreeNodes, WithoutRowsTheTreeStillChanges) {
    TreeNodes tree;
    ASSERT_EQ(RESULT_OK, tree.addNode("a", handlerToken(0)));
    ASSERT_EQ(RESULT_OK, tree.addNode("b", handlerToken(0)));
    ASSERT_EQ(RESULT_OK, tree.swapNodes("a", "b"));
    ASSERT_EQ(RESULT_OK, tree.moveNode("a", "b.a", 0));
    EXPECT_EQ("b(a)", dumpRecord(tree.root()));
    tree.clear();
    EXPECT_EQ(0u, tree.root().count());
    EXPECT_EQ(RESULT_OK, tree.addNode("a", handlerToken(1)));
    EXPECT_EQ(handlerToken(1), tree.handlerOf(tree.find("a")));
}

// Adds under one parent in a row, then under the same path after the parent was freed and made
// anew by each removing operation: every add lands under the node the path names now.
TEST(TreeNodes, AddsFollowTheParentThePathNamesNow) {
    INodeHandler* h = handlerToken(0);
    struct Case {
        const char* what;
        std::function<void(TreeNodes&)> replaceA;
        const char* tree;
        // clear() leaves the rows to the view, which drops them all.
        bool rowsTold = true;
    };
    const Case cases[] = {
        {"removed and added",
         [h](TreeNodes& t) {
             t.removeNode("a");
             t.addNode("a", h);
         },
         "b,a(z)"},
        {"moved away and added",
         [h](TreeNodes& t) {
             t.moveNode("a", "b.a", 0);
             t.addNode("a", h);
         },
         "b(a),a(z)"},
        {"dropped by set children and added",
         [h](TreeNodes& t) {
             t.setChildren("", {"b"}, {h});
             t.addNode("a", h);
         },
         "b,a(z)"},
        {"its handler released and added",
         [h](TreeNodes& t) {
             t.removeHandler(handlerToken(1));
             t.addNode("a", h);
         },
         "b,a(z)"},
        {"cleared and added",
         [h](TreeNodes& t) {
             t.clear();
             t.addNode("a", h);
         },
         "a(z)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TreeFixture f;
        ASSERT_EQ(RESULT_OK, f.tree.addNode("a", handlerToken(1)));
        ASSERT_EQ(RESULT_OK, f.tree.addNode("b", h));
        EXPECT_EQ(RESULT_OK, f.tree.addNode("a.x", handlerToken(1)));
        EXPECT_EQ(RESULT_OK, f.tree.addNode("a.y", handlerToken(1)));
        EXPECT_EQ(RESULT_NONE, f.tree.addNode("a.x", handlerToken(1)));
        c.replaceA(f.tree);
        EXPECT_EQ(RESULT_OK, f.tree.addNode("a.z", h));
        EXPECT_EQ(RESULT_NONE, f.tree.addNode("q.z", h));
        EXPECT_EQ(c.tree, dumpRecord(f.tree.root()));
        if (c.rowsTold) {
            EXPECT_EQ(f.rows.dump(), dumpRecord(f.tree.root()));
        }
    }
}

TEST(TreeNodes, PathsResolveOnlyWholeSegments) {
    TreeNodes tree;
    tree.addNode("a", handlerToken(0));
    tree.addNode("a.b", handlerToken(0));
    EXPECT_TRUE(tree.find("").is(tree.root()));
    EXPECT_TRUE(tree.find("a.b").isValid());
    EXPECT_FALSE(tree.find("a.").isValid());
    EXPECT_FALSE(tree.find(".a").isValid());
    EXPECT_FALSE(tree.find("a.c").isValid());
    EXPECT_FALSE(tree.find("a..b").isValid());
    EXPECT_FALSE(tree.find("a.b.").isValid());
    EXPECT_FALSE(tree.find("b.a").isValid());
    EXPECT_EQ(nullptr, tree.handlerOf(tree.root()));
}

}  // namespace
