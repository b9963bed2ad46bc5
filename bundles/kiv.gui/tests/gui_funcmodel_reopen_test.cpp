// Reopening a saved module: a load followed by a save gives the same file, whatever groups the
// module holds, and each part stacks in one group only.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "funcmodel_testsupport.h"
#include "kiv/base/codepage.h"
#include "kiv/module/modulefile.h"
#include "kivtest/tempdir.h"

namespace {

using namespace fmtest;

struct GroupEntry {
    const char* name;
    int x;
    int y;
    int type;
    std::vector<const char*> members;
};

struct Shape {
    const char* what;
    std::vector<GroupEntry> groups;
};

void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.what;
}

class FuncModelReopen : public ::testing::TestWithParam<Shape> {
protected:
    // A module of four parts of three classes, one of them expanded, with its scene part, and
    // the shape's group entries as a file could hold them.
    void moduleOf(const Shape& shape, Record& module) {
        ds::Model model{nullptr, owner_.get()};
        ASSERT_NE(model.addComponent(QRect(8, 8, 0, 0), "kiv.gui.Button", "a"), nullptr);
        ASSERT_NE(model.addComponent(QRect(8, 8, 0, 0), "kiv.gui.Label", "b"), nullptr);
        ASSERT_NE(model.addComponent(QRect(8, 8, 0, 0), "kiv.guitest.Spy", "c"), nullptr);
        ds::Component* d = model.addComponent(QRect(8, 8, 0, 0), "kiv.gui.Button", "d");
        ASSERT_NE(d, nullptr);
        d->expanded = true;
        d->relayout();
        ASSERT_TRUE(model.syncSceneParts(nullptr));
        ASSERT_EQ(model.writeModule(module), kiv::RESULT_OK);
        Record& groups = module.get("extend").get("groups");
        for (const GroupEntry& g : shape.groups) {
            Record& entry = groups.push("group");
            entry.setValueByName("x", g.x);
            entry.setValueByName("y", g.y);
            entry.setValueByName("name", g.name);
            entry.setValueByName("label", std::wstring(L"泵组"));
            entry.setValueByName("type", g.type);
            entry.setValueByName("id", "m:none.pumps");
            for (const char* member : g.members) entry.push("part").setValueByName("path", member);
        }
    }

    // The module file a load of `from` and a save give, as bytes.
    std::string reopened(const std::string& from, const std::string& to) {
        Record read;
        EXPECT_TRUE(kiv::loadModuleFile(wide(from), read)) << from;
        ds::Model model{nullptr, owner_.get()};
        EXPECT_EQ(model.load(read), kiv::RESULT_OK);
        Record written("module");
        EXPECT_EQ(model.writeModule(written), kiv::RESULT_OK);
        EXPECT_TRUE(kiv::saveModuleFile(wide(to), written, true));
        return bytes(to);
    }

    static std::wstring wide(const std::string& path) {
        std::wstring out;
        kiv::ansiToUnicode(path, out);
        return out;
    }
    static std::string bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    bool styled_ = (setUpStyle(), true);
    guitest::Made owner_{"kiv.gui.Widget"};
    kivtest::TempDir dir_;
};

TEST_P(FuncModelReopen, ALoadAndASaveGiveTheSameFile) {
    Record module("module");
    moduleOf(GetParam(), module);
    const std::string given = dir_.file("given.jm");
    ASSERT_TRUE(kiv::saveModuleFile(wide(given), module, true));
    // The first save may mend what the given file holds; from then on the file stays.
    const std::string saved = reopened(given, dir_.file("saved.jm"));
    const std::string again = reopened(dir_.file("saved.jm"), dir_.file("again.jm"));
    EXPECT_EQ(saved, again);
    EXPECT_EQ(reopened(dir_.file("again.jm"), dir_.file("third.jm")), again);

    // Each group name and each part appears once among the saved groups.
    Record stored;
    ASSERT_TRUE(kiv::loadModuleFile(wide(dir_.file("saved.jm")), stored));
    const Record& groups = stored.const_at(std::string("extend")).const_at(std::string("groups"));
    std::set<std::string> names;
    std::set<std::string> grouped;
    for (unsigned i = 0; i < groups.count(); ++i) {
        std::string name;
        groups.const_at(i).getValueByName("name", name);
        EXPECT_TRUE(names.insert(name).second) << name;
        for (unsigned k = 0; k < groups.const_at(i).count(); ++k) {
            std::string path;
            groups.const_at(i).const_at(k).getValueByName("path", path);
            EXPECT_TRUE(grouped.insert(path).second) << path;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, FuncModelReopen,
    ::testing::Values(Shape{"several members of three classes, one expanded",
                            {{"g", 50, 10, 1, {"a", "d", "b", "c"}}}},
                      Shape{"a template group inside the rectangle of another",
                            {{"outer", 50, 10, 1, {"a", "b"}}, {"P", 52, 14, 0, {"c", "d"}}}},
                      Shape{"a part claimed by two groups listed out of name order",
                            {{"z", 50, 10, 1, {"a", "b"}}, {"y", 90, 30, 1, {"b", "c"}}}},
                      Shape{"one group name twice, the second two rows lower",
                            {{"g", 50, 10, 1, {"a", "b"}}, {"g", 50, 12, 1, {"a", "b"}}}},
                      Shape{"one group name twice with other members",
                            {{"g", 50, 10, 1, {"a"}}, {"g", 90, 30, 1, {"b", "c"}}}}),
    [](const ::testing::TestParamInfo<Shape>& info) {
        return "shape" + std::to_string(info.index);
    });

// The group first listed keeps a part that a later one names; the later group stacks the rest.
TEST_F(FuncModelReopen, APartStaysInTheFirstGroupThatListsIt) {
    Record module("module");
    moduleOf(Shape{"", {{"z", 50, 10, 1, {"a", "b"}}, {"y", 90, 30, 1, {"b", "c"}}}}, module);
    ds::Model model{nullptr, owner_.get()};
    ASSERT_EQ(model.load(module), kiv::RESULT_OK);
    ASSERT_EQ(model.groups.size(), 2u);
    const ds::PartGroup* z = model.groups["z"];
    const ds::PartGroup* y = model.groups["y"];
    ASSERT_EQ(z->members.size(), 2u);
    ASSERT_EQ(y->members.size(), 1u);
    EXPECT_EQ(y->members.front()->keyword(), "c");
    EXPECT_EQ(model.parts["b"]->rect.x(), z->rect.x() + 3);
    EXPECT_EQ(model.parts["c"]->rect.topLeft(), QPoint(93, 30 + y->titleRows + 4));
}

}  // namespace
